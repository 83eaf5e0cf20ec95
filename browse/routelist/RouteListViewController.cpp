/*
 * Runs the route list screen: it turns search criteria into paged requests, keeps the replies in
 * one shared list and feeds that list to the table, the load-more footer and the result header.
 * Depending on the mode fixed at construction, either the selector manager or the picker manager
 * is created, and it hands changed criteria back through the delegate methods. Each change starts
 * again at the first page, which empties the list; later pages are parsed into the same list.
 * Replies and failures come in through two common handlers that branch on the request's tag. The
 * view has to exist before a request touches the table.
 */
#include "browse/routelist/RouteListViewController.h"

#include "browse/detail/RouteDetailViewController.h"
#include "browse/routelist/RouteListPickerManager.h"
#include "browse/routelist/RouteListSelectorViewMgr.h"
#include "uikit/RouteListViewCell.h"

#include "core/Config.h"
#include "core/ProgressHUDHelper.h"
#include "core/ReplyCode.h"
#include "core/RespondDataHelper.h"
#include "core/RouteListUrlBuilder.h"
#include "model/WandeloSearchHistory.h"
#include "platform/Analytics.h"
#include "platform/AppContext.h"
#include "platform/Log.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/Images.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ViewController.h"
#include "uikit/CustomSearchBar.h"
#include "uikit/LoadMoreTableFooterView.h"
#include "uikit/PatternBackground.h"
#include "uikit/UIContentViewMgr.h"
#include "uikit/UINavigationBarCustom.h"
#include "uikit/UITableViewWithLoadMoreFoot.h"

namespace {
// Busy replies to first pages re-sent in a row, shared by every route list of the run.
struct BusyRetryCounter {
    // Runs from 0 to kMaxBusyRetries; a first page that succeeds, or one that ends in a failure
    // notice, puts it back to 0.
    int value = 0;
};
// Returns a reference, so callers reset and increment the shared counter in place.
int &busyRetries() { return AppContext::instance().single<BusyRetryCounter>().value; }

constexpr double kNoticeSeconds = 1.2;

QString unknownErrorText(int code) { return QStringLiteral("请求线路列表返回未知错误(%1)").arg(code); }
}

// The first request goes out from here, before the screen is shown. The criteria and the mode must
// be set by then, because requestRouteList loads the view and loadView picks the header manager by
// mode.
RouteListViewController::RouteListViewController(const WandeloSearchInfo &searchInfo, bool inResultMode, QWidget *parent)
    : ViewController(parent), searchInfo_(searchInfo), bAdvanceSearchMode_(inResultMode)
{
    requestRouteList();
}

// Defaulted in this file, where the included headers make both manager classes complete types for
// the smart pointers that delete them.
RouteListViewController::~RouteListViewController() = default;

// Views.

void RouteListViewController::loadView()
{
    ViewController::loadView();
    PatternBackground::fill(this);
    setTitle(screenTitle());
    UINavigationBarCustom::customNavBackBtnWithTitle(QStringLiteral("返回"), this, this,
                                                     &RouteListViewController::popOrDismiss);
    // The manager comes before setupRouteListViews, which asks it for the dimming view the table
    // is stacked under; in the other order that pointer would still be null. Just one of the two
    // managers is made, so code that uses either must test the mode or the pointer.
    if (bAdvanceSearchMode_)
        selectorMgr_ = std::make_unique<RouteListSelectorViewMgr>(this, this);
    else
        routePickerMgr_ = std::make_unique<RouteListPickerManager>(this, this);
    setupRouteListViews();
}

