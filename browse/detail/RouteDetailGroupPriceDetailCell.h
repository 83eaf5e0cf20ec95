#pragma once
#include "browse/detail/RouteDetailGroupInfoCell.h"

class WandeloInfoDetail;

// The body of the price explanation section: each price kind's name and what it covers.
class RouteDetailGroupPriceDetailCell final : public RouteDetailGroupInfoCell {
    Q_OBJECT
public:
    explicit RouteDetailGroupPriceDetailCell(const WandeloInfoDetail &detail, QWidget *parent = nullptr);
    ~RouteDetailGroupPriceDetailCell() override;

protected:
    void setupContentViewWithRouteDetail(const WandeloInfoDetail &detail) override;
};
