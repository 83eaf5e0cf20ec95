#pragma once
#include "StandInTypes.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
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
class StandInStateFile;

// A stand-in for the travel site's service on 127.0.0.1, for tests and the demo. It answers
// "app.php?c=…&m=…" through a registry of call handlers, serves exact paths and the files under
// data/static/, keeps API tokens, accounts, auto-login codes and sessions in memory (and, given a
// state folder, across runs), records every request, and makes chosen calls fail in the ways a
// client has to survive.
class StandInService final : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<StandInReply(const StandInCall &call)>;
    // An auto-login code or a session, known by the hash of its value.
    struct Grant {
        int uid = 0;
        qint64 until = 0;  // codes: expiry; sessions: last use (epoch seconds)
    };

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
    // method checks neither; a path handler answers one exact path or the paths below a prefix
    // (no token check).
    void registerMethod(const QString &controller, const QString &method, Handler handler,
                        bool needsLogin = false);
    void registerOpenMethod(const QString &controller, const QString &method, Handler handler);
    void registerPath(const QString &path, Handler handler);
    // Answers every path that starts with `prefix` and has no handler of its own; the longest
    // prefix wins.
    void registerPathPrefix(const QString &prefix, Handler handler);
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

    // State folder: what requests change (accounts, auto-login codes, sessions and the module
    // states kept with keepState) is read from DIR/state.json now and written back after every
    // request that changed it, so that a restarted service carries on where it stopped. Without
    // one (as in tests) all state lives in memory. False, with the reason, when the folder cannot
    // be made or its file not read; an unreadable file is moved aside, not lost.
    bool setStateDir(const QString &dir, QString *problem = nullptr);
    [[nodiscard]] QString stateFilePath() const;  // empty without a state folder
    // Keeps module state T under `key` of the state file: T has `QJsonValue saveState() const`
    // and `void restoreState(const QJsonValue &)`.
    template <typename T>
    void keepState(const QString &key);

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

    // Auto-login codes: each stays valid for autoLoginCodeLifetime() seconds or until revoked.
    void setAutoLoginCodeLifetime(qint64 seconds) { codeLifetime_ = seconds; }
    [[nodiscard]] qint64 autoLoginCodeLifetime() const { return codeLifetime_; }
    QString issueAutoLoginCode(int uid);
    // Every value this service knows must stay secret: the API tokens and auto-login codes it
    // issued, and what callers sent it under a secret's name (passwords, codes, tokens).
    [[nodiscard]] QStringList secretsSeen() const;
    // The services alive in this process, oldest first, and a function called as one goes.
    [[nodiscard]] static QList<const StandInService *> liveServices();
    static void setGoingHook(std::function<void(const StandInService &)> hook);
    [[nodiscard]] StandInAccount *accountForAutoLoginCode(const QString &code);
    void revokeAutoLoginCodes(int uid);

    // Sessions, carried by the cookie sessionCookieName(). A session ends when it has not been
    // used for sessionLifetime() seconds (by the service clock).
    void setSessionLifetime(qint64 seconds) { sessionLifetime_ = seconds; }
    [[nodiscard]] qint64 sessionLifetime() const { return sessionLifetime_; }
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

    // A line for whoever watches the service (the executable prints it), such as the text of an
    // SMS it sent, which a real service would hand to a phone.
    void announce(const QString &line) { emit announced(line); }

signals:
    void requestReceived(const StandInRequest &request);
    void announced(const QString &line);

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
    struct Keeper {
        QString key;
        std::function<QJsonValue()> save;
        std::function<void(const QJsonValue &)> restore;
    };

    void handle(const QHttpServerRequest &request, QHttpServerResponder &&responder);
    StandInCall makeCall(const QHttpServerRequest &request);
    StandInReply answer(const StandInCall &call);
    StandInReply serveStatic(const QString &path) const;
    std::optional<StandInFault> takeFault(const StandInCall &call);
    void loadData();
    void restoreKept(std::type_index type);
    [[nodiscard]] QJsonObject stateObject() const;
    void restoreState(const QJsonObject &state);
    void saveState();

    QString dataDir_;
    std::unique_ptr<StandInHttpServer> server_;
    quint16 port_ = 0;

    QHash<QString, MethodEntry> methods_;  // key "controller/method"
    QHash<QString, Handler> paths_;
    QHash<QString, Handler> pathPrefixes_;
    QHash<QString, FaultEntry> faults_;    // key "controller/method" or a path

    std::optional<QDateTime> now_;
    int tokenLifetime_ = 7200;
    QList<QPair<QString, QString>> apiAccounts_;
    QHash<QString, qint64> tokens_;        // token -> expiry, epoch seconds
    qint64 revokedBefore_ = 0;             // tokens issued before this moment (real ms) are refused

    std::map<int, StandInAccount> accounts_;
    qint64 codeLifetime_ = 30 * 86400;
    qint64 sessionLifetime_ = 1440;        // as PHP's default session lifetime
    QHash<QString, Grant> autoLoginCodes_; // hash of the code -> account, expiry
    QStringList issuedCodes_;              // the codes issued in this run, for secretsSeen()
    QHash<QString, Grant> sessions_;       // hash of the id -> account, last use

    std::unique_ptr<StandInStateFile> stateFile_;
    QJsonObject savedState_;               // as read, for kept module states not made yet
    std::unordered_map<std::type_index, Keeper> keepers_;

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
        restoreKept(std::type_index(typeid(T)));
    }
    return *static_cast<T *>(states_[std::type_index(typeid(T))].get());
}

template <typename T>
void StandInService::keepState(const QString &key)
{
    const std::type_index type(typeid(T));
    keepers_[type] = Keeper{key,
                            [this, type, key]() -> QJsonValue {
                                const auto it = states_.find(type);
                                if (it == states_.end() || !it->second)
                                    return savedState_.value(key);
                                return static_cast<const T *>(it->second.get())->saveState();
                            },
                            [this](const QJsonValue &value) { state<T>().restoreState(value); }};
}
