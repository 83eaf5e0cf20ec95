// ios_order: booking ("order_add", "price_list", "order_result"); ios_account: the account's
// orders ("orderlist" paged with "perpage", "orderdetail", "cancel_order"). Every call needs a
// login; orders are kept per account.
#include "RouteCatalog.h"
#include "StandInApis.h"
#include "StandInOrders.h"
#include "StandInService.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace {

// Codes that the handlers below pass to StandInReply::error; cancelOrder is the exception and
// answers through an "ok" field instead.
constexpr int kNoSuchRoute = 204;
constexpr int kNoSuchPriceType = 206;
// Distinct from a type that simply has no dates: that one is answered with an empty list and no
// error.
constexpr int kNoPriceList = 208;
// order_result
constexpr int kIncomplete = 301;
constexpr int kBadMobile = 302;
constexpr int kBadEmail = 303;
constexpr int kDuplicate = 304;
constexpr int kBadDate = 305;
constexpr int kPriceMismatch = 306;
// orderlist, orderdetail
constexpr int kNoOrders = 501;
// The account has orders, but the page asked for starts past the last one; an account without
// orders gets kNoOrders.
constexpr int kNoSuchPage = 502;
constexpr int kNoSuchOrder = 504;
constexpr int kDefaultPerPage = 10;
constexpr int kMaxPerPage = 50;

// Text that is not a number becomes id 0 here, because toInt gives 0 on failure, so the lookup
// alone decides the outcome. The pointer is borrowed from the catalog and is null for an unknown
// route; callers check it before use.
const StandInRoute *routeOf(const StandInCall &call, const QString &value)
{
    return call.service->state<RouteCatalog>().route(value.trimmed().toInt());
}

// Hands out a copy, so the result does not depend on how long the list from priceTypes lives. An
// id the route does not offer gives nullopt.
std::optional<StandInOrders::PriceType> priceTypeOf(const StandInRoute &route, int typeId)
{
    for (const StandInOrders::PriceType &t : StandInOrders::priceTypes(route))
        if (t.id == typeId)
            return t;
    return std::nullopt;
}

// Absent, unparsable, zero, negative and overflowing values all give the fallback: "3" is 3, while
// "0", "-2", "abc" and "99999999999" are not accepted.
int positive(const StandInCall &call, const QString &name, int fallback)
{
    bool ok = false;
    const int value = call.queryValue(name).trimmed().toInt(&ok);
    return ok && value > 0 ? value : fallback;
}

// A number as a form sends it: plain decimal digits, no exponent, no blanks.
std::optional<double> plainNumber(const QString &text)
{
    // Signs, a bare leading or trailing point and exponents fail: "398.50" and "0" pass, "-1",
    // ".5", "12." and "1e3" do not.
    static const QRegularExpression pattern(QStringLiteral("^\\d{1,12}(\\.\\d+)?$"));
    if (!pattern.match(text).hasMatch())
        return std::nullopt;
    return text.toDouble();
}

// At most nine digits, so the largest value, 999999999, fits an int and toInt cannot overflow. No
// sign is accepted, so the result is never negative, but 0 is possible and callers that need at
// least 1 must check for it.
std::optional<int> plainInteger(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral("^\\d{1,9}$"));
    if (!pattern.match(text).hasMatch())
        return std::nullopt;
    return text.toInt();
}

// Prices are doubles that have been through text, so they are compared within half a hundredth:
// 199.99 and 199.991 are the same, 199.99 and 199.98 are not.
bool samePrice(double a, double b) { return std::fabs(a - b) < 0.005; }

