/*
 * Runs one HTTP exchange over Qt's network stack and tells a weakly held delegate how it ended.
 * startAsynchronous builds the Qt request, hands it to an access manager and makes the object own
 * itself, so the caller may drop its pointer. Reply signals then drive two timers and a size
 * check, which can abort the reply with a recorded reason. onReplyFinished turns that reason, the
 * status and the body into a result, and finishWith delivers it. cancel takes a separate way out
 * that reaches no callback.
 */
#include "platform/HttpRequest.h"

#include "platform/AppContext.h"
#include "platform/Gzip.h"
#include "platform/Network.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

std::shared_ptr<HttpRequest> HttpRequest::create(const QUrl &url)
{
    return std::shared_ptr<HttpRequest>(new HttpRequest(url, Method::Get));
}

std::shared_ptr<HttpRequest> HttpRequest::createForm(const QUrl &url)
{
    return std::shared_ptr<HttpRequest>(new HttpRequest(url, Method::PostForm));
}

// Without an AppContext the built-in time-out is used, so a request can be built and filled there;
// startAsynchronous does need the context.
HttpRequest::HttpRequest(const QUrl &url, Method method)
    : url_(url), method_(method),
      timeOutSeconds_(AppContext::exists() ? AppContext::instance().network().defaultTimeOutSeconds()
                                           : Network::kBuiltInTimeOutSeconds)
{
}

HttpRequest::~HttpRequest()
{
    // network_ stays set after the request ends, so Network hears of a finished or cancelled
    // request here once more.
    if (network_)
        network_->requestDropped(this);
    if (reply_) {
        // Disconnected first, because abort emits finished, which must not reach an object being
        // destroyed.
        reply_->disconnect(this);
        reply_->abort();
        reply_->deleteLater();
    }
}

std::shared_ptr<HttpRequest> HttpRequest::copy() const
{
    // The copy has not started and carries no reply, error or cancelled state. Its user requests
    // are the same objects, not copies of them.
    auto r = std::shared_ptr<HttpRequest>(new HttpRequest(url_, method_));
    r->fields_ = fields_;
    r->tag_ = tag_;
    r->userInfo_ = userInfo_;
    r->userRequests_ = userRequests_;
    r->delegate_ = delegate_;
    r->timeOutSeconds_ = timeOutSeconds_;
    r->priority_ = priority_;
    r->connections_ = connections_;
    r->maxReplyBytes_ = maxReplyBytes_;
    r->totalDeadlineMs_ = totalDeadlineMs_;
    return r;
}

void HttpRequest::setUrl(const QUrl &url)
{
    if (!started_)
        url_ = url;
}

void HttpRequest::setPostValue(const QString &key, const QString &value)
{
    // A repeated key keeps its first place: a=1, b=2, then a=3 is sent as a=3&b=2.
    for (auto &f : fields_) {
        if (f.first == key) {
            f.second = value;
            return;
        }
    }
    fields_.append({key, value});
}

QByteArray HttpRequest::formBody() const
{
    QByteArray body;
    for (const auto &f : fields_) {
        if (!body.isEmpty())
            body += '&';
        // Encoding each part keeps separators inside a value from splitting it: the key "q" with
        // "x&y z" gives q=x%26y%20z.
        body += QUrl::toPercentEncoding(f.first) + '=' + QUrl::toPercentEncoding(f.second);
    }
    return body;
}

void HttpRequest::setUserRequest(const QString &key, const std::shared_ptr<HttpRequest> &request)
{
    if (request)
        userRequests_.insert(key, request);
    else
        userRequests_.remove(key);
}

std::shared_ptr<HttpRequest> HttpRequest::userRequest(const QString &key) const
{
    return userRequests_.value(key);
}

void HttpRequest::setDelegate(HttpRequestDelegate *delegate)
{
    delegate_.reset(delegate);
}

