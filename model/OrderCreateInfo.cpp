/*
 * Reads the order form's data from a reply; a line or price list of the wrong JSON type leaves the
 * earlier one in place.
 */
#include "model/OrderCreateInfo.h"

#include "model/OrderFieldReader.h"

#include <QJsonArray>

void OrderCreateInfo::updateWithDictionary(const QJsonObject &dict)
{
    postCode = OrderFieldReader::integer(dict, QLatin1String("post_code"));
    const QJsonValue line = dict.value(QLatin1String("line_info"));
    if (line.isObject())
        lineInfo = OrderLineInfo(line.toObject());
    const QJsonValue types = dict.value(QLatin1String("price_type"));
    if (!types.isArray())
        return;
    QList<OrderPriceType> list;
    // An element that is not an object still adds an entry, built from an empty object.
    for (const QJsonValue &type : types.toArray())
        list.append(OrderPriceType(type.toObject()));
    priceTypeArray = std::move(list);
}
