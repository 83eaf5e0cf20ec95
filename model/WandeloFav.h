#pragma once
#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QVariantMap>
#include <memory>

class WandeloInfoDetail;

// One favourite route, on the device or in the user's online favourites, with its status: on
// which side it lives and, once uploaded or downloaded, the accounts it is related to. One
// object may sit in the device list and in a loaded online list at once (shared by pointer).
class WandeloFav final {
public:
    enum Status {
        StatusLocal = 1,          // on the device only, not uploaded for the current account
        StatusOnline = 2,         // a server row whose route is not among the device's favourites
        StatusUploaded = 3,       // on the device and uploaded; relatedUIDs names the accounts
        StatusOnlineAndLocal = 4, // a server row whose route is also a device favourite
    };

    WandeloFav() = default;
    // A server row ("favorites" list element): the fields whose keys hold usable values, status 2.
    // Whether its route is a device favourite is decided by the list that reads it.
    explicit WandeloFav(const QJsonObject &dict);
    // A device favourite made from a route detail, added at the given moment: status 1.
    WandeloFav(const WandeloInfoDetail &detail, const QDateTime &addTime);

    [[nodiscard]] QVariantMap encodeWithCoder() const;
    // A missing or unknown status reads as 1; missing related ids as an empty list.
    [[nodiscard]] static WandeloFav initWithCoder(const QVariantMap &coder);

    void addRelatedUID(int uid);     // ignored for 0 and for an id already listed
    void removeRelatedUID(int uid);  // removes every entry of the id; ignored for 0
    [[nodiscard]] bool isUIDRelated(int uid) const;

    bool operator==(const WandeloFav &other) const = default;

    int favID = 0;              // "id"
    int routeID = 0;            // "line_id"
    int tAgencyID = 0;          // "lxs_id"
    int routeType2 = 0;         // "typeid2"
    double routePrice = 0;      // "price_pelm"
    QString thumbImg;           // "smallpic"
    QString routeTitle;         // "title"
    QString favType;            // "fav_type"; "线路" for device favourites
    QString departingCity;      // "from_city"
    int hits = 0;               // "hits"
    QString addInfo;            // "addinfo"
    QDateTime addTime;          // "addtime", seconds since 1970 UTC
    QList<int> relatedUIDs;
    int favStatus = StatusLocal;
};

using WandeloFavPtr = std::shared_ptr<WandeloFav>;
