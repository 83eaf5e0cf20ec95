#pragma once
#include "model/WandeloInfo.h"

#include <QJsonObject>
#include <QList>
#include <QString>

// The paged route list of one route list screen: every page that arrives is appended (less the
// routes listed already, see PageMerge), with the two page cursors of the last reply and the
// criteria the service says it applied.
class WandeloList final {
public:
    // Appends one page (root object of a "xianlu" reply). A cursor the page does not carry keeps
    // its value; rows that are not objects are skipped.
    void updateWithDictionary(const QJsonObject &root);
    // Back to the empty state.
    void clearRouteListInfo();

    [[nodiscard]] bool hasNextPage() const { return nextIPage > 0 || nextPage > 0; }

    QList<WandeloInfo> routeList;  // "list", page after page
    double routeCount = 0;         // "total"
    int nextIPage = 0;             // "next_ipage": value of "ipage" for the next page; 0 none
    int nextPage = 0;              // "next_page": value of "page" for the next page; 0 none
    // The criteria the service echoes under "tips" (kept, not shown).
    QString routesDestination;     // "dest"
    QString routesFrom;            // "from"
    QString routesDayCount;        // "daynum"
    QString routesCostRange;       // "pricenum"
    QString routesSearchKey;       // "q"
    QString routesType;            // "type"
    int routesType2 = 0;           // "typeid2"
};
