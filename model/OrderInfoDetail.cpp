/*
 * Splits an order detail reply into optional parts, handing each non-empty object to the matching
 * constructor.
 */
#include "model/OrderInfoDetail.h"

#include "platform/Json.h"

namespace {
// The part's object when the reply holds one with at least one entry.
std::optional<QJsonObject> part(const QJsonObject &dict, QLatin1String key)
{
    const QJsonValue value = dict.value(key);
    // An empty object would otherwise build a part of zero values, such as an order marked
    // canceled.
    if (!value.isObject() || value.toObject().isEmpty())
        return std::nullopt;
    return value.toObject();
}
}

void OrderInfoDetail::updateWithDictionary(const QJsonObject &dict)
{
    // The assignments below run only for parts that are present, so without these resets a reply
    // lacking "lxs_info" would keep the previous agency.
    orderInfo.reset();
    routeInfo.reset();
    tAgencyInfo.reset();
    if (const auto o = part(dict, QLatin1String("order_info")))
        orderInfo = OrderInfoDetailOrderInfo(*o);
    if (const auto o = part(dict, QLatin1String("line_info")))
        routeInfo = OrderInfoDetailRouteInfo(*o);
    if (const auto o = part(dict, QLatin1String("lxs_info")))
        tAgencyInfo = OrderInfoDetailTAgencyInfo(*o);
    cancelAble = Json::toBool(dict.value(QLatin1String("cancel")), false);
}
