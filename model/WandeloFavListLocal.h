#pragma once
#include "model/WandeloFav.h"

#include <QList>
#include <QString>

class WandeloInfoDetail;

// The device's favourite routes, newest first and at most one per route id, kept in the
// Documents archive "offline_route_fav_list" and written through after every change. Dropping
// a favourite also drops its route's cached detail. Account ids are passed in by the caller
// (the logged-in user's uid).
class WandeloFavListLocal final {
public:
    WandeloFavListLocal();  // loads the store
    static WandeloFavListLocal &Instance();
    [[nodiscard]] static QString archivePath();

    [[nodiscard]] WandeloFavPtr favoriteByRouteID(int routeID) const;
    [[nodiscard]] bool isRouteInLocalFav(int routeID) const;

    // Every change below is saved at once. One that cannot be saved is undone in memory too
    // (the stored file keeps its old content) and the call returns false; true otherwise.

    // Adds a favourite made from the detail (status 1, added now).
    bool addFavRouteByRouteInfo(const WandeloInfoDetail &detail);
    // Puts the favourite at the head unless its route is already present; saves either way.
    bool addFavRoute(const WandeloFavPtr &fav);
    // Removes the first favourite of the route (and its cached detail); saves either way.
    bool removeFavByRouteID(int routeID);
    // Removes the favourite at the index (and its cached detail) and saves; an index outside
    // the list does nothing.
    bool removeFavByIndex(int index);

    // The first favourite of the route gets status 3 with uid related; saves. No match: nothing.
    bool markFavoriteAsUploadedByRouteID(int routeID, int uid);
    // Every favourite of the route gets status 1 and loses uid; saves after each match.
    bool markFavoriteAsUnUploadByRouteID(int routeID, int uid);

    // false when there is no readable store (the list stays as it is); a store file that is
    // there but cannot be read is kept aside first.
    bool loadFromLocal();
    [[nodiscard]] bool saveToLocal();

    [[nodiscard]] int favNeedToRemoveDelay() const { return favNeedToRemoveDelay_; }
    void setFavNeedToRemoveDelay(int routeID) { favNeedToRemoveDelay_ = routeID; }
    [[nodiscard]] const QList<WandeloFavPtr> &favList() const { return favList_; }

private:
    bool removeAt(qsizetype index);
    QList<WandeloFavPtr> favList_;
    int favNeedToRemoveDelay_ = 0;  // route id of a pending server removal; memory only
};