// A keyword wins over city and type. Without one, city "北京" with type "lvyou" gives "北京出发旅游线路",
// while "bendi" and "zhoubian" append the property's own display name to the city. A missing
// departure city leaves that part empty.
QString RouteListViewController::screenTitle() const
{
    if (!searchInfo_.keyword.isEmpty())
        return QStringLiteral("\"%1\"").arg(searchInfo_.keyword);
    const QString city = searchInfo_.departingCity ? searchInfo_.departingCity->cityName : QString();
    const QString type = searchInfo_.routeTypeProperty.propertyValue;
    if (type == QLatin1String("lvyou"))
        return city + QStringLiteral("出发旅游线路");
    if (type == QLatin1String("bendi") || type == QLatin1String("zhoubian"))
        return city + searchInfo_.routeTypeProperty.propertyName;
    if (type == QLatin1String("guonei"))
        return city + QStringLiteral("出发国内游");
    if (type == QLatin1String("chujing"))
        return city + QStringLiteral("出发出境游");
    return QStringLiteral("Should not see this");
}

// Can be called repeatedly: the table is built once, and later calls just scroll it back to the
// top.
void RouteListViewController::setupRouteListViews()
{
    if (!routeListView_) {
        const int width = DeviceProfile::current().screenWidth();
        // The table starts below the header and gives up the navigation bar's height as well: a
        // view 600 high with a header of 40 and a bar of 44 would leave 516.
        routeListView_ = new UITableViewWithLoadMoreFoot(
            QRect(0, kHeaderHeight, width, view()->height() - kHeaderHeight - DeviceProfile::kNavigationBarHeight),
            TableView::Style::Plain, view());
        routeListView_->setObjectName(QStringLiteral("routeListView"));
        routeListView_->setSeparatorStyle(TableView::SeparatorStyle::None);
        auto *background = new QWidget;
        PatternBackground::fill(background);
        routeListView_->setBackgroundView(background);
        routeListView_->setDataSource(this);
        routeListView_->setDelegate(this);
        routeListView_->setLoadMoreDelegate(this);
        // Under the header part's dimming layer, so that its overlays cover the list.
        QWidget *dimming = bAdvanceSearchMode_ ? selectorMgr_->viewToHideSearchbar()
                                               : routePickerMgr_->viewToHideSelectorList();
        routeListView_->stackUnder(dimming);
        routeListView_->show();
        updateFooter();
    }
    // A 1 by 1 rectangle at the origin is enough to bring the first row into view, here without
    // animation.
    routeListView_->scrollRectToVisible(QRect(0, 0, 1, 1), false);
}

// Popping needs a screen underneath. As the only controller on the stack, or outside a navigation
// controller, the screen is dismissed instead.
void RouteListViewController::popOrDismiss()
{
    NavigationController *nav = navigationController();
    if (nav && nav->viewControllers().size() > 1)
        nav->popViewControllerAnimated(true);
    else
        dismissViewControllerAnimated(true);
}

// The begin and end calls of a page view both take the name from here, and the mode does not
// change after construction, so the two match.
QString RouteListViewController::pageName() const
{
    return bAdvanceSearchMode_ ? QStringLiteral("route_list_search_page") : QStringLiteral("route_list_page");
}

void RouteListViewController::viewWillAppear(bool animated)
{
    ViewController::viewWillAppear(animated);
    Analytics::Instance().beginLogPageView(pageName());
}

// Pairs with viewWillDisappear, which hides the keyword bar. Only result mode has one, hence the
// check on selectorMgr_.
void RouteListViewController::viewDidAppear(bool animated)
{
    ViewController::viewDidAppear(animated);
    if (selectorMgr_)
        selectorMgr_->searchBar()->show();
}

void RouteListViewController::viewWillDisappear(bool animated)
{
    ViewController::viewWillDisappear(animated);
    Analytics::Instance().endLogPageView(pageName());
    if (selectorMgr_)
        selectorMgr_->searchBar()->hide();
}

// Takes the input focus from the keyword bar before the selector opens.
void RouteListViewController::listSelectorWillShow()
{
    if (selectorMgr_)
        selectorMgr_->searchBar()->resignFirstResponder();
}

void RouteListViewController::listSelectorWillHide() {}

