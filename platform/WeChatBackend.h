#pragma once
#include "platform/WeChatMessage.h"

// What stands behind WeChatClient: the WeChat application on a device that has one, or a
// recording fake in tests. Results are WeChatClient::ErrCode values.
class WeChatBackend {
public:
    virtual ~WeChatBackend() = default;
    [[nodiscard]] virtual bool isInstalled() const = 0;
    virtual bool registerApp(const QString &appId) = 0;
    virtual int sendReq(const WeChatRequest &request) = 0;
    virtual int sendResp(const WeChatResponse &response) = 0;
};
