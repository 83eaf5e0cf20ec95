/*
 * Rebuilds the filter and sort lists from one reply, clearing each list first so that repeated
 * calls do not pile up options. arrayOf turns a missing or non-list key into an empty array, so a
 * filter list still gets its no-restriction row.
 */
#include "model/WandeloPickInfo.h"

#include <QJsonArray>

namespace {

QJsonArray arrayOf(const QJsonObject &root, const char *key)
{
    const QJsonValue v = root.value(QLatin1String(key));
    return v.isArray() ? v.toArray() : QJsonArray();
}

void fillOptions(QList<BusiDataProperty> &list, const QJsonArray &rows, bool withZero)
{
    list.clear();
    if (withZero)
        list.append(BusiDataProperty::zero());
    for (const QJsonValue &row : rows)
        if (row.isObject())
            list.append(BusiDataProperty(row.toObject()));
}

}

void WandeloPickInfo::updateWithDictionary(const QJsonObject &root)
{
    destinationList.clear();
    destinationList.append(WandeloPickDestinationCell::zero());
    for (const QJsonValue &row : arrayOf(root, "dest")) {
        if (!row.isObject())
            continue;
        // The name is checked before the cell is built; fillOptions makes no such check for the
        // other lists.
        const QJsonValue name = row.toObject().value(QLatin1String("cn"));
        if (name.isString() && !name.toString().isEmpty())
            destinationList.append(WandeloPickDestinationCell(row.toObject()));
    }
    fillOptions(routeDayCountList, arrayOf(root, "daynum"), true);
    fillOptions(routeType2List, arrayOf(root, "typeid2"), true);
    // Having no zero row, this list can be empty after an update.
    fillOptions(orderByList, arrayOf(root, "orderby"), false);
}
