#pragma once
#include "model/WandeloSearchInfo.h"
#include "platform/WeakDelegate.h"

// What the route list's header parts (the drop-down filters, the sort buttons, the keyword bar
// and the filter panel) ask of their screen: they read its criteria and hand back changed ones.
class RouteListHeaderDelegate : public DelegateLifeToken {
public:
    virtual ~RouteListHeaderDelegate() = default;

    [[nodiscard]] virtual const WandeloSearchInfo &routeListCriteria() const = 0;
    // New criteria: the screen takes them and requests its first page again.
    virtual void routeListCriteriaChanged(const WandeloSearchInfo &criteria) = 0;
    // As routeListCriteriaChanged, for a search by the criteria's keyword, which titles the screen.
    virtual void routeListKeywordSearched(const WandeloSearchInfo &criteria) = 0;
    virtual void listSelectorWillShow() = 0;
    virtual void listSelectorWillHide() = 0;
};
