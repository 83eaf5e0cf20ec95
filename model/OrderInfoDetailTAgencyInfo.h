#pragma once
#include <QJsonObject>
#include <QString>

// The travel agency part ("lxs_info") of an order's detail.
struct OrderInfoDetailTAgencyInfo {
    OrderInfoDetailTAgencyInfo() = default;
    explicit OrderInfoDetailTAgencyInfo(const QJsonObject &dict);

    QString contactTel;   // "contact_tel": numbers separated by blanks
    QString tAgencyName;  // "title"
    QString contactQQ;    // "qq"
};
