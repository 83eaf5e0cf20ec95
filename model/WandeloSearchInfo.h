#pragma once
#include "model/BusiDataProperty.h"
#include "model/CityInfo.h"
#include "model/WandeloPickDestinationCell.h"

#include <QString>
#include <optional>

// The criteria of one route list: departure city, route type, keyword, day-count and price
// ranges, route kind, sort order and destination. Options with the value "0" restrict nothing.
class WandeloSearchInfo final {
public:
    explicit WandeloSearchInfo(CityInfoPtr departingCity = nullptr);

    CityInfoPtr departingCity;                                // "zone_id" = its zone id
    QString keyword = QStringLiteral("");                     // "q", only when not empty
    BusiDataProperty routeTypeProperty{QStringLiteral("不限"), QStringLiteral("lvyou")};  // "type_en"
    BusiDataProperty routeDayCountProperty = BusiDataProperty::zero();                    // "daynum"
    BusiDataProperty routeCostRangeProperty = BusiDataProperty::zero();                   // "pricenum"
    BusiDataProperty routeType2Property = BusiDataProperty::zero();                       // "typeid2"
    BusiDataProperty orderByProperty{QStringLiteral("默认"), QStringLiteral("0")};        // "orderby"
    std::optional<WandeloPickDestinationCell> pickDestination;  // sent under its destType
};
