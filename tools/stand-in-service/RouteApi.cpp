// ios_xianlu: the route list ("xianlu"): pages of the routes that match a search, and with
// "get_top=1" the filter and sort options for it.
#include "RouteCatalog.h"
#include "StandInApis.h"
#include "StandInService.h"

#include <QJsonArray>
#include <QJsonObject>

#include <algorithm>
#include <optional>

namespace {

constexpr int kBadParameter = 202;  // a parameter the service does not understand
constexpr int kDefaultPerPage = 10;
constexpr int kMaxPerPage = 50;
constexpr int kMaxDestinations = 20;
const QString kDestinationKey = QStringLiteral("goto");

// A restriction parameter: absent, empty or "0" is none (0); otherwise a positive whole number,
// or nothing when it is not one.
std::optional<int> restriction(const StandInCall &call, const QString &name)
{
    const QString text = call.queryValue(name).trimmed();
    if (text.isEmpty())
        return 0;
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok || value < 0)
        return std::nullopt;
    return value;
}

// A page number or size: a positive whole number, else the fallback.
int positive(const StandInCall &call, const QString &name, int fallback)
{
    bool ok = false;
    const int value = call.queryValue(name).trimmed().toInt(&ok);
    return ok && value > 0 ? value : fallback;
}

std::optional<RouteCatalog::Order> orderOf(int orderBy)
{
    switch (orderBy) {
    case 0: return RouteCatalog::Order::Default;
    case 2: return RouteCatalog::Order::PriceUp;
    case 3: return RouteCatalog::Order::Popular;
    case 4: return RouteCatalog::Order::PriceDown;
    default: return std::nullopt;
    }
}

// The search a call asks for; nothing when a parameter is missing or not one the vocabulary has.
std::optional<RouteCatalog::Query> readQuery(const StandInCall &call, const RouteCatalog &catalog)
{
    RouteCatalog::Query q;
    q.typeEn = call.queryValue(QStringLiteral("type_en")).trimmed();
    const std::optional<int> zone = restriction(call, QStringLiteral("zone_id"));
    const std::optional<int> dest = restriction(call, kDestinationKey);
    const std::optional<int> day = restriction(call, QStringLiteral("daynum"));
    const std::optional<int> price = restriction(call, QStringLiteral("pricenum"));
    const std::optional<int> kind = restriction(call, QStringLiteral("typeid2"));
    const std::optional<int> orderBy = restriction(call, QStringLiteral("orderby"));
    if (!catalog.hasType(q.typeEn) || !zone || *zone == 0 || !dest || !day || !price || !kind || !orderBy)
        return std::nullopt;
    if ((*day != 0 && !catalog.hasDayOption(q.typeEn, *day)) || (*price != 0 && !catalog.hasPriceOption(q.typeEn, *price))
        || (*kind != 0 && !catalog.hasKind(*kind)) || !orderOf(*orderBy))
        return std::nullopt;
    q.zoneId = *zone;
    q.destId = *dest;
    q.dayOption = *day;
    q.priceOption = *price;
    q.kind = *kind;
    q.order = *orderOf(*orderBy);
    q.words = call.queryValue(QStringLiteral("q")).simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    return q;
}

QJsonObject routeRow(const StandInRoute &route, const QString &baseUrl)
{
    return {{QStringLiteral("line_id"), route.id},
            {QStringLiteral("lxs_id"), route.agencyId},
            {QStringLiteral("title"), route.title},
            {QStringLiteral("typeid2"), route.kind},
            {QStringLiteral("price_pelm"), route.pelmPrice},
            {QStringLiteral("smallpic"), baseUrl + route.smallPic},
            {QStringLiteral("hits"), route.hits}};
}

