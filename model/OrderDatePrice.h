#pragma once
#include <QJsonObject>
#include <QString>

// The prices of one departure date of a price type (an element of the "price_list" reply).
struct OrderDatePrice {
    OrderDatePrice() = default;
    explicit OrderDatePrice(const QJsonObject &dict);

    QString date;           // "date", as the service writes it; sent back as "start_time"
    double priceAdult = 0;  // "price_d"
    double priceChild = 0;  // "price_child_d"
};
