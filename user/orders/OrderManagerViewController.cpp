/*
 * Loads the user's orders page by page and shows them in a table. The constructor asks for page 1.
 * Replies come back through requestFinished or requestFailed, where the request tag decides how a
 * failure appears: over the whole content area for the first page, as a passing notice for a later
 * one. The table is built in contentViewMgrUpdateView, so the other methods test orderListView_
 * before using it. Rows, footer and cancellation all work on the one orderList_, whose nextPage
 * drives further loading.
 */
#include "user/orders/OrderManagerViewController.h"

#include "core/ProgressHUDHelper.h"
#include "core/ReplyCode.h"
#include "core/RespondDataHelper.h"
#include "core/OrderCalls.h"

#include "model/WandeloInfo.h"
#include "platform/Log.h"
#include "platform/ui/NavigationController.h"
#include "uikit/LoadMoreTableFooterView.h"
#include "uikit/NoticeStatus.h"
#include "uikit/PatternBackground.h"
#include "uikit/RouteDetailOpener.h"
#include "uikit/UIContentViewMgr.h"
#include "uikit/UINavigationBarCustom.h"
#include "uikit/UITableViewWithLoadMoreFoot.h"
#include "user/orders/OrderDetailViewController.h"
#include "user/orders/OrderListViewCell.h"
#include "user/orders/OrderScreenKit.h"

#include <QResizeEvent>

namespace {
const QString kPageName = QStringLiteral("order_list");
constexpr double kNoticeSeconds = 1.2;

// Turns a reply code into the text shown to the user. A code without a case of its own is written
// into the text in parentheses, so it can still be told from a screenshot or a user's report.
QString pageFailureText(int code)
{
    switch (code) {
    case ReplyPageMissing: return QStringLiteral("订单列表页面不存在");
    case ReplyPageFailed: return QStringLiteral("订单获取失败");
    case ReplyPageOther: return QStringLiteral("订单不存在");
    default: return QStringLiteral("获取订单列表遇到未知错误(%1)").arg(code);
    }
}
}

OrderManagerViewController::OrderManagerViewController(QWidget *parent) : ViewController(parent)
{
    setPageName(kPageName);
    startRequestOrderList();
}

OrderManagerViewController::~OrderManagerViewController() = default;

void OrderManagerViewController::viewDidLoad()
{
    setTitle(QStringLiteral("我的订单"));
    UINavigationBarCustom::customNavBackBtnWithTitle(QStringLiteral("我的账户"), this, this, &OrderManagerViewController::back);
    PatternBackground::fill(view());
}

void OrderManagerViewController::resizeEvent(QResizeEvent *event)
{
    ViewController::resizeEvent(event);
    // The table does not exist until the content area is first updated, and resizes can come
    // earlier. contentViewMgrUpdateView takes the view's size at that moment, so nothing is lost
    // by skipping them here.
    if (orderListView_)
        orderListView_->setGeometry(view()->rect());
}

void OrderManagerViewController::back()
{
    if (NavigationController *navigation = navigationController())
        navigation->popViewControllerAnimated(true);
}

// ---------------------------------------------------------------------------------------------
// Pages

void OrderManagerViewController::startRequestOrderList()
{
    // Used for the first load and for the retry button alike, so a retry starts again at page 1
    // under the first-page tag.
    requestOrderListAtPage(1);
    ProgressHUDHelper::showHUDViewForView(view());
}

void OrderManagerViewController::requestOrderListAtPage(int page)
{
    // The tag carries the kind of page to the reply handlers: page 1 goes out as TagFirstPage,
    // page 3 as TagLaterPage.
    orderListRequest_.start(OrderCalls::list(page, kPerPage), this, page == 1 ? TagFirstPage : TagLaterPage);
}

