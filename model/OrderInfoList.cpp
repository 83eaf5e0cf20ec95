/*
 * Grows the order list from reply pages, handing PageMerge the order id as the key of a row.
 */
#include "model/OrderInfoList.h"

#include "model/OrderFieldReader.h"
#include "model/PageMerge.h"

#include <QJsonArray>

void OrderInfoList::updateWithDictionary(const QJsonObject &dict)
{
    total = OrderFieldReader::integer(dict, QLatin1String("total"));
    nextPage = OrderFieldReader::integer(dict, QLatin1String("nextpage"));
    const QJsonValue rows = dict.value(QLatin1String("list"));
    // The total and next page have been taken by now, even when the reply brings no rows.
    if (!rows.isArray())
        return;
    QList<OrderInfo> page;
    for (const QJsonValue &row : rows.toArray())
        if (row.isObject())
            page.append(OrderInfo(row.toObject()));
    PageMerge::append(orderList, std::move(page), [](const OrderInfo &order) { return order.orderID; });
}

// The pointer leads into orderList and holds only until the list next changes.
OrderInfo *OrderInfoList::orderWithID(const QString &orderID)
{
    for (OrderInfo &order : orderList)
        if (order.orderID == orderID)
            return &order;
    return nullptr;
}
