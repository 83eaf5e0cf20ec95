/*
 * Keeps the orders of each account in memory, works out the prices a route offers and tracks the
 * form codes used for booking. Seeded orders are joined by those passed to add, each list staying
 * in the order added, and list returns a reversed copy. Prices are computed from the route on each
 * call and not stored. A form code goes from issuePostCode through postCode to usePostCode; these
 * do not touch the orders, so the booking call has to link the steps itself. saveState and
 * restoreState carry orders, codes and counters.
 */
#include "StandInOrders.h"

#include "StandInRoute.h"
#include "StandInService.h"

#include <QJsonArray>

#include <cmath>

StandInOrders::StandInOrders(StandInService &service)
{
    const QJsonArray agencies = service.readJson(QStringLiteral("agencies.json")).object().value(QLatin1String("agencies")).toArray();
    // A row without an id lands under 0, and a repeated id keeps the last row.
    for (const QJsonValue &v : agencies)
        agencies_.insert(v.toObject().value(QLatin1String("id")).toInt(), v.toObject());

    const QJsonArray rows = service.readJson(QStringLiteral("orders.json")).object().value(QLatin1String("orders")).toArray();
    for (const QJsonValue &value : rows) {
        const QJsonObject o = value.toObject();
        const Order order = fromJson(o);
        const int uid = o.value(QLatin1String("uid")).toInt();
        if (uid <= 0 || order.id.isEmpty()) {
            qWarning("stand-in: orders.json: a row without uid or orderid is left out");
            continue;
        }
        byUid_[uid].append(order);
    }
}

StandInOrders::Order StandInOrders::fromJson(const QJsonObject &o)
{
    Order order;
    order.id = o.value(QLatin1String("orderid")).toString();
    order.routeId = o.value(QLatin1String("line_id")).toInt();
    order.agencyId = o.value(QLatin1String("lxs_id")).toInt();
    // Two similar names: "type_id" is the price type, while "typeid" below holds the order's
    // State.
    order.typeId = o.value(QLatin1String("type_id")).toInt();
    order.adultPrice = o.value(QLatin1String("adult_price")).toDouble();
    order.childPrice = o.value(QLatin1String("child_price")).toDouble();
    order.adults = o.value(QLatin1String("adult_num")).toInt();
    order.children = o.value(QLatin1String("child_num")).toInt();
    // A row may leave the total out: 2 adults at 900 and 1 child at 450 then give 2250. A stored
    // total wins, even when the sum differs.
    order.total = o.contains(QLatin1String("totalmoney"))
        ? o.value(QLatin1String("totalmoney")).toDouble()
        : order.adultPrice * order.adults + order.childPrice * order.children;
    order.startTime = o.value(QLatin1String("start_time")).toString();
    order.addTime = qint64(o.value(QLatin1String("addtime")).toDouble());
    order.state = o.value(QLatin1String("typeid")).toInt();
    order.cancelled = o.value(QLatin1String("cancelled")).toBool();
    order.contactName = o.value(QLatin1String("truename")).toString();
    order.mobile = o.value(QLatin1String("mobiletel")).toString();
    return order;
}

// An Order has no uid of its own, so the key of byUid_ is written along with it; restoreState
// groups the rows by it again.
QJsonObject StandInOrders::toJson(int uid, const Order &order)
{
    return {{QStringLiteral("uid"), uid},
            {QStringLiteral("orderid"), order.id},
            {QStringLiteral("line_id"), order.routeId},
            {QStringLiteral("lxs_id"), order.agencyId},
            {QStringLiteral("type_id"), order.typeId},
            {QStringLiteral("adult_price"), order.adultPrice},
            {QStringLiteral("child_price"), order.childPrice},
            {QStringLiteral("adult_num"), order.adults},
            {QStringLiteral("child_num"), order.children},
            {QStringLiteral("totalmoney"), order.total},
            {QStringLiteral("start_time"), order.startTime},
            {QStringLiteral("addtime"), order.addTime},
            {QStringLiteral("typeid"), order.state},
            {QStringLiteral("cancelled"), order.cancelled},
            {QStringLiteral("truename"), order.contactName},
            {QStringLiteral("mobiletel"), order.mobile}};
}

QJsonValue StandInOrders::saveState() const
{
    QJsonArray orders;
    for (auto it = byUid_.constBegin(); it != byUid_.constEnd(); ++it)
        for (const Order &order : *it)
            orders.append(toJson(it.key(), order));
    QJsonArray forms;
    for (auto it = forms_.constBegin(); it != forms_.constEnd(); ++it)
        forms.append(QJsonObject{{QStringLiteral("post_code"), it.key()},
                                 {QStringLiteral("uid"), it->uid},
                                 {QStringLiteral("line_id"), it->routeId},
                                 {QStringLiteral("used"), it->used}});
    return QJsonObject{{QStringLiteral("orders"), orders},
                       {QStringLiteral("forms"), forms},
                       {QStringLiteral("next_post_code"), nextPostCode_},
                       {QStringLiteral("next_order"), nextOrder_}};
}