// GET line_id, lxs_id
StandInReply orderAdd(const StandInCall &call)
{
    const StandInRoute *route = routeOf(call, call.queryValue(QStringLiteral("line_id")));
    if (!route)
        return StandInReply::error(kNoSuchRoute);
    auto &orders = call.service->state<StandInOrders>();
    QJsonArray types;
    for (const StandInOrders::PriceType &t : StandInOrders::priceTypes(*route))
        types.append(QJsonObject{{QStringLiteral("id"), t.id},
                                 {QStringLiteral("typename"), t.name},
                                 {QStringLiteral("price"), t.listPrice},
                                 {QStringLiteral("price_d"), t.adult},
                                 {QStringLiteral("price_child_d"), t.child}});
    const QJsonObject &r = route->record;
    // The expiry is counted from the service's own clock. "earmoney" is a fifth of the route's
    // price with the fraction cut off, not rounded: 399 gives 79.
    const QJsonObject line{{QStringLiteral("expire_date"), call.service->now().date().addYears(1).toString(Qt::ISODate)},
                           {QStringLiteral("id"), route->id},
                           {QStringLiteral("lxs_id"), route->agencyId},
                           {QStringLiteral("title"), route->title},
                           {QStringLiteral("typeid"), route->kind},
                           {QStringLiteral("earmoney"), int(route->pelmPrice / 5)},
                           {QStringLiteral("group_date"), r.value(QLatin1String("group_date"))},
                           {QStringLiteral("payment"), 1}};
    // The post code is issued for this account and this route, and orderResult accepts an order
    // only with such a code. A client therefore has to call order_add before order_result.
    return StandInReply::json({{QStringLiteral("post_code"), orders.issuePostCode(call.account->uid, route->id)},
                               {QStringLiteral("line_info"), line},
                               {QStringLiteral("price_type"), types}});
}

// GET line_id, type_id: the type's dated prices (an empty list for a type without dates)
StandInReply priceList(const StandInCall &call)
{
    const StandInRoute *route = routeOf(call, call.queryValue(QStringLiteral("line_id")));
    if (!route)
        return StandInReply::error(kNoSuchRoute);
    const auto type = priceTypeOf(*route, call.queryValue(QStringLiteral("type_id")).trimmed().toInt());
    if (!type)
        return StandInReply::error(kNoSuchPriceType);
    // Has to be asked before the dates are read, since an empty row list below would otherwise be
    // indistinguishable from a type without dates.
    if (StandInOrders::priceListMissing(*route, *type))
        return StandInReply::error(kNoPriceList);
    QJsonArray rows;
    // Dates are generated from the service's current day, the same basis orderResult uses when it
    // looks for the chosen start date.
    for (const StandInOrders::DatePrice &d : StandInOrders::datePrices(*route, *type, call.service->now().date()))
        rows.append(QJsonObject{{QStringLiteral("date"), d.date}, {QStringLiteral("price_d"), d.adult}, {QStringLiteral("price_child_d"), d.child}});
    // The body is a bare JSON array, so it is serialised here instead of being passed to
    // StandInReply::json as an object.
    StandInReply reply;
    reply.body = QJsonDocument(rows).toJson(QJsonDocument::Compact);
    return reply;
}