void RouteListViewController::routeListCriteriaChanged(const WandeloSearchInfo &criteria)
{
    searchInfo_ = criteria;
    requestRouteList();
}

// The title is set here because loadView computes it only once and requestRouteList leaves it
// alone.
void RouteListViewController::routeListKeywordSearched(const WandeloSearchInfo &criteria)
{
    setTitle(QStringLiteral("\"%1\"").arg(criteria.keyword));
    routeListCriteriaChanged(criteria);
}

// Requests.

void RouteListViewController::reportCriteria() const
{
    for (const auto &[event, label] : RouteListUrlBuilder::criteriaEvents(searchInfo_))
        Analytics::Instance().event(event, label);
}

// A next page asked for while a first page was on its way belongs to the list that page
// replaces: it is dropped, and the footer leaves its loading state.
void RouteListViewController::cancelMoreRoutes()
{
    moreRoutesRequest_.clear();
    if (routeListView_->reloading())
        finishLoading();
}

// Entry point for a fresh list: construction, changed criteria and the notice's button all come
// through here. The busy resend in routeListReceived bypasses it, so a resend neither reports the
// criteria nor adds the keyword to the history again.
void RouteListViewController::requestRouteList()
{
    // Called for its side effect: it makes sure loadView has run, since the next line already uses
    // routeListView_. On the constructor's call nothing else has created the table yet.
    view();
    cancelMoreRoutes();

    const std::optional<QUrl> url = RouteListUrlBuilder::firstPageUrl(searchInfo_, Config::Instance().routeCountPerPage());
    if (!url) {
        // No departure city: nothing to ask for.
        routeListRequest_.clear();
        // An earlier first page may have left its HUD up, and with that request dropped no reply
        // would take it down.
        ProgressHUDHelper::hideHUD();
        routeList_.clearRouteListInfo();
        routeListView_->reloadData();
        updateFooter();
        updateResultHeader();
        UIContentViewMgr::updateContentViewWith(NoticeRouteLoadFailed, this, routeListView_);
        return;
    }
    reportCriteria();
    if (!searchInfo_.keyword.isEmpty()) {
        WandeloSearchHistory::Instance().addKeyword(searchInfo_.keyword);
        // The label would be the typed keyword: the event goes without one.
        Analytics::Instance().event(QStringLiteral("search_key"));
    }
    routeListRequest_.start(HttpRequest::create(*url), this, TagRouteList);
    ProgressHUDHelper::showHUDViewForView(view());
}

// Reached from the footer and from the top-up in routeListReceived. Only the footer path marks the
// table as reloading, so that state is tested before it is ended.
void RouteListViewController::requestMoreRoutes()
{
    const std::optional<QUrl> url =
        RouteListUrlBuilder::nextPageUrl(searchInfo_, Config::Instance().routeCountPerPage(), routeList_);
    if (!url) {
        if (routeListView_->reloading())
            finishLoading();
        updateFooter();
        return;
    }
    reportCriteria();
    moreRoutesRequest_.start(HttpRequest::create(*url), this, TagMoreRoutes);
}

// The picker data belongs to routePickerMgr_, which result mode does not have.
void RouteListViewController::requestRoutesPickerInfo()
{
    if (bAdvanceSearchMode_)
        return;
    const std::optional<QUrl> url = RouteListUrlBuilder::pickInfoUrl(searchInfo_);
    if (!url)
        return;
    reportCriteria();
    routeListPickInfoRequest_.start(HttpRequest::create(*url), this, TagRoutePickInfo);
}

// The HUD goes first, whatever the tag; the busy branch of routeListReceived puts it up again when
// it resends.
void RouteListViewController::requestFinished(HttpRequest *request)
{
    ProgressHUDHelper::hideHUD();
    switch (request->tag()) {
    case TagRouteList: routeListReceived(request); break;
    case TagMoreRoutes: moreRoutesReceived(request); break;
    case TagRoutePickInfo: pickInfoReceived(request); break;
    default: break;
    }
}

