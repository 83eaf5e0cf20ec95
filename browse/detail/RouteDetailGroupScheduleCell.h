#pragma once
#include "browse/detail/RouteDetailGroupInfoCell.h"

class WandeloInfoDetail;

// The body of the itinerary section: for each day its heading, programme, meals and lodging.
class RouteDetailGroupScheduleCell final : public RouteDetailGroupInfoCell {
    Q_OBJECT
public:
    explicit RouteDetailGroupScheduleCell(const WandeloInfoDetail &detail, QWidget *parent = nullptr);
    ~RouteDetailGroupScheduleCell() override;

protected:
    void setupContentViewWithRouteDetail(const WandeloInfoDetail &detail) override;
};