HttpRequestDelegate *HttpRequest::delegate() const
{
    return delegate_.get();
}

QString HttpRequest::responseString() const { return QString::fromUtf8(body_); }

void HttpRequest::setError(int code, const QString &text)
{
    error_ = Error::withText(kErrorDomain, code, text);
}

void HttpRequest::setResponse(int statusCode, const QByteArray &body)
{
    // Marks the request finished without telling the delegate; an error set earlier stays.
    statusCode_ = statusCode;
    body_ = body;
    finished_ = true;
}

void HttpRequest::startAsynchronous()
{
    // A request runs once at most, and one cancelled before its start never leaves; copy gives a
    // fresh one to send again.
    if (started_ || cancelled_)
        return;
    started_ = true;
    QNetworkRequest req(url_);
    // Setting this header by hand also turns off Qt's own decompression, so onReplyFinished gets
    // the raw gzip bytes.
    req.setRawHeader("Accept-Encoding", "gzip");  // inflated here, so a broken body is seen
    // Qt's transfer time-out would run while the request waits for a connection: ours starts
    // when it leaves that queue.
    req.setTransferTimeout(0);
    req.setPriority(priority_);
    req.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    Network &network = AppContext::instance().network();
    network_ = &network;
    QNetworkAccessManager &nam =
        connections_ == Connections::Pictures ? network.pictureAccessManager() : network.accessManager();
    if (method_ == Method::PostForm) {
        req.setHeader(QNetworkRequest::ContentTypeHeader,
                      QByteArrayLiteral("application/x-www-form-urlencoded; charset=utf-8"));
        reply_ = nam.post(req, formBody());
    } else {
        reply_ = nam.get(req);
    }
    // Needs the object to be held by a shared_ptr already, which the private constructor and the
    // two factories ensure.
    selfWhileRunning_ = shared_from_this();
    network.requestStarted(this);
    // Both timers are only prepared here; leftQueue starts them. The interval is in milliseconds,
    // so 7.5 seconds becomes 7500.
    idle_ = new QTimer(this);
    idle_->setSingleShot(true);
    idle_->setInterval(int(timeOutSeconds_ * 1000.0));
    connect(idle_, &QTimer::timeout, this, [this] { abortReply(TimedOut); });
    if (totalDeadlineMs_ > 0) {
        deadline_ = new QTimer(this);
        deadline_->setSingleShot(true);
        deadline_->setInterval(totalDeadlineMs_);
        connect(deadline_, &QTimer::timeout, this, [this] { abortReply(TimedOut); });
    }
    connect(reply_, &QNetworkReply::finished, this, &HttpRequest::onReplyFinished);
    connect(reply_, &QNetworkReply::downloadProgress, this, &HttpRequest::onDownloadProgress);
    connect(reply_, &QNetworkReply::socketStartedConnecting, this, &HttpRequest::leftQueue);
    connect(reply_, &QNetworkReply::requestSent, this, &HttpRequest::leftQueue);
    connect(reply_, &QNetworkReply::metaDataChanged, this, &HttpRequest::transferMoved);
    connect(reply_, &QNetworkReply::uploadProgress, this, &HttpRequest::transferMoved);
    emit started();
}

void HttpRequest::leftQueue()
{
    // Can run more than once for a request, as two signals lead here. The idle timer then starts
    // afresh, while the deadline keeps its first start. A time-out of zero or less means no idle
    // limit.
    if (idle_ && timeOutSeconds_ > 0)
        idle_->start();
    if (deadline_ && !deadline_->isActive())
        deadline_->start();
}

void HttpRequest::transferMoved()
{
    // Movement reported before the request has left the queue must not start the clock.
    if (idle_ && idle_->isActive())
        idle_->start();
}

