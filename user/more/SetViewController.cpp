/*
 * Builds the settings table around switches and passes each change straight on to Config or to the
 * Weibo client. Each switch gets its state from Config or SinaWeiboHelper before its signal is
 * connected and before a row takes it as accessory view. The binding switch merely asks for a
 * login or logout; the icon and text of its row follow when the client's callbacks arrive, through
 * showBinding and the user information reply.
 */
#include "user/more/SetViewController.h"

#include "core/Config.h"
#include "core/ProgressHUDHelper.h"
#include "core/SinaWeiboHelper.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Images.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TwoStateSwitch.h"
#include "uikit/PatternBackground.h"
#include "uikit/UINavigationBarCustom.h"
#include "user/more/ClearCacheViewController.h"
#include "uikit/MoreCellStyle.h"

#include <QLabel>

namespace {
// Both positions must match the order of the addRow calls in setup(): clearing the cache is the
// third row of the first section, hence {0, 2}, and binding the first row of the second. A row
// inserted before either would pass its styling or its Weibo icon to the wrong cell.
const IndexPath kClearCacheRow{0, 2};
const IndexPath kBindRow{1, 0};
}

SetViewController::SetViewController(QWidget *parent) : StaticTableViewController(TableView::Style::Grouped, parent) {}

SetViewController::~SetViewController() = default;

// The switches are made here, so their accessors return null until the view has loaded.
void SetViewController::viewDidLoad() { setup(); }

void SetViewController::setup()
{
    setTitle(QStringLiteral("设置"));
    UINavigationBarCustom::customNavBackBtnWithTitle(QStringLiteral("更多"), this, this, &SetViewController::back);
    auto *background = new QWidget;
    PatternBackground::fill(background);
    tableView()->setBackgroundView(background);

    Config &config = Config::Instance();
    routeCountPerPageSwitch_ = new TwoStateSwitch(QStringLiteral("20"), QStringLiteral("10"));
    routeCountPerPageSwitch_->setObjectName(QStringLiteral("routeCountPerPageSwitch"));
    routeCountPerPageSwitch_->resize(80, 27);
    // On stands for 20; any other stored value shows as 10. The state is set before the signal is
    // connected, so showing the stored value cannot write it back to Config.
    routeCountPerPageSwitch_->setOn(config.routeCountPerPage() == 20);
    connect(routeCountPerPageSwitch_, &TwoStateSwitch::valueChanged, this, &SetViewController::routeCountPerPageSwitchChanged);

    savingNetworkTraficSwitch_ = new TwoStateSwitch;
    savingNetworkTraficSwitch_->setObjectName(QStringLiteral("savingNetworkTraficSwitch"));
    savingNetworkTraficSwitch_->resize(51, 27);
    savingNetworkTraficSwitch_->setOn(config.savingNetworkTraficMode());
    connect(savingNetworkTraficSwitch_, &TwoStateSwitch::valueChanged, this,
            &SetViewController::savingNetworkTraficSwitchChanged);

    const int first = addSection();
    StaticTableRow perPage;
    perPage.title = QStringLiteral("线路列表每次加载条数");
    perPage.accessoryView = routeCountPerPageSwitch_;
    // The row has no action of its own; the setting is changed through the switch.
    perPage.selectable = false;
    addRow(first, perPage);
    StaticTableRow saving;
    saving.title = QStringLiteral("省流量模式");
    saving.accessoryView = savingNetworkTraficSwitch_;
    saving.selectable = false;
    addRow(first, saving);
    StaticTableRow clear;
    clear.title = QStringLiteral("清除图片缓存");
    clear.onSelect = [this] { navigationController()->pushViewController(new ClearCacheViewController, true); };
    addRow(first, clear);

    bindSinaStatusSwitch_ = new TwoStateSwitch(QStringLiteral("已绑定"), QStringLiteral("未绑定"));
    bindSinaStatusSwitch_->setObjectName(QStringLiteral("bindSinaStatusSwitch"));
    bindSinaStatusSwitch_->resize(94, 27);
    // Starts from the client's present login state, again before connecting, so that opening the
    // screen cannot set off a login or logout.
    bindSinaStatusSwitch_->setOn(SinaWeiboHelper::Instance().sinaweibo().isLoggedIn());
    connect(bindSinaStatusSwitch_, &TwoStateSwitch::valueChanged, this, &SetViewController::bindSinaWeiboSwitchChanged);

    const int second = addSection(QStringLiteral("分享绑定"));
    StaticTableRow bind;
    bind.title = QStringLiteral("新浪微博");
    bind.accessoryView = bindSinaStatusSwitch_;
    bind.selectable = false;
    addRow(second, bind);
}

