/*
 * Turns two JSON files into in-memory tables once, at construction, and answers route searches
 * from them. Routes are read, sorted by id and indexed by their position in the list; the
 * vocabulary becomes one table of half-open numeric ranges per route type, parsed from the option
 * labels. A search walks the sorted list, keeps the routes that pass each filter and then reorders
 * them if asked. Results are pointers into that list, so they hold only while the catalog lives
 * and the list stays unchanged.
 */
#include "RouteCatalog.h"

#include "StandInService.h"

#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <optional>
#include <utility>

namespace {

// Accepts 7 and "7" alike. A missing value, unreadable text or a fraction such as 3.5 gives 0,
// which the callers treat as no id or no value.
int intOf(const QJsonValue &value)
{
    return value.isString() ? value.toString().toInt() : value.toInt();
}

double doubleOf(const QJsonValue &value)
{
    return value.isString() ? value.toString().toDouble() : value.toDouble();
}

// Day counts are whole numbers, so "N日游" is [N, N+1).
std::optional<std::pair<double, double>> dayRangeOf(const QString &label)
{
    // Anchored at both ends, so extra text around the count makes the label unreadable instead of
    // half read.
    static const QRegularExpression pattern(QStringLiteral("^(\\d+)日游(及以下|及以上)?$"));
    const QRegularExpressionMatch m = pattern.match(label);
    if (!m.hasMatch())
        return std::nullopt;
    const double days = m.captured(1).toDouble();
    // "3日游及以下" gives [0, 4): the upper bound is days + 1 because the end is exclusive and
    // three-day routes must still fit.
    if (m.captured(2) == u"及以下")
        return std::pair{0.0, days + 1};
    if (m.captured(2) == u"及以上")
        return std::pair{days, std::numeric_limits<double>::infinity()};
    return std::pair{days, days + 1};
}

// Prices: "N元以下" is [0, N), "A-B元" is [A, B), "N元以上" is [N, ∞).
std::optional<std::pair<double, double>> priceRangeOf(const QString &label)
{
    static const QRegularExpression pattern(QStringLiteral("^(?:(\\d+)元以下|(\\d+)-(\\d+)元|(\\d+)元以上)$"));
    const QRegularExpressionMatch m = pattern.match(label);
    if (!m.hasMatch())
        return std::nullopt;
    // Only one alternative can match, so the captured group tells which form the label has. Group
    // 2 implies group 3, and what remains is group 4. "100-300元" skips the first test and gives
    // [100, 300).
    if (m.hasCaptured(1))
        return std::pair{0.0, m.captured(1).toDouble()};
    if (m.hasCaptured(2))
        return std::pair{m.captured(2).toDouble(), m.captured(3).toDouble()};
    return std::pair{m.captured(4).toDouble(), std::numeric_limits<double>::infinity()};
}

}

RouteCatalog::RouteCatalog(StandInService &service)
{
    // Neither step reads what the other fills, so their order is free.
    loadRoutes(service);
    loadVocabulary(service);
}

void RouteCatalog::loadRoutes(StandInService &service)
{
    const QJsonArray rows = service.readJson(QStringLiteral("routes.json")).object().value(QLatin1String("routes")).toArray();
    QSet<int> ids;
    for (const QJsonValue &value : rows) {
        const QJsonObject o = value.toObject();
        StandInRoute r;
        r.id = intOf(o.value(QLatin1String("id")));
        // Ids must be positive and unique because indexById_ holds one position per id. Of two
        // rows with the same id, the first in the file stays.
        if (r.id <= 0 || ids.contains(r.id)) {
            qWarning("stand-in: routes.json: a route without an id of its own is left out");
            continue;
        }
        r.title = o.value(QLatin1String("title")).toString();
        r.typeEn = o.value(QLatin1String("type_en")).toString();
        r.kind = intOf(o.value(QLatin1String("typeid2")));
        r.zoneId = intOf(o.value(QLatin1String("zone_id")));
        r.fromCity = o.value(QLatin1String("from_city")).toString();
        r.destId = intOf(o.value(QLatin1String("dest_id")));
        r.dest = o.value(QLatin1String("dest")).toString();
        r.days = intOf(o.value(QLatin1String("tour_date")));
        r.price = doubleOf(o.value(QLatin1String("price")));
        r.pelmPrice = doubleOf(o.value(QLatin1String("price_pelm")));
        r.hits = intOf(o.value(QLatin1String("hits")));
        r.agencyId = intOf(o.value(QLatin1String("lxs_id")));
        r.smallPic = o.value(QLatin1String("smallpic")).toString();
        r.bigPic = o.value(QLatin1String("bigpic")).toString();
        r.record = o;
        ids.insert(r.id);
        routes_.append(r);
    }
    // Must come before the loop below, which stores positions; sorting afterwards would make
    // indexById_ point at other routes. find() also relies on this order for its default result
    // and for ties.
    std::sort(routes_.begin(), routes_.end(), [](const StandInRoute &a, const StandInRoute &b) { return a.id < b.id; });
    for (qsizetype i = 0; i < routes_.size(); ++i) {
        const StandInRoute &r = routes_.at(i);
        indexById_.insert(r.id, i);
        // The route with the lowest id names the city, and likewise the destination: if routes 5
        // and 9 share a zone but spell it differently, the spelling of 5 is used.
        if (!cityNames_.contains(r.zoneId))
            cityNames_.insert(r.zoneId, r.fromCity);
        if (!destNames_.contains(r.destId))
            destNames_.insert(r.destId, r.dest);
    }
}

