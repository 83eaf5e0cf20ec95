/*
 * Forwards outgoing messages to the backend and turns addresses opened by WeChat into delegate
 * calls. registerApp() must come first for incoming addresses, because handleOpenURL() recognises
 * them by the stored application id as their scheme. The two urlFor functions build the same
 * address format that handleOpenURL() reads, so a change to one side needs the same change to the
 * other.
 */
#include "platform/WeChatClient.h"

#include "platform/AppContext.h"
#include "platform/Log.h"

#include <QUrlQuery>

namespace {
// These words travel in the "kind" item of the address and are compared literally in
// handleOpenURL().
QString responseKindName(WeChatResponse::Kind kind)
{
    switch (kind) {
    case WeChatResponse::Kind::SendMessage: return QStringLiteral("send");
    case WeChatResponse::Kind::GetMessage: return QStringLiteral("get");
    case WeChatResponse::Kind::Auth: return QStringLiteral("auth");
    case WeChatResponse::Kind::Other: break;
    }
    return QStringLiteral("other");
}

QString requestKindName(WeChatRequest::Kind kind)
{
    switch (kind) {
    case WeChatRequest::Kind::SendMessage: return QStringLiteral("send");
    case WeChatRequest::Kind::GetMessage: return QStringLiteral("get");
    case WeChatRequest::Kind::ShowMessage: return QStringLiteral("show");
    case WeChatRequest::Kind::Other: break;
    }
    return QStringLiteral("other");
}

QString encoded(const QString &value) { return QString::fromLatin1(QUrl::toPercentEncoding(value)); }
}

WeChatClient &WeChatClient::Instance() { return AppContext::instance().single<WeChatClient>(); }

bool WeChatClient::registerApp(const QString &appId)
{
    appId_ = appId;
    // Without a backend, registration still succeeds and the id is kept, so incoming addresses can
    // be handled although sending fails.
    return backend_ ? backend_->registerApp(appId) : true;
}

bool WeChatClient::isWXAppInstalled() const { return backend_ && backend_->isInstalled(); }

int WeChatClient::sendReq(const WeChatRequest &request)
{
    if (!backend_ || !backend_->isInstalled()) {
        Log::write(QStringLiteral("WeChat is not installed; message not sent"));
        return ErrUnsupported;
    }
    return backend_->sendReq(request);
}

int WeChatClient::sendResp(const WeChatResponse &response)
{
    if (!backend_ || !backend_->isInstalled()) {
        Log::write(QStringLiteral("WeChat is not installed; answer not sent"));
        return ErrUnsupported;
    }
    return backend_->sendResp(response);
}

bool WeChatClient::handleOpenURL(const QUrl &url, WeChatDelegate *delegate)
{
    // The empty check matters: an address without a scheme would otherwise equal an unset id. Case
    // is ignored because QUrl stores schemes in lower case, whatever the id looks like.
    if (appId_.isEmpty() || url.scheme().compare(appId_, Qt::CaseInsensitive) != 0)
        return false;
    const QUrlQuery query(url);
    const QString kind = query.queryItemValue(QStringLiteral("kind"), QUrl::FullyDecoded);
    if (url.host() == QLatin1String("resp")) {
        WeChatResponse response;
        if (kind == QLatin1String("send"))
            response.kind = WeChatResponse::Kind::SendMessage;
        else if (kind == QLatin1String("get"))
            response.kind = WeChatResponse::Kind::GetMessage;
        else if (kind == QLatin1String("auth"))
            response.kind = WeChatResponse::Kind::Auth;
        else
            response.kind = WeChatResponse::Kind::Other;
        bool ok = false;
        response.errCode = query.queryItemValue(QStringLiteral("errCode")).toInt(&ok);
        // toInt() gives 0 for missing or malformed text, which would read as Success; such a
        // response becomes ErrCommon instead.
        if (!ok)
            response.errCode = ErrCommon;
        response.errStr = query.queryItemValue(QStringLiteral("errStr"), QUrl::FullyDecoded);
        // The address counts as handled even when there is no delegate to tell.
        if (delegate)
            delegate->onResp(response);
        return true;
    }
    if (url.host() == QLatin1String("req")) {
        // Only the kind is read from the address; the text, message and scene keep their defaults.
        WeChatRequest request;
        if (kind == QLatin1String("get"))
            request.kind = WeChatRequest::Kind::GetMessage;
        else if (kind == QLatin1String("show"))
            request.kind = WeChatRequest::Kind::ShowMessage;
        else if (kind == QLatin1String("send"))
            request.kind = WeChatRequest::Kind::SendMessage;
        else
            request.kind = WeChatRequest::Kind::Other;
        if (delegate)
            delegate->onReq(request);
        return true;
    }
    return false;
}

QUrl WeChatClient::urlForResponse(const QString &appId, const WeChatResponse &response)
{
    return QUrl(QStringLiteral("%1://resp?kind=%2&errCode=%3&errStr=%4")
                    .arg(appId.toLower(), responseKindName(response.kind))
                    .arg(response.errCode)
                    .arg(encoded(response.errStr)));
}

QUrl WeChatClient::urlForRequest(const QString &appId, const WeChatRequest &request)
{
    return QUrl(QStringLiteral("%1://req?kind=%2").arg(appId.toLower(), requestKindName(request.kind)));
}