// Parses a reply into orderList_ and picks what to show. Code 0 updates the content area, a first
// page without orders gets its own notice, and everything else goes to showPageFailure with a text
// for the code.
void OrderManagerViewController::requestFinished(HttpRequest *request)
{
    // A reply that does not belong to the request in the slot is dropped before it can touch the
    // list or the progress display.
    if (!orderListRequest_.holds(request))
        return;
    ProgressHUDHelper::hideHUD();
    const int tag = request->tag();
    const int code = RespondDataHelper::parseRespondRequest(request, &orderList_);
    // When the slot can log in and send again, the request stays in it, and the answer to the
    // repeat arrives here anew. Clearing the slot first would make the holds test reject that
    // answer. If no repeat is possible, the code falls through and is shown as a failure.
    if (code == ReplyNotLoggedIn && orderListRequest_.resendAfterAutoLogin())
        return;
    orderListRequest_.clear();
    if (code == 0) {
        // Later pages take this way too, so the view update must cope with a table that is already
        // there.
        UIContentViewMgr::updateContentViewWith(NoticeNone, this, view());
    } else if (code == ReplyNoPage && tag == TagFirstPage) {
        // The tag matters here: the same code on a later page must not replace orders already on
        // screen with the "no orders" notice, so it ends in the branch below.
        UIContentViewMgr::updateContentViewWith(NoticeNoOrders, this, view());
    } else {
        showPageFailure(tag, pageFailureText(code));
    }
}

void OrderManagerViewController::showPageFailure(int tag, const QString &text)
{
    // With the first page there are no rows to keep, so the failure fills the content area and
    // offers a button that reloads. A later page keeps the rows, shows a short notice and ends the
    // footer's loading state.
    if (tag == TagFirstPage) {
        UIContentViewMgr::updateContentViewWith(NoticeUnknownError, this, view(), text, QStringLiteral("刷新重试"));
        return;
    }
    ProgressHUDHelper::showNotice(text, kNoticeSeconds);
    finishLoading();
    updateFooter();
}

// Handles a request that got no usable answer from the network. As in showPageFailure, a first
// page fills the content area, while a later page leaves the table in place and resets its footer.
void OrderManagerViewController::requestFailed(HttpRequest *request)
{
    if (!orderListRequest_.holds(request))
        return;
    orderListRequest_.clear();
    ProgressHUDHelper::hideHUD();
    // The address goes through Log::safeUrl before it is written; keep that when changing the
    // message.
    Log::write(QStringLiteral("RequestFailed <OrderDetail>: error=%1  url=%2").arg(request->errorText(), Log::safeUrl(request->url())));
    if (request->tag() == TagFirstPage) {
        UIContentViewMgr::updateContentViewWith(NoticeNetworkFailure, this, view());
        return;
    }
    finishLoading();
    updateFooter();
    ProgressHUDHelper::showNetError();
}

void OrderManagerViewController::contentViewButtonPressed(QAbstractButton *) { startRequestOrderList(); }

// Builds the table on the first call and reuses it afterwards, so a later page keeps the same
// widget and its delegates are set once. Footer and loading state are refreshed on each call,
// because nextPage may have changed with the reply.
void OrderManagerViewController::contentViewMgrUpdateView()
{
    if (!orderListView_) {
        orderListView_ = new UITableViewWithLoadMoreFoot(view()->rect(), TableView::Style::Plain, view());
        orderListView_->setObjectName(QStringLiteral("orderListView"));
        orderListView_->setSeparatorStyle(TableView::SeparatorStyle::None);
        auto *background = new QWidget;
        PatternBackground::fill(background);
        orderListView_->setBackgroundView(background);
        orderListView_->setDataSource(this);
        orderListView_->setDelegate(this);
        orderListView_->setLoadMoreDelegate(this);
        orderListView_->show();
    }
    finishLoading();
    updateFooter();
}

void OrderManagerViewController::finishLoading()
{
    if (orderListView_)
        orderListView_->finishLoadingMore();
}

void OrderManagerViewController::updateFooter()
{
    // nextPage above 0 means there is more to fetch: with 2 the footer shows and its trigger
    // requests page 2, with 0 it is hidden.
    if (orderListView_)
        orderListView_->setFooterShown(orderList_.nextPage > 0);
}

