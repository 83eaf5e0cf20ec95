#pragma once
#include <QJsonObject>
#include <QString>

// One route as a list shows it, with the ids that open its detail. Read from a route row of a
// list reply, or set by hand (order list, favourites) from a few ids.
class WandeloInfo final {
public:
    WandeloInfo() = default;
    // Reads one route row; every field keeps its default unless its key holds a usable value.
    explicit WandeloInfo(const QJsonObject &dict);

    QString title;          // "title"
    int routeID = 0;        // "line_id"
    int travelAgencyID = 0; // "lxs_id"
    int routeType2 = 0;     // "typeid2": route kind (1-5 have a badge)
    double pelmPrice = 0;   // "price_pelm"
    QString thumbPicUrl;    // "smallpic"
    int hits = 0;           // "hits"
};
