#pragma once
#include "platform/HttpRequest.h"
#include "platform/SinaWeiboRequest.h"
#include "platform/WeakDelegate.h"

#include <QDateTime>
#include <QList>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <functional>
#include <memory>

class SinaWeibo;

// Told how a Sina Weibo login or logout went, and when the service refuses the stored
// authorisation. Held weakly.
class SinaWeiboDelegate : public DelegateLifeToken {
public:
    virtual ~SinaWeiboDelegate() = default;
    virtual void sinaweiboDidLogIn(SinaWeibo *sinaweibo) { (void)sinaweibo; }
    virtual void sinaweiboDidLogOut(SinaWeibo *sinaweibo) { (void)sinaweibo; }
    virtual void sinaweiboLogInDidCancel(SinaWeibo *sinaweibo) { (void)sinaweibo; }
    virtual void sinaweiboLogInDidFailWithError(SinaWeibo *sinaweibo, const SinaWeiboError &error)
    {
        (void)sinaweibo;
        (void)error;
    }
    virtual void sinaweiboAccessTokenInvalidOrExpired(SinaWeibo *sinaweibo, const SinaWeiboError &error)
    {
        (void)sinaweibo;
        (void)error;
    }
};

// A client of the Sina Weibo open API. Logging in is an OAuth 2 authorisation-code flow: the
// authorisation page (application key, redirect address and a random state) is shown by the
// presenter, normally the in-app browser; when it goes to the redirect address, that address
// is handed back through handleOpenURL, the state is checked and the code is exchanged for an
// access token (with the application secret, in a form body). API requests carry the token in
// their form body or query. Neither the secret nor any token is ever written to the log.
class SinaWeibo final : public HttpRequestDelegate {
public:
    struct Settings {
        QString appKey;
        QString appSecret;
        QString redirectUrl;
        QString apiBaseUrl;     // ends in "/": "<base>statuses/update.json"
        QString oauthBaseUrl;   // ends in "/": "<base>authorize", "<base>access_token"
    };
    // Shows the authorisation page for the address; the page's way to the redirect address
    // must end in handleOpenURL. Returns false when it cannot show it.
    using AuthorizePresenter = std::function<bool(SinaWeibo *client, const QUrl &authorizeUrl)>;

    SinaWeibo(const Settings &settings, SinaWeiboDelegate *delegate);
    ~SinaWeibo() override;
    SinaWeibo(const SinaWeibo &) = delete;
    SinaWeibo &operator=(const SinaWeibo &) = delete;

    [[nodiscard]] const Settings &settings() const { return settings_; }
    void setDelegate(SinaWeiboDelegate *delegate) { delegate_.reset(delegate); }
    [[nodiscard]] SinaWeiboDelegate *delegate() const { return delegate_.get(); }

    [[nodiscard]] QString accessToken() const { return accessToken_; }
    [[nodiscard]] QDateTime expirationDate() const { return expirationDate_; }
    [[nodiscard]] QString userID() const { return userID_; }
    [[nodiscard]] QString refreshToken() const { return refreshToken_; }
    void setAccessToken(const QString &token) { accessToken_ = token; }
    void setExpirationDate(const QDateTime &date) { expirationDate_ = date; }
    void setUserID(const QString &uid) { userID_ = uid; }
    void setRefreshToken(const QString &token) { refreshToken_ = token; }

    // An access token, its expiry and a user id are held and the token has not expired.
    [[nodiscard]] bool isLoggedIn() const;
    [[nodiscard]] bool isAuthorizeExpired() const;

    // Already logged in: tells the delegate at once. Otherwise shows the authorisation page.
    void logIn();
    // Forgets the authorisation and tells the delegate.
    void logOut();
    [[nodiscard]] bool isLoggingIn() const { return !pendingState_.isEmpty(); }
    // The page went away without reaching the redirect address: the login is cancelled.
    void authorizePageClosed();

    // Takes an address that belongs to the login (the redirect address with a code or an
    // error); false for any other address.
    bool handleOpenURL(const QUrl &url);
    // The program came to the front: an authorisation that lapsed meanwhile is dropped.
    void applicationDidBecomeActive();

    // A request to the API path ("statuses/update.json") with the parameters; "GET" or
    // "POST". The delegate is held weakly; the client keeps the request until it ends.
    SinaWeiboRequest *requestWithURL(const QString &path, const QList<QPair<QString, QString>> &params,
                                     const QString &httpMethod, SinaWeiboRequestDelegate *delegate);
    [[nodiscard]] int runningRequestCount() const { return int(requests_.size()); }

    // The address of the authorisation page for a state.
    [[nodiscard]] QUrl authorizeUrl(const QString &state) const;
    void setAuthorizePresenter(AuthorizePresenter presenter) { presenter_ = std::move(presenter); }
    // The program's presenter: the in-app browser, presented over the window's top screen.
    [[nodiscard]] static AuthorizePresenter browserPresenter();

    void requestFinished(HttpRequest *request) override;
    void requestFailed(HttpRequest *request) override;

    // Reply codes of the API that mean the token is no longer accepted.
    [[nodiscard]] static bool isTokenErrorCode(int code);

private:
    friend class SinaWeiboRequest;
    void requestEnded(SinaWeiboRequest *request, int errorCode);
    void endLogin();
    void failLogin(const SinaWeiboError &error);
    void clearAuth();

    Settings settings_;
    WeakDelegate<SinaWeiboDelegate> delegate_;
    QString accessToken_;
    QDateTime expirationDate_;
    QString userID_;
    QString refreshToken_;
    QString pendingState_;
    std::shared_ptr<HttpRequest> tokenRequest_;
    QList<QPointer<SinaWeiboRequest>> requests_;  // owned; deleted when they end
    AuthorizePresenter presenter_;
};