void RouteListViewController::routeListReceived(HttpRequest *request)
{
    // A next page still on its way would otherwise be added to the list that this reply replaces.
    cancelMoreRoutes();
    routeList_.clearRouteListInfo();
    const int code = RespondDataHelper::parseRespondRequest(request, &routeList_);
    if (code == ReplyOk) {
        busyRetries() = 0;
        if (!routeList_.routeList.isEmpty()) {
            // A short first page gets the next one at once, without waiting for the footer.
            // moreRoutesReceived does not repeat the test, so this adds a single page.
            if (routeList_.routeList.size() < kTopUpBelow && routeList_.hasNextPage())
                requestMoreRoutes();
            requestRoutesPickerInfo();
            // No reloadData in this branch, unlike the others: the reload and the header update
            // for a filled list are in contentViewMgrUpdateView.
            UIContentViewMgr::updateContentViewWith(NoticeNone, this, routeListView_);
        } else {
            routeListView_->reloadData();
            updateFooter();
            updateResultHeader();
            UIContentViewMgr::updateContentViewWith(NoticeNoRoutes, this, routeListView_);
        }
    } else {
        // The parser was given routeList_ to write into, so it is emptied again before the table
        // reloads.
        routeList_.clearRouteListInfo();
        routeListView_->reloadData();
        updateFooter();
        // If kMaxBusyRetries were 3, the first three busy replies in a row would each resend the
        // request and the fourth would show the failure notice. The count is shared, so busy
        // replies on another route list use up the same allowance.
        if (isBusyReply(code) && busyRetries() < kMaxBusyRetries) {
            ++busyRetries();
            routeListRequest_.resend();
            ProgressHUDHelper::showHUDViewForView(view(), QStringLiteral("努力加载中..."));
        } else if (isBusyReply(code)) {
            showFirstPageFailure(NoticeRouteLoadFailed, QStringLiteral("服务器繁忙，请稍后重试"), QStringLiteral("刷新重试"));
        } else if (code == ReplyBadParameter) {
            showFirstPageFailure(NoticeRouteLoadFailed, QStringLiteral("传递参数错误，无相关线路"), QString());
        } else {
            showFirstPageFailure(NoticeRouteLoadFailed, unknownErrorText(code), QStringLiteral("刷新重试"));
        }
    }
    updateFooter();
}

// Final step for a first page that will not be resent. Resetting the counter gives the next
// attempt, such as a press on the notice's button, its full number of retries.
void RouteListViewController::showFirstPageFailure(NoticeStatus status, const QString &info, const QString &buttonText)
{
    updateResultHeader();
    UIContentViewMgr::updateContentViewWith(status, this, routeListView_, info, buttonText);
    busyRetries() = 0;
}

// Unlike a first page, this does not clear routeList_ beforehand, and an error shows a passing
// notice over the list instead of replacing it. The loading state ends on success and error alike.
void RouteListViewController::moreRoutesReceived(HttpRequest *request)
{
    const int code = RespondDataHelper::parseRespondRequest(request, &routeList_);
    if (code != ReplyOk) {
        QString text;
        if (isBusyReply(code))
            text = QStringLiteral("服务器繁忙，请稍后重试");
        else if (code == ReplyBadParameter)
            text = QStringLiteral("传递参数错误，无相关线路");
        else
            text = unknownErrorText(code);
        ProgressHUDHelper::showNotice(text, kNoticeSeconds);
    }
    finishLoading();
    updateFooter();
}

// Parses straight into the picker manager's own object, so no copy is handed over afterwards.
void RouteListViewController::pickInfoReceived(HttpRequest *request)
{
    if (!routePickerMgr_)
        return;
    const int code = RespondDataHelper::parseRespondRequest(request, &routePickerMgr_->routePickInfo());
    if (code != ReplyOk)
        ProgressHUDHelper::showNotice(QStringLiteral("解析筛选项数据失败(%1)").arg(code), kNoticeSeconds);
}

