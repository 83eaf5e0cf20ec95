/*
 * Builds the menu as static rows that carry their own actions, then styles their cells and drives
 * the update check. setup() runs in the constructor and records a background per row in styles_
 * and the position of the update row in updateRow_; cellForRowAtIndexPath reads both when the
 * table asks for a cell. Selecting the update row shows the alert at once if a newer version is
 * known, otherwise it starts a fetch whose answer comes back through the UpdateBusi delegate
 * methods. The rating and update alerts share one click handler, which tells them apart by tag and
 * leads to the store link.
 */
#include "user/more/MoreViewController.h"

#include "core/BuildConfig.h"
#include "core/OpenUrlHelper.h"
#include "core/ProgressHUDHelper.h"
#include "core/ShareConfigBusi.h"
#include "platform/Analytics.h"
#include "platform/AppContext.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/WebBrowserViewController.h"
#include "uikit/PatternBackground.h"
#include "uikit/UINavigationBarCustom.h"
#include "user/more/AboutViewController.h"
#include "user/more/FeedbackViewController.h"
#include "uikit/MoreCellStyle.h"
#include "user/more/SetViewController.h"
#include "user/share/ShareHelper.h"

#include <QUrlQuery>

namespace {
const QString kTop = QStringLiteral("common_tableviewcell_bg_top_selected");
const QString kMiddle = QStringLiteral("common_tableviewcell_bg_selected");
const QString kBottom = QStringLiteral("common_tableviewcell_bg_bottom_selected");
const QString kAccessory = QStringLiteral("account_accesory_icon");

// Whether this run has announced a known newer version on opening the screen.
struct MoreScreenRunState {
    bool updateAlertShown = false;
};

void moreEvent(const QString &label) { Analytics::Instance().event(QStringLiteral("more"), label); }
}

MoreViewController::MoreViewController(QWidget *parent) : StaticTableViewController(TableView::Style::Grouped, parent)
{
    setup();
    ShareConfigBusi::Instance().checkAndUpdateShareConfig();
}

MoreViewController::~MoreViewController() = default;

void MoreViewController::setup()
{
    setTitle(QStringLiteral("更多"));
    // Each selection sends the "more" event with its label before its action; the update check
    // sends its own after deselecting.
    const auto add = [this](int section, const QString &title, const QString &label, const QString &selected,
                            std::function<void()> action) {
        StaticTableRow row;
        row.title = title;
        // The row's closure outlives this call, so it owns its label and action; the strings
        // passed to add are references that need not last that long.
        row.onSelect = [label, action = std::move(action)] {
            if (!label.isEmpty())
                moreEvent(label);
            action();
        };
        // The key is taken before addRow: the current row count is the index the new row will get.
        // With two rows already in the section, the third is stored under row 2; after addRow the
        // count would be 3 and the style would miss its row.
        styles_.insert({section, int(sections()[section].rows.size())}, {selected});
        addRow(section, row);
    };
    const int first = addSection();
    add(first, QStringLiteral("设置"), QStringLiteral("设置"), kTop,
        [this] { navigationController()->pushViewController(new SetViewController, true); });
    add(first, QStringLiteral("反馈意见"), QStringLiteral("反馈意见"), kMiddle,
        [this] { navigationController()->pushViewController(new FeedbackViewController, true); });
    // Decided once, while the menu is built; this controller does not add or drop the row later.
    // The row moves sharing from row 2 to row 3, which the computed style keys follow without
    // change.
    if (UpdateBusi::Instance().isNeedShowRatingCell()) {
        add(first, QStringLiteral("觉得不错，打分鼓励下"), QStringLiteral("打分-点击"), kMiddle, [this] {
            auto *alert = new AlertView(QStringLiteral("评分"), QStringLiteral("去AppStore给我们打分支持一下"), this,
                                        QStringLiteral("取消"), {QStringLiteral("好的")});
            // The click handler knows this alert by its tag alone.
            alert->setTag(RatingAlert);
            alert->show();
        });
    }
    add(first, QStringLiteral("分享给好友"), QStringLiteral("分享"), kBottom,
        [this] { ShareHelper::Instance().showActionSheetInViewCtrllerToShareApp(this); });
    const int second = addSection();
    add(second, QStringLiteral("关于我们"), QStringLiteral("关于我们"), kTop,
        [this] { navigationController()->pushViewController(new AboutViewController, true); });
    add(second, QStringLiteral("Pelm微博"), QStringLiteral("Pelm微博"), kMiddle,
        [this] { presentWebViewWithUrl(microblogUrl()); });
    // Also read before the row is added: two rows precede it, so the count 2 is the index the
    // update row gets. cellForRowAtIndexPath compares against this to choose the icon.
    updateRow_ = {second, int(sections()[second].rows.size())};
    add(second, QStringLiteral("检查更新"), QString(), kBottom, [this] { checkForUpdate(); });
}

