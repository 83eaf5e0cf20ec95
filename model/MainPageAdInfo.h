#pragma once
#include <QJsonObject>
#include <QString>
#include <QVariant>
#include <optional>

// One main-page banner: its title, its picture's address and the zone id of the departure city
// whose routes it opens. Read from one element of the ads reply; archived as a map.
class MainPageAdInfo final {
public:
    MainPageAdInfo() = default;
    explicit MainPageAdInfo(const QJsonObject &dict);  // "title", "img", "zone_id"
    MainPageAdInfo(const QString &title, const QString &imgUrl, int zoneID)
        : adTitle(title), imgUrl(imgUrl), departCityZoneid(zoneID)
    {
    }

    // Archive form: "adInfoTitle", "adInfoImgUrl", "adInfoCityZoneID".
    [[nodiscard]] QVariantMap encode() const;
    // Nothing when the archived value is not a map.
    [[nodiscard]] static std::optional<MainPageAdInfo> decode(const QVariant &archived);

    friend bool operator==(const MainPageAdInfo &, const MainPageAdInfo &) = default;

    QString adTitle;
    QString imgUrl;
    int departCityZoneid = 0;
};