void StandInOrders::restoreState(const QJsonValue &state)
{
    const QJsonObject o = state.toObject();
    byUid_.clear();
    for (const QJsonValue &value : o.value(QLatin1String("orders")).toArray())
        byUid_[value.toObject().value(QLatin1String("uid")).toInt()].append(fromJson(value.toObject()));
    forms_.clear();
    for (const QJsonValue &value : o.value(QLatin1String("forms")).toArray()) {
        const QJsonObject f = value.toObject();
        forms_.insert(f.value(QLatin1String("post_code")).toInt(),
                      {f.value(QLatin1String("uid")).toInt(), f.value(QLatin1String("line_id")).toInt(),
                       f.value(QLatin1String("used")).toBool()});
    }
    // The counters only rise: a state without them reads as 0 and leaves the current values, and
    // numbers already given out are not used again.
    nextPostCode_ = std::max(nextPostCode_, o.value(QLatin1String("next_post_code")).toInt());
    nextOrder_ = std::max(nextOrder_, o.value(QLatin1String("next_order")).toInt());
}

QList<StandInOrders::PriceType> StandInOrders::priceTypes(const StandInRoute &route)
{
    if (route.id % 13 == 0)
        return {};
    const double child = route.record.value(QLatin1String("price_child")).toDouble();
    // With price 1000, pelmPrice 900 and child 500, type 1 keeps these, type 2 gives 1300, 1170
    // and 650.5, and type 3 gives 1000, 810 and 450. Without a child price, type 2 stays at 0 and
    // does not become 0.5.
    return {
        {1, QStringLiteral("标准价"), route.price, route.pelmPrice, child, true},
        // The deluxe child price ends in .5, so prices go out with decimals.
        {2, QStringLiteral("豪华价"), std::round(route.price * 1.3), std::round(route.pelmPrice * 1.3),
         child > 0 ? std::floor(child * 1.3) + 0.5 : 0, true},
        {3, QStringLiteral("自组团"), route.price, std::round(route.pelmPrice * 0.9), std::round(child * 0.9), false},
    };
}

QList<StandInOrders::DatePrice> StandInOrders::datePrices(const StandInRoute &route, const PriceType &type, const QDate &today)
{
    if (!type.dated)
        return {};
    QList<int> weekdays;
    for (const QJsonValue &d : route.record.value(QLatin1String("depart_weekdays")).toArray())
        weekdays.append(d.toInt());
    // Listed weekdays count only when group_date is 2; if that list is empty the route departs
    // daily, as otherwise no date would be found.
    const bool everyDay = route.record.value(QLatin1String("group_date")).toInt() != 2 || weekdays.isEmpty();
    QList<DatePrice> dates;
    // The first date is tomorrow at the earliest, even if earlier_date is 0 or missing.
    QDate day = today.addDays(std::max(1, route.record.value(QLatin1String("earlier_date")).toInt()));
    // The deluxe type departs on fewer dates than the standard one.
    const int count = type.id == 2 ? 5 : 8;
    // The guard ends the search after 366 days when the weekdays hold no number from 1 to 7.
    for (int guard = 0; dates.size() < count && guard < 366; ++guard, day = day.addDays(1)) {
        if (!everyDay && !weekdays.contains(day.dayOfWeek()))
            continue;
        // Qt counts Monday as 1, so 6 and 7 are the weekend: an adult price of 900 becomes 1000,
        // and a child price of 0 stays 0.
        const bool weekend = day.dayOfWeek() >= 6;
        dates.append({day.toString(Qt::ISODate), type.adult + (weekend ? 100 : 0), type.child + (weekend && type.child > 0 ? 50 : 0)});
    }
    return dates;
}

QString StandInOrders::statusText(const Order &order)
{
    // Cancelling is a flag beside the state, so it is tested first and hides the state.
    if (order.cancelled)
        return QStringLiteral("已取消");
    switch (order.state) {
    case Unhandled: return QStringLiteral("未处理");
    case Confirmed: return QStringLiteral("已确定");
    case Done: return QStringLiteral("完成交易");
    case Invalid: return QStringLiteral("无效订单");
    default: return QStringLiteral("未知");
    }
}

int StandInOrders::issuePostCode(int uid, int routeId)
{
    const int code = nextPostCode_++;
    forms_.insert(code, {uid, routeId, false});
    return code;
}

// A code of another account or route is answered as Unknown, like one never issued.
StandInOrders::PostCode StandInOrders::postCode(int uid, int routeId, int code) const
{
    const auto it = forms_.constFind(code);
    if (it == forms_.constEnd() || it->uid != uid || it->routeId != routeId)
        return PostCode::Unknown;
    return it->used ? PostCode::Used : PostCode::Fresh;
}

void StandInOrders::usePostCode(int code)
{
    // The test keeps [] from creating a form for an unknown code.
    if (forms_.contains(code))
        forms_[code].used = true;
}

const StandInOrders::Order &StandInOrders::add(int uid, Order order)
{
    // The first number gives "WD000001"; an id brought along leaves the counter as it is.
    if (order.id.isEmpty())
        order.id = QStringLiteral("WD%1").arg(nextOrder_++, 6, 10, QLatin1Char('0'));
    QList<Order> &list = byUid_[uid];
    list.append(std::move(order));
    return list.last();
}

QList<StandInOrders::Order> StandInOrders::list(int uid) const
{
    QList<Order> newestFirst = byUid_.value(uid);
    std::reverse(newestFirst.begin(), newestFirst.end());
    return newestFirst;
}

// The pointer leads into the stored list, so changes made through it are kept; do not hold it
// across add or clear.
StandInOrders::Order *StandInOrders::find(int uid, const QString &orderId)
{
    auto it = byUid_.find(uid);
    if (it == byUid_.end())
        return nullptr;
    for (Order &order : *it)
        if (order.id == orderId)
            return &order;
    return nullptr;
}
