#pragma once
#include <QJsonObject>
#include <QString>

// One demo route of data/routes.json, with the fields the route calls filter, sort and answer
// by. `record` keeps the whole row, so that other calls (the route detail) answer consistently.
struct StandInRoute {
    int id = 0;             // "id"; the "line_id" of the calls
    QString title;          // "title"
    QString typeEn;         // "type_en": bendi, zhoubian, guonei or chujing
    int kind = 0;           // "typeid2": route kind of config.json
    int zoneId = 0;         // "zone_id": departure city
    QString fromCity;       // "from_city"
    int destId = 0;         // "dest_id": value of the "goto" filter
    QString dest;           // "dest"
    int days = 0;           // "tour_date"
    double price = 0;       // "price": list price before the site's reduction
    double pelmPrice = 0;   // "price_pelm": the site's price
    int hits = 0;           // "hits"
    int agencyId = 0;       // "lxs_id"
    QString smallPic;       // "smallpic": path below the service's base address
    QString bigPic;         // "bigpic": the wide picture for a detail header
    QJsonObject record;
};
