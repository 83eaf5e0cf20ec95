#pragma once
#include "browse/detail/RouteDetailGroupInfoCell.h"

class WandeloInfoDetail;

// The body of the route features section: the features text.
class RouteDetailGroupCharacteristicCell final : public RouteDetailGroupInfoCell {
    Q_OBJECT
public:
    explicit RouteDetailGroupCharacteristicCell(const WandeloInfoDetail &detail, QWidget *parent = nullptr);
    ~RouteDetailGroupCharacteristicCell() override;

protected:
    void setupContentViewWithRouteDetail(const WandeloInfoDetail &detail) override;
};
