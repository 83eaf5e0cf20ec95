/*
 * Loads one order and shows it as a grouped table, with cancelling on top. The constructor starts
 * the detail request; its answer is parsed into orderInfoDetail_ and reported to UIContentViewMgr,
 * whose contentViewMgrUpdateView callback runs updateViewWith. That method fills the widgets made
 * by setup and sets showCancelOrderBtn_ and sectionCount_, from which the table callbacks then
 * answer. Cancelling goes from the button through an alert to a second request, and a successful
 * answer closes the screen and informs the delegate.
 */
#include "user/orders/OrderDetailViewController.h"

#include "core/ProgressHUDHelper.h"
#include "core/RespondDataHelper.h"
#include "core/OrderCalls.h"

#include "platform/Log.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/UiStyle.h"
#include "platform/ui/Button.h"
#include "uikit/NoticeStatus.h"
#include "uikit/PatternBackground.h"
#include "uikit/UIContentViewMgr.h"
#include "uikit/UINavigationBarCustom.h"
#include "user/orders/OrderDetailInfoCell.h"
#include "user/orders/OrderDetailTAgencyCell.h"
#include "user/orders/OrderScreenKit.h"

#include <QLabel>
#include <QResizeEvent>

namespace {
const QString kPageName = QStringLiteral("order_deatail");
constexpr int kHeaderHeight = 38;
constexpr int kFooterHeight = 77;
}

// The request leaves before viewDidLoad has built any labels or cells. updateViewWith dereferences
// those, so setup must have run by the time the detail is shown.
OrderDetailViewController::OrderDetailViewController(const QString &orderID, QWidget *parent)
    : ViewController(parent), orderID_(orderID)
{
    setPageName(kPageName);
    requestOrderDetailInfo();
}

OrderDetailViewController::~OrderDetailViewController() = default;

void OrderDetailViewController::viewDidLoad()
{
    setTitle(QStringLiteral("订单详情"));
    UINavigationBarCustom::customNavBackBtnWithTitle(QStringLiteral("返回"), this, this, &OrderDetailViewController::back);
    PatternBackground::fill(view());
    setup();
}

// Resizes can arrive before the first detail has been shown, while there is no table yet. The base
// class goes first, and the table then takes over the view's current rectangle.
void OrderDetailViewController::resizeEvent(QResizeEvent *event)
{
    ViewController::resizeEvent(event);
    if (orderDetailView_)
        orderDetailView_->setGeometry(view()->rect());
}

// Makes the header, footer and both cells once, all hidden and without order data. updateViewWith
// fills them later, and the table callbacks hand out these same objects on every reload, so none
// is created per row.
void OrderDetailViewController::setup()
{
    using OrderScreenKit::label;
    const int width = DeviceProfile::current().screenWidth();
    orderInfoHeadView_ = new QWidget(this);
    orderInfoHeadView_->hide();
    orderInfoHeadView_->resize(width, 46);
    QLabel *caption = label(orderInfoHeadView_, UiStyle::font(16), UiStyle::hintText());
    caption->setText(QStringLiteral("订单号"));
    caption->setGeometry(21, 17, 55, 16);
    orderIDLabel_ = label(orderInfoHeadView_, UiStyle::font(16), Qt::black, QStringLiteral("orderIDLabel"));
    orderStatusLabel_ = label(orderInfoHeadView_, UiStyle::font(17), OrderScreenKit::orange(), QStringLiteral("orderStatusLabel"));
    orderStatusLabel_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    footerView_ = new QWidget(this);
    footerView_->hide();
    footerView_->resize(width, 45);
    changeOrderBtn_ = OrderScreenKit::wideButton(footerView_, QStringLiteral("取消订单"), QStringLiteral("orange"));
    changeOrderBtn_->setObjectName(QStringLiteral("changeOrderBtn"));
    changeOrderBtn_->setGeometry(10, 13, width - 20, 42);
    // Stays hidden until updateViewWith has found that the order can be cancelled.
    changeOrderBtn_->hide();
    connect(changeOrderBtn_, &Button::clicked, this, &OrderDetailViewController::changeOrderBtnPressed);

    infoCell_ = new OrderDetailInfoCell(this);
    infoCell_->hide();
    tAgencyCell_ = new OrderDetailTAgencyCell(this);
    tAgencyCell_->hide();
}

void OrderDetailViewController::back()
{
    // Does nothing when the screen is not inside a navigation controller.
    if (NavigationController *navigation = navigationController())
        navigation->popViewControllerAnimated(true);
}

// ---------------------------------------------------------------------------------------------
// Requests

void OrderDetailViewController::requestOrderDetailInfo()
{
    // Also serves as the retry: contentViewButtonPressed comes here when the button of a notice is
    // pressed.
    orderDetailRequest_.start(OrderCalls::detail(orderID_), this, TagDetail);
    ProgressHUDHelper::showHUDViewForView(view());
}

