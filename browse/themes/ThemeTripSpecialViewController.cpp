/*
 * Requests one theme special and shows it in a table whose section 0 is the introduction and whose
 * later sections are the route sections of the reply. viewDidLoad() starts the request and builds
 * the views; requestFinished() parses the reply into themeTripSpecial_, which the table methods
 * read directly. The outcome goes through UIContentViewMgr, and contentViewMgrUpdateView() fills
 * in the text and reloads. The description cell is a single member widget, and the height of its
 * text view drives the first row.
 */
#include "browse/themes/ThemeTripSpecialViewController.h"

#include "browse/detail/RouteDetailViewController.h"
#include "uikit/PatternBackground.h"
#include "uikit/RouteListViewCell.h"
#include "browse/themes/ThemeNotices.h"
#include "core/ProgressHUDHelper.h"
#include "core/ReplyCode.h"
#include "core/RespondDataHelper.h"
#include "core/ThemeCalls.h"
#include "platform/Analytics.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Images.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/UiStyle.h"
#include "uikit/NoticeStatus.h"
#include "uikit/UIContentViewMgr.h"
#include "uikit/UINavigationBarCustom.h"

#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QResizeEvent>
#include <QTextEdit>
#include <cmath>

namespace {
const QString kPageName = QStringLiteral("theme_trip_special");
constexpr int kDescriptionFirstHeight = 100;

}

ThemeTripSpecialViewController::ThemeTripSpecialViewController(const QString &keyword, QWidget *parent)
    : ViewController(parent), keyword_(keyword)
{
    setPageName(kPageName);
}

ThemeTripSpecialViewController::~ThemeTripSpecialViewController() = default;

QString ThemeTripSpecialViewController::screenTitleFor(const QString &specialTitle)
{
    // For "【春】海岛" the mark is at 2 and the title becomes "海岛". A title that ends with its first
    // mark gives an empty string.
    const qsizetype mark = specialTitle.indexOf(QStringLiteral("】"));
    return mark < 0 ? specialTitle : specialTitle.mid(mark + 1);
}

void ThemeTripSpecialViewController::viewDidLoad()
{
    requestThemeTripSpecial();
    setTitle(screenTitleFor(themeSpecialTitle_));
    // The special's title comes from the service, not from the user.
    Analytics::Instance().event(QStringLiteral("theme_trip_special"), title());
    PatternBackground::fill(this);
    UINavigationBarCustom::customNavBackBtnWithTitle(backButtonTitle_, this, this, [this] {
        if (NavigationController *nav = navigationController())
            nav->popViewControllerAnimated(true);
    });

    // One cell kept by the controller and returned for section 0, instead of one from the reuse
    // pool, so its text view stays reachable for measuring.
    descriptionCell_ = new TableViewCell(TableViewCell::Style::Default, QString(), this);
    descriptionCell_->setObjectName(QStringLiteral("descriptionCell"));
    descriptionCell_->setSelectionStyle(TableViewCell::SelectionStyle::None);
    descriptionCell_->setBackgroundColor(Qt::transparent);
    // Hidden explicitly, or Qt would show this child together with its parent.
    descriptionCell_->hide();
    descriptionView_ = new QTextEdit(descriptionCell_->contentView());
    descriptionView_->setObjectName(QStringLiteral("descriptionView"));
    descriptionView_->setReadOnly(true);
    descriptionView_->setAcceptRichText(false);
    descriptionView_->setFrameShape(QFrame::NoFrame);
    // No scroll bars are needed: fitDescription() makes the view as tall as its text, and the
    // table does the scrolling.
    descriptionView_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    descriptionView_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    descriptionView_->setFont(UiStyle::font(14));
    descriptionView_->setStyleSheet(QStringLiteral("QTextEdit { background: transparent; color: #666666; }"));
    descriptionView_->viewport()->setAutoFillBackground(false);
    // A provisional height, which the first row has until a reply's text is measured.
    descriptionView_->setGeometry(0, 0, view()->width(), kDescriptionFirstHeight);

    tableView_ = new TableView(TableView::Style::Plain, view());
    tableView_->setObjectName(QStringLiteral("themeSpecialTable"));
    tableView_->setGeometry(view()->rect());
    tableView_->setSeparatorStyle(TableView::SeparatorStyle::None);
    tableView_->setBackgroundColor(Qt::transparent);
    tableView_->setDataSource(this);
    tableView_->setDelegate(this);
    // Puts the table below whatever view() already holds; the progress view was requested for it
    // earlier in this method.
    tableView_->lower();
    tableView_->show();
}

