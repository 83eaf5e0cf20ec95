/*
 * Sends service requests once a valid token is at hand. A request that can't go out yet travels as
 * the kRealRequest entry of the token or auto-login request it waits for, and is started when that
 * one finishes. Replies come back to requestFinished and requestFailed, which tell the requests
 * apart by tag. The auto-login request itself passes through the token check, so two holds can be
 * nested: the token request holds the auto-login, which holds the screen's request.
 */
#include "core/BusiManager.h"

#include "core/AccountCalls.h"
#include "core/BuildConfig.h"
#include "core/BusiDataDefine.h"
#include "core/Config.h"
#include "core/ConfigCalls.h"
#include "core/ProgressHUDHelper.h"
#include "core/ReplyCode.h"
#include "core/RespondDataHelper.h"
#include "core/UserInfo.h"
#include "platform/AppContext.h"
#include "platform/Log.h"

#include <QTimer>

const QString BusiManager::kRealRequest = QStringLiteral("realRequest");
const QString BusiManager::kViaAutoLogin = QStringLiteral("viaAutoLogin");

BusiManager::BusiManager() = default;

BusiManager::~BusiManager()
{
    // A running request keeps itself alive, so releasing these pointers alone would leave it with
    // a delegate that is gone.
    for (auto *r : {tokenRequest_.get(), configRequest_.get(), autoLoginRequest_.get()})
        if (r)
            r->clearDelegatesAndCancel();
}

BusiManager &BusiManager::Instance() { return AppContext::instance().single<BusiManager>(); }

void BusiManager::requestConfigData()
{
    configRequest_ = ConfigCalls::businessConfiguration();
    configRequest_->setTag(TagGetConfig);
    configRequest_->setDelegate(this);
    startHttpRequestWithAutoApiToken(configRequest_);
}

std::shared_ptr<HttpRequest> BusiManager::buildAutoLoginRequest()
{
    auto r = AccountCalls::autoLogin(UserInfo::Instance().autoLoginAuth());
    r->setTag(TagAutoLogin);
    r->setDelegate(this);
    return r;
}

void BusiManager::startAutoLoginRequest()
{
    // Without a held request this login is optional: it is skipped when switched off or when there
    // is no code to send.
    if (!Config::Instance().enableAutoLogin() || UserInfo::Instance().autoLoginAuth().isEmpty())
        return;
    autoLoginRequest_ = buildAutoLoginRequest();
    startHttpRequestWithAutoApiToken(autoLoginRequest_);
}

bool BusiManager::startHttpRequestWithAutoLogin(const std::shared_ptr<HttpRequest> &request)
{
    // The mark set further down limits a request to one re-send; otherwise a service that keeps
    // answering "not logged in" would cause an endless loop.
    if (request && request->userInfo().value(kViaAutoLogin).toBool())
        return false;
    if (UserInfo::Instance().autoLoginAuth().isEmpty()) {
        // Nothing to log in with: the screen hears a failure instead of waiting for ever.
        if (request) {
            // The copy has no other owner: keep it until its delegate has heard.
            QTimer::singleShot(0, [r = request] {
                if (r->isCancelled())
                    return;
                r->setError(HttpRequest::ConnectionFailure, QStringLiteral("Not logged in"));
                if (HttpRequestDelegate *d = r->delegate())
                    d->requestFailed(r.get());
            });
        }
        return true;
    }
    autoLoginRequest_ = buildAutoLoginRequest();
    if (request) {
        // userInfo is changed as a whole and set back, which keeps the entries the screen put
        // there.
        QVariantMap info = request->userInfo();
        info.insert(kViaAutoLogin, true);
        request->setUserInfo(info);
        autoLoginRequest_->setUserRequest(kRealRequest, request);
    }
    startHttpRequestWithAutoApiToken(autoLoginRequest_);
    return true;
}

void BusiManager::startHttpRequestWithAutoApiToken(const std::shared_ptr<HttpRequest> &request)
{
    if (!request || request->isCancelled())
        return;
    // The token in memory is tried first, then the one Config supplies, and only if both are
    // expired is a new one requested.
    if (isTokenExpired(&token_))
        Config::pelmAccessToken(&token_);
    if (isTokenExpired(&token_)) {
        Log::write(QStringLiteral("token expired.....>>>>>    <<<<<"));
        requestApiTokenThenUrlWith(request);
        return;
    }
    // Taken before the token is appended, so the log line is built from an address without it.
    const QString before = Log::safeUrl(request->url());
    appendTokenToUrlRequest(request.get());
    request->startAsynchronous();
    Log::write(QStringLiteral("Request URL: %1").arg(before));
}

