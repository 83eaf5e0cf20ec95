#pragma once
#include "platform/WeChatBackend.h"
#include "platform/WeChatMessage.h"

#include <QUrl>
#include <memory>

// Told what WeChat sends back through an opened address: its requests and its responses.
class WeChatDelegate {
public:
    virtual ~WeChatDelegate() = default;
    virtual void onReq(const WeChatRequest &request) { (void)request; }
    virtual void onResp(const WeChatResponse &response) { (void)response; }
};

// The program's WeChat client: registration of the application id, sending messages and
// answers, and the hand-over of addresses through which WeChat calls back. This platform has
// no WeChat application: without a backend, isWXAppInstalled() is false and every send fails
// with Unsupported. Tests install a recording backend.
class WeChatClient final {
public:
    enum ErrCode { Success = 0, ErrCommon = -1, ErrUserCancel = -2, ErrSentFail = -3, ErrAuthDeny = -4, ErrUnsupported = -5 };

    static WeChatClient &Instance();

    bool registerApp(const QString &appId);
    [[nodiscard]] QString appId() const { return appId_; }
    [[nodiscard]] bool isWXAppInstalled() const;
    int sendReq(const WeChatRequest &request);
    int sendResp(const WeChatResponse &response);

    // Reads an address WeChat opened the program with ("<app id>://resp?…" or
    // "<app id>://req?…") and tells the delegate; false when the address is not WeChat's.
    bool handleOpenURL(const QUrl &url, WeChatDelegate *delegate);
    // The address WeChat opens the program with to deliver a response or a request.
    [[nodiscard]] static QUrl urlForResponse(const QString &appId, const WeChatResponse &response);
    [[nodiscard]] static QUrl urlForRequest(const QString &appId, const WeChatRequest &request);

    void setBackend(std::unique_ptr<WeChatBackend> backend) { backend_ = std::move(backend); }
    [[nodiscard]] WeChatBackend *backend() const { return backend_.get(); }

private:
    QString appId_;
    std::unique_ptr<WeChatBackend> backend_;
};
