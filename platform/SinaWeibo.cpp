/*
 * Runs a login by authorisation code and keeps the API requests made with the client. logIn
 * creates a random state and shows the page, handleOpenURL checks the redirect against that state
 * and posts the code, and requestFinished stores the token with its expiry. A non-empty
 * pendingState_ means that an answer from the page is awaited; tokenRequest_ holds the exchange
 * that follows. Results go to the weakly held delegate, which is looked up anew for each call.
 */
#include "platform/SinaWeibo.h"

#include "platform/AppContext.h"
#include "platform/Json.h"
#include "platform/Log.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/OverlayHost.h"
#include "platform/ui/PhoneWindow.h"
#include "platform/ui/WebBrowserViewController.h"

#include <QRandomGenerator>
#include <QUrlQuery>

namespace {
constexpr int kAccessDenied = 21330;  // the user refused the authorisation

// Fills 16 bytes as four 32-bit words and writes them as 32 hex digits. The byte count must stay a
// multiple of four, or the tail would be left unset.
QString randomState()
{
    QByteArray bytes(16, Qt::Uninitialized);
    QRandomGenerator::securelySeeded().fillRange(reinterpret_cast<quint32 *>(bytes.data()), bytes.size() / 4);
    return QString::fromLatin1(bytes.toHex());
}

// Reduces an address to what identifies the redirect target, so that "/cb/?code=1" and "/cb"
// compare equal.
QUrl withoutQuery(const QUrl &url)
{
    return url.adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::StripTrailingSlash | QUrl::NormalizePathSegments);
}
}

SinaWeibo::SinaWeibo(const Settings &settings, SinaWeiboDelegate *delegate)
    : settings_(settings), delegate_(delegate), presenter_(browserPresenter())
{
}

SinaWeibo::~SinaWeibo()
{
    if (tokenRequest_)
        tokenRequest_->clearDelegatesAndCancel();
    // The pointers turn null when a request is deleted elsewhere, and deleting null does nothing.
    for (const QPointer<SinaWeiboRequest> &request : std::as_const(requests_))
        delete request.data();
}

bool SinaWeibo::isLoggedIn() const
{
    return !accessToken_.isEmpty() && !userID_.isEmpty() && expirationDate_.isValid() && !isAuthorizeExpired();
}

bool SinaWeibo::isAuthorizeExpired() const
{
    // No valid date counts as expired, and so does the exact moment of expiry.
    return !expirationDate_.isValid() || AppContext::instance().clock().now() >= expirationDate_;
}

QUrl SinaWeibo::authorizeUrl(const QString &state) const
{
    QUrl url(settings_.oauthBaseUrl + QStringLiteral("authorize"));
    // Values are escaped here because the query is joined by hand: "x&y" becomes "x%26y" and
    // cannot split into two items.
    const auto item = [](const QString &name, const QString &value) {
        return name + QLatin1Char('=') + QString::fromLatin1(QUrl::toPercentEncoding(value));
    };
    url.setQuery(QStringList{item(QStringLiteral("client_id"), settings_.appKey),
                             item(QStringLiteral("redirect_uri"), settings_.redirectUrl),
                             item(QStringLiteral("response_type"), QStringLiteral("code")),
                             item(QStringLiteral("display"), QStringLiteral("mobile")),
                             item(QStringLiteral("state"), state)}
                     .join(QLatin1Char('&')),
                 QUrl::StrictMode);
    return url;
}

void SinaWeibo::logIn()
{
    if (isLoggedIn()) {
        if (SinaWeiboDelegate *d = delegate())
            d->sinaweiboDidLogIn(this);
        return;
    }
    clearAuth();
    // An exchange left from an earlier login must not deliver its token into this one.
    if (tokenRequest_) {
        tokenRequest_->clearDelegatesAndCancel();
        tokenRequest_.reset();
    }
    // Set before the presenter runs, because handleOpenURL ignores an answer that arrives while
    // the state is empty.
    pendingState_ = randomState();
    if (!presenter_ || !presenter_(this, authorizeUrl(pendingState_)))
        failLogin(SinaWeiboErrors::make(SinaWeiboErrors::Refused, QStringLiteral("the authorisation page cannot be shown")));
}

void SinaWeibo::logOut()
{
    clearAuth();
    if (SinaWeiboDelegate *d = delegate())
        d->sinaweiboDidLogOut(this);
}

void SinaWeibo::authorizePageClosed()
{
    // The browser's page reports its destruction after an answered login too; the empty state
    // keeps that from being told as a cancel.
    if (pendingState_.isEmpty())
        return;
    pendingState_.clear();
    if (SinaWeiboDelegate *d = delegate())
        d->sinaweiboLogInDidCancel(this);
}

