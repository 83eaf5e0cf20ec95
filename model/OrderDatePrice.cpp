/*
 * Fills one dated price from a JSON object through OrderFieldReader; an absent price reads as 0.
 */
#include "model/OrderDatePrice.h"

#include "model/OrderFieldReader.h"

OrderDatePrice::OrderDatePrice(const QJsonObject &dict)
{
    using namespace OrderFieldReader;
    date = text(dict, QLatin1String("date"));
    priceAdult = price(dict, QLatin1String("price_d"));
    priceChild = price(dict, QLatin1String("price_child_d"));
}