void RouteCatalog::loadVocabulary(StandInService &service)
{
    const QJsonObject config = service.readJson(QStringLiteral("config.json")).object();
    for (const QJsonValue &value : config.value(QLatin1String("typeid")).toArray()) {
        const QJsonObject o = value.toObject();
        const QString en = o.value(QLatin1String("en")).toString();
        types_.append(en);
        // The type with id 0 switches off the type filter in matches(). If several rows have it,
        // the last one counts.
        if (intOf(o.value(QLatin1String("id"))) == 0)
            allTypes_ = en;
    }
    kindRows_ = config.value(QLatin1String("typeid2")).toArray();
    for (const QJsonValue &value : std::as_const(kindRows_))
        kinds_.append(intOf(value.toObject().value(QLatin1String("id"))));

    // Shared by day and price options; rangeOf is the label parser. An option whose label cannot
    // be parsed gets no range, so hasDayOption() or hasPriceOption() denies its id. A repeated id
    // takes the later range.
    const auto readRanges = [](const QJsonArray &options, auto rangeOf, const QString &what) {
        Ranges ranges;
        for (const QJsonValue &value : options) {
            const QJsonObject o = value.toObject();
            const QString label = o.value(QLatin1String("cn")).toString();
            const auto range = rangeOf(label);
            if (!range) {
                qWarning("stand-in: config.json: %s option \"%s\" names no range; it is not offered", qPrintable(what),
                         qPrintable(label));
                continue;
            }
            ranges.insert(intOf(o.value(QLatin1String("id"))), Range{range->first, range->second});
        }
        return ranges;
    };
    const QJsonObject days = config.value(QLatin1String("daynumarr")).toObject();
    const QJsonObject prices = config.value(QLatin1String("pricenumarr")).toObject();
    // Ranges are kept per type because an option id has meaning only within its type. A type
    // without rows gets an empty table.
    for (const QString &type : std::as_const(types_)) {
        const QJsonArray dayRows = days.value(type).toArray();
        dayOptionRows_.insert(type, dayRows);
        dayRanges_.insert(type, readRanges(dayRows, dayRangeOf, QStringLiteral("day-count")));
        priceRanges_.insert(type, readRanges(prices.value(type).toArray(), priceRangeOf, QStringLiteral("price")));
    }
}

const StandInRoute *RouteCatalog::route(int id) const
{
    // Returns null for an unknown id; otherwise the pointer refers to the element inside routes_,
    // not to a copy.
    const auto it = indexById_.constFind(id);
    return it == indexById_.constEnd() ? nullptr : &routes_.at(it.value());
}

bool RouteCatalog::hasKind(int kind) const { return kinds_.contains(kind); }

bool RouteCatalog::hasDayOption(const QString &typeEn, int id) const
{
    // An unknown type yields an empty table and so false. Id 0, meaning no restriction, is not
    // special here; callers test for it first.
    return dayRanges_.value(typeEn).contains(id);
}

bool RouteCatalog::hasPriceOption(const QString &typeEn, int id) const
{
    return priceRanges_.value(typeEn).contains(id);
}

bool RouteCatalog::matches(const StandInRoute &route, const Query &query) const
{
    // The zone is compared whatever its value, unlike the filters below that skip 0.
    if (route.zoneId != query.zoneId)
        return false;
    if (query.typeEn != allTypes_ && route.typeEn != query.typeEn)
        return false;
    if (query.destId != 0 && route.destId != query.destId)
        return false;
    if (query.kind != 0 && route.kind != query.kind)
        return false;
    // The fallback Range{0, 0} contains nothing, so an unknown option matches no route. A default
    // Range would run from 0 to infinity and let them through.
    if (query.dayOption != 0 && !dayRanges_.value(query.typeEn).value(query.dayOption, Range{0, 0}).contains(route.days))
        return false;
    // Filters on pelmPrice, the same field the price orders sort by. With "100-300元", 100 passes
    // and 300 does not.
    if (query.priceOption != 0
        && !priceRanges_.value(query.typeEn).value(query.priceOption, Range{0, 0}).contains(route.pelmPrice))
        return false;
    // Every word must occur, but each may be found in a different field. With no words the result
    // is true.
    return std::all_of(query.words.cbegin(), query.words.cend(), [&route](const QString &word) {
        return route.title.contains(word, Qt::CaseInsensitive) || route.dest.contains(word, Qt::CaseInsensitive);
    });
}

QList<const StandInRoute *> RouteCatalog::find(const Query &query) const
{
    QList<const StandInRoute *> found;
    // Iterates by reference so that the stored addresses are those of the list's own elements.
    for (const StandInRoute &route : routes_)
        if (matches(route, query))
            found.append(&route);
    // A stable sort keeps routes with equal keys in id order, so paging through repeated searches
    // neither repeats nor skips a route.
    const auto by = [&found](auto less) { std::stable_sort(found.begin(), found.end(), less); };
    switch (query.order) {
    case Order::Default: break;
    case Order::PriceUp: by([](const StandInRoute *a, const StandInRoute *b) { return a->pelmPrice < b->pelmPrice; }); break;
    case Order::PriceDown: by([](const StandInRoute *a, const StandInRoute *b) { return a->pelmPrice > b->pelmPrice; }); break;
    case Order::Popular: by([](const StandInRoute *a, const StandInRoute *b) { return a->hits > b->hits; }); break;
    }
    return found;
}
