/*
 * Converts a banner between the service's JSON, its fields in memory and the map kept in the
 * archive. The archive uses its own key names, which encode and decode share through the constants
 * below. Decoding is lenient: a bad field falls back to its default and the banner is kept.
 */
#include "model/MainPageAdInfo.h"

#include "platform/Json.h"

#include <climits>

namespace {
const QString kTitle = QStringLiteral("adInfoTitle");
const QString kImgUrl = QStringLiteral("adInfoImgUrl");
const QString kZoneId = QStringLiteral("adInfoCityZoneID");
}

MainPageAdInfo::MainPageAdInfo(const QJsonObject &dict)
    : adTitle(Json::toString(dict.value(QLatin1String("title")))),
      imgUrl(Json::toString(dict.value(QLatin1String("img")))),
      departCityZoneid(Json::toInt(dict.value(QLatin1String("zone_id"))))
{
}

QVariantMap MainPageAdInfo::encode() const
{
    QVariantMap map;
    // A null text is left out, so decoding finds no key and leaves the field null again.
    if (!adTitle.isNull())
        map.insert(kTitle, adTitle);
    if (!imgUrl.isNull())
        map.insert(kImgUrl, imgUrl);
    map.insert(kZoneId, departCityZoneid);
    return map;
}

std::optional<MainPageAdInfo> MainPageAdInfo::decode(const QVariant &archived)
{
    if (archived.typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    const QVariantMap map = archived.toMap();
    MainPageAdInfo info;
    const QVariant title = map.value(kTitle);
    const QVariant img = map.value(kImgUrl);
    if (title.typeId() == QMetaType::QString)
        info.adTitle = title.toString();
    if (img.typeId() == QMetaType::QString)
        info.imgUrl = img.toString();
    bool ok = false;
    const qlonglong zone = map.value(kZoneId).toLongLong(&ok);
    // A missing, unconvertible or too large zone becomes 0; 3000000000, for example, exceeds
    // INT_MAX.
    info.departCityZoneid = ok && zone >= INT_MIN && zone <= INT_MAX ? int(zone) : 0;
    return info;
}
