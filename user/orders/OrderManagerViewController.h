/*
 * Declares the order list screen, which is its own request delegate, table data source, footer
 * delegate and order delegate. Replies fill orderList_, the table callbacks read it, and the
 * footer's trigger starts the next request from it. A detail screen reports back through
 * orderCanceled, which edits the same list. All of this relies on orderListRequest_ to tell the
 * current request from others.
 */
#pragma once
#include "core/RequestSlot.h"
#include "model/OrderInfoList.h"
#include "platform/HttpRequest.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/ViewController.h"
#include "uikit/LoadMoreTableFooterDelegate.h"
#include "uikit/UIContentViewMgrDelegate.h"
#include "user/orders/OrderManageDelegate.h"

#include <QPointer>
#include <memory>

#include "uikit/UITableViewWithLoadMoreFoot.h"

// "我的订单": the logged-in user's orders, ten per page with a load-more footer ("orderlist").
// Each row opens the order's detail, where it can be cancelled (the row then reads "已取消"),
// or the route's detail.
class OrderManagerViewController final : public ViewController,
                                         public HttpRequestDelegate,
                                         public TableViewDataSource,
                                         public TableViewDelegate,
                                         public LoadMoreTableFooterDelegate,
                                         public UIContentViewMgrDelegate,
                                         public OrderManageDelegate {
    Q_OBJECT
public:
    // Travels with a request and tells the reply handlers whether rows may already be on screen.
    enum RequestTag { TagFirstPage = 1, TagLaterPage = 2 };
    static constexpr int kPerPage = 10;

    // Requests the first page at once.
    explicit OrderManagerViewController(QWidget *parent = nullptr);
    ~OrderManagerViewController() override;

    [[nodiscard]] const OrderInfoList &orderList() const { return orderList_; }
    // Null until contentViewMgrUpdateView has first run, so callers must check it.
    [[nodiscard]] UITableViewWithLoadMoreFoot *orderListView() const { return orderListView_; }

    void requestFinished(HttpRequest *request) override;
    void requestFailed(HttpRequest *request) override;

    int numberOfRowsInSection(TableView *tableView, int section) override;
    TableViewCell *cellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;
    std::optional<int> heightForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;

    void loadMoreTableFooterDidTriggerRefresh(LoadMoreTableFooterView *view) override;
    bool loadMoreTableFooterDataSourceIsLoading(LoadMoreTableFooterView *view) override;

    void contentViewMgrUpdateView() override;
    void contentViewButtonPressed(QAbstractButton *button) override;

    void orderCanceled(const QString &orderID) override;

protected:
    void viewDidLoad() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void startRequestOrderList();
    // Starts a request without showing progress; startRequestOrderList adds that for page 1.
    void requestOrderListAtPage(int page);
    // The tag is one of RequestTag and chooses between a full-area message and a short notice.
    void showPageFailure(int tag, const QString &text);
    void finishLoading();
    void updateFooter();
    void orderDetailBtnPressed(const QString &orderID);
    void routeDetailBtnPressed(const QString &orderID);
    void back();

    // The single source for row count, cell contents and the next page number. Reload the table
    // after changing it elsewhere than in a reply.
    OrderInfoList orderList_;
    // Holds the request now running; the handlers ignore replies to others.
    RequestSlot orderListRequest_;
    QString currentSelectOrder_;  // the order id whose detail was opened last
    // Becomes null by itself when the table is destroyed along with its parent view.
    QPointer<UITableViewWithLoadMoreFoot> orderListView_;
};