void MoreViewController::viewDidLoad()
{
    UINavigationBarCustom::customNavBackBtnWithTitle(QStringLiteral("首页"), this, this, &MoreViewController::back);
    auto *background = new QWidget;
    PatternBackground::fill(background);
    tableView()->setBackgroundView(background);
    // The flag is held by the application context and not by this controller, so a controller made
    // later in the same run finds it already set.
    auto &run = AppContext::instance().single<MoreScreenRunState>();
    // Works from what UpdateBusi already knows; opening the screen starts no fetch here.
    if (UpdateBusi::Instance().isNewVersionAvailable() && !run.updateAlertShown) {
        run.updateAlertShown = true;
        showUpdateAlertView();
    }
}

TableViewCell *MoreViewController::cellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath)
{
    TableViewCell *cell = StaticTableViewController::cellForRowAtIndexPath(tableView, indexPath);
    // A cell can be handed out again, so a dynamic property marks it as styled and the style is
    // applied once per cell.
    if (cell && !cell->property("moreStyled").toBool()) {
        cell->setProperty("moreStyled", true);
        MoreCellStyle::apply(cell, styles_.value(indexPath).selectedBackground, kAccessory);
    }
    // Stands outside the block above so that the icon is chosen anew at each request: a cell
    // styled before a newer version was found still gets the notice icon the next time the table
    // asks. It must also follow apply(), which sets the ordinary accessory.
    if (cell && indexPath == updateRow_)
        MoreCellStyle::setAccessoryImage(cell, UpdateBusi::Instance().isNewVersionAvailable()
                                                   ? QStringLiteral("icon_new_notice")
                                                   : kAccessory);
    return cell;
}

void MoreViewController::back() { navigationController()->popViewControllerAnimated(true); }

QUrl MoreViewController::microblogUrl()
{
    QUrl url(BuildConfig::microblogUrl());
    // Starting from the address's own query keeps parameters it already has: "a=1" becomes
    // "a=1&ref=Wandelo_APP_iOS". An empty QUrlQuery would replace them.
    QUrlQuery query(url);
    query.addQueryItem(QStringLiteral("ref"), QStringLiteral("Wandelo_APP_iOS"));
    url.setQuery(query);
    return url;
}

void MoreViewController::presentWebViewWithUrl(const QUrl &url)
{
    NavigationController *navigation = WebBrowserViewController::modalBrowser(url);
    UINavigationBarCustom::customNavigationCtrllerWithDefaultBackground(navigation);
    // The browser is wrapped in the navigation controller, so it is reached through the top
    // controller. If that has another type, the page is still presented, with its actions left as
    // they were.
    if (auto *browser = qobject_cast<WebBrowserViewController *>(navigation->topViewController()))
        browser->setAvailableActions(WebBrowserViewController::OpenInSystemBrowser | WebBrowserViewController::CopyLink |
                                     WebBrowserViewController::MailLink);
    presentViewController(navigation, true);
}

void MoreViewController::checkForUpdate()
{
    moreEvent(QStringLiteral("检查更新"));
    UpdateBusi &update = UpdateBusi::Instance();
    // A newer version already known is answered at once, without a progress display or a request.
    if (update.isNewVersionAvailable()) {
        showUpdateAlertView();
        return;
    }
    ProgressHUDHelper::showHUDViewForView(view(), QStringLiteral("正在检查更新..."));
    // The delegate is set before the fetch so that the answer finds this controller. The progress
    // display shown above stays until newVersionAvailable, noNewVersionAvailable or netError hides
    // it, so each of those must do so before showing its own message.
    update.setDelegate(this);
    update.fetchLatestVersionInfo();
}

void MoreViewController::showUpdateAlertView()
{
    auto *alert = new AlertView(QStringLiteral("发现新版本"), UpdateBusi::Instance().getUpdateTips(), this,
                                QStringLiteral("取消"), {QStringLiteral("下载")});
    alert->setTag(UpdateAlert);
    alert->show();
}

void MoreViewController::newVersionAvailable()
{
    ProgressHUDHelper::hideHUD();
    showUpdateAlertView();
}

void MoreViewController::noNewVersionAvailable()
{
    ProgressHUDHelper::hideHUD();
    ProgressHUDHelper::showNotice(QStringLiteral("已经是最新版本"), 0.8);
}

void MoreViewController::netError()
{
    ProgressHUDHelper::hideHUD();
    ProgressHUDHelper::showNetError();
}

void MoreViewController::alertViewClickedButtonAtIndex(AlertView *alertView, int buttonIndex)
{
    // Index 1 is the button beside cancel, "下载" or "好的" depending on the alert; cancelling ends
    // here.
    if (buttonIndex != 1)
        return;
    // Second event for rating: the row sent "打分-点击" when selected, this one marks the user who
    // went on to the store.
    if (alertView->tag() == RatingAlert)
        moreEvent(QStringLiteral("打分-跳转到AppStore"));
    if (alertView->tag() == UpdateAlert || alertView->tag() == RatingAlert)
        openStoreLink();
}

void MoreViewController::openStoreLink()
{
    // Only an http or https link is handed on; without one the user hears that nothing opened.
    OpenUrlHelper::openUrl(QUrl(UpdateBusi::Instance().getLatestVersionStoreLink()));
}
