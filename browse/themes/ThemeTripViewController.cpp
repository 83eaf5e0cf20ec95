/*
 * Requests a theme's routes and banners for the departing city and shows them as a table with a
 * banner section, a route section and sometimes a section for more routes. The views are made
 * late, by contentViewMgrUpdateView() after the first good reply, so code that can run earlier
 * tests tableView_. The request slot takes part in the display: while it is busy the table reports
 * no sections. That is why requests and replies both reload the table, and why a reply empties the
 * slot before that.
 */
#include "browse/themes/ThemeTripViewController.h"

#include "browse/detail/RouteDetailViewController.h"
#include "uikit/PatternBackground.h"
#include "uikit/RouteListViewCell.h"
#include "browse/routelist/RouteListViewController.h"
#include "browse/themes/ThemeNotices.h"
#include "browse/themes/ThemePageAdView.h"
#include "browse/themes/ThemeTripSpecialViewController.h"
#include "core/Config.h"
#include "core/ProgressHUDHelper.h"
#include "core/ReplyCode.h"
#include "core/RespondDataHelper.h"
#include "core/ThemeCalls.h"
#include "model/WandeloSearchInfo.h"
#include "platform/Analytics.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Images.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/StretchableImage.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/UiStyle.h"
#include "uikit/NoticeStatus.h"
#include "uikit/UIContentViewMgr.h"
#include "uikit/UINavigationBarCustom.h"
#include "uikit/UINoticeView.h"

#include <QLabel>
#include <QResizeEvent>

namespace {
const QString kPageName = QStringLiteral("theme_trip_list");

}

ThemeTripViewController::ThemeTripViewController(const ThemeTripObject &themeTrip, QWidget *parent)
    : ViewController(parent), themeTrip_(themeTrip)
{
    setPageName(kPageName);
}

ThemeTripViewController::~ThemeTripViewController() = default;

void ThemeTripViewController::viewDidLoad()
{
    requestThemeTrip();
    PatternBackground::fill(this);
    setTitle(themeTrip_.themeTitle);
    UINavigationBarCustom::customNavBackBtnWithTitle(QStringLiteral("主题导航"), this, this, [this] {
        if (NavigationController *nav = navigationController())
            nav->popViewControllerAnimated(true);
    });
}

void ThemeTripViewController::resizeEvent(QResizeEvent *event)
{
    ViewController::resizeEvent(event);
    if (tableView_)
        tableView_->setGeometry(QRect(QPoint(0, 0), event->size()));
}

QString ThemeTripViewController::cityName() const
{
    const CityInfoPtr city = Config::Instance().curDepartingCity();
    return city ? city->cityName : QString();
}

// Request.

void ThemeTripViewController::requestThemeTrip()
{
    const CityInfoPtr city = Config::Instance().curDepartingCity();
    // Without a departing city the zone sent is 0. themeTrip_ supplies the keyword and title here
    // and is also the object the reply is parsed into.
    req_.start(ThemeCalls::theme(themeTrip_.keyword, themeTrip_.themeTitle, city ? city->zoneID : 0), this);
    // Reloading after start() empties the table for the wait, since numberOfSectionsInTableView()
    // returns 0 while req_ is set.
    if (tableView_)
        tableView_->reloadData();
    ProgressHUDHelper::showHUDViewForView(view());
}

