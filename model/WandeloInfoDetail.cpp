/*
 * Turns a detail reply into model fields, and moves the same fields to and from a QVariantMap for
 * the archive. Reply data goes through the guarded JSON readers and archive data through
 * ArchiveFieldReader; both paths end in setupGroupTypes, because the section list is derived from
 * the other fields and is not encoded. A new archived field needs a line in both encodeWithCoder
 * and initWithCoder under the same key constant, or it is lost on the way through the cache.
 */
#include "model/WandeloInfoDetail.h"

#include "model/ArchiveFieldReader.h"
#include "model/WandeloFieldReader.h"
#include "model/WandeloInfo.h"
#include "platform/Json.h"

#include <QJsonArray>

namespace {

// Archive keys.
const QLatin1String kRouteId("routeID");
// These strings are the stored format: after changing one, entries already on disk lose that field
// when read. The text of kRouteId is also spelled out in WandeloInfoDetailCache, which uses it to
// recognise a route archive, so the two must stay equal.
const QLatin1String kTitle("routeTitle");
const QLatin1String kOrgPrice("routeOrgPrice");
const QLatin1String kPelmPrice("routePELMPrice");
const QLatin1String kDayCount("routeDayCount");
const QLatin1String kDepartDay("routeDepartDay");
const QLatin1String kTraffic("routeTraffic");
const QLatin1String kThumb("routeThumbImgUrl");
const QLatin1String kSpecial("routeSpecial");
const QLatin1String kForwardDays("routeForwardBookDays");
const QLatin1String kType2("routeType2");
const QLatin1String kFavId("routeFavID");
const QLatin1String kHits("routeHits");
const QLatin1String kDepartCity("routeDepartCity");
const QLatin1String kExpired("routeIsExpired");
const QLatin1String kSchedule("routeSchedule");
const QLatin1String kBookGuide("routeBookGuide");
const QLatin1String kPriceDetail("routePriceDetail");
const QLatin1String kAgency("routeTAgency");

// A reply list replaces the field when it is a list: one part per object element, in order.
template <class Part>
void readPartList(const QJsonObject &dict, QLatin1String key, QList<Part> &field)
{
    const QJsonValue v = dict.value(key);
    // A missing key or a null keeps the old parts, whereas an empty list passes this check and
    // empties the field.
    if (!v.isArray())
        return;
    QList<Part> parts;
    // A list of object, 7, object gives two parts: the 7 leaves no gap, so positions can differ
    // from those in the reply.
    for (const QJsonValue &e : v.toArray())
        if (e.isObject())
            parts.append(Part(e.toObject()));
    field = std::move(parts);
}

// Keeps the list order. decodeParts accepts only elements that are maps, so the encodeWithCoder of
// a part type has to yield a QVariantMap.
template <class Part>
QVariantList encodeParts(const QList<Part> &parts)
{
    QVariantList list;
    list.reserve(parts.size());
    for (const Part &p : parts)
        list.append(p.encodeWithCoder());
    return list;
}

// Elements of another type are dropped, so a damaged archive gives a shorter list instead of a
// failure. Part cannot be deduced from the arguments, which is why callers name it.
template <class Part>
QList<Part> decodeParts(const QVariantMap &coder, QLatin1String key)
{
    QList<Part> parts;
    for (const QVariant &e : ArchiveFieldReader::list(coder, key))
        if (e.typeId() == QMetaType::QVariantMap)
            parts.append(Part::initWithCoder(e.toMap()));
    return parts;
}

}

WandeloInfoDetail::WandeloInfoDetail(const WandeloInfo &summary)
{
    if (summary.routeID == 0)
        return;
    routeId = summary.routeID;
    routeTitle = summary.title;
    routeType2 = summary.routeType2;
    routeThumbImg = summary.thumbPicUrl;
    routePELMPrice = summary.pelmPrice;
}

void WandeloInfoDetail::updateWithDictionary(const QJsonObject &root)
{
    using R = WandeloFieldReader;
    const QJsonObject line = Json::toObject(root.value(QLatin1String("xianlu")));
    R::readInt(line, QLatin1String("id"), routeId);
    R::readText(line, QLatin1String("title"), routeTitle);
    R::readDouble(line, QLatin1String("price"), routeOrgPrice);
    R::readDouble(line, QLatin1String("price_pelm"), routePELMPrice);
    R::readInt(line, QLatin1String("tour_date"), routeDayCount);
    R::readInt(line, QLatin1String("group_date"), routeDepartDay);
    R::readText(line, QLatin1String("traffic"), routeTraffic);
    R::readText(line, QLatin1String("smallpic"), routeThumbImg);
    R::readText(line, QLatin1String("features"), routeSpecial);
    R::readInt(line, QLatin1String("earlier_date"), routeForwardBookDays);
    R::readInt(line, QLatin1String("typeid2"), routeType2);
    R::readInt(line, QLatin1String("fav_id"), routeFavID);
    R::readInt(line, QLatin1String("hits"), routeHits);
    R::readText(line, QLatin1String("from_city"), routeDepartCity);

    // Assigned without the type guard of the reads above, so each update overwrites the flag, and
    // a value without an integer counts as not expired. 1 gives true; 0 and -1 give false.
    routeExpired = Json::intValueOf(line.value(QLatin1String("expire"))).value_or(0) > 0;

    readPartList(line, QLatin1String("scheduling"), routeSchedule);
    readPartList(line, QLatin1String("remark"), routeBookGuide);
    readPartList(line, QLatin1String("price_intro"), routePriceDetail);

    // A reply without an agency object keeps the agency of an earlier update.
    const QJsonValue agency = root.value(QLatin1String("lxs"));
    if (agency.isObject())
        travelAgency = TravelAgencySummaryInfo::withRouteDetailTAgencyDictionary(agency.toObject());

    // Has to come after the lists and the agency are read, since their content decides which
    // sections exist.
    setupGroupTypes();
}

