#pragma once
#include "model/BusiDataProperty.h"
#include "model/WandeloPickDestinationCell.h"

#include <QJsonObject>
#include <QList>

// The filter and sort options that the service offers for a route list's criteria (the
// "xianlu" reply with "get_top=1"), shown by the route list's drop-down filters.
class WandeloPickInfo final {
public:
    // Replaces the four lists from the reply's root. Each filter list starts with its
    // no-restriction row; the sort list has none. Elements that are not objects are skipped,
    // and destinations without a display name too.
    void updateWithDictionary(const QJsonObject &root);

    QList<WandeloPickDestinationCell> destinationList;  // "dest"
    QList<BusiDataProperty> routeDayCountList;          // "daynum"
    QList<BusiDataProperty> routeType2List;             // "typeid2"
    QList<BusiDataProperty> orderByList;                // "orderby"
};