TableViewCell *SetViewController::cellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath)
{
    TableViewCell *cell = StaticTableViewController::cellForRowAtIndexPath(tableView, indexPath);
    // A cell that was styled before is returned untouched. The binding row is therefore filled in
    // here once per cell, and later changes reach it through weiboBindCell_.
    if (!cell || cell->property("moreStyled").toBool())
        return cell;
    cell->setProperty("moreStyled", true);
    // This row opens another screen, so it gets the accessory arrow and a selected background; the
    // switch rows take the default style.
    if (indexPath == kClearCacheRow) {
        MoreCellStyle::apply(cell, QStringLiteral("common_tableviewcell_bg_bottom_selected"),
                             QStringLiteral("account_accesory_icon"));
    } else {
        MoreCellStyle::apply(cell);
    }
    if (indexPath == kBindRow) {
        // The login callbacks carry no index path, so the cell is remembered for them. The pointer
        // is a QPointer and turns null if the cell is deleted.
        weiboBindCell_ = cell;
        showBinding(bindSinaStatusSwitch_ && bindSinaStatusSwitch_->isOn(), true);
    }
    return cell;
}

// Sets the icon for the given state and, if withName is true, the text too. A bound account with
// the stored name "abc" shows "abc"; an unbound one, or one whose name is still empty, shows
// "新浪微博".
void SetViewController::showBinding(bool bound, bool withName)
{
    // A callback can arrive before the table has asked for the row; the cell then picks up the
    // state from the switch when it is made.
    if (!weiboBindCell_)
        return;
    weiboBindCell_->imageView()->setImage(
        Images::named(bound ? QStringLiteral("icon_sina_weibo_enable") : QStringLiteral("icon_sina_weibo_disable")));
    if (!withName)
        return;
    const QString name = SinaWeiboHelper::Instance().userName();
    weiboBindCell_->textLabel()->setText(bound && !name.isEmpty() ? name : QStringLiteral("新浪微博"));
}

void SetViewController::back() { navigationController()->popViewControllerAnimated(true); }

// The reverse of the mapping in setup(): on stores 20, off stores 10.
void SetViewController::routeCountPerPageSwitchChanged(bool on) { Config::Instance().setRouteCountPerPage(on ? 20 : 10); }

void SetViewController::savingNetworkTraficSwitchChanged(bool on) { Config::Instance().setSavingNetworkTraficMode(on); }

void SetViewController::bindSinaWeiboSwitchChanged()
{
    SinaWeiboHelper &helper = SinaWeiboHelper::Instance();
    // Both delegates are set before the client is called, so that the login result and the later
    // user information reply come to this screen.
    helper.setDelegate(this);
    helper.setRequestDelegate(this);
    SinaWeibo &client = helper.sinaweibo();
    // The switch has already moved when this runs, so its position is the state the user wants.
    // Switching on while already logged in asks for nothing.
    if (!bindSinaStatusSwitch_->isOn())
        client.logOut();
    else if (!client.isLoggedIn())
        client.logIn();
}

void SetViewController::sinaweiboDidLogIn(SinaWeibo *)
{
    // The icon changes at once but the text waits: the name is not fetched yet, and
    // requestDidFinishLoadingWithResult fills it in when the reply comes.
    showBinding(true, false);
    SinaWeiboHelper::Instance().fetchUserInfo();
    ProgressHUDHelper::showNotice(QStringLiteral("绑定新浪微博成功"), 1.5);
}

void SetViewController::sinaweiboLogInDidFailWithError(SinaWeibo *, const SinaWeiboError &)
{
    // Nothing is bound: the switch must not say otherwise.
    if (bindSinaStatusSwitch_)
        bindSinaStatusSwitch_->setOn(false, true);
    showBinding(false, false);
    ProgressHUDHelper::showNotice(QStringLiteral("绑定新浪微博失败"), 1.5);
}

void SetViewController::sinaweiboDidLogOut(SinaWeibo *)
{
    // withName is true here so that the account's name gives way to "新浪微博".
    showBinding(false, true);
    ProgressHUDHelper::showNotice(QStringLiteral("已取消新浪微博绑定"), 1.2);
}

void SetViewController::sinaweiboLogInDidCancel(SinaWeibo *)
{
    // As after a failed login, the switch goes back to off, but without a notice.
    if (bindSinaStatusSwitch_)
        bindSinaStatusSwitch_->setOn(false, true);
    showBinding(false, false);
}

void SetViewController::requestDidFinishLoadingWithResult(SinaWeiboRequest *request, const QJsonValue &)
{
    // Replies for other request paths are ignored, as is one that arrives while no binding cell
    // exists.
    if (request->path() != QLatin1String(SinaWeiboHelper::kUserShowPath) || !weiboBindCell_)
        return;
    // The name is read from the helper and not from the passed JSON, so this relies on the helper
    // having stored it by now. An empty name falls back to the plain label.
    const QString name = SinaWeiboHelper::Instance().userName();
    weiboBindCell_->textLabel()->setText(name.isEmpty() ? QStringLiteral("新浪微博") : name);
}
