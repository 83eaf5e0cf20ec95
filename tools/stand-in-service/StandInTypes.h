#pragma once
#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QMetaType>
#include <QPair>
#include <QString>
#include <QStringList>

class StandInService;

using StandInItems = QList<QPair<QString, QString>>;
using StandInHeaders = QList<QPair<QByteArray, QByteArray>>;

// Error codes of the stand-in's own envelope checks (the call handlers use the codes of the
// calls they answer).
namespace StandInCode {
constexpr int Ok = 0;
constexpr int NotLoggedIn = 102;
constexpr int WrongApiAccount = 901;  // get_token with an unknown API account or digest
constexpr int BadToken = 902;         // token missing, unknown or expired
constexpr int UnknownCall = 903;      // no such controller and method
}

// A user account of the service. Passwords are kept only as salted SHA-256 hashes.
struct StandInAccount {
    int uid = 0;
    QString username;
    QString mobile;        // "mobiletel"
    QString email;         // "user_email"
    QString contactName;   // "contact_name"
    int sex = 0;           // 0 undisclosed, 1 male, 2 female
    int zoneId = 0;        // home city zone id
    QString salt;
    QString passwordHash;  // hex SHA-256 of salt + password (UTF-8)
    QStringList editableFields;  // profile fields the user may change ("mobiletel", "user_email")
    bool locked = false;   // logins are refused ("登录失败")

    [[nodiscard]] bool checkPassword(const QString &password) const;
    void setPassword(const QString &password);  // new random salt
    [[nodiscard]] static QString hashPassword(const QString &salt, const QString &password);
};

// One received call as a handler sees it.
struct StandInCall {
    QString httpMethod;   // "GET", "POST", ...
    QString path;         // "/app.php", "/ios_update/wandelo/version", ...
    QString controller;   // "c"
    QString method;       // "m"
    StandInItems query;   // every query item, in order, decoded
    StandInItems form;    // form fields of a POST body, decoded
    QString token;        // the last "token" query item
    QString sessionId;    // the session cookie, when it names a live session
    StandInAccount *account = nullptr;  // the session's account, owned by the service
    StandInService *service = nullptr;

    // Value of the first item of that name; empty when absent.
    [[nodiscard]] QString queryValue(const QString &name) const;
    [[nodiscard]] QString field(const QString &name) const;
    [[nodiscard]] bool hasField(const QString &name) const;
};

// What a handler answers. JSON by default; compressed when the caller accepts gzip.
struct StandInReply {
    int status = 200;
    QByteArray body;
    QByteArray contentType = "application/json; charset=utf-8";
    StandInHeaders headers;  // extra headers, such as Set-Cookie
    bool compressible = true;

    [[nodiscard]] static StandInReply json(const QJsonObject &object);  // adds "error":0 when absent
    [[nodiscard]] static StandInReply error(int code);                  // {"error":code}
    [[nodiscard]] static StandInReply raw(int status, const QByteArray &body, const QByteArray &contentType);
    // A small phone-sized HTML page; `body` is HTML.
    [[nodiscard]] static StandInReply page(const QString &title, const QString &body, int status = 200);
    [[nodiscard]] int errorCode() const;  // the body's integer "error", or -1 when it has none
};

// A way to make a call fail, set by tests per controller and method (or per path).
struct StandInFault {
    enum class Kind {
        Delay,            // wait `value` ms, then the normal reply
        HttpStatus,       // status `value` with `body`
        EmptyBody,        // 200 with no body
        NotJson,          // 200 with a body that is no JSON
        ArrayRoot,        // 200 with the body "[]"
        TruncatedGzip,    // 200, Content-Encoding gzip, the stream cut short
        CloseConnection,  // the connection is dropped without a reply
        ErrorCode,        // {"error": value}
        HugeBody,         // 200 with a JSON body of `value` bytes; gzip-encoded when `body` is "gzip"
        Trickle,          // the normal reply, its body one byte every `value` ms
        LongList,         // the normal reply, its list at path `body` grown to `value` entries
    };
    Kind kind = Kind::Delay;
    int value = 0;
    QByteArray body;
    QStringList renumbered = {};  // LongList: keys whose numbers each copy makes unique
    QStringList kept = {};        // LongList: when given, the only keys the copies keep

    [[nodiscard]] static StandInFault delay(int ms) { return {Kind::Delay, ms, {}}; }
    [[nodiscard]] static StandInFault httpStatus(int status, const QByteArray &body = {})
    {
        return {Kind::HttpStatus, status, body};
    }
    [[nodiscard]] static StandInFault emptyBody() { return {Kind::EmptyBody, 0, {}}; }
    [[nodiscard]] static StandInFault notJson() { return {Kind::NotJson, 0, {}}; }
    [[nodiscard]] static StandInFault arrayRoot() { return {Kind::ArrayRoot, 0, {}}; }
    [[nodiscard]] static StandInFault truncatedGzip() { return {Kind::TruncatedGzip, 0, {}}; }
    [[nodiscard]] static StandInFault closeConnection() { return {Kind::CloseConnection, 0, {}}; }
    [[nodiscard]] static StandInFault errorCode(int code) { return {Kind::ErrorCode, code, {}}; }
    [[nodiscard]] static StandInFault hugeBody(int bytes, bool gzip = false)
    {
        return {Kind::HugeBody, bytes, gzip ? QByteArray("gzip") : QByteArray()};
    }
    [[nodiscard]] static StandInFault trickle(int msPerByte) { return {Kind::Trickle, msPerByte, {}}; }
    // The list at `path` (keys and indexes between "/", such as "data/0/subcategory"; the root
    // when empty) repeated until it holds `count` entries; in the copies, the numbers (or
    // numeric texts) under the `renumbered` keys are raised past every original one, and other
    // texts under them get "-<round>" appended. With `kept`, the copies carry only those keys
    // and the renumbered ones (so that many rows stay under the client's reply limit).
    [[nodiscard]] static StandInFault longList(int count, const QByteArray &path, const QStringList &renumbered = {},
                                               const QStringList &kept = {})
    {
        return {Kind::LongList, count, path, renumbered, kept};
    }
    [[nodiscard]] static QString kindName(Kind kind);
};

// One entry of the request log, in the order the requests arrived.
struct StandInRequest {
    QString httpMethod;
    QString path;
    QString controller;
    QString method;
    StandInItems query;
    StandInItems form;
    StandInHeaders headers;
    QString token;             // the last "token" query item; empty when none
    bool hasSession = false;   // carried the cookie of a live session
    int uid = 0;               // that session's account
    QString fault;             // the fault applied, by kind name; empty when none
    int status = 0;            // HTTP status answered (0 when the connection was closed)
    int errorCode = -1;        // the reply's "error" value, -1 when it has none

    [[nodiscard]] QString queryValue(const QString &name) const;
    [[nodiscard]] QString field(const QString &name) const;
    [[nodiscard]] int count(const QString &queryName) const;  // how often a query item occurs
};

Q_DECLARE_METATYPE(StandInRequest)
Q_DECLARE_METATYPE(StandInFault)
