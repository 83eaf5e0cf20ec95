#pragma once
#include "platform/WeChatBackend.h"
#include "platform/WeChatClient.h"

#include <QList>
#include <QStringList>
#include <QUrl>

// A WeChat that records what the program registers and sends, answers sends with a chosen
// result, and makes the addresses through which a test reports results back.
class FakeWeChatClient final : public WeChatBackend {
public:
    // Installs a new fake into WeChatClient::Instance() and returns it (the client owns it).
    static FakeWeChatClient *install();

    [[nodiscard]] bool isInstalled() const override { return installed; }
    bool registerApp(const QString &appId) override;
    int sendReq(const WeChatRequest &request) override;
    int sendResp(const WeChatResponse &response) override;

    // The address WeChat would open the program with after a sent message.
    [[nodiscard]] QUrl sendResultUrl(int errCode, const QString &errStr = QString()) const;

    bool installed = true;
    int sendResult = WeChatClient::Success;
    QStringList registeredAppIds;
    QList<WeChatRequest> requests;
    QList<WeChatResponse> responses;
};
