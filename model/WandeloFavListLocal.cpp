/*
 * Keeps the device's favourites in memory and rewrites the whole archive on each change. Changes
 * follow one pattern: edit the list or the shared favourite, call saveToLocal, and put the old
 * state back if that fails. The constructor loads the store, so the list is filled before the
 * first lookup.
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

bool WandeloFavListLocal::addFavRouteByRouteInfo(const WandeloInfoDetail &detail)
{
    return addFavRoute(std::make_shared<WandeloFav>(detail, AppContext::instance().clock().now()));
}

bool WandeloFavListLocal::addFavRoute(const WandeloFavPtr &fav)
{
    if (!fav)
        return false;
    // A route already present keeps its old entry and place; the given favourite is not taken.
    if (isRouteInLocalFav(fav->routeID))
        return saveToLocal();
    favList_.prepend(fav);
    if (saveToLocal())
        return true;
    favList_.removeFirst();
    return false;
}

// The index must be inside the list, since takeAt doesn't accept any other; both callers make sure
// of that. The cached detail goes only after the save has succeeded, so a removal that is undone
// still has its detail.
bool WandeloFavListLocal::removeAt(qsizetype index)
{
    const WandeloFavPtr fav = favList_.takeAt(index);
    if (!saveToLocal()) {
        favList_.insert(index, fav);
        return false;
    }
    WandeloInfoDetailCache::Instance().removeRouteDetailForKey(fav->routeID);
    return true;
}

bool WandeloFavListLocal::removeFavByRouteID(int routeID)
{
    // Returning straight after removeAt matters, because the list has changed and the loop's
    // position no longer fits it.
    for (qsizetype i = 0; i < favList_.size(); ++i)
        if (favList_.at(i)->routeID == routeID)
            return removeAt(i);
    return saveToLocal();
}

bool WandeloFavListLocal::removeFavByIndex(int index)
{
    if (index < 0 || index >= favList_.size())
        return true;
    return removeAt(index);
}

bool WandeloFavListLocal::markFavoriteAsUploadedByRouteID(int routeID, int uid)
{
    const WandeloFavPtr fav = favoriteByRouteID(routeID);
    if (!fav)
        return true;
    // A copy of the values, not of the pointer: the favourite may be shared with an online list,
    // so it is edited and restored in place and every holder sees the same state.
    const WandeloFav before = *fav;
    fav->favStatus = WandeloFav::StatusUploaded;
    fav->addRelatedUID(uid);
    if (saveToLocal())
        return true;
    *fav = before;
    return false;
}

bool WandeloFavListLocal::markFavoriteAsUnUploadByRouteID(int routeID, int uid)
{
    bool saved = true;
    for (const WandeloFavPtr &fav : favList_) {
        if (fav->routeID != routeID)
            continue;
        const WandeloFav before = *fav;
        fav->favStatus = WandeloFav::StatusLocal;
        fav->removeRelatedUID(uid);
        // Each match is saved and undone by itself. If the first of two is saved and the second is
        // not, the first stays changed and the result is false.
        if (!saveToLocal()) {
            *fav = before;
            saved = false;
        }
    }
    return saved;
}

bool WandeloFavListLocal::loadFromLocal()
{
    const QString path = archivePath();
    const auto stored = KeyedArchive::read(path, kStoreName);
    if (!stored || stored->typeId() != QMetaType::QVariantList) {
        KeyedArchive::keepAsideUnreadable(path);
        return false;
    }
    QList<WandeloFavPtr> loaded;
    for (const QVariant &e : stored->toList())
        if (e.typeId() == QMetaType::QVariantMap)
            loaded.append(std::make_shared<WandeloFav>(WandeloFav::initWithCoder(e.toMap())));
    // Replaced only once the archive has proved to be a list; a stored empty list therefore
    // empties this one and counts as loaded.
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
