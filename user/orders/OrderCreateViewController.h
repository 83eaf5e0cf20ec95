#pragma once
#include "model/OrderCreateInfo.h"
#include "model/WandeloInfoDetail.h"
#include "core/RequestSlot.h"
#include "platform/HttpRequest.h"
#include "platform/ui/ListPickerDataSource.h"
#include "platform/ui/ListPickerDelegate.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/ViewController.h"
#include "uikit/UIContentViewMgrDelegate.h"

#include <QList>
#include <QPointer>
#include <memory>

#include "platform/ui/TableView.h"
#include "platform/ui/Button.h"
#include "uikit/UIMultiFontLabel.h"
#include "uikit/UITableViewPickCell.h"
#include "user/orders/OrderPeopleCountEditCell.h"

#include <QLabel>
#include <QLineEdit>

// The booking form, the first screen of the modal booking stack: it asks the service for the
// route's order data ("order_add"), then for the dated prices of each price type in turn
// ("price_list"); the user picks a departure date and a price type, types the number of adults
// and children, sees the total and goes on to the contact form with the shared order data.
// The chosen type and date always lie within their lists, and the total always follows the
// prices in force and the counts.
class OrderCreateViewController final : public ViewController,
                                        public HttpRequestDelegate,
                                        public TableViewDataSource,
                                        public TableViewDelegate,
                                        public ListPickerDataSource,
                                        public ListPickerDelegate,
                                        public UIContentViewMgrDelegate {
    Q_OBJECT
public:
    enum RequestTag { TagOrderInfo = 1 };  // price lists are tagged with their type's id
    enum PickerTag { PickerDates = 1, PickerTypes = 2 };

    // Starts the order-data request at once.
    explicit OrderCreateViewController(const WandeloInfoDetail &routeInfo, QWidget *parent = nullptr);
    ~OrderCreateViewController() override;

    [[nodiscard]] const std::shared_ptr<OrderCreateInfo> &orderInfo() const { return orderInfo_; }
    [[nodiscard]] int selectRouteType() const { return selectRouteType_; }
    [[nodiscard]] int selectDepartDayIndex() const { return selectDepartDayIndex_; }
    [[nodiscard]] TableView *orderCreateView() const { return orderCreateView_; }
    // Null until the form has been built.
    [[nodiscard]] UITableViewPickCell *departDateCell() const { return departDateCell_; }
    [[nodiscard]] UITableViewPickCell *routeTypePickCell() const { return routeTypePickCell_; }
    [[nodiscard]] QLineEdit *adultEdit() const;
    [[nodiscard]] QLineEdit *childEdit() const;
    [[nodiscard]] QLabel *headTitleLabel() const { return headTitleLabel_; }
    [[nodiscard]] QLabel *priceTitleLabel() const { return priceTitleLabel_; }
    [[nodiscard]] UIMultiFontLabel *totalCostLabel() const { return totalCostLabel_; }
    [[nodiscard]] Button *nextButton() const { return nextButton_; }
    // An order-data or price-list request is on its way.
    [[nodiscard]] bool isLoading() const { return orderInfoRequest_ || orderPriceListRequest_; }

    void requestFinished(HttpRequest *request) override;
    void requestFailed(HttpRequest *request) override;

    int numberOfSectionsInTableView(TableView *tableView) override;
    int numberOfRowsInSection(TableView *tableView, int section) override;
    TableViewCell *cellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;
    std::optional<int> heightForHeaderInSection(TableView *tableView, int section) override;
    std::optional<int> heightForFooterInSection(TableView *tableView, int section) override;
    QWidget *viewForHeaderInSection(TableView *tableView, int section) override;
    QWidget *viewForFooterInSection(TableView *tableView, int section) override;
    void didSelectRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;

    int numberOfRowsInComponent(ListPicker *picker, int component) override;
    QString titleForRow(ListPicker *picker, int row, int component) override;
    void didSelectRow(ListPicker *picker, int row, int component) override;

    void contentViewMgrUpdateView() override;
    void contentViewButtonPressed(QAbstractButton *button) override;

protected:
    void viewDidLoad() override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void requestOrderInfoBasic();
    void requestPriceList(int typeIndex);
    void orderInfoReceived(HttpRequest *request);
    void priceListReceived(HttpRequest *request);
    void requestNextPriceList();

    void updateViewWithOrderInfo();
    void buildForm();
    void layoutHeader();
    void updatePriceTypeCell();
    void updateDatePriceCell();
    void updateTotalCost();
    void countsChanged();
    void clampSelection();
    [[nodiscard]] const OrderPriceType *selectedType() const;
    [[nodiscard]] QList<OrderPriceType> *types() const;
    void endEditing();
    void backToRouteDetail();
    void nextBtnPressed();

    WandeloInfoDetail routeInfo_;
    std::shared_ptr<OrderCreateInfo> orderInfo_;
    RequestSlot orderInfoRequest_;
    RequestSlot orderPriceListRequest_;
    int priceListIndex_ = -1;   // the type whose list is asked for now
    QList<bool> requested_;     // per type: its list was asked for in this loading
    int selectRouteType_ = 0;
    int selectDepartDayIndex_ = 0;
    bool tableViewCellCreated_ = false;

    QPointer<TableView> orderCreateView_;
    QPointer<QWidget> headerView_;
    QPointer<QLabel> headCaptionLabel_;
    QPointer<QLabel> headTitleLabel_;
    QPointer<QWidget> priceTitlePlaceView_;
    QPointer<QLabel> priceTitleLabel_;
    QPointer<UITableViewPickCell> departDateCell_;
    QPointer<UITableViewPickCell> routeTypePickCell_;
    QPointer<OrderPeopleCountEditCell> peopleCountCell_;
    QPointer<QWidget> footerView_;
    QPointer<UIMultiFontLabel> totalCostLabel_;
    QPointer<Button> nextButton_;
};
