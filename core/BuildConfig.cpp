/*
 * Looks up each setting in a fixed order: the application context, then the environment, then the
 * built-in value. The named functions go through value() and differ in what they do with the
 * result. Some close the address with a slash so that a relative path can be appended, and some
 * derive an address from another setting when their own is empty.
 */
#include "core/BuildConfig.h"

#include "BuildSettings.h"
#include "platform/AppContext.h"

namespace BuildConfig {

// An empty text counts as "not set" at every step, so a setting can't be blanked from outside: the
// lookup just moves on to the next source.
QString value(const QString &name, const char *builtIn)
{
    const QString fromContext = AppContext::instance().setting(name);
    if (!fromContext.isEmpty())
        return fromContext;
    // The option name "site-url" becomes WANDELO_SITE_URL.
    const QByteArray envName = "WANDELO_" + name.toUpper().replace(QLatin1Char('-'), QLatin1Char('_')).toLatin1();
    const QString fromEnv = qEnvironmentVariable(envName.constData());
    if (!fromEnv.isEmpty())
        return fromEnv;
    return QString::fromUtf8(builtIn);
}

namespace {
QString withSlash(QString url)
{
    // An empty address stays empty instead of turning into "/", because weiboOAuthUrl tests the
    // result for emptiness to choose its fallback.
    if (!url.isEmpty() && !url.endsWith(QLatin1Char('/')))
        url += QLatin1Char('/');
    return url;
}
}

QString serviceUrl() { return withSlash(value(QStringLiteral("service-url"), BuildSettings::serviceUrl)); }
QString apiAccount() { return value(QStringLiteral("api-account"), BuildSettings::apiAccount); }
QString apiPasswordDigest() { return value(QStringLiteral("api-password-digest"), BuildSettings::apiPasswordDigest); }
QString mapServiceUrl() { return value(QStringLiteral("map-service-url"), BuildSettings::mapServiceUrl); }
QString mapServiceKey() { return value(QStringLiteral("map-service-key"), BuildSettings::mapServiceKey); }
QString analyticsKey() { return value(QStringLiteral("analytics-key"), BuildSettings::analyticsKey); }
QString weChatAppId() { return value(QStringLiteral("wechat-app-id"), BuildSettings::weChatAppId); }
QString weiboAppKey() { return value(QStringLiteral("weibo-app-key"), BuildSettings::weiboAppKey); }
QString weiboAppSecret() { return value(QStringLiteral("weibo-app-secret"), BuildSettings::weiboAppSecret); }
// The site's mobile page unless a setting names another address.
QString weiboRedirectUrl()
{
    const QString url = value(QStringLiteral("weibo-redirect-url"), "");
    return url.isEmpty() ? siteUrl() + QStringLiteral("mobile/") : url;
}
QString weiboApiUrl() { return withSlash(value(QStringLiteral("weibo-api-url"), BuildSettings::weiboApiUrl)); }
QString weiboOAuthUrl()
{
    const QString url = withSlash(value(QStringLiteral("weibo-oauth-url"), ""));
    return url.isEmpty() ? weiboApiUrl() + QStringLiteral("oauth2/") : url;
}
QString siteUrl() { return withSlash(value(QStringLiteral("site-url"), BuildSettings::siteUrl)); }
QString microblogUrl() { return value(QStringLiteral("microblog-url"), BuildSettings::microblogUrl); }
// Both files live below the service address unless a setting names another place.
QString versionFileUrl()
{
    // The path below is appended without a leading slash, since serviceUrl() already closes a
    // non-empty address with one.
    const QString url = value(QStringLiteral("version-file-url"), BuildSettings::versionFileUrl);
    return url.isEmpty() ? serviceUrl() + QStringLiteral("ios_update/wandelo/version") : url;
}
QString shareConfigUrl()
{
    const QString url = value(QStringLiteral("share-config-url"), BuildSettings::shareConfigUrl);
    return url.isEmpty() ? serviceUrl() + QStringLiteral("app_config/wandelo/config_share") : url;
}

}
