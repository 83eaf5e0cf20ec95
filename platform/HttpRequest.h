#pragma once
#include "platform/Error.h"
#include "platform/WeakDelegate.h"
#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QUrl>
#include <QVariantMap>
#include <memory>

class HttpRequest;
class Network;
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

// Receives the completion of a request on the main thread. Requests hold their delegate
// weakly: a delegate that is destroyed is never called.
class HttpRequestDelegate : public DelegateLifeToken {
public:
    virtual ~HttpRequestDelegate() = default;

    virtual void requestFinished(HttpRequest *request) = 0;
    virtual void requestFailed(HttpRequest *request) = 0;
};

// One asynchronous HTTP request (GET, or POST of form fields). A reply with any HTTP status
// reaches requestFinished with its body; only transport failures (no connection, time-out,
// closed connection, undecodable body) reach requestFailed. A cancelled request never calls back.
class HttpRequest final : public QObject, public std::enable_shared_from_this<HttpRequest> {
    Q_OBJECT
public:
    enum class Method { Get, PostForm };
    // Pictures go through connections of their own, so that a list's pictures never hold a
    // service request back.
    enum class Connections { Service, Pictures };
    enum ErrorCode {
        NoError = 0,
        ConnectionFailure = 1,
        TimedOut = 2,
        Cancelled = 4,
        BodyDecodingFailure = 5,
        ReplyTooLarge = 6,
    };
    // No reply the program reads comes near this; a larger one ends the request as a failure
    // before it is held whole (compressed replies: also once inflated).
    static constexpr qint64 kDefaultMaxReplyBytes = 8 * 1024 * 1024;
    // The time-out counts from when the request leaves the client's queue for a connection
    // (Qt opens a few a host) and restarts with every byte; a whole reply must also arrive
    // within this, counted from the same moment.
    static constexpr int kTotalDeadlineMs = 60 * 1000;
    static inline const QString kErrorDomain = QStringLiteral("HttpRequest");

    static std::shared_ptr<HttpRequest> create(const QUrl &url);      // GET
    static std::shared_ptr<HttpRequest> createForm(const QUrl &url);  // form POST
    ~HttpRequest() override;

    // A new request with the same address, method, fields, tag, user info, delegate and time-out.
    [[nodiscard]] std::shared_ptr<HttpRequest> copy() const;

    [[nodiscard]] QUrl url() const { return url_; }
    void setUrl(const QUrl &url);  // only before the request starts
    [[nodiscard]] Method method() const { return method_; }
    void setPostValue(const QString &key, const QString &value);
    [[nodiscard]] QList<QPair<QString, QString>> postValues() const { return fields_; }
    [[nodiscard]] QByteArray formBody() const;

    [[nodiscard]] int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    [[nodiscard]] QVariantMap userInfo() const { return userInfo_; }
    void setUserInfo(const QVariantMap &info) { userInfo_ = info; }
    // Requests kept in the user info (for example the held request under "realRequest").
    void setUserRequest(const QString &key, const std::shared_ptr<HttpRequest> &request);
    [[nodiscard]] std::shared_ptr<HttpRequest> userRequest(const QString &key) const;

    void setDelegate(HttpRequestDelegate *delegate);
    [[nodiscard]] HttpRequestDelegate *delegate() const;

    [[nodiscard]] double timeOutSeconds() const { return timeOutSeconds_; }
    void setTimeOutSeconds(double seconds) { timeOutSeconds_ = seconds; }
    [[nodiscard]] qint64 maxReplyBytes() const { return maxReplyBytes_; }
    void setMaxReplyBytes(qint64 bytes) { maxReplyBytes_ = bytes; }
    [[nodiscard]] int totalDeadlineMs() const { return totalDeadlineMs_; }
    void setTotalDeadlineMs(int ms) { totalDeadlineMs_ = ms; }
    // Download priority handed to the network (list pictures ask for a low one).
    [[nodiscard]] QNetworkRequest::Priority priority() const { return priority_; }
    void setPriority(QNetworkRequest::Priority priority) { priority_ = priority; }
    [[nodiscard]] Connections connections() const { return connections_; }
    void setConnections(Connections connections) { connections_ = connections; }

    void startAsynchronous();
    void cancel();                    // stops the request; no callback follows
    void clearDelegatesAndCancel();   // clears the delegate, then cancels

    [[nodiscard]] bool isStarted() const { return started_; }
    [[nodiscard]] bool isExecuting() const { return reply_ != nullptr; }
    [[nodiscard]] bool isFinished() const { return finished_; }
    [[nodiscard]] bool isCancelled() const { return cancelled_; }

    [[nodiscard]] int responseStatusCode() const { return statusCode_; }
    [[nodiscard]] QByteArray responseData() const { return body_; }
    [[nodiscard]] QString responseString() const;
    [[nodiscard]] int errorCode() const { return error_.code; }
    [[nodiscard]] QString errorText() const { return error_.text(); }
    // Domain kErrorDomain, code ErrorCode, the text under "error".
    [[nodiscard]] const Error &error() const { return error_; }
    void setError(int code, const QString &text);
    // Fills the reply without a network (parsers' tests and fuzz targets).
    void setResponse(int statusCode, const QByteArray &body);
    [[nodiscard]] bool hasError() const { return error_.code != NoError; }

signals:
    // The request has left: its address, body and the session's cookies are on their way.
    void started();

private:
    explicit HttpRequest(const QUrl &url, Method method);
    void onReplyFinished();
    void onDownloadProgress(qint64 received, qint64 total);
    void leftQueue();      // starts the time-out and the deadline
    void transferMoved();  // restarts the time-out
    void stopTimers();
    void abortReply(int reason);
    void finishWith(bool failed);

    QUrl url_;
    Method method_;
    QList<QPair<QString, QString>> fields_;
    int tag_ = 0;
    QVariantMap userInfo_;
    QMap<QString, std::shared_ptr<HttpRequest>> userRequests_;
    WeakDelegate<HttpRequestDelegate> delegate_;
    double timeOutSeconds_;
    QNetworkRequest::Priority priority_ = QNetworkRequest::NormalPriority;
    Connections connections_ = Connections::Service;
    qint64 maxReplyBytes_ = kDefaultMaxReplyBytes;
    int totalDeadlineMs_ = kTotalDeadlineMs;
    int abortReason_ = NoError;  // why the reply was aborted here, if it was
    QTimer *idle_ = nullptr;
    QTimer *deadline_ = nullptr;
    bool started_ = false;
    bool finished_ = false;
    bool cancelled_ = false;
    QPointer<QNetworkReply> reply_;
    QPointer<Network> network_;  // the one it was started on
    std::shared_ptr<HttpRequest> selfWhileRunning_;
    int statusCode_ = 0;
    QByteArray body_;
    Error error_{kErrorDomain, NoError, {}};
};