// Form POST: the order. Checked in this order: complete (301), mobile (302), e-mail (303),
// date (305), prices and total (306; the total may be sent unrounded), then the form's one-use
// post code (304 when it was used already).
StandInReply orderResult(const StandInCall &call)
{
    // A field of blanks counts as missing, whereas "0" for child_num counts as present. start_time
    // and user_email are not in the list: the first matters only for dated price types, the second
    // is checked only when it was sent.
    for (const char *key : {"line_id", "type_id", "lxs_id", "adult_price", "child_price", "adult_num", "child_num",
                            "totalmoney", "truename", "mobiletel", "post_code"})
        if (call.field(QLatin1String(key)).trimmed().isEmpty())
            return StandInReply::error(kIncomplete);
    const StandInRoute *route = routeOf(call, call.field(QStringLiteral("line_id")));
    const auto typeId = plainInteger(call.field(QStringLiteral("type_id")));
    // A type can be found only when the route exists, so a set type implies a non-null route. The
    // condition below relies on this: it tests !type first, and short-circuiting keeps
    // route->agencyId from being reached with a null route.
    const auto type = route && typeId ? priceTypeOf(*route, *typeId) : std::nullopt;
    const auto adultPrice = plainNumber(call.field(QStringLiteral("adult_price")));
    const auto childPrice = plainNumber(call.field(QStringLiteral("child_price")));
    const auto total = plainNumber(call.field(QStringLiteral("totalmoney")));
    const auto adults = plainInteger(call.field(QStringLiteral("adult_num")));
    const auto children = plainInteger(call.field(QStringLiteral("child_num")));
    const auto postCode = plainInteger(call.field(QStringLiteral("post_code")));
    // At least one adult is required, while zero children is fine. The agency sent must be the one
    // that runs the route. Malformed numbers share the code of missing fields.
    if (!type || !adultPrice || !childPrice || !total || !adults || !children || !postCode || *adults < 1
        || call.field(QStringLiteral("lxs_id")).trimmed().toInt() != route->agencyId)
        return StandInReply::error(kIncomplete);
    auto &orders = call.service->state<StandInOrders>();
    const int uid = call.account->uid;
    // Only a code never issued for this account and route stops here. A used one passes on to the
    // later check, so a resent form with a bad mobile number gets 302 and not 304.
    if (orders.postCode(uid, route->id, *postCode) == StandInOrders::PostCode::Unknown)
        return StandInReply::error(kIncomplete);

    // Eleven digits starting with 1. The field is matched untrimmed, so a leading blank is
    // refused.
    static const QRegularExpression mobile(QStringLiteral("^1\\d{10}$"));
    if (!mobile.match(call.field(QStringLiteral("mobiletel"))).hasMatch())
        return StandInReply::error(kBadMobile);
    static const QRegularExpression email(QStringLiteral("^[^@\\s]+@[^@\\s]+\\.[^@\\s]+$"));
    if (call.hasField(QStringLiteral("user_email")) && !email.match(call.field(QStringLiteral("user_email"))).hasMatch())
        return StandInReply::error(kBadEmail);

    // The service's own prices, replaced by those of the chosen day for a dated type. The prices
    // the client sent are only compared with these and are not stored.
    double adultInForce = type->adult;
    double childInForce = type->child;
    const QString start = call.field(QStringLiteral("start_time"));
    if (type->dated) {
        const QList<StandInOrders::DatePrice> dates = StandInOrders::datePrices(*route, *type, call.service->now().date());
        // Dates are compared as text, so the client has to send back a date exactly as price_list
        // gave it.
        const auto it = std::find_if(dates.begin(), dates.end(), [&start](const auto &d) { return d.date == start; });
        if (it == dates.end())
            return StandInReply::error(kBadDate);
        adultInForce = it->adult;
        childInForce = it->child;
    }
    // The total is recomputed from the prices in force. With 2 adults at 199.99 and 1 child at
    // 99.50 it is 499.48: a sent 499.483 is accepted, 499.50 is refused.
    if (!samePrice(*adultPrice, adultInForce) || !samePrice(*childPrice, childInForce)
        || std::fabs(*total - (adultInForce * *adults + childInForce * *children)) >= 0.01)
        return StandInReply::error(kPriceMismatch);

    // Comes after all other checks, and the code is marked used only below, so a form refused for
    // another reason keeps its code and can be corrected and sent again.
    if (orders.postCode(uid, route->id, *postCode) == StandInOrders::PostCode::Used)
        return StandInReply::error(kDuplicate);
    orders.usePostCode(*postCode);

    StandInOrders::Order order;
    order.routeId = route->id;
    order.agencyId = route->agencyId;
    order.typeId = type->id;
    order.adultPrice = adultInForce;
    order.childPrice = childInForce;
    order.adults = *adults;
    order.children = *children;
    // Kept as the client sent it, so it may carry more than two decimals.
    order.total = *total;
    order.startTime = start;
    order.addTime = call.service->nowSecs();
    order.contactName = call.field(QStringLiteral("truename"));
    order.mobile = call.field(QStringLiteral("mobiletel"));
    // The id is read from the stored order that add returns, since none is set on the local one.
    const StandInOrders::Order &added = orders.add(uid, order);
    return StandInReply::json({{QStringLiteral("orderid"), added.id},
                               {QStringLiteral("truename"), added.contactName},
                               {QStringLiteral("line_title"), route->title},
                               {QStringLiteral("totalmoney"), added.total},
                               {QStringLiteral("mobiletel"), added.mobile},
                               {QStringLiteral("lxs_title"), orders.agency(route->agencyId).value(QLatin1String("title"))}});
}

