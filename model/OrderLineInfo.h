#pragma once
#include <QJsonObject>
#include <QString>

// The route being booked, as the order data ("line_info" of "order_add") describes it.
struct OrderLineInfo {
    OrderLineInfo() = default;
    explicit OrderLineInfo(const QJsonObject &dict);

    QString expireDate;   // "expire_date"
    int routeID = 0;      // "id"; sent back as "line_id"
    int tAgencyID = 0;    // "lxs_id"; sent back as "lxs_id"
    QString routeTitle;   // "title"
    int routeType = 0;    // "typeid"
    int downPayment = 0;  // "earmoney"
    int groutDate = 0;    // "group_date"
    int payment = 0;      // "payment"
};
