/*
 * Fills the commit result from the reply by way of OrderFieldReader; an update assigns every
 * field, so no value from an earlier reply remains.
 */
#include "model/OrderCommitResult.h"

#include "model/OrderFieldReader.h"

void OrderCommitResult::updateWithOrderCommitResultDict(const QJsonObject &dict)
{
    using namespace OrderFieldReader;
    orderID = text(dict, QLatin1String("orderid"));
    contactName = text(dict, QLatin1String("truename"));
    routeTitle = text(dict, QLatin1String("line_title"));
    mobile = text(dict, QLatin1String("mobiletel"));
    sumPrice = price(dict, QLatin1String("totalmoney"));
    tAgencyTitle = text(dict, QLatin1String("lxs_title"));
}
