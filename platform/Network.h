#pragma once
#include <QObject>
#include <QSet>
#include <memory>

class HttpRequest;
class QNetworkAccessManager;

// The network of one context: the access manager with the session's cookies, the requests on
// their way and the time-out new requests start with. Its context owns it, so a rebuilt context
// starts with no cookies, no running request and the built-in time-out.
class Network final : public QObject {
    Q_OBJECT
public:
    static constexpr double kBuiltInTimeOutSeconds = 24.0;

    Network();
    ~Network() override;  // cancels what still runs

    [[nodiscard]] QNetworkAccessManager &accessManager();
    // Pictures' own connections (and no session), beside the service's.
    [[nodiscard]] QNetworkAccessManager &pictureAccessManager();

    void setDefaultTimeOutSeconds(double seconds) { defaultTimeOut_ = seconds; }
    [[nodiscard]] double defaultTimeOutSeconds() const { return defaultTimeOut_; }
    // Requests started and not yet finished, failed or cancelled.
    [[nodiscard]] int runningCount() const { return int(running_.size()); }

    // Clears the session's cookies and cached credentials.
    void clearSession();
    // Cancels every running request; none calls back.
    void cancelAll();

private:
    friend class HttpRequest;
    void requestStarted(HttpRequest *request) { running_.insert(request); }
    // The reply has come (or failed): cached credentials whose clearing waited go once none runs.
    void requestEnded(HttpRequest *request);
    void requestDropped(HttpRequest *request) { running_.remove(request); }

    std::unique_ptr<QNetworkAccessManager> manager_;
    std::unique_ptr<QNetworkAccessManager> pictureManager_;
    QSet<HttpRequest *> running_;
    double defaultTimeOut_ = kBuiltInTimeOutSeconds;
    // Cached credentials wait to be cleared until no request runs: clearing the access cache
    // drops the connection of every request on its way.
    bool clearCredentialsWhenIdle_ = false;
};