void HttpRequest::onDownloadProgress(qint64 received, qint64 total)
{
    transferMoved();
    // total is -1 while the length is unknown, so only the received count can then exceed the
    // limit. With a known length of 10,000,000 and the default limit of 8,388,608, the first
    // progress signal ends the request.
    if (maxReplyBytes_ >= 0 && (received > maxReplyBytes_ || total > maxReplyBytes_))
        abortReply(ReplyTooLarge);
}

void HttpRequest::stopTimers()
{
    if (idle_)
        idle_->stop();
    if (deadline_)
        deadline_->stop();
}

void HttpRequest::abortReply(int reason)
{
    // The first reason wins; a later timer or size check changes nothing.
    if (!reply_ || abortReason_ != NoError)
        return;
    // Must be set before abort, which can run onReplyFinished before it returns.
    abortReason_ = reason;
    reply_->abort();  // finished follows, and onReplyFinished reports the reason
}

void HttpRequest::cancel()
{
    if (cancelled_ || finished_)
        return;
    cancelled_ = true;
    setError(Cancelled, QStringLiteral("The request was cancelled"));
    if (network_)
        network_->requestDropped(this);
    stopTimers();
    if (reply_) {
        QNetworkReply *r = reply_;
        // Cleared and disconnected before the abort, so that its finished signal cannot end up in
        // onReplyFinished.
        reply_ = nullptr;
        r->disconnect(this);
        r->abort();
        r->deleteLater();
    }
    auto keep = std::move(selfWhileRunning_);  // released when this returns
}

void HttpRequest::clearDelegatesAndCancel()
{
    setDelegate(nullptr);
    cancel();
}

void HttpRequest::onReplyFinished()
{
    QNetworkReply *r = reply_;
    if (!r)
        return;
    reply_ = nullptr;
    if (network_)
        network_->requestEnded(this);
    r->deleteLater();
    stopTimers();

    // Recorded reasons come first: Qt reports an aborted reply as cancelled, and the mapping below
    // would call an oversized one a time-out.
    if (abortReason_ == ReplyTooLarge) {
        setError(ReplyTooLarge, QStringLiteral("The reply is larger than the program reads"));
        finishWith(true);
        return;
    }
    if (abortReason_ == TimedOut) {
        setError(TimedOut, QStringLiteral("The request timed out"));
        finishWith(true);
        return;
    }

    const QVariant status = r->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const QNetworkReply::NetworkError err = r->error();
    body_ = r->readAll();
    statusCode_ = status.isValid() ? status.toInt() : 0;
    // Errors from 201 up are HTTP-level (the server answered); below that the transport failed.
    const bool transportFailure = !status.isValid() || (err != QNetworkReply::NoError && err < 200);
    // A 404 carries Qt error 203 and counts as an answer; a connection closed midway has error 2
    // and fails even if a 200 status had come in.
    if (transportFailure) {
        body_.clear();
        if (err == QNetworkReply::OperationCanceledError || err == QNetworkReply::TimeoutError)
            setError(TimedOut, QStringLiteral("The request timed out"));
        else
            setError(ConnectionFailure, r->errorString());
        finishWith(true);
        return;
    }
    if (r->rawHeader("Content-Encoding").trimmed().toLower() == "gzip") {
        // A body that inflates past the limit also gives nothing, so it ends as
        // BodyDecodingFailure, not ReplyTooLarge.
        auto inflated = Gzip::inflate(body_, maxReplyBytes_);
        if (!inflated) {
            body_.clear();
            setError(BodyDecodingFailure, QStringLiteral("The reply body could not be decoded"));
            finishWith(true);
            return;
        }
        body_ = *inflated;
    }
    finishWith(false);
}

void HttpRequest::finishWith(bool failed)
{
    // Set before the callback, so a cancel called from the delegate does nothing.
    finished_ = true;
    auto keep = std::move(selfWhileRunning_);  // alive through the callback
    if (HttpRequestDelegate *d = delegate()) {
        if (failed)
            d->requestFailed(this);
        else
            d->requestFinished(this);
    }
}
