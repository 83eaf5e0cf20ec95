// The Sina Weibo open API as far as the program uses it: the OAuth 2 authorisation page (which
// answers at once by sending the browser to the redirect address with a code), the token
// exchange, posting a status with or without a picture address, the user's screen name, and
// the maker's page on the microblog service.
#include "StandInApis.h"
#include "StandInService.h"
#include "StandInWeibo.h"

#include <QUrl>
#include <QUrlQuery>

namespace {

// Most of these go out as "error_code" through weiboError(); kAccessDenied travels in the
// redirect's query instead, and kRedirectMismatch is shown in the text of an HTML page.
constexpr int kInvalidToken = 21332;
constexpr int kInvalidGrant = 21325;
constexpr int kInvalidClient = 21324;
constexpr int kAccessDenied = 21330;
constexpr int kRedirectMismatch = 21322;
constexpr int kMissingParameter = 10016;
constexpr int kRepeatedContent = 20019;

// The body has its own "error" text, so StandInReply::json() does not add the "error":0 it puts
// into objects without one. `path` is only echoed as "request" and need not equal the path the
// handler is registered under.
StandInReply weiboError(int status, int code, const QString &error, const QString &path)
{
    StandInReply reply = StandInReply::json({{QStringLiteral("error"), error},
                                             {QStringLiteral("error_code"), code},
                                             {QStringLiteral("request"), path}});
    reply.status = status;
    return reply;
}

// A form field wins by being present, not by having content: an empty field in the form still
// hides a query item of the same name.
QString value(const StandInCall &call, const QString &name)
{
    return call.hasField(name) ? call.field(name) : call.queryValue(name);
}

// GET oauth2/authorize?client_id&redirect_uri&response_type=code&state: 302 to
// redirect_uri?code=…&state=… (or error=access_denied&error_code=21330 when refused). Only the
// redirect address registered for the key is taken.
StandInReply authorize(const StandInCall &call)
{
    auto &weibo = call.service->state<StandInWeibo>();
    const QString redirect = call.queryValue(QStringLiteral("redirect_uri"));
    if (call.queryValue(QStringLiteral("client_id")) != weibo.appKey || redirect.isEmpty())
        return StandInReply::page(QStringLiteral("授权失败"), QStringLiteral("<p>应用信息有误</p>"));
    if (redirect != weibo.registeredRedirect(*call.service)) {
        return StandInReply::page(QStringLiteral("授权失败"),
                                  QStringLiteral("<p>redirect_uri_mismatch (%1)</p>").arg(kRedirectMismatch), 400);
    }
    // The query starts from the redirect address's own items, so they survive and the answer is
    // appended after them.
    QUrl target(redirect);
    QUrlQuery query(target);
    if (weibo.denyAuthorization) {
        query.addQueryItem(QStringLiteral("error"), QStringLiteral("access_denied"));
        query.addQueryItem(QStringLiteral("error_code"), QString::number(kAccessDenied));
    } else {
        const QString code = StandInService::randomHex(12);
        // The code is stored with its redirect address because accessToken() takes it only
        // together with that same address.
        weibo.codes.insert(code, redirect);
        query.addQueryItem(QStringLiteral("code"), code);
    }
    const QString state = call.queryValue(QStringLiteral("state"));
    // QUrlQuery reads percent sequences in a value as already encoded. Encoding first brings the
    // state back to the client unchanged: "a%26b" is sent as "a%2526b" and decodes to "a%26b",
    // where the plain text would arrive as "a&b".
    if (!state.isEmpty())
        query.addQueryItem(QStringLiteral("state"), QString::fromLatin1(QUrl::toPercentEncoding(state)));
    target.setQuery(query);
    StandInReply reply = StandInReply::raw(302, QByteArray(), "text/html; charset=utf-8");
    reply.headers.append({"Location", target.toString(QUrl::FullyEncoded).toUtf8()});
    return reply;
}

// POST oauth2/access_token: client_id, client_secret, grant_type, code, redirect_uri
StandInReply accessToken(const StandInCall &call)
{
    auto &weibo = call.service->state<StandInWeibo>();
    const QString path = QStringLiteral("/oauth2/access_token");
    if (call.field(QStringLiteral("client_id")) != weibo.appKey ||
        call.field(QStringLiteral("client_secret")) != weibo.appSecret)
        return weiboError(401, kInvalidClient, QStringLiteral("invalid_client"), path);
    const QString code = call.field(QStringLiteral("code"));
    // The contains() test matters: value() gives an empty string for an unknown code, which would
    // equal a missing redirect_uri field.
    if (call.field(QStringLiteral("grant_type")) != QLatin1String("authorization_code") || !weibo.codes.contains(code) ||
        weibo.codes.value(code) != call.field(QStringLiteral("redirect_uri")))
        return weiboError(400, kInvalidGrant, QStringLiteral("invalid_grant"), path);
    // A code works once. It is removed only after all checks passed, so a refused exchange leaves
    // it usable.
    weibo.codes.remove(code);
    const QString token = StandInService::randomHex(16);
    // The expiry follows the service clock, so setNow() can age a token. Issued at 1000 with a
    // lifetime of 60, it is valid at 1059 and refused at 1060.
    weibo.tokens.insert(token, call.service->nowSecs() + weibo.tokenLifetime);
    return StandInReply::json({{QStringLiteral("access_token"), token},
                               {QStringLiteral("expires_in"), weibo.tokenLifetime},
                               {QStringLiteral("remind_in"), QString::number(weibo.tokenLifetime)},
                               {QStringLiteral("uid"), weibo.uid}});
}

bool tokenValid(const StandInCall &call)
{
    const auto &weibo = call.service->state<StandInWeibo>();
    const QString token = value(call, QStringLiteral("access_token"));
    return weibo.tokens.contains(token) && call.service->nowSecs() < weibo.tokens.value(token);
}

// Shared by both posting calls. A request without a valid token returns before anything is
// recorded and uses up no entry of nextPostCodes.
StandInReply post(const StandInCall &call, const QString &path, bool withPicture)
{
    auto &weibo = call.service->state<StandInWeibo>();
    if (!tokenValid(call))
        return weiboError(401, kInvalidToken, QStringLiteral("invalid_access_token"), QStringLiteral("/2/") + path);
    StandInWeibo::Post entry{path, call.field(QStringLiteral("status")),
                             withPicture ? call.field(QStringLiteral("url")) : QString(), 0};
    // A queued code replaces the checks below it, so a queued 0 publishes even an empty or
    // repeated text. The repeat check compares the text with the last published post alone: A, B,
    // A passes, while A, A is refused, even with another picture address.
    if (!weibo.nextPostCodes.isEmpty())
        entry.errorCode = weibo.nextPostCodes.takeFirst();
    else if (entry.status.trimmed().isEmpty())
        entry.errorCode = kMissingParameter;
    else if (const StandInWeibo::Post *last = weibo.lastPublished(); last && last->status == entry.status)
        entry.errorCode = kRepeatedContent;
    // Refused posts are recorded too, with their code. This append may move the list's entries, so
    // the pointer from lastPublished() must not be used after it.
    weibo.posts.append(entry);
    if (entry.errorCode != 0)
        return weiboError(400, entry.errorCode, QStringLiteral("refused"), QStringLiteral("/2/") + path);
    // The id counts all recorded posts, refused ones included: after one refusal, the first
    // published post gets 3500000000000002.
    return StandInReply::json({{QStringLiteral("id"), qint64(3500000000000000) + weibo.posts.size()},
                               {QStringLiteral("text"), entry.status},
                               {QStringLiteral("created_at"), call.service->now().toString(Qt::RFC2822Date)}});
}

StandInReply update(const StandInCall &call) { return post(call, QStringLiteral("statuses/update.json"), false); }

StandInReply uploadUrlText(const StandInCall &call)
{
    return post(call, QStringLiteral("statuses/upload_url_text.json"), true);
}

// GET users/show.json?uid&access_token
StandInReply usersShow(const StandInCall &call)
{
    const auto &weibo = call.service->state<StandInWeibo>();
    if (!tokenValid(call))
        return weiboError(401, kInvalidToken, QStringLiteral("invalid_access_token"), QStringLiteral("/2/users/show.json"));
    QJsonObject user{{QStringLiteral("id"), weibo.uid}, {QStringLiteral("idstr"), weibo.uid}};
    if (!weibo.hideScreenName)
        user.insert(QStringLiteral("screen_name"), weibo.screenName);
    return StandInReply::json(user);
}

StandInReply makerPage(const StandInCall &)
{
    return StandInReply::page(QStringLiteral("Pelm的微博"), QStringLiteral("<h3>Pelm旅游网</h3><p>每天为您推荐精选旅游线路。</p>"));
}

}

