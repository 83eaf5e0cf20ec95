/*
 * Holds the share settings and moves them between three forms: built-in defaults, the archived map
 * and the service's JSON. All of them use the same key constants, so renaming a key affects stored
 * archives as well as the remote file.
 */
#include "core/ShareConfig.h"

#include "core/BuildConfig.h"
#include "platform/Json.h"

namespace {
const QLatin1String kWithImg("share_app_should_with_img");
const QLatin1String kAppImgUrl("share_app_img_url");
const QLatin1String kAppContentForm("share_app_content_form");
const QLatin1String kRouteContentForm("share_route_content_form");
const QLatin1String kRouteImgUrl("share_route_img_url");
}

const QString ShareConfig::kDefaultRouteForm =
    QStringLiteral("【%@】这条旅游线路不错，推荐下~ %@ （分享自手机上的旅游超市——#Wandelo#）");
const QString ShareConfig::kFallbackRouteForm = QStringLiteral("【%@】 %@ ");

// The route picture address stays null and the picture flag off. The default route form is a
// static object of this file, so no ShareConfig should be built during another file's static
// initialisation.
ShareConfig::ShareConfig()
    : shareAppImgUrl(BuildConfig::serviceUrl() + QStringLiteral("ios_update/wandelo/info/wandelo_summary.png")),
      shareAppContentForm(QStringLiteral("不用订酒店，不用找攻略，不用考虑交通，不用费心旅游行程...推荐一款旅游应用App#Wandelo#，"
                                         "上面精选了130万条旅游线路，找找让您舒心的假期吧~ ") +
                          BuildConfig::siteUrl() + QStringLiteral("mobile/")),
      shareRouteContentForm(kDefaultRouteForm)
{
}

ShareConfig ShareConfig::initWithCoder(const QVariantMap &coder)
{
    // Starts from the empty constructor, so a key missing from the map does not bring a default
    // text back.
    ShareConfig config{Empty{}};
    config.shareAppShouldWithImg = coder.value(kWithImg).toBool();
    config.shareAppImgUrl = coder.value(kAppImgUrl).toString();
    config.shareAppContentForm = coder.value(kAppContentForm).toString();
    config.shareRouteContentForm = coder.value(kRouteContentForm).toString();
    config.shareRouteImgUrl = coder.value(kRouteImgUrl).toString();
    return config;
}

QVariantMap ShareConfig::encodeWithCoder() const
{
    QVariantMap coder{{kWithImg, shareAppShouldWithImg}};
    const auto put = [&coder](QLatin1String key, const QString &value) {
        // Null texts are left out and read back as null; an empty but non-null text is stored.
        if (!value.isNull())
            coder.insert(key, value);
    };
    put(kAppImgUrl, shareAppImgUrl);
    put(kAppContentForm, shareAppContentForm);
    put(kRouteContentForm, shareRouteContentForm);
    put(kRouteImgUrl, shareRouteImgUrl);
    return coder;
}

void ShareConfig::updateWithRemoteRuleDict(const QJsonObject &dict)
{
    const auto take = [&dict](QLatin1String key, QString &field) {
        const QJsonValue v = dict.value(key);
        // A missing key, a number or a JSON null keeps the current text, while an empty string
        // replaces it.
        if (v.isString())
            field = v.toString();
    };
    take(kAppImgUrl, shareAppImgUrl);
    take(kAppContentForm, shareAppContentForm);
    take(kRouteContentForm, shareRouteContentForm);
    take(kRouteImgUrl, shareRouteImgUrl);
    // Unlike the texts, the flag does not keep its former value when the key is missing.
    shareAppShouldWithImg = Json::intValueOf(dict.value(kWithImg)).value_or(0) == 1;
}
