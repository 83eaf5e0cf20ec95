#pragma once
#include <QDateTime>
#include <QJsonObject>
#include <QString>

// The order part ("order_info") of an order's detail.
struct OrderInfoDetailOrderInfo {
    OrderInfoDetailOrderInfo() = default;
    explicit OrderInfoDetailOrderInfo(const QJsonObject &dict);

    QString orderID;             // "orderid"
    double adultPrice = 0;       // "adult_price"
    double childPrice = 0;       // "child_price"
    double sumPrice = 0;         // "totalmoney"
    int adultCount = 0;          // "adult_num"
    int childCount = 0;          // "child_num"
    QDateTime addTime;           // "addtime"
    QString departDate;          // "start_time"
    bool canceledByUser = true;  // "flag" is 0 (or absent)
    int orderStatus = 0;         // "typeid": 0 unhandled, 1 confirmed, 2 done, 3 invalid
    QString statusText;          // "status"
};