void ThemeTripSpecialViewController::resizeEvent(QResizeEvent *event)
{
    ViewController::resizeEvent(event);
    if (tableView_)
        tableView_->setGeometry(QRect(QPoint(0, 0), event->size()));
}

// Request.

void ThemeTripSpecialViewController::requestThemeTripSpecial()
{
    req_.start(ThemeCalls::special(keyword_), this);
    ProgressHUDHelper::showHUDViewForView(view());
}

void ThemeTripSpecialViewController::requestFinished(HttpRequest *request)
{
    ProgressHUDHelper::hideHUD();
    // The slot is emptied before the reply is read, yet request is used after that, so clear()
    // must leave the object alive until this method ends.
    req_.clear();
    const int code = RespondDataHelper::parseRespondRequest(request, &themeTripSpecial_);
    // The notices quote the opener's full title, including a part in 【】 that the screen title
    // drops.
    const QString &name = themeSpecialTitle_;
    // What counts is the number of sections, not of routes: a reply whose sections hold no routes
    // is still shown, and an OK reply without sections gets the no-routes notice.
    if (code == ReplyOk && !themeTripSpecial_.themeRouteSectionList.isEmpty())
        UIContentViewMgr::updateContentViewWith(NoticeNone, this, view());
    else if (code == ReplyOk)
        UIContentViewMgr::updateContentViewWith(NoticeNoRoutes, this, view(),
                                                QStringLiteral("暂无 \"%1\" 相关线路,敬请期待~").arg(name));
    else
        ThemeNotices::showReplyFailure(this, view(), code, QStringLiteral("暂无“%1”相关线路，敬请期待").arg(name),
                                       QStringLiteral("获取“%1”线路列表失败 (%2)").arg(name).arg(code));
}

void ThemeTripSpecialViewController::requestFailed(HttpRequest *request)
{
    ProgressHUDHelper::hideHUD();
    req_.clear();
    ThemeNotices::showRequestFailure(this, view(), *request, QStringLiteral("ThemeTripSpecial"));
}

void ThemeTripSpecialViewController::contentViewMgrUpdateView()
{
    // The order matters: text, then measuring, then reload, because heightForRowAtIndexPath()
    // reads the view's current height. Reloading first would give the row the height of the
    // previous text.
    descriptionView_->setPlainText(themeTripSpecial_.themeDescription);
    fitDescription();
    tableView_->reloadData();
}

void ThemeTripSpecialViewController::contentViewButtonPressed(QAbstractButton *) { requestThemeTripSpecial(); }

// The text view as tall as its text.
void ThemeTripSpecialViewController::fitDescription()
{
    const int width = view()->width();
    // The width has to be set first, since the document's height depends on where its lines wrap.
    // The height can be a fraction and is rounded up, so 83.2 becomes 84 and the last line isn't
    // cut.
    descriptionView_->document()->setTextWidth(width);
    const int height = int(std::ceil(descriptionView_->document()->size().height()));
    descriptionView_->setGeometry(0, 0, width, height);
    descriptionCell_->resize(descriptionView_->size());
}

// Table.

int ThemeTripSpecialViewController::numberOfSectionsInTableView(TableView *)
{
    // The extra section is the introduction, so table section n is list entry n - 1: two route
    // sections give 3 table sections, and section 2 reads entry 1.
    return int(themeTripSpecial_.themeRouteSectionList.size()) + 1;
}