void ThemeTripViewController::requestFinished(HttpRequest *request)
{
    ProgressHUDHelper::hideHUD();
    // Must come before the reloads that follow; with the slot still set, the new rows would not
    // appear.
    req_.clear();
    const int code = RespondDataHelper::parseRespondRequest(request, &themeTrip_);
    const QString city = cityName();
    const QString &theme = themeTrip_.themeTitle;
    if (code == ReplyOk) {
        emptyRouteList_ = themeTrip_.themeRouteList.isEmpty();
        // An empty route list doesn't replace the page with a notice: the banners stay, and the
        // notice fills the one row of the route section.
        if (emptyRouteList_) {
            // Made once and kept, while the text is written again on each empty reply because the
            // departing city may have changed.
            if (!emptyRouteListNoticeCell_) {
                emptyRouteListNoticeCell_ = new TableViewCell(TableViewCell::Style::Default, QString(), this);
                emptyRouteListNoticeCell_->setObjectName(QStringLiteral("emptyRouteListNoticeCell"));
                emptyRouteListNoticeCell_->setSelectionStyle(TableViewCell::SelectionStyle::None);
                emptyRouteListNoticeCell_->setBackgroundColor(Qt::transparent);
                // The row is as tall as the notice, so that none of it is cut off.
                emptyRouteListNoticeCell_->resize(width(), UINoticeView::kHeight);
                emptyRouteListNoticeCell_->hide();
            }
            // Targets the cell's content view and passes no delegate; the update below, for the
            // whole view, is the one that names this controller. The cell has to exist before that
            // update, as the table asks for it.
            UIContentViewMgr::updateContentViewWith(
                NoticeNoRoutes, nullptr, emptyRouteListNoticeCell_->contentView(),
                QStringLiteral("暂无从“%1”出发的“%2”主题线路，试试其他出发城市吧").arg(city, theme));
        }
        UIContentViewMgr::updateContentViewWith(NoticeNone, this, view());
    } else {
        ThemeNotices::showReplyFailure(this, view(), code,
                                       QStringLiteral("暂无从“%1”出发的“%2”主题线路，试试其他的出发城市吧").arg(city, theme),
                                       QStringLiteral("获取从“%1”出发的“%2”主题线路失败 (%3)").arg(city, theme).arg(code));
    }
    // Needed above all after a failure: requestThemeTrip() had emptied the table, and this brings
    // its rows back. On a first request that fails there is no table yet.
    if (tableView_)
        tableView_->reloadData();
}

void ThemeTripViewController::requestFailed(HttpRequest *request)
{
    ProgressHUDHelper::hideHUD();
    req_.clear();
    ThemeNotices::showRequestFailure(this, view(), *request, QStringLiteral("ThemeTrip"));
    // As in requestFinished(), the rows hidden for the wait return now that the slot is empty.
    if (tableView_)
        tableView_->reloadData();
}

void ThemeTripViewController::contentViewMgrUpdateView()
{
    // Comes first, because the two lines below use the views without a check.
    buildViews();
    tableView_->reloadData();
    adView_->updateWithAdInfoList(themeTrip_.themeBannerList);
}

void ThemeTripViewController::contentViewButtonPressed(QAbstractButton *) { requestThemeTrip(); }

// Views.

void ThemeTripViewController::buildViews()
{
    if (tableView_)
        return;
    // The banner cell and its carousel are single members, returned directly for section 0, so a
    // reload doesn't create a new carousel.
    adCell_ = new TableViewCell(TableViewCell::Style::Default, QString(), this);
    adCell_->setObjectName(QStringLiteral("adCell"));
    adCell_->setSelectionStyle(TableViewCell::SelectionStyle::None);
    adCell_->resize(view()->width(), kBannerHeight);
    adCell_->hide();
    adView_ = new ThemePageAdView(QRect(0, 0, view()->width(), kBannerHeight), adCell_->contentView());
    adView_->setDelegate(this);

    tableView_ = new TableView(TableView::Style::Plain, view());
    tableView_->setObjectName(QStringLiteral("themeTripTable"));
    tableView_->setGeometry(view()->rect());
    tableView_->setSeparatorStyle(TableView::SeparatorStyle::None);
    tableView_->setBackgroundColor(Qt::transparent);
    tableView_->setDataSource(this);
    tableView_->setDelegate(this);
    tableView_->lower();
    tableView_->show();
}

bool ThemeTripViewController::hasMoreRow() const
{
    // Strictly more: a list of exactly kRoutesBeforeMore routes gets no extra row.
    return !emptyRouteList_ && themeTrip_.themeRouteList.size() > kRoutesBeforeMore;
}

int ThemeTripViewController::numberOfSectionsInTableView(TableView *)
{
    if (req_)
        return 0;
    // Sections are 0 for banners, 1 for routes or the empty notice, and 2 for the row that leads
    // to more routes.
    return hasMoreRow() ? 3 : 2;
}

int ThemeTripViewController::numberOfRowsInSection(TableView *, int section)
{
    switch (section) {
    case 0: return 1;
    case 1: return emptyRouteList_ ? 1 : int(themeTrip_.themeRouteList.size());
    case 2: return hasMoreRow() ? 1 : 0;
    default: return 0;
    }
}

