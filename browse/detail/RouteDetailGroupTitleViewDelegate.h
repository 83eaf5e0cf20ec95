#pragma once
#include "platform/WeakDelegate.h"

// Told when the title bar of a route detail section is tapped. Optional.
class RouteDetailGroupTitleViewDelegate : public DelegateLifeToken {
public:
    virtual ~RouteDetailGroupTitleViewDelegate() = default;
    virtual void groupTitleBgBtnPressed() {}
};
