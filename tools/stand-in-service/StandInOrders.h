#pragma once
#include "StandInRoute.h"

#include <QDate>
#include <QHash>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>

class StandInService;


// The orders of every account and what booking hands out: the price types of each route with
// their dated prices, and the one-use "post_code" of each order form. Seeded from
// data/orders.json; module state of the service (`call.service->state<StandInOrders>()`).
//
// Price types: every route offers 1 "标准价" and 2 "豪华价" with dated prices and 3 "自组团"
// without dates, except routes whose id is divisible by 13, which offer none. On routes whose id
// is divisible by 7 the "price_list" of type 2 answers 208 (no price list).
class StandInOrders final {
public:
    enum State { Unhandled = 0, Confirmed = 1, Done = 2, Invalid = 3 };

    struct DatePrice {
        QString date;  // "yyyy-MM-dd"
        double adult = 0;
        double child = 0;
    };
    struct PriceType {
        int id = 0;
        QString name;
        double listPrice = 0;
        double adult = 0;  // in force without dates
        double child = 0;
        bool dated = false;
    };
    struct Order {
        QString id;
        int routeId = 0;
        int agencyId = 0;
        int typeId = 0;
        double adultPrice = 0;
        double childPrice = 0;
        double total = 0;
        int adults = 0;
        int children = 0;
        QString startTime;
        qint64 addTime = 0;  // seconds since 1970
        int state = Unhandled;
        bool cancelled = false;
        QString contactName;
        QString mobile;
    };

    explicit StandInOrders(StandInService &service);

    [[nodiscard]] static QList<PriceType> priceTypes(const StandInRoute &route);
    // The dated prices of a type from the given day on; empty for a type without dates.
    [[nodiscard]] static QList<DatePrice> datePrices(const StandInRoute &route, const PriceType &type, const QDate &today);
    [[nodiscard]] static QString statusText(const Order &order);
    [[nodiscard]] static bool priceListMissing(const StandInRoute &route, const PriceType &type)
    {
        return route.id % 7 == 0 && type.id == 2;
    }

    // A new form code for the account and route.
    int issuePostCode(int uid, int routeId);
    enum class PostCode { Unknown, Fresh, Used };
    [[nodiscard]] PostCode postCode(int uid, int routeId, int code) const;
    void usePostCode(int code);

    // Adds an order (its id given, or a new one when empty) and answers it.
    const Order &add(int uid, Order order);
    // Newest first.
    [[nodiscard]] QList<Order> list(int uid) const;
    [[nodiscard]] Order *find(int uid, const QString &orderId);
    void clear(int uid) { byUid_.remove(uid); }

    // Every account's orders, the form codes handed out and the next numbers, for the service's
    // state file.
    [[nodiscard]] QJsonValue saveState() const;
    void restoreState(const QJsonValue &state);

    // The agency record of agencies.json; empty when unknown.
    [[nodiscard]] QJsonObject agency(int id) const { return agencies_.value(id); }

private:
    struct Form {
        int uid = 0;
        int routeId = 0;
        bool used = false;
    };
    QHash<int, QList<Order>> byUid_;  // in the order added
    QHash<int, Form> forms_;          // post code -> form
    QHash<int, QJsonObject> agencies_;
    int nextPostCode_ = 7001;
    int nextOrder_ = 1;

    // An order as data/orders.json and the state file hold it, with its account's uid.
    static Order fromJson(const QJsonObject &o);
    static QJsonObject toJson(int uid, const Order &order);
};
