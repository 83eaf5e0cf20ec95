/*
 * Builds one order row from its JSON object in a single pass through OrderFieldReader, so absent
 * keys end as that reader's zero values.
 */
#include "model/OrderInfo.h"

#include "model/OrderFieldReader.h"

OrderInfo::OrderInfo(const QJsonObject &dict)
{
    using namespace OrderFieldReader;
    orderID = text(dict, QLatin1String("orderid"));
    routeID = integer(dict, QLatin1String("line_id"));
    tAgencyID = integer(dict, QLatin1String("lxs_id"));
    orderStatus = integer(dict, QLatin1String("typeid"));
    // The flag reads as 0 when it is absent, so a row built from an empty object counts as
    // canceled; a flag of 1 gives false.
    canceled = cancelledFlag(dict);
    statusText = text(dict, QLatin1String("status"));
    imgUrl = text(dict, QLatin1String("smallpic"));
    orderTitle = text(dict, QLatin1String("title"));
    addInfo = text(dict, QLatin1String("addinfo"));
    adultNum = integer(dict, QLatin1String("adult_num"));
    childNum = integer(dict, QLatin1String("child_num"));
    addTime = moment(dict, QLatin1String("addtime"));
    sumPrice = price(dict, QLatin1String("totalmoney"));
}