bool SinaWeibo::handleOpenURL(const QUrl &url)
{
    // The result says whether the address belongs to the login, not whether the login succeeded:
    // ignored and failed answers return true as well.
    if (settings_.redirectUrl.isEmpty() || withoutQuery(url) != withoutQuery(QUrl(settings_.redirectUrl)))
        return false;
    if (pendingState_.isEmpty()) {
        Log::write(QStringLiteral("Sina Weibo: a login answer came while no login was under way; ignored"));
        return true;
    }
    const QUrlQuery query(url);
    const QString state = query.queryItemValue(QStringLiteral("state"), QUrl::FullyDecoded);
    if (state != pendingState_) {
        failLogin(SinaWeiboErrors::make(SinaWeiboErrors::StateMismatch, QStringLiteral("the login answer does not belong to this login")));
        return true;
    }
    // Cleared before the exchange and the callbacks, so the page closing from here on is not taken
    // for a cancel.
    pendingState_.clear();
    const QString code = query.queryItemValue(QStringLiteral("code"), QUrl::FullyDecoded);
    if (code.isEmpty()) {
        const QString error = query.queryItemValue(QStringLiteral("error"), QUrl::FullyDecoded);
        const int errorCode = query.queryItemValue(QStringLiteral("error_code")).toInt();
        // A refusal by the user is reported as a cancel; other errors are failures.
        if (error == QLatin1String("access_denied") || errorCode == kAccessDenied) {
            if (SinaWeiboDelegate *d = delegate())
                d->sinaweiboLogInDidCancel(this);
        } else {
            // A missing or non-numeric error_code reads as 0 and is replaced by Refused.
            failLogin(SinaWeiboErrors::make(errorCode != 0 ? errorCode : int(SinaWeiboErrors::Refused),
                       error.isEmpty() ? QStringLiteral("no authorisation code") : error));
        }
        return true;
    }
    // Kept as "under way" while the code is exchanged.
    tokenRequest_ = HttpRequest::createForm(QUrl(settings_.oauthBaseUrl + QStringLiteral("access_token")));
    tokenRequest_->setPostValue(QStringLiteral("client_id"), settings_.appKey);
    tokenRequest_->setPostValue(QStringLiteral("client_secret"), settings_.appSecret);
    tokenRequest_->setPostValue(QStringLiteral("grant_type"), QStringLiteral("authorization_code"));
    tokenRequest_->setPostValue(QStringLiteral("code"), code);
    // OAuth 2 expects the same redirect address here as in the authorisation request.
    tokenRequest_->setPostValue(QStringLiteral("redirect_uri"), settings_.redirectUrl);
    tokenRequest_->setDelegate(this);
    tokenRequest_->startAsynchronous();
    return true;
}

void SinaWeibo::applicationDidBecomeActive()
{
    // A held token without a valid date is dropped too, since that counts as expired.
    if (accessToken_.isEmpty() || !isAuthorizeExpired())
        return;
    clearAuth();
    if (SinaWeiboDelegate *d = delegate())
        d->sinaweiboAccessTokenInvalidOrExpired(this, SinaWeiboErrors::make(21327, QStringLiteral("expired_token")));
}

SinaWeiboRequest *SinaWeibo::requestWithURL(const QString &path, const QList<QPair<QString, QString>> &params,
                                            const QString &httpMethod, SinaWeiboRequestDelegate *delegate)
{
    auto *request = new SinaWeiboRequest(this, path, params, httpMethod, delegate);
    // Listed before it starts, so that even a request ending inside start would be found and
    // removed by requestEnded.
    requests_.append(request);
    request->start();
    return request;
}

void SinaWeibo::requestEnded(SinaWeiboRequest *request, int errorCode)
{
    requests_.removeAll(QPointer<SinaWeiboRequest>(request));
    // The delegate may still be reading the request in this call's callers.
    request->deleteLater();
    if (isTokenErrorCode(errorCode)) {
        // Forgotten before the delegate hears of it: a logIn from that callback then opens the
        // page instead of reporting success with the refused token.
        clearAuth();
        if (SinaWeiboDelegate *d = delegate())
            d->sinaweiboAccessTokenInvalidOrExpired(this, SinaWeiboErrors::make(errorCode, QStringLiteral("the access token is not accepted")));
    }
}

bool SinaWeibo::isTokenErrorCode(int code)
{
    switch (code) {
    case 21314:  // token used
    case 21315:  // token expired
    case 21316:  // token revoked
    case 21317:  // token rejected
    case 21327:  // expired token
    case 21332:  // invalid access token
        return true;
    default:
        return false;
    }
}

