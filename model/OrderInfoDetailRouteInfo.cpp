/*
 * Reads the route part of a detail reply through OrderFieldReader.
 */
#include "model/OrderInfoDetailRouteInfo.h"

#include "model/OrderFieldReader.h"

OrderInfoDetailRouteInfo::OrderInfoDetailRouteInfo(const QJsonObject &dict)
{
    using namespace OrderFieldReader;
    routeTypeName = text(dict, QLatin1String("typename"));
    routeImgUrl = text(dict, QLatin1String("smallpic"));
    routeTitle = text(dict, QLatin1String("title"));
    // Keep the service's spelling: under a key that the reply lacks, routeID would read as 0.
    routeID = integer(dict, QLatin1String("lien_id"));
    departCity = text(dict, QLatin1String("from_city"));
    addInfo = text(dict, QLatin1String("addinfo"));
}