std::optional<int> ThemeTripViewController::heightForRowAtIndexPath(TableView *, const IndexPath &indexPath)
{
    switch (indexPath.section) {
    // The height, not the row count, hides the banner row. It also hides old banners, since
    // ThemePageAdView ignores an empty list and keeps its last ones.
    case 0: return themeTrip_.themeBannerList.isEmpty() ? 0 : kBannerHeight;
    case 1: return emptyRouteList_ && emptyRouteListNoticeCell_ ? emptyRouteListNoticeCell_->height() : RouteListViewCell::kHeight;
    default: return kMoreRowHeight;
    }
}

std::optional<int> ThemeTripViewController::heightForHeaderInSection(TableView *, int) { return 0; }

TableViewCell *ThemeTripViewController::cellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath)
{
    if (indexPath.section == 0)
        return adCell_;
    if (indexPath.section == 1 && emptyRouteList_)
        return emptyRouteListNoticeCell_;
    if (indexPath.section == 1) {
        auto *cell = static_cast<RouteListViewCell *>(tableView->dequeueReusableCellWithIdentifier(RouteListViewCell::kReuseIdentifier));
        if (!cell) {
            cell = new RouteListViewCell;
            cell->setupView();
        }
        if (indexPath.row < themeTrip_.themeRouteList.size())
            cell->updateWithRouteInfo(themeTrip_.themeRouteList.at(indexPath.row));
        return cell;
    }
    // Built anew each time the table asks; just the route cells are recycled.
    auto *more = new TableViewCell(TableViewCell::Style::Default, QString());
    more->setObjectName(QStringLiteral("moreCell"));
    more->textLabel()->setText(QStringLiteral("更多"));
    more->textLabel()->setAlignment(Qt::AlignCenter);
    more->textLabel()->setFont(UiStyle::font(UiStyle::kBodySize));
    auto *selected = new ImageView;
    selected->setStretchableImage(
        StretchableImage::withLeftTopCaps(Images::named(QStringLiteral("common_tableviewcell_bg_selected")), 10, 10));
    more->setSelectedBackgroundView(selected);
    return more;
}

void ThemeTripViewController::didSelectRowAtIndexPath(TableView *tableView, const IndexPath &indexPath)
{
    tableView->deselectRowAtIndexPath(indexPath, true);
    // The flag test keeps the notice row from being taken for a route.
    if (indexPath.section == 1 && !emptyRouteList_ && indexPath.row < themeTrip_.themeRouteList.size()) {
        if (NavigationController *nav = navigationController())
            nav->pushViewController(new RouteDetailViewController(themeTrip_.themeRouteList.at(indexPath.row)), true);
    } else if (indexPath.section == 2) {
        openMoreRoutes();
    }
}

void ThemeTripViewController::openMoreRoutes()
{
    // The wider list is searched by the theme's title, not by its keyword, starting from the
    // current departing city.
    WandeloSearchInfo searchInfo(Config::Instance().curDepartingCity());
    searchInfo.routeTypeProperty = BusiDataProperty(QStringLiteral("不限"), QStringLiteral("lvyou"));
    searchInfo.keyword = themeTrip_.themeTitle;
    if (NavigationController *nav = navigationController())
        nav->pushViewController(new RouteListViewController(searchInfo, true), true);
    // The theme's name is the service's text, not typed by the user.
    Analytics::Instance().event(QStringLiteral("theme_trip_more"), themeTrip_.themeTitle);
}

void ThemeTripViewController::adViewPressed(const ThemeTripBanner &banner)
{
    // Created before the navigation check because its titles must be set before the push loads its
    // view. If no navigation controller takes it over, it is deleted here.
    auto *special = new ThemeTripSpecialViewController(banner.themeSpecialKeyword);
    special->setBackButtonTitle(title());
    // The full title goes along; the special's own screen shortens it through screenTitleFor().
    special->setThemeSpecialTitle(banner.themeSpecialTitle);
    if (NavigationController *nav = navigationController())
        nav->pushViewController(special, true);
    else
        delete special;
}
