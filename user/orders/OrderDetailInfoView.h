#pragma once
#include "model/OrderInfoDetail.h"

#include <QWidget>

class Button;
class ImageView;
class QLabel;

// The order's facts in its detail: the route's picture and title, prices, people, total,
// departure date and city, and when the order was placed. Over the route's picture and title
// lies the route button, which draws nothing and is given no action.
class OrderDetailInfoView final : public QWidget {
    Q_OBJECT
public:
    // The layout counts on this height: the last row ends at 217, which leaves 11 below it. A
    // further row of 23 would need a larger value, and OrderDetailInfoCell derives its own height
    // from it.
    static constexpr int kHeight = 228;

    explicit OrderDetailInfoView(QWidget *parent = nullptr);
    // Can be called again with another detail; each call rewrites all the values.
    void updateWithOrderDetailInfo(const OrderInfoDetail &detail);

    [[nodiscard]] ImageView *routeThumImgView() const { return routeThumImgView_; }
    [[nodiscard]] QLabel *routeTitleLabel() const { return routeTitleLabel_; }
    [[nodiscard]] QLabel *orgPriceLabel() const { return orgPriceLabel_; }
    [[nodiscard]] QLabel *peopleLabel() const { return peopleLabel_; }
    [[nodiscard]] QLabel *sumPrice() const { return sumPrice_; }
    [[nodiscard]] QLabel *departDate() const { return departDate_; }
    [[nodiscard]] QLabel *departCityLabel() const { return departCityLabel_; }
    [[nodiscard]] QLabel *orderCreateTime() const { return orderCreateTime_; }
    [[nodiscard]] Button *routDetailBtn() const { return routDetailBtn_; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutViews();

    ImageView *routeThumImgView_;
    QLabel *routeTitleLabel_;
    QLabel *orgPriceLabel_;
    QLabel *peopleLabel_;
    QLabel *sumPrice_;
    QLabel *departDate_;
    QLabel *departCityLabel_;
    QLabel *orderCreateTime_;
    QList<QLabel *> captions_;
    Button *routDetailBtn_;
};
