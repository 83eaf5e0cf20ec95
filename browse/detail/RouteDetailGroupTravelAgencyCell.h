#pragma once
#include "browse/detail/RouteDetailGroupInfoCell.h"

class WandeloInfoDetail;

// The body of the travel agency section: the agency's name and its contact rows.
class RouteDetailGroupTravelAgencyCell final : public RouteDetailGroupInfoCell {
    Q_OBJECT
public:
    explicit RouteDetailGroupTravelAgencyCell(const WandeloInfoDetail &detail, QWidget *parent = nullptr);
    ~RouteDetailGroupTravelAgencyCell() override;

protected:
    void setupContentViewWithRouteDetail(const WandeloInfoDetail &detail) override;
};
