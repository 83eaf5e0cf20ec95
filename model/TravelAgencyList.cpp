/*
 * Merges one page of the agency list reply into the rows already held: the page counters are
 * overwritten, the rows go through PageMerge.
 */
#include "model/TravelAgencyList.h"

#include "model/PageMerge.h"
#include "model/TravelAgencyFieldReader.h"

#include <QJsonArray>

void TravelAgencyList::updateWithDictionary(const QJsonObject &root)
{
    using R = TravelAgencyFieldReader;
    totalCount = R::integer(root, QLatin1String("total"));
    summaryInfo = R::text(root, QLatin1String("tips"));
    nextPage = R::integer(root, QLatin1String("nextpage"));

    const QJsonValue list = root.value(QLatin1String("list"));
    if (!list.isArray())
        return;
    QList<TravelAgencySummaryInfo> page;
    for (const QJsonValue &row : list.toArray()) {
        if (!row.isObject())
            break;  // the rest of a malformed page is dropped
        page.append(TravelAgencySummaryInfo::withTravelAgencyListCellDictionary(row.toObject()));
    }
    // With ids 7 and 9 held, a page of 9, 0 and 12 adds only the rows 0 and 12.
    PageMerge::append(infoList, std::move(page), [](const TravelAgencySummaryInfo &a) { return a.tAgencyId; });
}
