#pragma once
#include "platform/HttpRequest.h"
#include "platform/WeakDelegate.h"

#include <QJsonValue>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <memory>

class SinaWeibo;
class SinaWeiboRequest;

// Why a Sina Weibo call or login failed: a code (the API's "error_code", or one of ours) and a
// text for the log and for notices. Never carries a token.
struct SinaWeiboError {
    enum Code { Transport = -1, Unreadable = -2, Refused = -3, StateMismatch = -4 };
    int code = 0;
    QString message;
    [[nodiscard]] QString toString() const { return QStringLiteral("%1 (%2)").arg(message).arg(code); }
};

// Told how one API request ended: the reply's JSON (any HTTP status), or a failure when no
// readable reply came. Held weakly.
class SinaWeiboRequestDelegate : public DelegateLifeToken {
public:
    virtual ~SinaWeiboRequestDelegate() = default;
    virtual void requestDidFailWithError(SinaWeiboRequest *request, const SinaWeiboError &error)
    {
        (void)request;
        (void)error;
    }
    virtual void requestDidFinishLoadingWithResult(SinaWeiboRequest *request, const QJsonValue &result)
    {
        (void)request;
        (void)result;
    }
};

// One call of the Sina Weibo API, made by SinaWeibo::requestWithURL and kept by the client
// until it ends.
class SinaWeiboRequest final : public QObject, public HttpRequestDelegate {
public:
    SinaWeiboRequest(SinaWeibo *client, const QString &path, const QList<QPair<QString, QString>> &params,
                     const QString &httpMethod, SinaWeiboRequestDelegate *delegate);
    ~SinaWeiboRequest() override;

    [[nodiscard]] QString path() const { return path_; }  // "statuses/update.json"
    [[nodiscard]] QString httpMethod() const { return httpMethod_; }
    [[nodiscard]] QList<QPair<QString, QString>> params() const { return params_; }
    [[nodiscard]] QString param(const QString &name) const;
    [[nodiscard]] SinaWeiboRequestDelegate *delegate() const { return delegate_.get(); }
    void setDelegate(SinaWeiboRequestDelegate *delegate) { delegate_.reset(delegate); }

    void start();
    // Stops the request; no callback follows.
    void disconnect();

    void requestFinished(HttpRequest *request) override;
    void requestFailed(HttpRequest *request) override;

private:
    SinaWeibo *client_;
    QString path_;
    QList<QPair<QString, QString>> params_;
    QString httpMethod_;
    WeakDelegate<SinaWeiboRequestDelegate> delegate_;
    std::shared_ptr<HttpRequest> http_;
};
