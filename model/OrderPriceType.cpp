/*
 * Reads a price type from the order data and, in a separate later step, its dated prices.
 */
#include "model/OrderPriceType.h"

#include "model/OrderFieldReader.h"

OrderPriceType::OrderPriceType(const QJsonObject &dict)
{
    using namespace OrderFieldReader;
    typeID = integer(dict, QLatin1String("id"));
    typeName = text(dict, QLatin1String("typename"));
    priceOrg = price(dict, QLatin1String("price"));
    priceAdult = price(dict, QLatin1String("price_d"));
    priceChild = price(dict, QLatin1String("price_child_d"));
}

void OrderPriceType::updatePriceListWith(const QJsonArray &rows)
{
    QList<OrderDatePrice> list;
    list.reserve(rows.size());
    for (const QJsonValue &row : rows)
        list.append(OrderDatePrice(row.toObject()));
    // Assigned even when rows is empty: priceList then holds an empty list, and hasDatedPrices
    // still answers false.
    priceList = std::move(list);
}
