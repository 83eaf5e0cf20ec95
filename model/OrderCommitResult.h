#pragma once
#include <QJsonObject>
#include <QString>

// The reply to a committed order ("order_result").
struct OrderCommitResult {
    OrderCommitResult() = default;
    explicit OrderCommitResult(const QJsonObject &dict) { updateWithOrderCommitResultDict(dict); }
    void updateWithOrderCommitResultDict(const QJsonObject &dict);

    QString orderID;       // "orderid"; opens the order's detail
    QString contactName;   // "truename"
    QString routeTitle;    // "line_title"
    QString mobile;        // "mobiletel"
    double sumPrice = 0;   // "totalmoney"
    QString tAgencyTitle;  // "lxs_title"
};
