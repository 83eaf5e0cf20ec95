#pragma once
#include <QJsonObject>
#include <QString>

// The route part ("line_info") of an order's detail.
struct OrderInfoDetailRouteInfo {
    OrderInfoDetailRouteInfo() = default;
    explicit OrderInfoDetailRouteInfo(const QJsonObject &dict);

    QString routeTypeName;  // "typename"
    QString routeImgUrl;    // "smallpic"
    QString routeTitle;     // "title"
    int routeID = 0;        // "lien_id", as the service spells it
    QString departCity;     // "from_city"
    QString addInfo;        // "addinfo"
};
