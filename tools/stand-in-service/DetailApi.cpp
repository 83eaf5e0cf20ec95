// ios_xianlu: the route detail ("xianlu_show") of every demo route, derived from its row in
// routes.json and its agency in agencies.json: a day-by-day itinerary of its length, a booking
// guide, price explanations, the agency, and the caller's favourite id when logged in.
// Every eleventh route (id divisible by 11) is expired.
#include "RouteCatalog.h"
#include "StandInApis.h"
#include "StandInFavorites.h"
#include "StandInService.h"

#include <QJsonArray>
#include <QJsonObject>

#include <algorithm>

namespace {

// Builds one large JSON answer per route, mostly from text templates. xianluShow finds the route
// in the shared RouteCatalog, calls day once for each day, adds the booking guide and the price
// explanations, and appends the agency when it is known. Variety comes from remainders of the
// route id, the day number and the agency id, not from random numbers, so the same data gives the
// same texts on each call. The helpers only read their arguments; the catalog, the favourites and
// the agency map live in the service's state.
constexpr int kNoSuchRoute = 204;

// The agencies of agencies.json by id. Module state of the service.
struct DetailAgencies {
    // A later row with the same id replaces an earlier one. Without an "agencies" array the map
    // stays empty and details go out without an agency.
    explicit DetailAgencies(StandInService &service)
    {
        const QJsonArray rows = service.readJson(QStringLiteral("agencies.json")).object().value(QLatin1String("agencies")).toArray();
        for (const QJsonValue &v : rows)
            byId.insert(v.toObject().value(QLatin1String("id")).toInt(), v.toObject());
    }
    QHash<int, QJsonObject> byId;
};

// Each text needs its %1, which takes the destination. The index is a remainder of the list's
// size, so texts can be added without touching day, but the list must not become empty.
const QStringList kMorning{QStringLiteral("早餐后出发，前往%1核心景区，跟随导游徒步游览，了解当地历史与风物。"),
                           QStringLiteral("清晨乘车前往%1观景台看日出，随后游览古街，品尝当地特色小吃。"),
                           QStringLiteral("上午参观%1博物馆，午后乘船游湖，沿途欣赏湖光山色。")};
// These are appended after the morning text has been filled in, so a %1 here would reach the
// client unreplaced.
const QStringList kAfternoon{QStringLiteral("下午自由活动，可自行前往夜市或酒吧街。"),
                             QStringLiteral("下午前往民俗村参加篝火晚会，体验当地民族风情。"),
                             QStringLiteral("傍晚返回酒店休息，晚餐后可漫步江边。")};

// Expects days to be at least 1 and index to run from 1 to days. The position picks one of four
// shapes: a one-day trip, the outward day, the return day or a day between.
QJsonObject day(const StandInRoute &route, int index, int days)
{
    const int id = route.id;
    const QString &from = route.fromCity;
    const QString &dest = route.dest;
    QJsonObject o{{QStringLiteral("day"), index}};
    QString title;
    QString content;
    QJsonArray meals;
    // Tested first because on a one-day trip index 1 is both the first and the last day; the
    // outward branch would otherwise take it and the trip would have no return.
    if (days == 1) {
        title = QStringLiteral("%1一日游").arg(dest);
        // The route id alone picks the text: id 7 gives 7 % 3 = 1, the second one.
        content = kMorning.at(id % kMorning.size()).arg(dest) + QStringLiteral("傍晚结束行程，返回%1。").arg(from);
        meals = {0, 1, 0};
    } else if (index == 1) {
        // Passing both names in one arg call replaces the markers in a single pass, so a percent
        // sign inside a city name is not taken for a marker.
        title = QStringLiteral("%1—%2").arg(from, dest);
        content = QStringLiteral("%1集合出发，%2抵达%3，导游接站后入住酒店。").arg(from, route.record.value(QLatin1String("traffic")).toString(), dest);
        meals = {0, 0, 1};
    } else if (index == days) {
        title = QStringLiteral("%1—%2").arg(dest, from);
        content = QStringLiteral("早餐后自由活动，按约定时间送站，返回%1，结束愉快旅程。").arg(from);
        meals = {1, 0, 0};
    } else {
        // Every fourth route leaves its middle days untitled.
        title = id % 4 == 0 ? QString() : QStringLiteral("%1 深度游览").arg(dest);
        // Adding the index makes neighbouring days differ. Route 10 on day 2 gives 12 % 3 = 0, the
        // first text of each list, and 12 % 2 = 0 for the third meal flag. As both lists have
        // three texts, a morning text comes with the same afternoon text each time.
        content = kMorning.at((id + index) % kMorning.size()).arg(dest) + kAfternoon.at((id + index) % kAfternoon.size());
        meals = {1, 1, (id + index) % 2};
    }
    o.insert(QStringLiteral("title"), title);
    o.insert(QStringLiteral("content"), content);
    o.insert(QStringLiteral("chi"), meals);
    // A client therefore meets three cases: no "zhu" on the last day, an empty one for route ids
    // divisible by 5, and a text otherwise. A one-day trip has no "zhu" at all.
    if (index < days)  // the last day has no lodging
        o.insert(QStringLiteral("zhu"), id % 5 == 0 ? QString() : QStringLiteral("%1舒适型酒店或同级").arg(dest));
    return o;
}

QJsonArray bookingGuide(const StandInRoute &route)
{
    // A row without a numeric "earlier_date" reads as 0, and the guide then names 0 days.
    const int earlier = route.record.value(QLatin1String("earlier_date")).toInt();
    return {QJsonObject{{QStringLiteral("title"), QStringLiteral("报名须知")},
                        {QStringLiteral("desc"), QStringLiteral("请于出发前%1天报名并提供出行人有效证件信息。").arg(earlier)}},
            QJsonObject{{QStringLiteral("title"), QString()},
                        {QStringLiteral("desc"), QStringLiteral("12岁以下儿童不占床，不含门票。")}},
            QJsonObject{{QStringLiteral("title"), QStringLiteral("退改说明")},
                        {QStringLiteral("desc"), QStringLiteral("出发前7天以上取消全额退款；7天以内按实际损失扣除。")}}};
}

QJsonArray priceExplanations(const StandInRoute &route)
{
    QJsonArray prices{QJsonObject{
        {QStringLiteral("typename"), QStringLiteral("成人价")},
        {QStringLiteral("price_explan"), QStringLiteral("￥%1/人，含往返大交通、行程内住宿、首道门票及导游服务。").arg(route.pelmPrice)}}};
    // A missing child price reads as 0 and leaves the child entry out, while the adult entry is
    // there for every route.
    const double child = route.record.value(QLatin1String("price_child")).toDouble();
    if (child > 0)
        prices.append(QJsonObject{{QStringLiteral("typename"), QStringLiteral("儿童价")},
                                  {QStringLiteral("price_explan"), QStringLiteral("￥%1/人，含大交通及半价餐，不占床。").arg(child)}});
    return prices;
}

// The agency as a route detail carries it. Agencies whose id is divisible by 9 send an empty
// fax, and those that leave 4 when divided by 9 send none.
QJsonObject agencyOf(const QJsonObject &a)
{
    QJsonObject o;
    // No contains test is needed: a missing key gives an undefined value, and inserting that into
    // a QJsonObject adds nothing.
    for (const char *key : {"id", "title", "address", "contact_name", "contact_tel", "email", "real_tel"})
        o.insert(QLatin1String(key), a.value(QLatin1String(key)));
    const int id = a.value(QLatin1String("id")).toInt();
    // Agency 18 leaves 0 and sends an empty fax, 13 leaves 4 and sends none, 20 leaves 2 and sends
    // its own.
    if (id % 9 == 0)
        o.insert(QStringLiteral("fax"), QString());
    else if (id % 9 != 4)
        o.insert(QStringLiteral("fax"), a.value(QLatin1String("fax")));
    return o;
}

// GET line_id, lxs_id
StandInReply xianluShow(const StandInCall &call)
{
    const RouteCatalog &catalog = call.service->state<RouteCatalog>();
    const StandInRoute *route = catalog.route(call.queryValue(QStringLiteral("line_id")).trimmed().toInt());
    if (!route)
        return StandInReply::error(kNoSuchRoute);
    const QJsonObject &r = route->record;
    // A route with 0 days still gets one itinerary day, while "tour_date" below sends the stored
    // number as it is.
    const int days = std::max(1, route->days);
    QJsonArray schedule;
    for (int i = 1; i <= days; ++i)
        schedule.append(day(*route, i, days));
    // The call is open to callers without a login, so the account may be null; they get 0.
    const int favId = call.account ? call.service->state<StandInFavorites>().favIdOf(call.account->uid, route->id) : 0;

    QJsonObject line{{QStringLiteral("id"), route->id},
                     {QStringLiteral("title"), route->title},
                     {QStringLiteral("price"), route->price},
                     {QStringLiteral("price_pelm"), route->pelmPrice},
                     {QStringLiteral("tour_date"), route->days},
                     {QStringLiteral("group_date"), r.value(QLatin1String("group_date"))},
                     {QStringLiteral("traffic"), r.value(QLatin1String("traffic"))},
                     {QStringLiteral("smallpic"), call.service->baseUrl() + route->smallPic},
                     {QStringLiteral("features"), r.value(QLatin1String("features"))},
                     {QStringLiteral("earlier_date"), r.value(QLatin1String("earlier_date"))},
                     {QStringLiteral("typeid2"), route->kind},
                     {QStringLiteral("fav_id"), favId},
                     {QStringLiteral("hits"), route->hits},
                     {QStringLiteral("from_city"), route->fromCity},
                     {QStringLiteral("expire"), route->id % 11 == 0 ? 1 : 0},
                     {QStringLiteral("scheduling"), schedule},
                     {QStringLiteral("remark"), bookingGuide(*route)},
                     {QStringLiteral("price_intro"), priceExplanations(*route)}};
    QJsonObject root{{QStringLiteral("xianlu"), line}};
    const auto &agencies = call.service->state<DetailAgencies>().byId;
    // The agency is the one named by the route's row. When it is unknown, "lxs" is left out
    // instead of being sent empty.
    if (agencies.contains(route->agencyId))
        root.insert(QStringLiteral("lxs"), agencyOf(agencies.value(route->agencyId)));
    return StandInReply::json(root);
}

}

void registerDetailApi(StandInService &service)
{
    service.registerMethod(QStringLiteral("ios_xianlu"), QStringLiteral("xianlu_show"), xianluShow);
}
