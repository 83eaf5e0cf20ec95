/*
 * Keeps the device's favourites in memory and mirrors them to one keyed archive. The constructor
 * loads the store, and the methods that change favourites finish by writing the whole list again.
 * Lookups return the shared objects themselves, so a status change made here is seen by whoever
 * holds the same pointer. Removals also clear the route's entry in the detail cache.
 */
#include "model/WandeloFavListLocal.h"

#include "model/WandeloInfoDetail.h"
#include "model/WandeloInfoDetailCache.h"
#include "platform/AppContext.h"
#include "platform/KeyedArchive.h"

#include <QDir>

namespace {
const QString kStoreName = QStringLiteral("offline_route_fav_list");
}

WandeloFavListLocal::WandeloFavListLocal() { loadFromLocal(); }

WandeloFavListLocal &WandeloFavListLocal::Instance() { return AppContext::instance().single<WandeloFavListLocal>(); }

QString WandeloFavListLocal::archivePath()
{
    return QDir(AppContext::instance().paths().documents()).filePath(kStoreName);
}

WandeloFavPtr WandeloFavListLocal::favoriteByRouteID(int routeID) const
{
    for (const WandeloFavPtr &fav : favList_)
        if (fav->routeID == routeID)
            return fav;
    return nullptr;
}

bool WandeloFavListLocal::isRouteInLocalFav(int routeID) const { return favoriteByRouteID(routeID) != nullptr; }

void WandeloFavListLocal::addFavRouteByRouteInfo(const WandeloInfoDetail &detail)
{
    addFavRoute(std::make_shared<WandeloFav>(detail, AppContext::instance().clock().now()));
}

void WandeloFavListLocal::addFavRoute(const WandeloFavPtr &fav)
{
    if (!fav)
        return;
    // A route already present keeps its old entry and place; a new one goes to the front, which
    // gives the newest-first order.
    if (!isRouteInLocalFav(fav->routeID))
        favList_.prepend(fav);
    saveToLocal();
}

void WandeloFavListLocal::removeFavByRouteID(int routeID)
{
    for (qsizetype i = 0; i < favList_.size(); ++i) {
        if (favList_.at(i)->routeID == routeID) {
            WandeloInfoDetailCache::Instance().removeRouteDetailForKey(routeID);
            favList_.removeAt(i);
            break;
        }
    }
    saveToLocal();
}

void WandeloFavListLocal::removeFavByIndex(int index)
{
    if (index < 0 || index >= favList_.size())
        return;
    // The route id is read from the entry before it is removed, since afterwards the index refers
    // to the next favourite or to none.
    WandeloInfoDetailCache::Instance().removeRouteDetailForKey(favList_.at(index)->routeID);
    favList_.removeAt(index);
    saveToLocal();
}

void WandeloFavListLocal::markFavoriteAsUploadedByRouteID(int routeID, int uid)
{
    const WandeloFavPtr fav = favoriteByRouteID(routeID);
    if (!fav)
        return;
    fav->favStatus = WandeloFav::StatusUploaded;
    fav->addRelatedUID(uid);
    saveToLocal();
}

void WandeloFavListLocal::markFavoriteAsUnUploadByRouteID(int routeID, int uid)
{
    // Goes through the whole list, unlike the upload mark, which stops at the first match: adding
    // refuses a repeated route, but loading does not check for one.
    for (const WandeloFavPtr &fav : favList_) {
        if (fav->routeID != routeID)
            continue;
        fav->favStatus = WandeloFav::StatusLocal;
        fav->removeRelatedUID(uid);
        saveToLocal();
    }
}

bool WandeloFavListLocal::loadFromLocal()
{
    const auto stored = KeyedArchive::read(archivePath(), kStoreName);
    if (!stored || stored->typeId() != QMetaType::QVariantList)
        return false;
    // Built aside and assigned at the end, so an unreadable store leaves the current list alone.
    // Elements that are not maps are skipped, and the stored order is kept.
    QList<WandeloFavPtr> loaded;
    for (const QVariant &e : stored->toList())
        if (e.typeId() == QMetaType::QVariantMap)
            loaded.append(std::make_shared<WandeloFav>(WandeloFav::initWithCoder(e.toMap())));
    favList_ = std::move(loaded);
    return true;
}

bool WandeloFavListLocal::saveToLocal()
{
    QVariantList list;
    list.reserve(favList_.size());
    for (const WandeloFavPtr &fav : favList_)
        list.append(fav->encodeWithCoder());
    return KeyedArchive::write(archivePath(), kStoreName, list);
}
