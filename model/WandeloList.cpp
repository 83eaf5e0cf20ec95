/*
 * Merges one reply page into the running list. The total and the cursors are overwritten in place,
 * the rows pass through a temporary page to PageMerge, and the echoed criteria come last. These
 * parts do not depend on each other, so a reply without a list can still move the cursors.
 */
#include "model/WandeloList.h"

#include "model/PageMerge.h"
#include "model/WandeloFieldReader.h"

#include <QJsonArray>

void WandeloList::updateWithDictionary(const QJsonObject &root)
{
    using R = WandeloFieldReader;
    R::readDouble(root, QLatin1String("total"), routeCount);
    R::readInt(root, QLatin1String("next_ipage"), nextIPage);
    R::readInt(root, QLatin1String("next_page"), nextPage);

    const QJsonValue list = root.value(QLatin1String("list"));
    if (list.isArray()) {
        const QJsonArray rows = list.toArray();
        QList<WandeloInfo> page;
        page.reserve(rows.size());
        for (const QJsonValue &row : rows)
            if (row.isObject())
                page.append(WandeloInfo(row.toObject()));
        // Rows are matched by routeID; one without a usable "line_id" arrives here with key 0.
        PageMerge::append(routeList, std::move(page), [](const WandeloInfo &route) { return route.routeID; });
    }

    const QJsonValue tipsValue = root.value(QLatin1String("tips"));
    // Absent or empty tips leave the earlier criteria standing.
    if (tipsValue.isObject() && !tipsValue.toObject().isEmpty()) {
        const QJsonObject tips = tipsValue.toObject();
        R::readText(tips, QLatin1String("dest"), routesDestination);
        R::readText(tips, QLatin1String("from"), routesFrom);
        R::readText(tips, QLatin1String("daynum"), routesDayCount);
        R::readText(tips, QLatin1String("pricenum"), routesCostRange);
        R::readText(tips, QLatin1String("q"), routesSearchKey);
        R::readText(tips, QLatin1String("type"), routesType);
        R::readInt(tips, QLatin1String("typeid2"), routesType2);
    }
}

// The cursors go back to 0 too, so hasNextPage is false until another reply sets one.
void WandeloList::clearRouteListInfo() { *this = WandeloList(); }
