/*
 * Turns search criteria into route list addresses and into the matching analytics events. The
 * three address methods differ only in the parameters they pass to listUrl, which fixes the order:
 * route type and city, the page size or option switch, the criteria, then the page cursor.
 * Addresses and events share the same destination test, so a destination left out of the address
 * is not counted either.
 */
#include "core/RouteListUrlBuilder.h"

#include "core/ServiceCall.h"
#include "model/WandeloList.h"
#include "model/WandeloSearchInfo.h"
#include "platform/Log.h"

#include <QRegularExpression>

namespace {

// A destination parameter name the address can carry: a plain name that is none of its own.
bool isUsableParameterName(const QString &name)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_]+$"));
    // Each fixed name added to the addresses below belongs here too, or a destination could repeat
    // it. Case is ignored in the comparison, so "Page" is refused like "page".
    static const QStringList own = {
        QStringLiteral("c"),       QStringLiteral("m"),       QStringLiteral("type_en"), QStringLiteral("zone_id"),
        QStringLiteral("perpage"), QStringLiteral("get_top"), QStringLiteral("daynum"),  QStringLiteral("typeid2"),
        QStringLiteral("orderby"), QStringLiteral("pricenum"), QStringLiteral("q"),      QStringLiteral("ipage"),
        QStringLiteral("page"),    QStringLiteral("token"),
    };
    return plain.match(name).hasMatch() && !own.contains(name, Qt::CaseInsensitive);
}

// The pointer is tested first since a search may have no destination. The name needs its own check
// because ServiceCalls::queryPart escapes values but writes names as they stand.
bool sendsDestination(const WandeloSearchInfo &info)
{
    return info.pickDestination && info.pickDestination->restricts()
        && isUsableParameterName(info.pickDestination->destType);
}

void addCriteria(const WandeloSearchInfo &info, ServiceParams &params)
{
    if (sendsDestination(info))
        params.append({info.pickDestination->destType, info.pickDestination->propertyValue});
    // An option that does not restrict the list adds no parameter at all, rather than an empty
    // one.
    const auto add = [&params](const char *name, const BusiDataProperty &option) {
        if (option.restricts())
            params.append({QLatin1String(name), option.propertyValue});
    };
    add("daynum", info.routeDayCountProperty);
    add("typeid2", info.routeType2Property);
    add("orderby", info.orderByProperty);
    add("pricenum", info.routeCostRangeProperty);
    if (!info.keyword.isEmpty())
        params.append({QStringLiteral("q"), info.keyword});
}

// "type_en" and "zone_id", then `extra`, the criteria and `last`; none without a departure city.
std::optional<QUrl> listUrl(const WandeloSearchInfo &info, const ServiceParams &extra, const ServiceParams &last = {})
{
    if (!info.departingCity) {
        Log::write(QStringLiteral("Warning: 没有出发城市，无法请求线路列表"));
        return std::nullopt;
    }
    ServiceParams params{{QStringLiteral("type_en"), info.routeTypeProperty.propertyValue},
                         {QStringLiteral("zone_id"), info.departingCity->zoneID}};
    params.append(extra);
    addCriteria(info, params);
    params.append(last);
    return ServiceCalls::url(ServiceCall::RouteList, params);
}

}

std::optional<QUrl> RouteListUrlBuilder::firstPageUrl(const WandeloSearchInfo &info, int perPage)
{
    return listUrl(info, {{QStringLiteral("perpage"), perPage}});
}

// With nextIPage 3 and nextPage 2 the address ends in "&ipage=3"; with 0 and 2 it ends in
// "&page=2". A negative cursor counts as absent. The cursors are checked before the departure
// city.
std::optional<QUrl> RouteListUrlBuilder::nextPageUrl(const WandeloSearchInfo &info, int perPage, const WandeloList &list)
{
    ServiceParams cursor;
    if (list.nextIPage > 0)
        cursor.append({QStringLiteral("ipage"), list.nextIPage});
    else if (list.nextPage > 0)
        cursor.append({QStringLiteral("page"), list.nextPage});
    else {
        Log::write(QStringLiteral("Warning:  iPage，page均为0，无法请求更多线路"));
        return std::nullopt;
    }
    return listUrl(info, {{QStringLiteral("perpage"), perPage}}, cursor);
}

std::optional<QUrl> RouteListUrlBuilder::pickInfoUrl(const WandeloSearchInfo &info)
{
    return listUrl(info, {{QStringLiteral("get_top"), 1}});
}

// Carries display names where addCriteria sends values. The keyword has no event, and a missing
// departure city does not matter here.
QList<QPair<QString, QString>> RouteListUrlBuilder::criteriaEvents(const WandeloSearchInfo &info)
{
    QList<QPair<QString, QString>> events;
    if (sendsDestination(info))
        events.append({QStringLiteral("route_dest_place"), info.pickDestination->propertyName});
    const auto add = [&events](const char *event, const BusiDataProperty &option) {
        if (option.restricts())
            events.append({QString::fromLatin1(event), option.propertyName});
    };
    add("route_day_count", info.routeDayCountProperty);
    add("route_type2", info.routeType2Property);
    add("route_order_by", info.orderByProperty);
    add("route_cost_range", info.routeCostRangeProperty);
    return events;
}
