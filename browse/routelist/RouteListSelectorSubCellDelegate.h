#pragma once
#include "platform/WeakDelegate.h"

// What a filter group of the route list's filter panel reports to the panel.
class RouteListSelectorSubCellDelegate : public DelegateLifeToken {
public:
    virtual ~RouteListSelectorSubCellDelegate() = default;
    // Option row `row` of the group numbered `groupTag` was chosen.
    virtual void subCellDidSelectedAt(int row, int groupTag) = 0;
    // The group opened or closed: its height changed.
    virtual void groupExpanedStatusChanged() = 0;
};
