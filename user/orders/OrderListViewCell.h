#pragma once
#include "model/OrderInfo.h"
#include "platform/ui/TableViewCell.h"

class Button;
class ImageView;
class QLabel;

// One row of the order list, 191 points high: order id and state, the route's picture and
// title, people, date and total, and the buttons to the order's detail and the route's detail.
// The buttons name their row by its order id.
class OrderListViewCell final : public TableViewCell {
    Q_OBJECT
public:
    static constexpr int kHeight = 191;
    static const QString kReuseIdentifier;  // "OrderListCell"

    explicit OrderListViewCell(QWidget *parent = nullptr);
    void updateWithOrderInfo(const OrderInfo &order);

    [[nodiscard]] const QString &shownOrderID() const { return orderIdShown_; }
    [[nodiscard]] QLabel *orderID() const { return orderID_; }
    [[nodiscard]] QLabel *orderStatus() const { return orderStatus_; }
    [[nodiscard]] QLabel *orderTitle() const { return orderTitle_; }
    [[nodiscard]] QLabel *peopleCount() const { return peopleCount_; }
    [[nodiscard]] QLabel *addDate() const { return addDate_; }
    [[nodiscard]] QLabel *sumPrice() const { return sumPrice_; }
    [[nodiscard]] ImageView *orderImg() const { return orderImg_; }
    [[nodiscard]] Button *gotoOrderDetailBtn() const { return gotoOrderDetailBtn_; }
    [[nodiscard]] Button *gotoRouteDetailBtn() const { return gotoRouteDetailBtn_; }

signals:
    void orderDetailRequested(const QString &orderID);
    void routeDetailRequested(const QString &orderID);

private:
    QString orderIdShown_;
    QLabel *orderID_;
    QLabel *orderStatus_;
    QLabel *orderTitle_;
    QLabel *peopleCount_;
    QLabel *addDate_;
    QLabel *sumPrice_;
    ImageView *orderImg_;
    Button *gotoOrderDetailBtn_;
    Button *gotoRouteDetailBtn_;
};