void BusiManager::requestApiTokenThenUrlWith(const std::shared_ptr<HttpRequest> &held)
{
    auto r = ConfigCalls::apiToken(BuildConfig::apiAccount(), BuildConfig::apiPasswordDigest());
    r->setTag(TagGetToken);
    r->setDelegate(this);
    r->setUserRequest(kRealRequest, held);
    tokenRequest_ = r;  // an earlier one keeps running: a running request keeps itself alive
    r->startAsynchronous();
}

// The address must already contain a query, as the token is joined with "&". Each call appends
// another token field, so call it once per request, right before the start. Percent-encoding keeps
// reserved characters intact: a token "a+b" is sent as "a%2Bb".
void BusiManager::appendTokenToUrlRequest(HttpRequest *request) const
{
    const QString url = request->url().toString(QUrl::FullyEncoded)
        + QStringLiteral("&token=") + QString::fromLatin1(QUrl::toPercentEncoding(token_.apiToken));
    request->setUrl(QUrl(url, QUrl::StrictMode));
}

bool BusiManager::isTokenExpired(const tagAPIToken *token) const
{
    if (!token || token->apiToken.isEmpty() || !token->expireTime.isValid())
        return true;
    // At the exact moment of expiry the token still counts as valid; only a later time makes it
    // expired.
    return AppContext::instance().clock().now() > token->expireTime;
}

void BusiManager::startHeldRequest(HttpRequest *finished)
{
    auto held = finished->userRequest(kRealRequest);
    if (!held || held->isCancelled() || held->isStarted() || !held->delegate())
        return;  // the screen that asked has gone or cancelled it
    appendTokenToUrlRequest(held.get());
    held->startAsynchronous();
}

void BusiManager::requestFinished(HttpRequest *request)
{
    switch (request->tag()) {
    case TagGetToken: {
        const int code = RespondDataHelper::parseRespondRequest(request, &token_);
        // The record is stored whatever the code, as it also has a field for the code of a failed
        // reply.
        Config::storePelmAccessToken(&token_);
        if (code != ReplyOk)
            ProgressHUDHelper::showNotice(QStringLiteral("获取token失败(%1)").arg(code), 1.2);
        else
            Log::write(QStringLiteral("API token obtained, valid until %1").arg(token_.expireTime.toString(Qt::ISODate)));
        // The held request starts even after a refused token, so its screen gets an answer of its
        // own.
        startHeldRequest(request);
        break;
    }
    case TagGetConfig: {
        const int code = RespondDataHelper::parseRespondRequest(request, &BusiDataDefine::Instance());
        if (code == ReplyOk)
            Log::write(QStringLiteral("Business configuration loaded from the service"));
        break;
    }
    case TagAutoLogin: {
        const int code = RespondDataHelper::parseLoginRespondRequest(request, &UserInfo::Instance());
        // The login state is settled before the held request starts, and a refused login clears
        // it.
        Config::Instance().setLogined(code == ReplyOk);
        Log::write(code == ReplyOk ? QStringLiteral("Auto-login succeeded") : QStringLiteral("Auto-login refused (%1)").arg(code));
        startHeldRequest(request);
        break;
    }
    default:
        break;
    }
}

void BusiManager::requestFailed(HttpRequest *request)
{
    Log::write(QStringLiteral("RequestFailed: tag=%1  error=%2").arg(request->tag()).arg(request->errorText()));
    // A failed configuration request ends with the log line, and the option lists stay as they
    // were.
    if (request->tag() != TagGetToken && request->tag() != TagAutoLogin)
        return;
    auto held = request->userRequest(kRealRequest);
    // Nobody is waiting for this reply, so a general notice takes the place of a delegate call.
    if (!held) {
        ProgressHUDHelper::showNetError();
        return;
    }
    if (held->isCancelled() || held->isStarted())
        return;
    HttpRequestDelegate *d = held->delegate();
    if (!d)
        return;
    // The held request never ran, so it is given the error of the one it waited for. If a token
    // request fails while holding an auto-login, the delegate called here is this object again,
    // and the second pass hands the error on to the screen's request.
    held->setError(request->errorCode(), request->errorText());
    d->requestFailed(held.get());
}
