#pragma once
#include "browse/detail/RouteDetailGroupInfoCell.h"

class WandeloInfoDetail;

// The body of the booking guide section: each paragraph's title (when it has one) and text.
class RouteDetailGroupBookGuideCell final : public RouteDetailGroupInfoCell {
    Q_OBJECT
public:
    explicit RouteDetailGroupBookGuideCell(const WandeloInfoDetail &detail, QWidget *parent = nullptr);
    ~RouteDetailGroupBookGuideCell() override;

protected:
    void setupContentViewWithRouteDetail(const WandeloInfoDetail &detail) override;
};
