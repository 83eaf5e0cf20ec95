#pragma once
#include "model/WandeloFav.h"

#include <QJsonObject>
#include <QList>

class WandeloFavListLocal;

// The user's online favourites as the service pages them ("favorites"): every page appended in
// arrival order, the service's total and the next page to ask for (0 = none).
class WandeloFavList final {
public:
    WandeloFavList() = default;

    // Appends the page's rows. A row whose route is a device favourite gets status 4 and marks
    // that device favourite uploaded for uid (unless it already is); other rows get status 2.
    void reloadDataWithDictionary(const QJsonObject &root, WandeloFavListLocal &local, int uid);

    [[nodiscard]] WandeloFavPtr favoriteByFavoriteID(int favID) const;

    int favTotal = 0;   // "total"
    int nextPage = 0;   // "nextpage"
    QList<WandeloFavPtr> favList;
};
