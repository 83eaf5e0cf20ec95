/*
 * Collects pages of online favourites and matches their rows with the device list by route id. A
 * match changes both sides: the new row's status here, and the device favourite's through
 * WandeloFavListLocal.
 */
#include "model/WandeloFavList.h"

#include "model/WandeloFavListLocal.h"
#include "platform/Json.h"

#include <QJsonArray>

void WandeloFavList::reloadDataWithDictionary(const QJsonObject &root, WandeloFavListLocal &local, int uid)
{
    const QJsonValue rows = root.value(QLatin1String("list"));
    if (rows.isArray()) {
        for (const QJsonValue &row : rows.toArray()) {
            if (!row.isObject())
                continue;
            auto fav = std::make_shared<WandeloFav>(row.toObject());
            if (const WandeloFavPtr onDevice = local.favoriteByRouteID(fav->routeID)) {
                fav->favStatus = WandeloFav::StatusOnlineAndLocal;
                // Marking rewrites the device archive, so favourites already uploaded are passed
                // over.
                if (onDevice->favStatus != WandeloFav::StatusUploaded)
                    local.markFavoriteAsUploadedByRouteID(fav->routeID, uid);
            }
            // Earlier rows stay and repeats are not looked for, so loading again from the first
            // page needs an empty list.
            favList.append(std::move(fav));
        }
    }
    favTotal = Json::intValueOf(root.value(QLatin1String("total"))).value_or(0);
    nextPage = Json::intValueOf(root.value(QLatin1String("nextpage"))).value_or(0);
}

WandeloFavPtr WandeloFavList::favoriteByFavoriteID(int favID) const
{
    for (const WandeloFavPtr &fav : favList)
        if (fav->favID == favID)
            return fav;
    return nullptr;
}
