#pragma once
#include "model/TravelAgencySummaryInfo.h"

#include <QJsonObject>
#include <QList>
#include <QString>

// The paged agency list of the agency list screen: every page that arrives is appended, less
// the agencies listed already (see PageMerge).
class TravelAgencyList final {
public:
    TravelAgencyList() { infoList.reserve(20); }

    // Appends one page (root object of an "lxs" reply): "total", "tips" and "nextpage" are taken
    // from every page; the rows of "list" are appended up to the first one that is not an object.
    void updateWithDictionary(const QJsonObject &root);

    int totalCount = 0;                       // "total" (kept, not shown)
    QString summaryInfo;                      // "tips" (kept, not shown)
    QList<TravelAgencySummaryInfo> infoList;  // "list", page after page
    int nextPage = 0;                         // "nextpage"; 0 = no further page
    int perPage = 10;                         // page size sent with every list request
};
