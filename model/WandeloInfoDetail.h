#pragma once
#include "model/RouteBookGuide.h"
#include "model/RoutePriceDetail.h"
#include "model/RouteSchedule.h"
#include "model/TravelAgencySummaryInfo.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QVariantMap>
#include <optional>

class WandeloInfo;

// Everything the route detail screen shows about one route: summary figures, itinerary, price
// explanations, booking guide, the offering agency, and the ordered list of detail sections
// built from them. Filled from the "xianlu_show" reply, pre-filled from a list item, and kept
// in the route detail cache through its keyed-archive form.
class WandeloInfoDetail final {
public:
    // Section codes, the values of routeGroupTypeInfo.
    enum GroupType {
        GroupTitle = 0,
        GroupSpecial = 1,
        GroupSchedule = 2,
        GroupPriceDetail = 3,
        GroupBookGuide = 4,
        GroupTravelAgency = 5,
    };

    WandeloInfoDetail() = default;
    // A preview from a list item: id, title, kind, picture and site price; no sections yet.
    // An item with id 0 gives an empty detail.
    explicit WandeloInfoDetail(const WandeloInfo &summary);

    // Fills the detail from the reply's root object: the summary fields from "xianlu" (each only
    // when its key holds a usable value), the three lists when they are lists, the agency from
    // the root's "lxs" when it is an object; then rebuilds the sections.
    void updateWithDictionary(const QJsonObject &root);
    // Sections in display order: title; features; itinerary; booking guide; price explanation;
    // agency (each when it has content).
    void setupGroupTypes();

    [[nodiscard]] QVariantMap encodeWithCoder() const;
    // Missing keys leave their fields empty; the sections are rebuilt, never stored.
    [[nodiscard]] static WandeloInfoDetail initWithCoder(const QVariantMap &coder);

    bool operator==(const WandeloInfoDetail &other) const = default;

    QList<RouteSchedule> routeSchedule;                    // "scheduling"
    int routeId = 0;                                       // "id"
    QList<RoutePriceDetail> routePriceDetail;              // "price_intro"
    QString routeDepartCity;                               // "from_city"
    int routeForwardBookDays = 0;                          // "earlier_date"
    double routeOrgPrice = 0;                              // "price": list price
    std::optional<TravelAgencySummaryInfo> travelAgency;   // root "lxs"
    QString routeTitle;                                    // "title"
    QString routeThumbImg;                                 // "smallpic"
    QList<int> routeGroupTypeInfo;                         // built, not archived
    int routeDepartDay = 0;                                // "group_date": 1 every day, 2 set dates
    int routeFavID = 0;                                    // "fav_id": online favourite; <= 0 none
    int routeDayCount = 0;                                 // "tour_date"
    int routeHits = 0;                                     // "hits"
    double routePELMPrice = 0;                             // "price_pelm": the site's price
    QString routeSpecial;                                  // "features"
    QList<RouteBookGuide> routeBookGuide;                  // "remark"
    QString routeTraffic;                                  // "traffic"
    bool routeExpired = false;                             // "expire" > 0
    int routeType2 = 0;                                    // "typeid2"
};
