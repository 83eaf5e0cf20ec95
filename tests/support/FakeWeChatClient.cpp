/*
 * Stands in for WeChat behind WeChatClient: requests and responses are kept in lists, and both are
 * answered with the same settable result.
 */
#include "support/FakeWeChatClient.h"

FakeWeChatClient *FakeWeChatClient::install()
{
    auto fake = std::make_unique<FakeWeChatClient>();
    // The pointer is taken before the move empties the unique_ptr; it is valid only while the
    // client keeps this backend.
    FakeWeChatClient *raw = fake.get();
    WeChatClient::Instance().setBackend(std::move(fake));
    return raw;
}

bool FakeWeChatClient::registerApp(const QString &appId)
{
    registeredAppIds << appId;
    return true;
}

int FakeWeChatClient::sendReq(const WeChatRequest &request)
{
    requests << request;
    return sendResult;
}

int FakeWeChatClient::sendResp(const WeChatResponse &response)
{
    responses << response;
    return sendResult;
}

QUrl FakeWeChatClient::sendResultUrl(int errCode, const QString &errStr) const
{
    // Built with the client's current app id, so the app must be registered first.
    WeChatResponse response;
    response.kind = WeChatResponse::Kind::SendMessage;
    response.errCode = errCode;
    response.errStr = errStr;
    return WeChatClient::urlForResponse(WeChatClient::Instance().appId(), response);
}
