#pragma once
#include "core/APIToken.h"
#include "platform/HttpRequest.h"

#include <memory>

// The one road by which service requests leave the program: makes sure an unexpired API token
// is at hand (holding the request while "get_token" runs), appends it and starts the request;
// also sends the business-configuration request and performs auto-login.
class BusiManager final : public HttpRequestDelegate {
public:
    enum Tag { TagGetToken = 1, TagGetConfig = 2, TagAutoLogin = 3 };
    static const QString kRealRequest;     // user-info key of the held request
    static const QString kViaAutoLogin;    // user-info mark of a request re-sent after auto-login

    BusiManager();
    ~BusiManager() override;
    static BusiManager &Instance();

    void requestConfigData();
    void startAutoLoginRequest();
    // Re-sends a request that got ReplyNotLoggedIn after auto-login with the code held in memory. Returns false
    // when the request has already been re-sent once (the caller treats the code as the answer).
    // Without a code in memory the request's delegate hears requestFailed.
    bool startHttpRequestWithAutoLogin(const std::shared_ptr<HttpRequest> &request);
    void startHttpRequestWithAutoApiToken(const std::shared_ptr<HttpRequest> &request);
    void requestApiTokenThenUrlWith(const std::shared_ptr<HttpRequest> &held);
    void appendTokenToUrlRequest(HttpRequest *request) const;
    [[nodiscard]] bool isTokenExpired(const tagAPIToken *token) const;

    void requestFinished(HttpRequest *request) override;
    void requestFailed(HttpRequest *request) override;

    [[nodiscard]] const tagAPIToken &apiToken() const { return token_; }

private:
    std::shared_ptr<HttpRequest> buildAutoLoginRequest();
    void startHeldRequest(HttpRequest *finished);

    tagAPIToken token_;
    std::shared_ptr<HttpRequest> tokenRequest_;
    std::shared_ptr<HttpRequest> configRequest_;
    std::shared_ptr<HttpRequest> autoLoginRequest_;
};
