#pragma once
#include "platform/WeakDelegate.h"

// Told when a route detail section has opened or closed (its section code). Optional.
class RouteDetailGroupMgrDelegate : public DelegateLifeToken {
public:
    virtual ~RouteDetailGroupMgrDelegate() = default;
    virtual void groupExpandedStatusChanged(int groupType) { (void)groupType; }
};
