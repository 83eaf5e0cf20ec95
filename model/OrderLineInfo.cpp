/*
 * Reads the facts of the route being booked through OrderFieldReader. Its two money fields go
 * through integer rather than price, so they are held as int, unlike the double prices of the
 * price types.
 */
#include "model/OrderLineInfo.h"

#include "model/OrderFieldReader.h"

OrderLineInfo::OrderLineInfo(const QJsonObject &dict)
{
    using namespace OrderFieldReader;
    expireDate = text(dict, QLatin1String("expire_date"));
    routeID = integer(dict, QLatin1String("id"));
    tAgencyID = integer(dict, QLatin1String("lxs_id"));
    routeTitle = text(dict, QLatin1String("title"));
    routeType = integer(dict, QLatin1String("typeid"));
    downPayment = integer(dict, QLatin1String("earmoney"));
    groutDate = integer(dict, QLatin1String("group_date"));
    payment = integer(dict, QLatin1String("payment"));
}