// GET [page] [perpage]: newest first
StandInReply orderList(const StandInCall &call)
{
    const auto &orders = call.service->state<StandInOrders>();
    const QList<StandInOrders::Order> all = orders.list(call.account->uid);
    if (all.isEmpty())
        return StandInReply::error(kNoOrders);
    // "perpage=200" gives 50 rows, "perpage=0" gives the default 10.
    const int perPage = std::min(positive(call, QStringLiteral("perpage"), kDefaultPerPage), kMaxPerPage);
    const int page = positive(call, QStringLiteral("page"), 1);
    // Widened before multiplying: page may be as large as an int can hold, and the product would
    // overflow an int. Page 3 of 10 rows starts at index 20.
    const qsizetype first = qsizetype(page - 1) * perPage;
    if (first >= all.size())
        return StandInReply::error(kNoSuchPage);
    const RouteCatalog &catalog = call.service->state<RouteCatalog>();
    QJsonArray rows;
    for (qsizetype i = first; i < all.size() && i < first + perPage; ++i) {
        const StandInOrders::Order &o = all.at(i);
        // Orders hold only the route's id, so the route may be null; the order is still listed,
        // with empty title and picture.
        const StandInRoute *route = catalog.route(o.routeId);
        // "typeid" carries the order's handling state here, not its price type, and "flag" is 0
        // for a cancelled order.
        rows.append(QJsonObject{{QStringLiteral("orderid"), o.id},
                                {QStringLiteral("line_id"), o.routeId},
                                {QStringLiteral("lxs_id"), o.agencyId},
                                {QStringLiteral("typeid"), o.state},
                                {QStringLiteral("flag"), o.cancelled ? 0 : 1},
                                {QStringLiteral("status"), StandInOrders::statusText(o)},
                                {QStringLiteral("smallpic"), route ? call.service->baseUrl() + route->smallPic : QString()},
                                {QStringLiteral("title"), route ? route->title : QString()},
                                {QStringLiteral("addinfo"), QString()},
                                {QStringLiteral("adult_num"), o.adults},
                                {QStringLiteral("child_num"), o.children},
                                {QStringLiteral("addtime"), QString::number(o.addTime)},
                                {QStringLiteral("totalmoney"), o.total}});
    }
    // "nextpage" is 0 on the last page. With 25 orders and 10 per page, page 1 answers 2 and page
    // 3 answers 0.
    return StandInReply::json({{QStringLiteral("total"), all.size()},
                               {QStringLiteral("nextpage"), first + perPage < all.size() ? page + 1 : 0},
                               {QStringLiteral("list"), rows}});
}