// Only a failed first page empties the list and shows the full notice. A failed next page or
// picker request leaves the loaded routes in place and reports a network error.
void RouteListViewController::requestFailed(HttpRequest *request)
{
    ProgressHUDHelper::hideHUD();
    const int tag = request->tag();
    if (tag == TagMoreRoutes) {
        finishLoading();
        updateFooter();
    }
    if (tag == TagRouteList) {
        cancelMoreRoutes();
        routeList_.clearRouteListInfo();
        routeListView_->reloadData();
        updateFooter();
        updateResultHeader();
        UIContentViewMgr::updateContentViewWith(NoticeNetworkFailure, this, routeListView_);
    } else {
        ProgressHUDHelper::showNetError();
    }
    Log::write(QStringLiteral("RequestFailed <RouteList>: error=%1  url=%2")
                   .arg(request->errorText(), Log::safeUrl(request->url())));
}

// List, footer and result header.

void RouteListViewController::updateFooter()
{
    routeListView_->setFooterShown(routeList_.hasNextPage());
}

void RouteListViewController::finishLoading()
{
    routeListView_->finishLoadingMore();
}

// Does nothing outside result mode, where there is no route count to show.
void RouteListViewController::updateResultHeader()
{
    if (selectorMgr_)
        selectorMgr_->updateWithRouteListInfo(routeList_);
}

// Sets up the table before reloading it, which also scrolls a list that already exists back to its
// top.
void RouteListViewController::contentViewMgrUpdateView()
{
    setupRouteListViews();
    updateResultHeader();
    routeListView_->reloadData();
}

// Asks for the first page again with the criteria unchanged.
void RouteListViewController::contentViewButtonPressed(QAbstractButton *) { requestRouteList(); }

void RouteListViewController::loadMoreTableFooterDidTriggerRefresh(LoadMoreTableFooterView *)
{
    // Must precede the request: if no next URL can be built, requestMoreRoutes ends the loading
    // state only when it finds the table reloading.
    routeListView_->setReloading(true);
    requestMoreRoutes();
}

bool RouteListViewController::loadMoreTableFooterDataSourceIsLoading(LoadMoreTableFooterView *)
{
    return routeListView_->reloading();
}

int RouteListViewController::numberOfRowsInSection(TableView *, int) { return int(routeList_.routeList.size()); }

std::optional<int> RouteListViewController::heightForRowAtIndexPath(TableView *, const IndexPath &)
{
    return RouteListViewCell::kHeight;
}

TableViewCell *RouteListViewController::cellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath)
{
    // The cast relies on this identifier being used for RouteListViewCell alone.
    auto *cell = static_cast<RouteListViewCell *>(tableView->dequeueReusableCellWithIdentifier(RouteListViewCell::kReuseIdentifier));
    if (!cell) {
        cell = new RouteListViewCell;
        cell->setupView();
    }
    // routeList_ is cleared before the table reloads, so the table may still ask for an old row:
    // row 5 of an emptied list fails this test, and at() is not called with an index out of range.
    if (indexPath.row < routeList_.routeList.size())
        cell->updateWithRouteInfo(routeList_.routeList.at(indexPath.row));
    return cell;
}

void RouteListViewController::didSelectRowAtIndexPath(TableView *tableView, const IndexPath &indexPath)
{
    tableView->deselectRowAtIndexPath(indexPath, true);
    if (indexPath.row < routeList_.routeList.size())
        openRouteDetail(routeList_.routeList.at(indexPath.row));
}

// The detail screen is created only when there is a navigation controller to push it on; otherwise
// the tap has no effect beyond the deselection.
void RouteListViewController::openRouteDetail(const WandeloInfo &route)
{
    if (NavigationController *nav = navigationController())
        nav->pushViewController(new RouteDetailViewController(route), true);
}
