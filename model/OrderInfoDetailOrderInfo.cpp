/*
 * Reads the order part of a detail reply key by key through OrderFieldReader, which supplies a
 * zero value for an absent key.
 */
#include "model/OrderInfoDetailOrderInfo.h"

#include "model/OrderFieldReader.h"

OrderInfoDetailOrderInfo::OrderInfoDetailOrderInfo(const QJsonObject &dict)
{
    using namespace OrderFieldReader;
    orderID = text(dict, QLatin1String("orderid"));
    adultPrice = price(dict, QLatin1String("adult_price"));
    childPrice = price(dict, QLatin1String("child_price"));
    sumPrice = price(dict, QLatin1String("totalmoney"));
    adultCount = integer(dict, QLatin1String("adult_num"));
    childCount = integer(dict, QLatin1String("child_num"));
    addTime = moment(dict, QLatin1String("addtime"));
    departDate = text(dict, QLatin1String("start_time"));
    // Shares the flag rule of the order list, so both views agree: 0 or no flag gives true, 1
    // gives false.
    canceledByUser = cancelledFlag(dict);
    orderStatus = integer(dict, QLatin1String("typeid"));
    statusText = text(dict, QLatin1String("status"));
}