void OrderDetailViewController::requestCancelOrder()
{
    // Prefers the id the server sent with the detail and falls back on the one given to the
    // constructor while no order information is held.
    const QString id = orderInfoDetail_.orderInfo ? orderInfoDetail_.orderInfo->orderID : orderID_;
    orderCancelRequest_.start(OrderCalls::cancel(id), this, TagCancel);
    ProgressHUDHelper::showHUDViewForView(view(), QStringLiteral("正在取消订单..."));
}

// Tells the two answers apart by the slot that holds the request, not by its tag. A request held
// by neither slot is ignored and leaves the HUD alone. Each branch empties its slot before it
// reads the answer.
void OrderDetailViewController::requestFinished(HttpRequest *request)
{
    if (orderDetailRequest_.holds(request)) {
        orderDetailRequest_.clear();
        ProgressHUDHelper::hideHUD();
        const int code = RespondDataHelper::parseRespondRequest(request, &orderInfoDetail_);
        // Zero means success for the detail, whereas the cancel answer below reports success as 1.
        // Any other code is put into the message beside the retry button.
        if (code == 0)
            UIContentViewMgr::updateContentViewWith(NoticeNone, this, view());
        else
            UIContentViewMgr::updateContentViewWith(NoticeUnknownError, this, view(),
                                                    QStringLiteral("订单数据解析失败(%1)").arg(code), QStringLiteral("刷新重试"));
        return;
    }
    if (!orderCancelRequest_.holds(request))
        return;
    orderCancelRequest_.clear();
    ProgressHUDHelper::hideHUD();
    bool okRead = false;
    const int code = RespondDataHelper::parseCancelOrderRespondRequest(request, &okRead);
    // The code counts only if the answer could be read. An unreadable answer therefore ends in the
    // last branch, even when its code happens to be 1, and so does a readable but unlisted code
    // such as 0.
    if (okRead && code == 1)
        cancelOrderSuccess();
    else if (okRead && code == -1)
        ProgressHUDHelper::showNotice(QStringLiteral("参数传递错误,取消订单失败"), 1.2);
    else if (okRead && code == -2)
        ProgressHUDHelper::showNotice(QStringLiteral("取消订单失败"), 1.2);
    else
        ProgressHUDHelper::showNotice(QStringLiteral("取消订单失败(%1)").arg(code), 1.5);
}

void OrderDetailViewController::requestFailed(HttpRequest *request)
{
    Log::write(QStringLiteral("RequestFailed: tag=%1  error=%2").arg(request->tag()).arg(request->errorText()));
    // A failed detail replaces the content with a network notice, as there is nothing to show. A
    // failed cancel only reports the error and leaves the order on screen.
    if (orderDetailRequest_.holds(request)) {
        orderDetailRequest_.clear();
        ProgressHUDHelper::hideHUD();
        UIContentViewMgr::updateContentViewWith(NoticeNetworkFailure, this, view());
    } else if (orderCancelRequest_.holds(request)) {
        orderCancelRequest_.clear();
        ProgressHUDHelper::hideHUD();
        ProgressHUDHelper::showNetError();
    }
}

// The one place that calls updateViewWith, so the view is refreshed only when the content manager
// asks for it.
void OrderDetailViewController::contentViewMgrUpdateView() { updateViewWith(); }

void OrderDetailViewController::contentViewButtonPressed(QAbstractButton *) { requestOrderDetailInfo(); }

// ---------------------------------------------------------------------------------------------
// Showing the detail

void OrderDetailViewController::updateViewWith()
{
    const int width = DeviceProfile::current().screenWidth();
    // Without order information the labels are filled from a default value; the checks on the
    // optional itself keep such defaults from counting as cancelled or as open to cancelling.
    const OrderInfoDetailOrderInfo order = orderInfoDetail_.orderInfo.value_or(OrderInfoDetailOrderInfo());
    const bool cancelled = orderInfoDetail_.orderInfo ? order.canceledByUser : false;
    orderIDLabel_->setText(order.orderID);
    orderIDLabel_->move(74, 15);
    // The id takes its natural width first, since the state is placed behind it. An id 100 wide at
    // x 74 ends at 174, so the state starts at 194 and, on a screen 320 wide, gets 106. The lower
    // bound of 0 keeps a very long id from producing a negative width.
    orderIDLabel_->adjustSize();
    orderIDLabel_->resize(orderIDLabel_->width(), 20);
    const int statusLeft = orderIDLabel_->geometry().right() + 1 + 20;
    orderStatusLabel_->setGeometry(statusLeft, 15, std::max(0, width - 20 - statusLeft), 20);
    orderStatusLabel_->setText(order.statusText);
    QPalette p = orderStatusLabel_->palette();
    p.setColor(QPalette::WindowText, OrderScreenKit::statusColor(cancelled, order.orderStatus, OrderScreenKit::orange()));
    orderStatusLabel_->setPalette(p);

    // Cancelling needs loaded order information, state 0 and no earlier cancellation by the user.
    // The footer callbacks read this flag, so it must be set before reloadData.
    showCancelOrderBtn_ = orderInfoDetail_.orderInfo && order.orderStatus == 0 && !cancelled;
    changeOrderBtn_->setVisible(showCancelOrderBtn_);

    infoCell_->updateWithOrderDetailInfo(orderInfoDetail_);
    // The agency's section exists only when the detail has an agency, and its cell is then filled
    // before the reload because heightForRowAtIndexPath reads the height that filling computes.
    sectionCount_ = orderInfoDetail_.tAgencyInfo ? 2 : 1;
    if (orderInfoDetail_.tAgencyInfo)
        tAgencyCell_->updateWithOrderDetailInfo(orderInfoDetail_);

    // The table is created the first time a detail is shown; later updates keep it and only
    // reload. Data source and delegate are set before that first reload.
    if (!orderDetailView_) {
        orderDetailView_ = new TableView(TableView::Style::Grouped, view());
        orderDetailView_->setObjectName(QStringLiteral("orderDetailView"));
        auto *background = new QWidget;
        PatternBackground::fill(background);
        orderDetailView_->setBackgroundView(background);
        orderDetailView_->setGeometry(view()->rect());
        orderDetailView_->setDataSource(this);
        orderDetailView_->setDelegate(this);
        orderDetailView_->show();
    }
    orderDetailView_->reloadData();
}