void OrderManagerViewController::loadMoreTableFooterDidTriggerRefresh(LoadMoreTableFooterView *)
{
    // Marked before the request starts, so that loadMoreTableFooterDataSourceIsLoading answers
    // true while the page is on its way. finishLoading ends this state from the reply handlers.
    orderListView_->setReloading(true);
    if (orderList_.nextPage > 0)
        requestOrderListAtPage(orderList_.nextPage);
}

bool OrderManagerViewController::loadMoreTableFooterDataSourceIsLoading(LoadMoreTableFooterView *)
{
    return orderListView_ && orderListView_->reloading();
}

// ---------------------------------------------------------------------------------------------
// Rows

int OrderManagerViewController::numberOfRowsInSection(TableView *, int) { return int(orderList_.orderList.size()); }

std::optional<int> OrderManagerViewController::heightForRowAtIndexPath(TableView *, const IndexPath &)
{
    return OrderListViewCell::kHeight;
}

TableViewCell *OrderManagerViewController::cellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath)
{
    auto *cell = qobject_cast<OrderListViewCell *>(tableView->dequeueReusableCellWithIdentifier(OrderListViewCell::kReuseIdentifier));
    // The signals are connected only when a cell is created. A reused cell keeps its connections;
    // connecting it again would run the slots twice for one press.
    if (!cell) {
        cell = new OrderListViewCell;
        connect(cell, &OrderListViewCell::orderDetailRequested, this, &OrderManagerViewController::orderDetailBtnPressed);
        connect(cell, &OrderListViewCell::routeDetailRequested, this, &OrderManagerViewController::routeDetailBtnPressed);
    }
    // A row outside the list leaves the cell as it is instead of reading past the end.
    if (indexPath.row >= 0 && indexPath.row < orderList_.orderList.size())
        cell->updateWithOrderInfo(orderList_.orderList.at(indexPath.row));
    return cell;
}

void OrderManagerViewController::orderDetailBtnPressed(const QString &orderID)
{
    // The cell hands over only an id, so the order is looked up again, and a press for one no
    // longer in the list does nothing.
    if (!orderList_.orderWithID(orderID))
        return;
    currentSelectOrder_ = orderID;
    auto *detail = new OrderDetailViewController(orderID);
    detail->setCancelOrderSuccessDoPop(true);
    // This is how a cancellation in the detail gets back to orderCanceled below.
    detail->setDelegate(this);
    if (NavigationController *navigation = navigationController())
        navigation->pushViewController(detail, true);
    else
        delete detail;
}

// Builds a route from the three values an order knows about it: route id, agency id and title. The
// other fields of WandeloInfo keep their defaults, so the opened screen can count on no more than
// these.
void OrderManagerViewController::routeDetailBtnPressed(const QString &orderID)
{
    const OrderInfo *order = orderList_.orderWithID(orderID);
    if (!order)
        return;
    WandeloInfo route;
    route.routeID = order->routeID;
    route.travelAgencyID = order->tAgencyID;
    route.title = order->orderTitle;
    if (!RouteDetailOpener::Instance().push(this, route))
        Log::write(QStringLiteral("route detail not available"));
}

// Changes the order in the local list instead of requesting the pages again, which keeps the pages
// loaded so far. A missing order changes nothing, but the notice still appears.
void OrderManagerViewController::orderCanceled(const QString &orderID)
{
    ProgressHUDHelper::showNotice(QStringLiteral("取消成功"), kNoticeSeconds);
    // The row is found again by its id: the list may have grown since the detail opened.
    if (OrderInfo *order = orderList_.orderWithID(orderID)) {
        // Both fields are set before reloadData, since the reload fills the cells from this list
        // through cellForRowAtIndexPath.
        order->canceled = true;
        order->statusText = QStringLiteral("已取消");
    }
    if (orderListView_)
        orderListView_->reloadData();
}
