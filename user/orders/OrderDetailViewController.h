/*
 * Declares a screen that acts as its own request receiver, table data source, table delegate,
 * alert delegate and content delegate. The callbacks of these roles meet in shared members: the
 * request callbacks write the parsed detail, updateViewWith derives the section count and the
 * cancel flag from it, and the table callbacks only read those. The public accessors expose this
 * state and the widgets without changing them.
 */
#pragma once
#include "core/RequestSlot.h"
#include "model/OrderInfoDetail.h"
#include "platform/HttpRequest.h"
#include "platform/WeakDelegate.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/ViewController.h"
#include "uikit/UIContentViewMgrDelegate.h"
#include "user/orders/OrderManageDelegate.h"

#include <QPointer>
#include <memory>

#include "platform/ui/TableView.h"
#include "platform/ui/Button.h"
#include "user/orders/OrderDetailInfoCell.h"
#include "user/orders/OrderDetailTAgencyCell.h"

#include <QLabel>

// One order's detail ("orderdetail"): its id and state, the booked route with prices, people
// and dates, and the travel agency with its numbers. An unhandled order that is not cancelled
// can be cancelled ("cancel_order"); a successful cancel closes the screen (popping it, or
// closing the booking stack that holds it) and tells the delegate.
class OrderDetailViewController final : public ViewController,
                                        public HttpRequestDelegate,
                                        public TableViewDataSource,
                                        public TableViewDelegate,
                                        public AlertViewDelegate,
                                        public UIContentViewMgrDelegate {
    Q_OBJECT
public:
    // Passed along when a request is started. The implementation only logs the tag on failure; it
    // recognises requests by their slots.
    enum RequestTag { TagDetail = 1, TagCancel = 2 };

    // Requests the detail at once.
    explicit OrderDetailViewController(const QString &orderID, QWidget *parent = nullptr);
    ~OrderDetailViewController() override;

    // Read once a cancel has succeeded: true pops this screen from its navigation controller,
    // false, the default, dismisses it. Set it before the user can confirm a cancel.
    void setCancelOrderSuccessDoPop(bool pop) { cancelOrderSuccessDoPop_ = pop; }
    void setDelegate(OrderManageDelegate *delegate) { delegate_.reset(delegate); }

    // The id given to the constructor. It is not replaced by the id that arrives with the detail.
    [[nodiscard]] const QString &orderID() const { return orderID_; }
    // Default-constructed until an answer has been parsed into it; its order and agency parts are
    // optional and need checking before use.
    [[nodiscard]] const OrderInfoDetail &orderInfoDetail() const { return orderInfoDetail_; }
    // False until a detail has been shown, then recomputed on every update of the view.
    [[nodiscard]] bool showCancelOrderBtn() const { return showCancelOrderBtn_; }
    [[nodiscard]] int sectionCount() const { return sectionCount_; }
    // Null until the detail has been shown.
    [[nodiscard]] TableView *orderDetailView() const { return orderDetailView_; }
    // Null until viewDidLoad has run setup, like the other widgets and cells below.
    [[nodiscard]] QLabel *orderIDLabel() const { return orderIDLabel_; }
    [[nodiscard]] QLabel *orderStatusLabel() const { return orderStatusLabel_; }
    [[nodiscard]] Button *changeOrderBtn() const { return changeOrderBtn_; }
    [[nodiscard]] OrderDetailInfoCell *infoCell() const { return infoCell_; }
    [[nodiscard]] OrderDetailTAgencyCell *tAgencyCell() const { return tAgencyCell_; }

    void requestFinished(HttpRequest *request) override;
    void requestFailed(HttpRequest *request) override;

    int numberOfSectionsInTableView(TableView *tableView) override;
    int numberOfRowsInSection(TableView *tableView, int section) override;
    TableViewCell *cellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;
    // Section 0 is the order and section 1 the agency. Each cell reports the height from its last
    // filling, so it must be filled before the table reloads.
    std::optional<int> heightForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;
    std::optional<int> heightForHeaderInSection(TableView *tableView, int section) override;
    std::optional<int> heightForFooterInSection(TableView *tableView, int section) override;
    QWidget *viewForHeaderInSection(TableView *tableView, int section) override;
    QWidget *viewForFooterInSection(TableView *tableView, int section) override;
    QString titleForHeaderInSection(TableView *tableView, int section) override;
    void didSelectRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;

    void alertViewClickedButtonAtIndex(AlertView *alertView, int buttonIndex) override;

    void contentViewMgrUpdateView() override;
    // Any button of a notice requests the detail again; which one was pressed makes no difference.
    void contentViewButtonPressed(QAbstractButton *button) override;

protected:
    void viewDidLoad() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void setup();
    void requestOrderDetailInfo();
    void requestCancelOrder();
    // Needs the widgets from setup. Fills them from orderInfoDetail_, creates the table if there
    // is none and reloads it.
    void updateViewWith();
    void changeOrderBtnPressed();
    void cancelOrderSuccess();
    void back();

    QString orderID_;
    // Written by the detail answer and read by the view update and by both cancel steps.
    OrderInfoDetail orderInfoDetail_;
    WeakDelegate<OrderManageDelegate> delegate_;
    bool cancelOrderSuccessDoPop_ = false;
    bool showCancelOrderBtn_ = false;
    int sectionCount_ = 1;
    // Detail and cancel have a slot each, so either can be awaited without displacing the other.
    RequestSlot orderDetailRequest_;
    RequestSlot orderCancelRequest_;

    // These widgets have Qt parents that may delete them; a QPointer then turns null instead of
    // dangling.
    QPointer<QWidget> orderInfoHeadView_;
    QPointer<QLabel> orderIDLabel_;
    QPointer<QLabel> orderStatusLabel_;
    QPointer<QWidget> footerView_;
    QPointer<Button> changeOrderBtn_;
    QPointer<OrderDetailInfoCell> infoCell_;
    QPointer<OrderDetailTAgencyCell> tAgencyCell_;
    QPointer<TableView> orderDetailView_;
};