int OrderDetailViewController::numberOfSectionsInTableView(TableView *) { return sectionCount_; }

int OrderDetailViewController::numberOfRowsInSection(TableView *, int) { return 1; }

TableViewCell *OrderDetailViewController::cellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath)
{
    // The casts give both branches one common type, without which the conditional would not
    // compile. The cells are held in QPointers, so a destroyed one yields null and is not
    // prepared.
    GroupedTableViewCell *cell = indexPath.section == 0 ? static_cast<GroupedTableViewCell *>(infoCell_.data())
                                                        : static_cast<GroupedTableViewCell *>(tAgencyCell_.data());
    if (cell)
        cell->prepareForTableView(tableView, indexPath);
    return cell;
}

std::optional<int> OrderDetailViewController::heightForRowAtIndexPath(TableView *, const IndexPath &indexPath)
{
    return indexPath.section == 0 ? infoCell_->cellHeight() : tAgencyCell_->cellHeight();
}

std::optional<int> OrderDetailViewController::heightForHeaderInSection(TableView *, int section)
{
    return section == 0 ? kHeaderHeight : 20;
}

std::optional<int> OrderDetailViewController::heightForFooterInSection(TableView *, int section)
{
    // Uses the same condition as viewForFooterInSection. The two must change together, or space
    // would be reserved without a footer or a footer returned with no height.
    return section == 1 && showCancelOrderBtn_ ? kFooterHeight : 0;
}

QWidget *OrderDetailViewController::viewForHeaderInSection(TableView *, int section)
{
    return section == 0 ? orderInfoHeadView_.data() : nullptr;
}

QString OrderDetailViewController::titleForHeaderInSection(TableView *, int section)
{
    return section == 1 ? QStringLiteral("旅行社信息") : QString();
}

QWidget *OrderDetailViewController::viewForFooterInSection(TableView *, int section)
{
    return section == 1 && showCancelOrderBtn_ ? footerView_.data() : nullptr;
}

void OrderDetailViewController::didSelectRowAtIndexPath(TableView *tableView, const IndexPath &indexPath)
{
    // A tap on a row takes the keyboard focus from whichever child has it and leaves no row
    // selected.
    if (QWidget *focused = view()->focusWidget())
        focused->clearFocus();
    tableView->deselectRowAtIndexPath(indexPath, false);
}

// ---------------------------------------------------------------------------------------------
// Cancelling

void OrderDetailViewController::changeOrderBtnPressed()
{
    auto *alert = new AlertView(QStringLiteral("是否要取消订单"), QString(), this, QStringLiteral("否"),
                                {QStringLiteral("取消订单")});
    alert->show();
}

void OrderDetailViewController::alertViewClickedButtonAtIndex(AlertView *, int buttonIndex)
{
    // Index 1 is the confirming button; any other index leaves the order as it is.
    if (buttonIndex == 1)
        requestCancelOrder();
}

void OrderDetailViewController::cancelOrderSuccess()
{
    // Id and delegate are both fetched before the screen starts to close, so the notification
    // below does not depend on reading the members afterwards.
    const QString id = orderInfoDetail_.orderInfo ? orderInfoDetail_.orderInfo->orderID : orderID_;
    // Popping and dismissing animate: the screen is still there when the delegate hears.
    OrderManageDelegate *delegate = delegate_.get();
    if (cancelOrderSuccessDoPop_)
        back();
    else
        dismissViewControllerAnimated(true);
    if (delegate)
        delegate->orderCanceled(id);
}
