#pragma once
#include "StandInTypes.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QHash>
#include <QJsonDocument>
#include <QObject>
#include <QSet>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <type_traits>
#include <typeindex>
#include <unordered_map>

class QHttpServerRequest;
class QHttpServerResponder;
class QTimer;
class StandInHttpServer;

// A stand-in for the travel site's service on 127.0.0.1, for tests and the demo. It answers
// "app.php?c=…&m=…" through a registry of call handlers, serves exact paths and the files under
// data/static/, keeps API tokens, accounts, auto-login codes and sessions in memory, records
// every request, and makes chosen calls fail in the ways a client has to survive.
class StandInService final : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<StandInReply(const StandInCall &call)>;

    explicit StandInService(const QString &dataDir, QObject *parent = nullptr);
    ~StandInService() override;
    StandInService(const StandInService &) = delete;
    StandInService &operator=(const StandInService &) = delete;

    // The data folder beside the sources.
    [[nodiscard]] static QString defaultDataDir();

    bool listen(quint16 port = 0);  // on 127.0.0.1; 0 picks a free port
    [[nodiscard]] quint16 port() const { return port_; }
    [[nodiscard]] QString baseUrl() const;  // "http://127.0.0.1:PORT/"

    // Registry. A method checks the API token, and the session when it needs a login; an open
    // method checks neither; a path handler answers one exact path (no token check).
    void registerMethod(const QString &controller, const QString &method, Handler handler,
                        bool needsLogin = false);
    void registerOpenMethod(const QString &controller, const QString &method, Handler handler);
    void registerPath(const QString &path, Handler handler);
    [[nodiscard]] bool hasMethod(const QString &controller, const QString &method) const;

    // Data folder.
    [[nodiscard]] QString dataDir() const { return dataDir_; }
    [[nodiscard]] QString dataPath(const QString &relative) const;
    [[nodiscard]] QJsonDocument readJson(const QString &relative) const;  // null when unreadable

    // State of a call module, created on first use (from the service when T takes it) and
    // dropped by resetState().
    template <typename T>
    T &state();
    // Back to the state after construction: data reloaded; tokens, codes, sessions, faults,
    // module states and the log dropped. Registrations, lifetime and clock stay.
    void resetState();

    // Clock used for token expiry; real time unless set.
    void setNow(const QDateTime &now);
    void clearNow();
    [[nodiscard]] QDateTime now() const;
    [[nodiscard]] qint64 nowSecs() const;

    // API tokens. A token is valid while now < its expiry.
    void setTokenLifetime(int seconds) { tokenLifetime_ = seconds; }
    [[nodiscard]] int tokenLifetime() const { return tokenLifetime_; }
    [[nodiscard]] bool checkApiAccount(const QString &name, const QString &digest) const;
    QString issueToken();  // expires tokenLifetime() seconds from now
    [[nodiscard]] qint64 tokenExpiry(const QString &token) const;  // epoch seconds, 0 when unknown
    [[nodiscard]] bool isTokenValid(const QString &token) const;
    void revokeTokens();

    // Accounts (owned here; pointers stay valid until resetState or destruction).
    [[nodiscard]] StandInAccount *account(int uid);
    [[nodiscard]] StandInAccount *findAccount(const QString &loginName);  // user name, mobile or e-mail
    StandInAccount &addAccount(StandInAccount account);  // uid 0 takes the next free one
    [[nodiscard]] QList<int> accountIds() const;

    // Auto-login codes: each stays valid until revoked.
    QString issueAutoLoginCode(int uid);
    // Every value this service knows must stay secret: the API tokens and auto-login codes it
    // issued, and what callers sent it under a secret's name (passwords, codes, tokens).
    [[nodiscard]] QStringList secretsSeen() const;
    // The services alive in this process, oldest first, and a function called as one goes.
    [[nodiscard]] static QList<const StandInService *> liveServices();
    static void setGoingHook(std::function<void(const StandInService &)> hook);
    [[nodiscard]] StandInAccount *accountForAutoLoginCode(const QString &code);
    void revokeAutoLoginCodes(int uid);

    // Sessions, carried by the cookie sessionCookieName().
    QString createSession(int uid);
    void endSession(const QString &id);
    void endSessions();
    [[nodiscard]] StandInAccount *sessionAccount(const QString &id);
    [[nodiscard]] static QByteArray sessionCookieName();
    [[nodiscard]] static QByteArray setCookieValue(const QString &sessionId);

    // Faults. "*" as controller or method matches any; a path fault matches one exact path.
    // `times` counts the next matching requests it applies to; -1 until cleared. `skip` lets
    // that many matching requests pass untouched first (a late reply for the second call only).
    void setFault(const QString &controller, const QString &method, const StandInFault &fault,
                  int times = -1, int skip = 0);
    void setPathFault(const QString &path, const StandInFault &fault, int times = -1);
    void clearFaults();

    // Request log, in arrival order.
    [[nodiscard]] const QList<StandInRequest> &requests() const { return requests_; }
    [[nodiscard]] QList<StandInRequest> requests(const QString &controller, const QString &method) const;
    void clearRequests() { requests_.clear(); }
    // Delayed replies not yet written (or dropped with their connection).
    [[nodiscard]] int pendingReplyCount() const { return int(pendingReplies_.size()); }

    [[nodiscard]] static QString randomHex(int bytes = 16);

signals:
    void requestReceived(const StandInRequest &request);

private:
    struct MethodEntry {
        Handler handler;
        bool needsLogin = false;
        bool open = false;
    };
    struct CloseEcho {
        QByteArray signature;
        QDeadlineTimer deadline;
    };
    struct FaultEntry {
        StandInFault fault;
        int remaining = -1;
        int skip = 0;
    };

    void handle(const QHttpServerRequest &request, QHttpServerResponder &&responder);
    StandInCall makeCall(const QHttpServerRequest &request);
    StandInReply answer(const StandInCall &call);
    StandInReply serveStatic(const QString &path) const;
    std::optional<StandInFault> takeFault(const StandInCall &call);
    void loadData();

    QString dataDir_;
    std::unique_ptr<StandInHttpServer> server_;
    quint16 port_ = 0;

    QHash<QString, MethodEntry> methods_;  // key "controller/method"
    QHash<QString, Handler> paths_;
    QHash<QString, FaultEntry> faults_;    // key "controller/method" or a path

    std::optional<QDateTime> now_;
    int tokenLifetime_ = 7200;
    QList<QPair<QString, QString>> apiAccounts_;
    QHash<QString, qint64> tokens_;        // token -> expiry, epoch seconds
    qint64 revokedBefore_ = 0;             // tokens issued before this moment (real ms) are refused

    std::map<int, StandInAccount> accounts_;
    QHash<QString, int> autoLoginCodes_;   // code -> uid
    QHash<QString, int> sessions_;         // id -> uid

    std::unordered_map<std::type_index, std::shared_ptr<void>> states_;
    QList<StandInRequest> requests_;
    QSet<QTimer *> pendingReplies_;
    void trickleReply(QHttpServerResponder &responder, const StandInReply &reply, int msPerByte);
    CloseEcho closeEcho_;
};

template <typename T>
T &StandInService::state()
{
    auto &slot = states_[std::type_index(typeid(T))];
    if (!slot) {
        if constexpr (std::is_constructible_v<T, StandInService &>)
            slot = std::make_shared<T>(*this);
        else
            slot = std::make_shared<T>();
    }
    return *static_cast<T *>(slot.get());
}
