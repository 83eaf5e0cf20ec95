#pragma once
#include <QWidget>

class QLabel;
class UILabelStrikeThrough;

// The price line of a route's summary: "￥", the site price in large type, "起", and the list
// price struck through when it is higher than the site price. The small labels sit at
// smallLabelTop(); the large price reaches 4 points below them and rises above them, so the
// view starts at the large price's top.
class RouteDetailPriceView final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSmallLabelHeight = 15;

    explicit RouteDetailPriceView(QWidget *parent = nullptr);
    ~RouteDetailPriceView() override;

    // Writes both prices without decimals and lays the labels out from the left.
    void updateWithPelmPrice(double pelmPrice, double orignPrice);

    // The top of the small labels in the view; rows align on it.
    [[nodiscard]] int smallLabelTop() const;

    [[nodiscard]] QLabel *currencyLabel() const { return currencyLabel_; }
    [[nodiscard]] QLabel *pelmPriceLabel() const { return pelmPriceLabel_; }
    [[nodiscard]] QLabel *priceExtentLabel() const { return priceExtentLabel_; }
    [[nodiscard]] UILabelStrikeThrough *originPriceLabel() const { return originPriceLabel_; }

private:
    [[nodiscard]] int priceHeight() const;

    QLabel *currencyLabel_;
    QLabel *pelmPriceLabel_;
    QLabel *priceExtentLabel_;
    UILabelStrikeThrough *originPriceLabel_;
};
