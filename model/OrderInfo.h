#pragma once
#include <QDateTime>
#include <QJsonObject>
#include <QString>

// One row of the user's order list (an element of "list" of "orderlist").
struct OrderInfo {
    OrderInfo() = default;
    explicit OrderInfo(const QJsonObject &dict);

    QString orderID;        // "orderid"
    int routeID = 0;        // "line_id"
    int tAgencyID = 0;      // "lxs_id"
    int orderStatus = 0;    // "typeid"
    bool canceled = true;   // "flag" is 0 (or absent); set after a cancel
    QString statusText;     // "status"; replaced after a cancel
    QString imgUrl;         // "smallpic"
    QString orderTitle;     // "title"
    QString addInfo;        // "addinfo"
    int adultNum = 0;       // "adult_num"
    int childNum = 0;       // "child_num"
    QDateTime addTime;      // "addtime"
    double sumPrice = 0;    // "totalmoney"
};