// Runs when state<StandInWeibo>() is first used, and again after resetState() has dropped the
// module state. An unreadable file or a missing key leaves the fields concerned empty.
StandInWeibo::StandInWeibo(StandInService &service)
{
    const QJsonObject data = service.readJson(QStringLiteral("weibo.json")).object();
    appKey = data.value(QStringLiteral("app_key")).toString();
    appSecret = data.value(QStringLiteral("app_secret")).toString();
    uid = data.value(QStringLiteral("uid")).toString();
    screenName = data.value(QStringLiteral("screen_name")).toString();
    redirectUri = data.value(QStringLiteral("redirect_uri")).toString();
}

QString StandInWeibo::registeredRedirect(const StandInService &service) const
{
    // Worked out on each call, because the base URL contains the port, which is known only once
    // the service listens. The base URL ends in "/", so a relative address is stored without a
    // leading one.
    return redirectUri.contains(QStringLiteral("://")) ? redirectUri : service.baseUrl() + redirectUri;
}

// Searches from the newest post back, skipping refused ones. The pointer refers into `posts` and
// holds only until that list changes.
const StandInWeibo::Post *StandInWeibo::lastPublished() const
{
    for (auto it = posts.crbegin(); it != posts.crend(); ++it)
        if (it->errorCode == 0)
            return &*it;
    return nullptr;
}

// Path handlers get no API token or session check from the service, so the calls that need a Weibo
// access token test it themselves with tokenValid().
void registerWeiboApi(StandInService &service)
{
    service.registerPath(QStringLiteral("/weibo/oauth2/authorize"), authorize);
    service.registerPath(QStringLiteral("/weibo/oauth2/access_token"), accessToken);
    service.registerPath(QStringLiteral("/weibo/statuses/update.json"), update);
    service.registerPath(QStringLiteral("/weibo/statuses/upload_url_text.json"), uploadUrlText);
    service.registerPath(QStringLiteral("/weibo/users/show.json"), usersShow);
    service.registerPath(QStringLiteral("/weibo/pelm"), makerPage);
}
