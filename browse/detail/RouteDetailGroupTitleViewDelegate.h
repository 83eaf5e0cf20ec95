#pragma once

// Told when the title bar of a route detail section is tapped. Optional.
class RouteDetailGroupTitleViewDelegate {
public:
    virtual ~RouteDetailGroupTitleViewDelegate() = default;
    virtual void groupTitleBgBtnPressed() {}
};
