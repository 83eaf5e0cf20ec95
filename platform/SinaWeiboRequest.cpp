/*
 * Sends one API call over HTTP and passes the outcome first to the delegate, if it is still alive,
 * then to the client. start() turns the path and parameters into a form post or an escaped query,
 * and the HTTP request reports back through requestFinished() or requestFailed(). A body that is
 * not JSON is handed from the first to the second. The client keeps the request until it ends, so
 * telling it comes last and no member is used afterwards.
 */
#include "platform/SinaWeiboRequest.h"

#include "platform/Json.h"
#include "platform/Log.h"
#include "platform/SinaWeibo.h"

#include <QUrlQuery>

namespace {
QString encoded(const QString &value) { return QString::fromLatin1(QUrl::toPercentEncoding(value)); }
}

SinaWeiboRequest::SinaWeiboRequest(SinaWeibo *client, const QString &path, const QList<QPair<QString, QString>> &params,
                                   const QString &httpMethod, SinaWeiboRequestDelegate *delegate)
    : client_(client), path_(path), params_(params), httpMethod_(httpMethod.toUpper()), delegate_(delegate)
{
}

SinaWeiboRequest::~SinaWeiboRequest() { disconnect(); }

QString SinaWeiboRequest::param(const QString &name) const
{
    for (const auto &p : params_)
        if (p.first == name)
            return p.second;
    return {};
}

void SinaWeiboRequest::start()
{
    // The token is added to a copy, so params() and param() keep showing just what the caller
    // passed.
    QList<QPair<QString, QString>> values = params_;
    if (!client_->accessToken().isEmpty())
        values.append({QStringLiteral("access_token"), client_->accessToken()});
    QUrl url(client_->settings().apiBaseUrl + path_);
    // The constructor put the method in upper case, so "post" lands here too; other methods take
    // the query branch.
    if (httpMethod_ == QLatin1String("POST")) {
        http_ = HttpRequest::createForm(url);
        for (const auto &v : std::as_const(values))
            http_->setPostValue(v.first, v.second);
    } else {
        // Values are escaped one by one: QUrlQuery would leave a "+" that reads as a space.
        QString query;
        for (const auto &v : std::as_const(values))
            query += (query.isEmpty() ? QString() : QStringLiteral("&")) + encoded(v.first) + QLatin1Char('=') +
                     encoded(v.second);
        url.setQuery(query, QUrl::StrictMode);
        http_ = HttpRequest::create(url);
    }
    http_->setDelegate(this);
    http_->startAsynchronous();
}

void SinaWeiboRequest::disconnect()
{
    // The HTTP object is shared, so dropping our pointer need not end it; its delegate must be
    // cleared first, or it could call a destroyed request.
    if (http_)
        http_->clearDelegatesAndCancel();
    http_.reset();
    delegate_.reset();
}

void SinaWeiboRequest::requestFinished(HttpRequest *request)
{
    const std::optional<QJsonValue> result = Json::parse(request->responseData());
    if (!result) {
        requestFailed(request);
        return;
    }
    int code = 0;
    // An API error is still a readable reply: {"error_code": 10001} goes to the delegate as a
    // result and gives the client 10001. An array, or an object without a usable code, counts as
    // 0.
    if (result->isObject())
        code = Json::intValueOf(result->toObject().value(QLatin1String("error_code"))).value_or(0);
    if (SinaWeiboRequestDelegate *d = delegate())
        d->requestDidFinishLoadingWithResult(this, *result);
    client_->requestEnded(this, code);
}

void SinaWeiboRequest::requestFailed(HttpRequest *request)
{
    SinaWeiboError error;
    // Without a transport error the reply did arrive but could not be parsed, for example an HTML
    // page sent with HTTP 502.
    if (request->hasError()) {
        error = SinaWeiboErrors::make(SinaWeiboErrors::Transport, request->errorText());
    } else {
        error = SinaWeiboErrors::make(SinaWeiboErrors::Unreadable, QStringLiteral("reply is not JSON (HTTP %1)").arg(request->responseStatusCode()));
    }
    if (SinaWeiboRequestDelegate *d = delegate())
        d->requestDidFailWithError(this, error);
    client_->requestEnded(this, 0);
}