void SinaWeibo::requestFinished(HttpRequest *request)
{
    // Ignores a callback from any request other than the current exchange.
    if (request != tokenRequest_.get())
        return;
    // Empties the member so that a login begun in a callback does not cancel this request, while
    // the local owner keeps it alive for the reads below.
    const std::shared_ptr<HttpRequest> keep = std::move(tokenRequest_);
    // A body that is not JSON becomes an empty object, which fails the token check below.
    const QJsonObject reply = Json::toObject(Json::parse(request->responseData()).value_or(QJsonValue()));
    const QString token = Json::toString(reply.value(QLatin1String("access_token")));
    const QString uid = Json::toString(reply.value(QLatin1String("uid")));
    const qint64 expiresIn = Json::toInt64(reply.value(QLatin1String("expires_in")), 0);
    // All checks come before the first field is stored, so a refused reply leaves no partial
    // authorisation. A missing expires_in reads as 0 and is refused.
    if (request->responseStatusCode() >= 400 || token.isEmpty() || uid.isEmpty() || expiresIn <= 0) {
        const QString error = Json::toString(reply.value(QLatin1String("error")));
        failLogin(SinaWeiboErrors::make(Json::toInt(reply.value(QLatin1String("error_code")), SinaWeiboErrors::Refused),
                   error.isEmpty() ? QStringLiteral("the access token was refused (HTTP %1)").arg(request->responseStatusCode())
                                   : error));
        return;
    }
    accessToken_ = token;
    userID_ = uid;
    refreshToken_ = Json::toString(reply.value(QLatin1String("refresh_token")));
    // Turns the lifetime into a moment on the same clock that isAuthorizeExpired reads: 3600
    // received at 10:00 gives 11:00.
    expirationDate_ = AppContext::instance().clock().now().addSecs(expiresIn);
    if (SinaWeiboDelegate *d = delegate())
        d->sinaweiboDidLogIn(this);
}

void SinaWeibo::requestFailed(HttpRequest *request)
{
    if (request != tokenRequest_.get())
        return;
    const std::shared_ptr<HttpRequest> keep = std::move(tokenRequest_);
    failLogin(SinaWeiboErrors::make(SinaWeiboErrors::Transport, request->errorText()));
}

void SinaWeibo::failLogin(const SinaWeiboError &error)
{
    // Cleared first, so the page closing afterwards does not add a cancel to the failure, and the
    // delegate may start a new login at once.
    pendingState_.clear();
    if (SinaWeiboDelegate *d = delegate())
        d->sinaweiboLogInDidFailWithError(this, error);
}

void SinaWeibo::clearAuth()
{
    accessToken_.clear();
    refreshToken_.clear();
    userID_.clear();
    expirationDate_ = QDateTime();
}

SinaWeibo::AuthorizePresenter SinaWeibo::browserPresenter()
{
    return [](SinaWeibo *client, const QUrl &authorizeUrl) {
        auto *window = qobject_cast<PhoneWindow *>(OverlayHost::window());
        ViewController *top = window ? window->rootViewController() : nullptr;
        // Without a window or root screen the false makes logIn report a failure.
        if (!top)
            return false;
        // Climbs to the frontmost screen, so the login page appears above anything already
        // presented.
        while (top->presentedViewController())
            top = top->presentedViewController();
        auto *browser = new WebBrowserViewController(authorizeUrl);
        browser->setTitle(QStringLiteral("新浪微博"));
        // The page can outlive the client. Both callbacks below hold a plain pointer and may use
        // it only while this token has not expired.
        const std::weak_ptr<int> life = client->lifeToken();
        const QUrl redirect = withoutQuery(QUrl(client->settings().redirectUrl));
        QPointer<WebBrowserViewController> page(browser);
        browser->setNavigationInterceptor([client, life, redirect, page](const QUrl &url) {
            if (life.expired() || withoutQuery(url) != redirect)
                return false;
            // Handled before the page is dismissed: the state is then already cleared when the
            // page's destruction calls authorizePageClosed. The guarded pointer covers a page that
            // went away during the handling.
            client->handleOpenURL(url);
            if (page)
                page->dismissViewControllerAnimated(true);
            return true;
        });
        // Destruction catches every way the page can close, so a login abandoned by the user still
        // ends.
        QObject::connect(browser, &QObject::destroyed, [client, life] {
            if (!life.expired())
                client->authorizePageClosed();
        });
        top->presentViewController(new NavigationController(browser), true);
        return true;
    };
}
