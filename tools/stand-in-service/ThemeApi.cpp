// zhuti: the themed trips of data/themes.json. "zhutiyou_index" answers the categories as a
// JSON array (logos and sub-categories, picture addresses made absolute). "zhutiyou_detail"
// with "keyword" is a theme page: the banners of the category "en" and the routes of
// routes.json leaving from "zone_id" that carry the theme "keyword"; 204 for an unknown
// category. With "en" alone it is a theme special: its introduction and sections, each the
// routes of its themes (five at most); 204 for an unknown special.
#include "RouteCatalog.h"
#include "StandInApis.h"
#include "StandInService.h"

#include <QJsonArray>
#include <QJsonObject>

namespace {

constexpr int kNotFound = 204;
constexpr int kSectionRoutes = 5;

// Shared by the index and detail handlers. When the root isn't an object or a key is absent, the
// matching member stays empty: the index then answers [] and a detail request gets kNotFound.
struct ThemeData {
    explicit ThemeData(StandInService &service)
    {
        const QJsonObject root = service.readJson(QStringLiteral("themes.json")).object();
        categories = root.value(QLatin1String("categories")).toArray();
        specials = root.value(QLatin1String("specials")).toObject();
    }
    QJsonArray categories;
    QJsonObject specials;
};

// An empty path stays empty, so a record without a picture doesn't end up pointing at the bare
// base address. No slash is inserted when joining, so the base address and the path in the data
// must supply it between them.
QString absolute(const StandInCall &call, const QString &path)
{
    if (path.isEmpty() || path.contains(QStringLiteral("://")))
        return path;
    return call.service->baseUrl() + path;
}

// Works on its own copy of the record. "imgurl" is written even where the record lacks it, so the
// answer then carries an empty string under that key.
QJsonObject withAbsolutePicture(const StandInCall &call, QJsonObject o)
{
    o.insert(QStringLiteral("imgurl"), absolute(call, o.value(QLatin1String("imgurl")).toString()));
    return o;
}

QJsonObject routeRow(const StandInCall &call, const StandInRoute &route)
{
    return {{QStringLiteral("line_id"), route.id},
            {QStringLiteral("lxs_id"), route.agencyId},
            {QStringLiteral("title"), route.title},
            {QStringLiteral("typeid2"), route.kind},
            {QStringLiteral("price_pelm"), route.pelmPrice},
            {QStringLiteral("smallpic"), absolute(call, route.smallPic)},
            {QStringLiteral("hits"), route.hits}};
}

// One theme in common is enough: a route with ["sea", "island"] matches ["ski", "island"] on the
// second pass. Comparison is by JSON value, so case and type must agree, and a route without
// themes matches nothing.
bool hasTheme(const StandInRoute &route, const QJsonArray &themes)
{
    const QJsonArray own = route.record.value(QLatin1String("themes")).toArray();
    for (const QJsonValue &t : themes)
        if (own.contains(t))
            return true;
    return false;
}

StandInReply categoryIndex(const StandInCall &call)
{
    QJsonArray out;
    for (const QJsonValue &v : call.service->state<ThemeData>().categories) {
        QJsonObject category = withAbsolutePicture(call, v.toObject());
        // The banners belong to the theme page, which reads them from the stored categories;
        // removing them here touches just this copy.
        category.remove(QStringLiteral("zhuanti_list"));
        QJsonArray subs;
        for (const QJsonValue &s : category.value(QLatin1String("subcategory")).toArray())
            subs.append(withAbsolutePicture(call, s.toObject()));
        // The loop hands out copies of the sub-categories, so the rewritten ones have to be put
        // back as a new array. A category without any gets an empty array.
        category.insert(QStringLiteral("subcategory"), subs);
        out.append(category);
    }
    // The top level is an array, so the document is serialised here and sent raw with its own
    // content type.
    return StandInReply::raw(200, QJsonDocument(out).toJson(QJsonDocument::Compact), "application/json; charset=utf-8");
}

StandInReply themePage(const StandInCall &call, const QString &en, const QString &keyword)
{
    const ThemeData &data = call.service->state<ThemeData>();
    QJsonObject category;
    // The search runs to the end, so with two categories of the same keyword the later one is
    // used.
    for (const QJsonValue &v : data.categories)
        if (v.toObject().value(QLatin1String("keyword")).toString() == en)
            category = v.toObject();
    if (category.isEmpty())
        return StandInReply::error(kNotFound);
    QJsonArray banners;
    for (const QJsonValue &b : category.value(QLatin1String("zhuanti_list")).toArray())
        banners.append(withAbsolutePicture(call, b.toObject()));
    // A missing or non-numeric zone becomes 0. That is not reported as an error; the page just
    // lists routes whose zone is 0.
    const int zone = call.queryValue(QStringLiteral("zone_id")).toInt();
    // Wrapped in a one-element array so that hasTheme serves both this page and the sections of a
    // special.
    const QJsonArray themes{keyword};
    QJsonArray routes;
    for (const StandInRoute &route : call.service->state<RouteCatalog>().routes())
        if (route.zoneId == zone && hasTheme(route, themes))
            routes.append(routeRow(call, route));
    return StandInReply::json({{QStringLiteral("zhuanti_list"), banners}, {QStringLiteral("route_list"), routes}});
}

StandInReply themeSpecial(const StandInCall &call, const QString &en)
{
    // An unknown name gives an undefined value and so an empty object; a special stored as {} is
    // treated as unknown too.
    const QJsonObject special = call.service->state<ThemeData>().specials.value(en).toObject();
    if (special.isEmpty())
        return StandInReply::error(kNotFound);
    QJsonArray sections;
    for (const QJsonValue &v : special.value(QLatin1String("sections")).toArray()) {
        const QJsonObject s = v.toObject();
        const QJsonArray themes = s.value(QLatin1String("themes")).toArray();
        QJsonArray routes;
        // Routes are taken in catalogue order and the limit counts per section, so one route may
        // appear in several sections. The departure zone plays no part here.
        for (const StandInRoute &route : call.service->state<RouteCatalog>().routes())
            if (routes.size() < kSectionRoutes && hasTheme(route, themes))
                routes.append(routeRow(call, route));
        sections.append(QJsonObject{{QStringLiteral("section_title"), s.value(QLatin1String("section_title"))},
                                    {QStringLiteral("route_list"), routes}});
    }
    return StandInReply::json({{QStringLiteral("intro"), special.value(QLatin1String("intro"))},
                               {QStringLiteral("section_list"), sections}});
}

StandInReply themeDetail(const StandInCall &call)
{
    const QString en = call.queryValue(QStringLiteral("en"));
    // Presence decides, not content: "keyword=" with nothing after it still asks for the theme
    // page, which testing the value for emptiness would miss.
    const bool page = std::any_of(call.query.cbegin(), call.query.cend(),
                                  [](const auto &item) { return item.first == QLatin1String("keyword"); });
    return page ? themePage(call, en, call.queryValue(QStringLiteral("keyword"))) : themeSpecial(call, en);
}

}

void registerThemeApi(StandInService &service)
{
    service.registerMethod(QStringLiteral("zhuti"), QStringLiteral("zhutiyou_index"), categoryIndex);
    service.registerMethod(QStringLiteral("zhuti"), QStringLiteral("zhutiyou_detail"), themeDetail);
}
