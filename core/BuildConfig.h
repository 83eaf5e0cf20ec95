#pragma once
#include <QString>

// Settings of the build, each overridable at run time by a command-line option (kept in the
// application context) or an environment variable. None of them is ever written to a log.
namespace BuildConfig {
[[nodiscard]] QString serviceUrl();          // "service-url" / WANDELO_SERVICE_URL, ends in "/"
[[nodiscard]] QString apiAccount();          // "api-account" / WANDELO_API_ACCOUNT
[[nodiscard]] QString apiPasswordDigest();   // "api-password-digest" / WANDELO_API_PASSWORD_DIGEST
[[nodiscard]] QString mapServiceUrl();       // "map-service-url" / WANDELO_MAP_SERVICE_URL
[[nodiscard]] QString mapServiceKey();       // "map-service-key" / WANDELO_MAP_SERVICE_KEY
[[nodiscard]] QString analyticsKey();
[[nodiscard]] QString weChatAppId();
[[nodiscard]] QString weiboAppKey();
[[nodiscard]] QString weiboAppSecret();
[[nodiscard]] QString weiboRedirectUrl();    // "weibo-redirect-url"; empty: "<site-url>mobile/"
[[nodiscard]] QString weiboApiUrl();
[[nodiscard]] QString weiboOAuthUrl();       // "weibo-oauth-url"; empty: "<weibo-api-url>oauth2/"
[[nodiscard]] QString siteUrl();             // "site-url" / WANDELO_SITE_URL: the site's web address, ends in "/"
[[nodiscard]] QString microblogUrl();        // "microblog-url": the maker's page on the microblog service
[[nodiscard]] QString versionFileUrl();
[[nodiscard]] QString shareConfigUrl();
// Any setting by its option name.
[[nodiscard]] QString value(const QString &name, const char *builtIn);
}
