#pragma once
#include "core/RequestSlot.h"
#include "model/OrderCreateInfo.h"
#include "platform/HttpRequest.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/GroupedTableViewCell.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/ViewController.h"

#include <QPointer>
#include <QStringList>
#include <memory>

#include "platform/ui/TableView.h"
#include "platform/ui/Button.h"
#include "uikit/UITableViewPickCell.h"
#include "uikit/UITableViewPropertyCell.h"

// The contact form of the booking stack: the contact person's name, form of address, mobile,
// QQ, telephone and e-mail; "提交" checks name and mobile, asks for confirmation with a summary
// of the order and posts it ("order_result") with the booking form's choices. A committed
// order goes on to the committed screen; a refused one stays here with a notice.
class OrderCreateCustomerViewController final : public ViewController,
                                                public HttpRequestDelegate,
                                                public TableViewDataSource,
                                                public TableViewDelegate,
                                                public AlertViewDelegate {
    Q_OBJECT
public:
    enum Row { RowName, RowSex, RowMobile, RowQQ, RowTelephone, RowEmail, RowCount };

    explicit OrderCreateCustomerViewController(std::shared_ptr<OrderCreateInfo> order, QWidget *parent = nullptr);
    ~OrderCreateCustomerViewController() override;

    [[nodiscard]] UITableViewPropertyCell *propertyCell(Row row) const;
    [[nodiscard]] UITableViewPickCell *sexPickCell() const { return sexPickCell_; }
    [[nodiscard]] Button *commitButton() const { return commitButton_; }
    [[nodiscard]] int selectSex() const { return selectSex_; }
    [[nodiscard]] TableView *tableView() const { return tableView_; }
    // The confirmation's summary of the order.
    [[nodiscard]] QString messageString() const;

    void requestFinished(HttpRequest *request) override;
    void requestFailed(HttpRequest *request) override;

    int numberOfRowsInSection(TableView *tableView, int section) override;
    TableViewCell *cellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;
    QString titleForHeaderInSection(TableView *tableView, int section) override;
    std::optional<int> heightForFooterInSection(TableView *tableView, int section) override;
    QWidget *viewForFooterInSection(TableView *tableView, int section) override;
    void didSelectRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;

    void alertViewClickedButtonAtIndex(AlertView *alertView, int buttonIndex) override;

protected:
    void viewDidLoad() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void setup();
    void sexChosen(int row);
    void commitBtnPress();
    void startCommitOrderRequest();
    void back();
    [[nodiscard]] QString fieldText(Row row) const;

    std::shared_ptr<OrderCreateInfo> theOrder_;
    QStringList sexDisplayArray_;
    int selectSex_ = 0;
    RequestSlot commitOrderRequest_;
    QPointer<TableView> tableView_;
    QList<QPointer<GroupedTableViewCell>> cells_;
    QPointer<UITableViewPickCell> sexPickCell_;
    QPointer<QWidget> footerView_;
    QPointer<Button> commitButton_;
};