// One page. Browsing pages with "page" and answers "next_page"; a keyword search pages with
// "ipage" and answers "next_ipage". Either parameter is taken for the page asked for.
StandInReply routePage(const StandInCall &call, const RouteCatalog &catalog, const RouteCatalog::Query &query)
{
    const QList<const StandInRoute *> found = catalog.find(query);
    const int perPage = std::min(positive(call, QStringLiteral("perpage"), kDefaultPerPage), kMaxPerPage);
    const int page = positive(call, QStringLiteral("ipage"), positive(call, QStringLiteral("page"), 1));
    const qsizetype first = qsizetype(page - 1) * perPage;
    const QString baseUrl = call.service->baseUrl();
    QJsonArray rows;
    for (qsizetype i = first; i < found.size() && i < first + perPage; ++i)
        rows.append(routeRow(*found.at(i), baseUrl));
    const int next = first + perPage < found.size() ? page + 1 : 0;
    const bool search = !query.words.isEmpty();

    const QJsonObject tips{{QStringLiteral("dest"), catalog.destinationName(query.destId)},
                           {QStringLiteral("from"), catalog.cityName(query.zoneId)},
                           {QStringLiteral("daynum"), QString::number(query.dayOption)},
                           {QStringLiteral("pricenum"), QString::number(query.priceOption)},
                           {QStringLiteral("q"), query.words.join(QLatin1Char(' '))},
                           {QStringLiteral("type"), query.typeEn},
                           {QStringLiteral("typeid2"), query.kind}};
    return StandInReply::json({{QStringLiteral("total"), found.size()},
                               {QStringLiteral("next_page"), search ? 0 : next},
                               {QStringLiteral("next_ipage"), search ? next : 0},
                               {QStringLiteral("tips"), tips},
                               {QStringLiteral("list"), rows}});
}

QJsonObject option(const QString &name, int id) { return {{QStringLiteral("cn"), name}, {QStringLiteral("id"), id}}; }

QJsonObject destinationOption(const QString &name, int id, bool current)
{
    QJsonObject o = option(name, id);
    o.insert(QStringLiteral("key"), kDestinationKey);
    o.insert(QStringLiteral("is_current"), current ? 1 : 0);
    return o;
}

// The filter options: the destinations that the routes of this type, city and keyword go to
// (most routes first, at most kMaxDestinations, after an unnamed row for "any"), the day
// counts of the route type and the route kinds of config.json, and the sort orders.
StandInReply routeOptions(const RouteCatalog &catalog, const RouteCatalog::Query &query)
{
    RouteCatalog::Query base;
    base.typeEn = query.typeEn;
    base.zoneId = query.zoneId;
    base.words = query.words;
    QHash<int, int> counts;
    QList<const StandInRoute *> firstOfEach;
    for (const StandInRoute *route : catalog.find(base))
        if (counts[route->destId]++ == 0)
            firstOfEach.append(route);
    std::stable_sort(firstOfEach.begin(), firstOfEach.end(), [&counts](const StandInRoute *a, const StandInRoute *b) {
        return counts.value(a->destId) != counts.value(b->destId) ? counts.value(a->destId) > counts.value(b->destId)
                                                                  : a->destId < b->destId;
    });
    QJsonArray dest{destinationOption(QString(), 0, query.destId == 0)};
    for (qsizetype i = 0; i < firstOfEach.size() && i < kMaxDestinations; ++i)
        dest.append(destinationOption(firstOfEach.at(i)->dest, firstOfEach.at(i)->destId,
                                      firstOfEach.at(i)->destId == query.destId));

    const QJsonArray orderBy{option(QStringLiteral("默认"), 0), option(QStringLiteral("价格升序"), 2),
                             option(QStringLiteral("价格降序"), 4), option(QStringLiteral("人气"), 3)};
    return StandInReply::json({{QStringLiteral("dest"), dest},
                               {QStringLiteral("daynum"), catalog.dayOptions(query.typeEn)},
                               {QStringLiteral("typeid2"), catalog.kindOptions()},
                               {QStringLiteral("orderby"), orderBy}});
}

// GET type_en, zone_id, perpage, [goto, daynum, typeid2, orderby, pricenum, q], [page | ipage];
// or type_en, zone_id, get_top=1 and the same restrictions for the filter options.
StandInReply xianlu(const StandInCall &call)
{
    const RouteCatalog &catalog = call.service->state<RouteCatalog>();
    const std::optional<RouteCatalog::Query> query = readQuery(call, catalog);
    if (!query)
        return StandInReply::error(kBadParameter);
    if (call.queryValue(QStringLiteral("get_top")).trimmed() == QLatin1String("1"))
        return routeOptions(catalog, *query);
    return routePage(call, catalog, *query);
}

}

void registerRouteApi(StandInService &service)
{
    service.registerMethod(QStringLiteral("ios_xianlu"), QStringLiteral("xianlu"), xianlu);
}
