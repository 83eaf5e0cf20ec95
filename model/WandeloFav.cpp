/*
 * Builds a favourite from a server row, from a route detail or from its archive map, and writes
 * that map. The source decides the starting status: online for a row, local for a detail, the
 * stored one for an archive. Times from a row or an archive both pass through fromEpochSeconds,
 * and restored account ids go through addRelatedUID, so the list rules hold for them too.
 */
#include "model/WandeloFav.h"

#include "model/ArchiveFieldReader.h"
#include "model/WandeloFieldReader.h"
#include "model/WandeloInfoDetail.h"

#include <climits>
#include <cmath>

namespace {
const QLatin1String kFavId("favID");
const QLatin1String kRouteId("routeID");
const QLatin1String kAgencyId("tAgencyID");
const QLatin1String kType2("routeType2");
const QLatin1String kPrice("route_price");
const QLatin1String kThumb("thumbUrl");
const QLatin1String kTitle("title");
const QLatin1String kFavType("favType");
const QLatin1String kCity("departCity");
const QLatin1String kHits("hits");
const QLatin1String kAddInfo("addInfo");
const QLatin1String kAddTime("addTime");
const QLatin1String kRelated("favRelatedUIDS");
const QLatin1String kStatus("favStatus");

// Turns seconds since 1970 into a UTC time. NaN, infinity and anything beyond 1e13 seconds either
// way become 0, the start of 1970, because llround on a value outside the qint64 range has no
// defined result; 1e13 seconds is 1e16 milliseconds, which still fits.
QDateTime fromEpochSeconds(double seconds)
{
    if (!std::isfinite(seconds) || std::fabs(seconds) > 1e13)
        seconds = 0;
    return QDateTime::fromMSecsSinceEpoch(qint64(std::llround(seconds * 1000.0)), Qt::UTC);
}
}

WandeloFav::WandeloFav(const QJsonObject &dict) : favStatus(StatusOnline)
{
    using R = WandeloFieldReader;
    R::readInt(dict, QLatin1String("id"), favID);
    R::readInt(dict, QLatin1String("line_id"), routeID);
    R::readInt(dict, QLatin1String("lxs_id"), tAgencyID);
    R::readInt(dict, QLatin1String("typeid2"), routeType2);
    R::readDouble(dict, QLatin1String("price_pelm"), routePrice);
    R::readText(dict, QLatin1String("smallpic"), thumbImg);
    R::readText(dict, QLatin1String("title"), routeTitle);
    R::readText(dict, QLatin1String("fav_type"), favType);
    R::readText(dict, QLatin1String("from_city"), departingCity);
    R::readInt(dict, QLatin1String("hits"), hits);
    R::readText(dict, QLatin1String("addinfo"), addInfo);
    // Starts at 0, so a row without a usable "addtime" gets the start of 1970 and not an invalid
    // time.
    double added = 0;
    R::readDouble(dict, QLatin1String("addtime"), added);
    addTime = fromEpochSeconds(added);
}

// Copies the detail's values, so later changes to the detail don't reach the favourite. A detail
// without an agency gives agency id 0, and addInfo stays a null text.
WandeloFav::WandeloFav(const WandeloInfoDetail &detail, const QDateTime &added)
    : favID(detail.routeFavID),
      routeID(detail.routeId),
      tAgencyID(detail.travelAgency ? detail.travelAgency->tAgencyId : 0),
      routeType2(detail.routeType2),
      routePrice(detail.routePELMPrice),
      thumbImg(detail.routeThumbImg),
      routeTitle(detail.routeTitle),
      favType(QStringLiteral("线路")),
      departingCity(detail.routeDepartCity),
      hits(detail.routeHits),
      addTime(added),
      favStatus(StatusLocal)
{
}

QVariantMap WandeloFav::encodeWithCoder() const
{
    using A = ArchiveFieldReader;
    QVariantMap coder;
    coder.insert(kFavId, favID);
    coder.insert(kRouteId, routeID);
    coder.insert(kAgencyId, tAgencyID);
    coder.insert(kType2, routeType2);
    coder.insert(kPrice, routePrice);
    A::writeText(coder, kThumb, thumbImg);
    A::writeText(coder, kTitle, routeTitle);
    A::writeText(coder, kFavType, favType);
    A::writeText(coder, kCity, departingCity);
    coder.insert(kHits, hits);
    A::writeText(coder, kAddInfo, addInfo);
    // An invalid time is left out of the map and so comes back invalid. A valid one is stored as
    // seconds with a fraction: 1500 ms becomes 1.5, and the rounding in fromEpochSeconds restores
    // 1500.
    if (addTime.isValid())
        coder.insert(kAddTime, addTime.toMSecsSinceEpoch() / 1000.0);
    QVariantList related;
    for (int uid : relatedUIDs)
        related.append(uid);
    coder.insert(kRelated, related);
    coder.insert(kStatus, favStatus);
    return coder;
}

WandeloFav WandeloFav::initWithCoder(const QVariantMap &coder)
{
    using A = ArchiveFieldReader;
    WandeloFav fav;
    A::readInt(coder, kFavId, fav.favID);
    A::readInt(coder, kRouteId, fav.routeID);
    A::readInt(coder, kAgencyId, fav.tAgencyID);
    A::readInt(coder, kType2, fav.routeType2);
    A::readDouble(coder, kPrice, fav.routePrice);
    A::readText(coder, kThumb, fav.thumbImg);
    A::readText(coder, kTitle, fav.routeTitle);
    A::readText(coder, kFavType, fav.favType);
    A::readText(coder, kCity, fav.departingCity);
    A::readInt(coder, kHits, fav.hits);
    A::readText(coder, kAddInfo, fav.addInfo);
    if (coder.contains(kAddTime)) {
        double added = 0;
        A::readDouble(coder, kAddTime, added);
        fav.addTime = fromEpochSeconds(added);
    }
    // The range is checked before narrowing to int: 4294967297 would otherwise typically turn into
    // account id 1. Zeros and repeated ids are dropped by addRelatedUID.
    for (const QVariant &uid : A::list(coder, kRelated))
        if (A::isInteger(uid) && uid.toLongLong() >= INT_MIN && uid.toLongLong() <= INT_MAX)
            fav.addRelatedUID(int(uid.toLongLong()));
    // 0 lies outside the valid range 1 to 4, so a status that was not read falls through to
    // StatusLocal, just as a stored 7 does.
    int status = 0;
    A::readInt(coder, kStatus, status);
    fav.favStatus = status >= StatusLocal && status <= StatusOnlineAndLocal ? status : StatusLocal;
    return fav;
}

void WandeloFav::addRelatedUID(int uid)
{
    if (uid == 0 || relatedUIDs.contains(uid))
        return;
    relatedUIDs.append(uid);
}

void WandeloFav::removeRelatedUID(int uid)
{
    if (uid != 0)
        relatedUIDs.removeAll(uid);
}

bool WandeloFav::isUIDRelated(int uid) const { return relatedUIDs.contains(uid); }
