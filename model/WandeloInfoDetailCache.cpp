/*
 * Saves, loads and deletes one keyed archive per route id. Store, load and remove each turn the id
 * into a path first, and an empty path ends the call before the archive code is reached. Saving
 * hands over the map made by encodeWithCoder; loading checks the shape of that map before
 * initWithCoder builds a detail from it.
 */
#include "model/WandeloInfoDetailCache.h"

#include "model/ArchiveFieldReader.h"
#include "platform/AppContext.h"
#include "platform/KeyedArchive.h"

#include <QDir>

namespace {
const QString kRootKey = QStringLiteral("root");
}

WandeloInfoDetailCache::WandeloInfoDetailCache()
    : diskCachePath_(AppContext::instance().paths().folderIn(AppContext::instance().paths().caches(), QLatin1String(kFolderName)))
{
}

WandeloInfoDetailCache &WandeloInfoDetailCache::Instance()
{
    return AppContext::instance().single<WandeloInfoDetailCache>();
}

QString WandeloInfoDetailCache::cachePathForKey(int routeId) const
{
    if (routeId <= 0)
        return QString();
    // Id 482 gives the file "482" in the cache folder, with no extension.
    return QDir(diskCachePath_).filePath(QString::number(routeId));
}

bool WandeloInfoDetailCache::storeRouteDetail(const WandeloInfoDetail &detail, int routeId)
{
    const QString path = cachePathForKey(routeId);
    if (path.isEmpty())
        return false;
    return KeyedArchive::write(path, kRootKey, detail.encodeWithCoder());
}

std::optional<WandeloInfoDetail> WandeloInfoDetailCache::routeDetailFromKey(int routeId) const
{
    const QString path = cachePathForKey(routeId);
    if (path.isEmpty())
        return std::nullopt;
    const auto stored = KeyedArchive::read(path, kRootKey);
    // The type is checked because toMap would turn a root of another kind into an empty map
    // without complaint.
    if (!stored || stored->typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    const QVariantMap coder = stored->toMap();
    // An archive of another kind carries no route id.
    if (!ArchiveFieldReader::isInteger(coder.value(QStringLiteral("routeID"))))
        return std::nullopt;
    return WandeloInfoDetail::initWithCoder(coder);
}

void WandeloInfoDetailCache::removeRouteDetailForKey(int routeId)
{
    const QString path = cachePathForKey(routeId);
    if (!path.isEmpty())
        KeyedArchive::remove(path);
}
