#pragma once
#include "model/OrderInfoDetailOrderInfo.h"
#include "model/OrderInfoDetailRouteInfo.h"
#include "model/OrderInfoDetailTAgencyInfo.h"

#include <QJsonObject>
#include <optional>

// One order's detail ("orderdetail"): the order, the booked route and the travel agency, each
// present only when the reply holds a non-empty object for it.
struct OrderInfoDetail {
    // Drops the parts held so far, then reads the reply's.
    void updateWithDictionary(const QJsonObject &dict);

    std::optional<OrderInfoDetailOrderInfo> orderInfo;     // "order_info"
    std::optional<OrderInfoDetailRouteInfo> routeInfo;     // "line_info"
    std::optional<OrderInfoDetailTAgencyInfo> tAgencyInfo; // "lxs_info"
    bool cancelAble = false;                               // "cancel"; screens decide by the state
};
