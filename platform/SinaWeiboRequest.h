#pragma once
#include "platform/Error.h"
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

// Why a Sina Weibo call or login failed: an Error of the domain "SinaWeibo" whose code is the
// API's "error_code" or one of these, and whose text never carries a token.
namespace SinaWeiboErrors {
inline const QString kDomain = QStringLiteral("SinaWeibo");
enum Code { Transport = -1, Unreadable = -2, Refused = -3, StateMismatch = -4 };
[[nodiscard]] inline Error make(int code, const QString &text) { return Error::withText(kDomain, code, text); }
[[nodiscard]] inline QString describe(const Error &error) { return QStringLiteral("%1 (%2)").arg(error.text()).arg(error.code); }
}
using SinaWeiboError = Error;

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
