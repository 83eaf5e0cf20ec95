#pragma once
#include <QWidget>

class QLabel;
class RouteDetailPriceView;
class WandeloInfoDetail;

// The summary block under a route's picture: three rows with grey titles whose colons line up
// ("Pelm价：" site price, "交通：" means of transport, "团期：" departure dates and lead time).
// A row without a value is hidden together with its title.
class RouteDetailSummaryInfoView final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 94;

    explicit RouteDetailSummaryInfoView(QWidget *parent = nullptr);
    ~RouteDetailSummaryInfoView() override;

    void updateWithRouteDetailInfo(const WandeloInfoDetail &detail);

    [[nodiscard]] RouteDetailPriceView *routePriceView() const { return routePriceView_; }
    [[nodiscard]] QLabel *routeTraficInfoLabel() const { return routeTraficInfoLabel_; }
    [[nodiscard]] QLabel *routeDateSummaryInfoLabel() const { return routeDateSummaryInfoLabel_; }

private:
    void layoutRows();

    QLabel *routePELMPriceTitleLabel_;
    QLabel *routeTraficTitleLabel_;
    QLabel *routeDateSummaryTitleLabel_;
    RouteDetailPriceView *routePriceView_;
    QLabel *routeTraficInfoLabel_;
    QLabel *routeDateSummaryInfoLabel_;
};