// GET orderid
StandInReply orderDetail(const StandInCall &call)
{
    auto &orders = call.service->state<StandInOrders>();
    // The lookup goes by account as well as id, so an id that belongs to another account is
    // answered like an unknown one.
    const StandInOrders::Order *o = orders.find(call.account->uid, call.queryValue(QStringLiteral("orderid")));
    if (!o)
        return StandInReply::error(kNoSuchOrder);
    const StandInRoute *route = call.service->state<RouteCatalog>().route(o->routeId);
    const QJsonObject order{{QStringLiteral("orderid"), o->id},
                            {QStringLiteral("adult_price"), o->adultPrice},
                            {QStringLiteral("child_price"), o->childPrice},
                            {QStringLiteral("totalmoney"), o->total},
                            {QStringLiteral("adult_num"), o->adults},
                            {QStringLiteral("child_num"), o->children},
                            {QStringLiteral("addtime"), QString::number(o->addTime)},
                            {QStringLiteral("start_time"), o->startTime},
                            {QStringLiteral("flag"), o->cancelled ? 0 : 1},
                            {QStringLiteral("typeid"), o->state},
                            {QStringLiteral("status"), StandInOrders::statusText(*o)}};
    // "cancel" tells the client whether cancel_order would succeed; the condition must stay in
    // step with the one in cancelOrder.
    QJsonObject root{{QStringLiteral("order_info"), order},
                     {QStringLiteral("cancel"), o->state == StandInOrders::Unhandled && !o->cancelled ? 1 : 0}};
    // Without the route, "line_info" is left out entirely, unlike the list, which sends empty
    // strings. A price type the route no longer offers leaves just the type name empty.
    if (route) {
        QString typeName;
        if (const auto type = priceTypeOf(*route, o->typeId))
            typeName = type->name;
        root.insert(QStringLiteral("line_info"), QJsonObject{{QStringLiteral("typename"), typeName},
                                                             {QStringLiteral("smallpic"), call.service->baseUrl() + route->smallPic},
                                                             {QStringLiteral("title"), route->title},
                                                             {QStringLiteral("lien_id"), route->id},
                                                             {QStringLiteral("from_city"), route->fromCity},
                                                             {QStringLiteral("addinfo"), QString()}});
    }
    const QJsonObject agency = orders.agency(o->agencyId);
    if (!agency.isEmpty()) {
        // The agency's numbers, separated by one blank: its contact number and its direct line.
        QStringList tel{agency.value(QLatin1String("contact_tel")).toString()};
        const QString real = agency.value(QLatin1String("real_tel")).toString();
        // Avoids showing the same number twice when both entries are equal.
        if (!real.isEmpty() && !tel.contains(real))
            tel << real;
        // "qq" is computed from the agency's id: agency 12 gives "80000012".
        root.insert(QStringLiteral("lxs_info"), QJsonObject{{QStringLiteral("contact_tel"), tel.join(QLatin1Char(' '))},
                                                            {QStringLiteral("title"), agency.value(QLatin1String("title"))},
                                                            {QStringLiteral("qq"), QString::number(80000000 + o->agencyId)}});
    }
    return StandInReply::json(root);
}

// GET orderid: "ok" 1 cancelled, -1 no order id, -2 no such order or not cancellable
StandInReply cancelOrder(const StandInCall &call)
{
    const QString id = call.queryValue(QStringLiteral("orderid"));
    if (id.isEmpty())
        return StandInReply::json({{QStringLiteral("ok"), -1}});
    StandInOrders::Order *o = call.service->state<StandInOrders>().find(call.account->uid, id);
    // A second cancellation of the same order ends here with -2, because the first one set the
    // flag.
    if (!o || o->cancelled || o->state != StandInOrders::Unhandled)
        return StandInReply::json({{QStringLiteral("ok"), -2}});
    // Writes through the pointer into the stored order. The order is not removed and its state is
    // untouched, so it stays in the list with "flag" 0.
    o->cancelled = true;
    return StandInReply::json({{QStringLiteral("ok"), 1}});
}

}

// The final true marks a method as needing a login. The handlers dereference call.account without
// a null check, so a method that uses the account must be registered with it.
void registerOrderApi(StandInService &service)
{
    const QString order = QStringLiteral("ios_order");
    service.registerMethod(order, QStringLiteral("order_add"), orderAdd, true);
    service.registerMethod(order, QStringLiteral("price_list"), priceList, true);
    service.registerMethod(order, QStringLiteral("order_result"), orderResult, true);
    const QString account = QStringLiteral("ios_account");
    service.registerMethod(account, QStringLiteral("orderlist"), orderList, true);
    service.registerMethod(account, QStringLiteral("orderdetail"), orderDetail, true);
    service.registerMethod(account, QStringLiteral("cancel_order"), cancelOrder, true);
    // This state links the handlers: order_add puts post codes into it, order_result uses them up
    // and adds orders, and the account methods read or cancel those orders.
    service.keepState<StandInOrders>(QStringLiteral("orders"));
}