void WandeloInfoDetail::setupGroupTypes()
{
    // The title section is present even for an empty detail. The appends set the display order,
    // which is not the numeric one: with all sections present the list is 0, 1, 2, 4, 3, 5, so
    // sorting by code would break it.
    QList<int> groups{GroupTitle};
    if (!routeSpecial.isEmpty())
        groups.append(GroupSpecial);
    if (!routeSchedule.isEmpty())
        groups.append(GroupSchedule);
    if (!routeBookGuide.isEmpty())
        groups.append(GroupBookGuide);
    if (!routePriceDetail.isEmpty())
        groups.append(GroupPriceDetail);
    // An agency without a contact name gets no section, though it stays in travelAgency and is
    // still archived.
    if (travelAgency && !travelAgency->tAgencyContactName.isEmpty())
        groups.append(GroupTravelAgency);
    routeGroupTypeInfo = std::move(groups);
}

QVariantMap WandeloInfoDetail::encodeWithCoder() const
{
    using A = ArchiveFieldReader;
    QVariantMap coder;
    coder.insert(kRouteId, routeId);
    A::writeText(coder, kTitle, routeTitle);
    coder.insert(kOrgPrice, routeOrgPrice);
    coder.insert(kPelmPrice, routePELMPrice);
    coder.insert(kDayCount, routeDayCount);
    coder.insert(kDepartDay, routeDepartDay);
    A::writeText(coder, kTraffic, routeTraffic);
    A::writeText(coder, kThumb, routeThumbImg);
    A::writeText(coder, kSpecial, routeSpecial);
    coder.insert(kForwardDays, routeForwardBookDays);
    coder.insert(kType2, routeType2);
    coder.insert(kFavId, routeFavID);
    coder.insert(kHits, routeHits);
    A::writeText(coder, kDepartCity, routeDepartCity);
    coder.insert(kExpired, routeExpired);
    coder.insert(kSchedule, encodeParts(routeSchedule));
    coder.insert(kBookGuide, encodeParts(routeBookGuide));
    coder.insert(kPriceDetail, encodeParts(routePriceDetail));
    // Without an agency no key is written, and initWithCoder then leaves travelAgency unset.
    if (travelAgency)
        coder.insert(kAgency, travelAgency->encodeWithCoder());
    return coder;
}

WandeloInfoDetail WandeloInfoDetail::initWithCoder(const QVariantMap &coder)
{
    using A = ArchiveFieldReader;
    WandeloInfoDetail d;
    A::readInt(coder, kRouteId, d.routeId);
    A::readText(coder, kTitle, d.routeTitle);
    A::readDouble(coder, kOrgPrice, d.routeOrgPrice);
    A::readDouble(coder, kPelmPrice, d.routePELMPrice);
    A::readInt(coder, kDayCount, d.routeDayCount);
    A::readInt(coder, kDepartDay, d.routeDepartDay);
    A::readText(coder, kTraffic, d.routeTraffic);
    A::readText(coder, kThumb, d.routeThumbImg);
    A::readText(coder, kSpecial, d.routeSpecial);
    A::readInt(coder, kForwardDays, d.routeForwardBookDays);
    A::readInt(coder, kType2, d.routeType2);
    A::readInt(coder, kFavId, d.routeFavID);
    A::readInt(coder, kHits, d.routeHits);
    A::readText(coder, kDepartCity, d.routeDepartCity);
    A::readBool(coder, kExpired, d.routeExpired);
    d.routeSchedule = decodeParts<RouteSchedule>(coder, kSchedule);
    d.routeBookGuide = decodeParts<RouteBookGuide>(coder, kBookGuide);
    d.routePriceDetail = decodeParts<RoutePriceDetail>(coder, kPriceDetail);
    const QVariant agency = coder.value(kAgency);
    if (agency.typeId() == QMetaType::QVariantMap)
        d.travelAgency = TravelAgencySummaryInfo::initWithCoder(agency.toMap());
    // Without this call a restored detail would have no sections, not even the title. As
    // operator== also compares the section list, a preview archived before its first update
    // differs from its restored copy: an empty list against one holding 0.
    d.setupGroupTypes();
    return d;
}
