#pragma once
#include "model/OrderDatePrice.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <optional>

// One price type offered for a route (an element of "price_type" of "order_add") and, once
// its "price_list" reply has been read, its dated prices. A type without dated prices is
// booked at its own adult and child prices.
struct OrderPriceType {
    OrderPriceType() = default;
    explicit OrderPriceType(const QJsonObject &dict);

    // Replaces the dated prices with one entry per element of the reply's root array (an
    // element that is no object reads as an entry without date or prices).
    void updatePriceListWith(const QJsonArray &rows);
    // Whether there is at least one dated price.
    [[nodiscard]] bool hasDatedPrices() const { return priceList && !priceList->isEmpty(); }

    int typeID = 0;          // "id"; "type_id" of "price_list" and of the commit
    QString typeName;        // "typename"
    double priceOrg = 0;     // "price"
    double priceAdult = 0;   // "price_d", in force without dated prices
    double priceChild = 0;   // "price_child_d", in force without dated prices
    std::optional<QList<OrderDatePrice>> priceList;  // none until its reply was read
};