int ThemeTripSpecialViewController::numberOfRowsInSection(TableView *, int section)
{
    if (section == 0)
        return 1;
    const auto &sections = themeTripSpecial_.themeRouteSectionList;
    return section - 1 < sections.size() ? int(sections.at(section - 1).routeList.size()) : 0;
}

std::optional<int> ThemeTripSpecialViewController::heightForRowAtIndexPath(TableView *, const IndexPath &indexPath)
{
    return indexPath.section == 0 ? descriptionView_->height() : RouteListViewCell::kHeight;
}

std::optional<int> ThemeTripSpecialViewController::heightForHeaderInSection(TableView *, int section)
{
    // While there are no route sections the introduction gets no header. viewForHeaderInSection()
    // tests the same condition, and the two must stay in step.
    if (section == 0 && themeTripSpecial_.themeRouteSectionList.isEmpty())
        return 0;
    return kHeaderHeight;
}

QWidget *ThemeTripSpecialViewController::viewForHeaderInSection(TableView *, int section)
{
    if (section == 0 && themeTripSpecial_.themeRouteSectionList.isEmpty())
        return nullptr;
    const auto &sections = themeTripSpecial_.themeRouteSectionList;
    const QString text = section == 0 ? QStringLiteral("简介")
                         : section - 1 < sections.size() ? sections.at(section - 1).sectionTitle
                                                         : QString();
    auto *header = new ImageView(Images::named(QStringLiteral("themeTripHeaderViewBg")));
    header->setObjectName(QStringLiteral("sectionHeader"));
    header->resize(view()->width(), kHeaderHeight);
    header->setContentMode(ImageView::ContentMode::ScaleToFill);
    auto *label = new QLabel(header);
    label->setObjectName(QStringLiteral("sectionHeaderLabel"));
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    label->setGeometry(9, 0, view()->width() - 9, kHeaderHeight);
    label->setFont(UiStyle::font(14));
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, UiStyle::secondaryText());
    label->setPalette(p);
    auto *shadow = new QGraphicsDropShadowEffect(label);
    shadow->setOffset(0, 1);
    shadow->setBlurRadius(0);
    shadow->setColor(Qt::white);
    label->setGraphicsEffect(shadow);
    return header;
}

TableViewCell *ThemeTripSpecialViewController::cellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath)
{
    if (indexPath.section == 0)
        return descriptionCell_;
    auto *cell = static_cast<RouteListViewCell *>(tableView->dequeueReusableCellWithIdentifier(RouteListViewCell::kReuseIdentifier));
    // setupView() runs once per cell, when it is made; a recycled cell just gets new route data.
    if (!cell) {
        cell = new RouteListViewCell;
        cell->setupView();
    }
    const auto &sections = themeTripSpecial_.themeRouteSectionList;
    // Section is checked before row, because the row test already indexes the section list.
    if (indexPath.section - 1 < sections.size() && indexPath.row < sections.at(indexPath.section - 1).routeList.size())
        cell->updateWithRouteInfo(sections.at(indexPath.section - 1).routeList.at(indexPath.row));
    return cell;
}

void ThemeTripSpecialViewController::didSelectRowAtIndexPath(TableView *tableView, const IndexPath &indexPath)
{
    tableView->deselectRowAtIndexPath(indexPath, true);
    if (indexPath.section == 0)
        return;
    const auto &sections = themeTripSpecial_.themeRouteSectionList;
    if (indexPath.section - 1 >= sections.size() || indexPath.row >= sections.at(indexPath.section - 1).routeList.size())
        return;
    // The detail screen is created inside the check, so without a navigation controller nothing is
    // left over to delete.
    if (NavigationController *nav = navigationController())
        nav->pushViewController(new RouteDetailViewController(sections.at(indexPath.section - 1).routeList.at(indexPath.row)),
                                true);
}
