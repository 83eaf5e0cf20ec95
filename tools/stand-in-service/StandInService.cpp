/*
 * Runs a local HTTP server that answers an application's calls from handler tables, sample data
 * and static files, and can fail on request. A request is parsed by makeCall, checked for an armed
 * fault by takeFault, answered by answer or faultReply, logged in requests_ and then written at
 * once, late or byte by byte. Accounts, login codes and sessions live here; modules add their own
 * state, and saveState and restoreState carry both through the state file. The constructor loads
 * the data and registers the handlers, setStateDir lays saved state over that data, and listen
 * starts serving.
 */
#include "StandInService.h"

#include <QCryptographicHash>
#include <QMessageAuthenticationCode>

#include "StandInApis.h"
#include "StandInGzip.h"
#include "StandInStateFile.h"

#include <QAbstractHttpServer>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QJsonArray>
#include <QJsonParseError>
#include <QPointer>
#include <QRandomGenerator>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

#include <algorithm>

// The HTTP server: hands every parsed request with its responder to one callback.
class StandInHttpServer final : public QAbstractHttpServer {
public:
    using Callback = std::function<void(const QHttpServerRequest &, QHttpServerResponder &&)>;
    explicit StandInHttpServer(Callback callback) : callback_(std::move(callback)) {}

protected:
    // Returning true claims the request whatever its path, which leaves missingHandler nothing to
    // do. The responder is handed over by move, so the callback may keep it and reply after this
    // method has returned.
    bool handleRequest(const QHttpServerRequest &request, QTcpSocket *socket) override
    {
        callback_(request, makeResponder(request, socket));
        return true;
    }
    void missingHandler(const QHttpServerRequest &, QTcpSocket *) override {}

private:
    Callback callback_;
};

namespace {

const QString kAppPath = QStringLiteral("/app.php");
const QString kDefaultApiAccount = QStringLiteral("ip");
const QString kDefaultApiDigest = QStringLiteral("5f4dcc3b5aa765d61d8327deb882cf99");

// Builds the one key shared by methods_ and faults_: "ios_account" and "add_fav" give
// "ios_account/add_fav". In a fault key "*" may take the place of either name.
QString methodKey(const QString &controller, const QString &method)
{
    return controller + QLatin1Char('/') + method;
}

// "a=1&b=x+y%21": "+" becomes a space, then percent-decoding, as a form or PHP query reads it.
StandInItems decodeItems(const QByteArray &encoded)
{
    StandInItems items;
    // Splitting comes before decoding, so a "%26" inside a value does not start a new pair.
    for (const QByteArray &pair : encoded.split('&')) {
        if (pair.isEmpty())
            continue;
        // Only the first "=" separates, so "a=b=c" has the value "b=c". A name without "=" gets an
        // empty value, and repeated names all stay, in the order sent.
        const qsizetype eq = pair.indexOf('=');
        QByteArray name = eq < 0 ? pair : pair.left(eq);
        QByteArray value = eq < 0 ? QByteArray() : pair.mid(eq + 1);
        // Must happen before percent-decoding: a real plus sign arrives as "%2B" and would
        // otherwise become a space as well.
        name.replace('+', ' ');
        value.replace('+', ' ');
        items.append({QUrl::fromPercentEncoding(name), QUrl::fromPercentEncoding(value)});
    }
    return items;
}

// The fields of a multipart/form-data body; file parts are left out.
StandInItems multipartItems(const QByteArray &boundary, const QByteArray &body)
{
    StandInItems items;
    const QByteArray delimiter = "--" + boundary;
    qsizetype at = body.indexOf(delimiter);
    while (at >= 0) {
        at += delimiter.size();
        // Right behind a delimiter, "--" marks the closing one, so no further part follows.
        if (body.mid(at, 2) == "--")
            break;
        // A part ends at the line break in front of the next delimiter, so that break does not
        // become part of the value. A body cut off before its next delimiter loses that last part.
        const qsizetype next = body.indexOf("\r\n" + delimiter, at);
        if (next < 0)
            break;
        const QByteArray part = body.mid(at, next - at);
        // The first blank line separates the headers of the part from its value; a part without
        // one is passed over.
        const qsizetype split = part.indexOf("\r\n\r\n");
        if (split >= 0) {
            QByteArray name;
            bool file = false;
            for (const QByteArray &line : part.left(split).split('\n')) {
                if (!line.trimmed().toLower().startsWith("content-disposition:"))
                    continue;
                for (const QByteArray &param : line.split(';')) {
                    const QByteArray p = param.trimmed();
                    if (p.startsWith("name="))
                        name = p.mid(5);
                    else if (p.startsWith("filename="))
                        file = true;
                }
            }
            if (name.size() >= 2 && name.startsWith('"') && name.endsWith('"'))
                name = name.mid(1, name.size() - 2);
            if (!name.isEmpty() && !file)
                items.append({QString::fromUtf8(name), QString::fromUtf8(part.mid(split + 4))});
        }
        // Skips just the line break, so that the next round starts exactly on the delimiter and
        // steps over it at the top of the loop.
        at = next + 2;
    }
    return items;
}

// Form fields as a web server reads them: from a url-encoded or a multipart body only.
StandInItems formItems(const QByteArray &contentType, const QByteArray &body)
{
    const QList<QByteArray> params = contentType.split(';');
    const QByteArray type = params.first().trimmed().toLower();
    if (type == "application/x-www-form-urlencoded")
        return decodeItems(body);
    // A body of some other type, such as JSON, yields no fields at all.
    if (type != "multipart/form-data")
        return {};
    for (const QByteArray &param : params.mid(1)) {
        QByteArray p = param.trimmed();
        if (!p.toLower().startsWith("boundary="))
            continue;
        // Nine is the length of "boundary=". The name was matched in lower case, but the value is
        // cut from the text as sent, because boundaries are case-sensitive.
        p = p.mid(9);
        if (p.size() >= 2 && p.startsWith('"') && p.endsWith('"'))
            p = p.mid(1, p.size() - 2);
        return p.isEmpty() ? StandInItems() : multipartItems(p, body);
    }
    return {};
}

// The first of several equal names counts here, unlike for the token, where makeCall keeps the
// last one.
QString firstValue(const StandInItems &items, const QString &name)
{
    for (const auto &item : items)
        if (item.first == name)
            return item.second;
    return {};
}

// Header names compare without regard to case, as HTTP requires; an absent header gives an empty
// value, which the callers can split without a test of their own.
QByteArray headerValue(const StandInHeaders &headers, const QByteArray &name)
{
    for (const auto &header : headers)
        if (header.first.compare(name, Qt::CaseInsensitive) == 0)
            return header.second;
    return {};
}

// Goes through every Cookie header and the parts between its semicolons; names must match exactly.
// From "a=1; standin_sid=ab12" the name "standin_sid" gets "ab12", and a value may itself contain
// "=".
QByteArray cookieValue(const StandInHeaders &headers, const QByteArray &name)
{
    for (const auto &header : headers) {
        if (header.first.compare("Cookie", Qt::CaseInsensitive) != 0)
            continue;
        for (const QByteArray &part : header.second.split(';')) {
            const QByteArray item = part.trimmed();
            const qsizetype eq = item.indexOf('=');
            if (eq > 0 && item.left(eq) == name)
                return item.mid(eq + 1);
        }
    }
    return {};
}

// Compares the coding name without its parameters, so "deflate, gzip;q=0.8" is found to offer
// gzip. Without the header the answer is false and bodies go out plain.
bool acceptsGzip(const StandInHeaders &headers)
{
    for (const QByteArray &coding : headerValue(headers, "Accept-Encoding").split(','))
        if (coding.trimmed().split(';').first().trimmed().compare("gzip", Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QString httpMethodName(const QHttpServerRequest &request)
{
    switch (request.method()) {
    case QHttpServerRequest::Method::Get: return QStringLiteral("GET");
    case QHttpServerRequest::Method::Put: return QStringLiteral("PUT");
    case QHttpServerRequest::Method::Delete: return QStringLiteral("DELETE");
    case QHttpServerRequest::Method::Post: return QStringLiteral("POST");
    case QHttpServerRequest::Method::Head: return QStringLiteral("HEAD");
    case QHttpServerRequest::Method::Options: return QStringLiteral("OPTIONS");
    case QHttpServerRequest::Method::Patch: return QStringLiteral("PATCH");
    default: return QStringLiteral("OTHER");
    }
}

// A JSON body long enough that half of its gzip stream is a valid but unfinished stream.
QByteArray truncatedGzipBody()
{
    QJsonArray rows;
    // The number differs from row to row, so the rows do not shrink to a few repeated bytes and
    // half of the stream is still substantial.
    for (int i = 0; i < 200; ++i)
        rows.append(QJsonObject{{QStringLiteral("id"), i}, {QStringLiteral("name"), QStringLiteral("row %1").arg(i * 7919)}});
    const QByteArray full = StandInGzip::compress(
        QJsonDocument(QJsonObject{{QStringLiteral("error"), 0}, {QStringLiteral("rows"), rows}}).toJson(QJsonDocument::Compact));
    return full.left(full.size() / 2);
}

// Builds the complete reply for faults that replace the handler's answer. The kinds that only
// break out of the switch are dealt with in handle, which does not pass them here.
StandInReply faultReply(const StandInFault &fault)
{
    switch (fault.kind) {
    case StandInFault::Kind::HttpStatus:
        return StandInReply::raw(fault.value,
                                 fault.body.isEmpty() ? QByteArray("<html><body><h1>") + QByteArray::number(fault.value)
                                                            + "</h1></body></html>"
                                                      : fault.body,
                                 "text/html; charset=utf-8");
    case StandInFault::Kind::EmptyBody: return StandInReply::raw(200, {}, "application/json; charset=utf-8");
    case StandInFault::Kind::NotJson:
        return StandInReply::raw(200, "<html><body>stand-in: this body is not JSON</body></html>",
                                 "text/html; charset=utf-8");
    case StandInFault::Kind::ArrayRoot: return StandInReply::raw(200, "[]", "application/json; charset=utf-8");
    case StandInFault::Kind::TruncatedGzip: {
        StandInReply reply = StandInReply::raw(200, truncatedGzipBody(), "application/json; charset=utf-8");
        reply.headers.append(qMakePair(QByteArray("Content-Encoding"), QByteArray("gzip")));
        // The body is already a gzip stream and its header is set by hand; without this flag
        // writeReply would compress it a second time and send the header twice.
        reply.compressible = false;
        return reply;
    }
    case StandInFault::Kind::ErrorCode: return StandInReply::error(fault.value);
    case StandInFault::Kind::HugeBody: {
        const QByteArray head = "{\"error\":0,\"pad\":\"";
        const QByteArray tail = "\"}";
        // fault.value is the size of the whole body. The head takes 18 bytes and the tail 2, so
        // 100 leaves 80 bytes of padding, while a value below 20 still gives the 20 bytes of
        // complete JSON.
        const qsizetype pad = qMax<qsizetype>(0, fault.value - head.size() - tail.size());
        StandInReply reply = StandInReply::raw(200, head + QByteArray(pad, 'x') + tail, "application/json; charset=utf-8");
        // For this kind the fault's body is a switch and not content: "gzip" lets the padding
        // travel as a small stream that grows large only when the client inflates it.
        reply.compressible = fault.body == "gzip";
        return reply;
    }
    case StandInFault::Kind::Delay:
    case StandInFault::Kind::CloseConnection:
    case StandInFault::Kind::Trickle:
    case StandInFault::Kind::LongList: break;
    }
    return StandInReply::error(0);
}

// The value below `keys` (object keys or array indexes), grown as a long-list fault asks.
QJsonValue grownList(const QJsonValue &value, QStringList keys, const StandInFault &fault)
{
    // Each level takes one key off the path and puts the changed child back into its own copy,
    // because Qt's JSON containers hold values and not references. A missing key or an index out
    // of range leaves its container unchanged.
    if (!keys.isEmpty()) {
        const QString key = keys.takeFirst();
        if (value.isObject()) {
            QJsonObject object = value.toObject();
            if (object.contains(key))
                object.insert(key, grownList(object.value(key), keys, fault));
            return object;
        }
        QJsonArray array = value.toArray();
        const int index = key.toInt();
        if (index >= 0 && index < array.size())
            array.replace(index, grownList(array.at(index), keys, fault));
        return array;
    }
    const QJsonArray original = value.toArray();
    // With no entry to repeat there is nothing to grow, and the modulo below would divide by zero.
    if (original.isEmpty())
        return original;
    // Ends up one above the largest number in the renumbered fields, so that adding round * step
    // to non-negative ids cannot hit one already used. Ids 3 and 5 give a step of 6, and five
    // entries then carry 3, 5, 9, 11 and 15.
    qint64 step = 1;
    for (const QJsonValue &entry : original)
        for (const QString &name : fault.renumbered) {
            const QJsonValue field = entry.toObject().value(name);
            step = std::max(step, qint64(field.isString() ? field.toString().toLongLong() : field.toInteger()) + 1);
        }
    QJsonArray grown;
    // Walks round the original list until fault.value entries exist; a value below its size
    // shortens the list instead.
    for (qint64 i = 0; i < fault.value; ++i) {
        const QJsonValue source = original.at(i % original.size());
        if (!source.isObject()) {
            grown.append(source);
            continue;
        }
        QJsonObject entry = source.toObject();
        const qint64 round = i / original.size();
        // The first round keeps its entries whole. Later rounds lose the fields named in neither
        // kept nor renumbered, which holds the size of a long list down; an empty kept list
        // removes nothing.
        if (round > 0 && !fault.kept.isEmpty()) {
            const QStringList keys = entry.keys();
            for (const QString &key : keys)
                if (!fault.kept.contains(key) && !fault.renumbered.contains(key))
                    entry.remove(key);
        }
        for (const QString &name : fault.renumbered) {
            const QJsonValue field = entry.value(name);
            bool numeric = false;
            const qint64 number = field.toString().toLongLong(&numeric);
            // The type of the field is preserved: a numeric string stays a string, a number stays
            // a number. Other text gets the round as a suffix, so "ab" becomes "ab-1" in the
            // second round and is unchanged in the first.
            if (field.isString() && numeric)
                entry.insert(name, QString::number(number + round * step));
            else if (field.isString() && round > 0)
                entry.insert(name, field.toString() + QStringLiteral("-%1").arg(round));
            else if (field.isDouble())
                entry.insert(name, field.toInteger() + round * step);
        }
        grown.append(entry);
    }
    return grown;
}

void growList(StandInReply &reply, const StandInFault &fault)
{
    const QJsonDocument doc = QJsonDocument::fromJson(reply.body);
    const QJsonValue root = doc.isArray() ? QJsonValue(doc.array()) : QJsonValue(doc.object());
    // For this fault the body holds the path to the list: "rows/0/items" means the key "rows", its
    // first entry, then "items". An empty path means that the root itself is the list.
    const QStringList path = fault.body.isEmpty() ? QStringList() : QString::fromUtf8(fault.body).split(u'/');
    const QJsonValue grown = grownList(root, path, fault);
    reply.body = grown.isArray() ? QJsonDocument(grown.toArray()).toJson(QJsonDocument::Compact)
                                 : QJsonDocument(grown.toObject()).toJson(QJsonDocument::Compact);
}

QByteArray contentTypeFor(const QString &fileName, const QByteArray &content)
{
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    if (suffix == QLatin1String("png"))
        return "image/png";
    if (suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg"))
        return "image/jpeg";
    if (suffix == QLatin1String("gif"))
        return "image/gif";
    if (suffix == QLatin1String("svg"))
        return "image/svg+xml";
    if (suffix == QLatin1String("html") || suffix == QLatin1String("htm"))
        return "text/html; charset=utf-8";
    if (suffix == QLatin1String("txt"))
        return "text/plain; charset=utf-8";
    if (suffix == QLatin1String("json"))
        return "application/json; charset=utf-8";
    // With no known suffix the content decides: if it parses as JSON it is labelled so, and
    // otherwise it goes out as plain bytes.
    QJsonParseError error{};
    QJsonDocument::fromJson(content, &error);
    if (error.error == QJsonParseError::NoError)
        return "application/json; charset=utf-8";
    return "application/octet-stream";
}

// The status line, the headers and the body have to be written in this order, as each goes
// straight to the connection.
void writeReply(QHttpServerResponder &responder, const StandInReply &reply, bool gzip)
{
    QByteArray body = reply.body;
    // An empty body stays empty, since even compressed nothing has a gzip header and trailer, and
    // the client would receive bytes.
    const bool encode = gzip && reply.compressible && !body.isEmpty();
    if (encode)
        body = StandInGzip::compress(body);
    responder.writeStatusLine(static_cast<QHttpServerResponder::StatusCode>(reply.status));
    if (!reply.contentType.isEmpty())
        responder.writeHeader("Content-Type", reply.contentType);
    if (encode)
        responder.writeHeader("Content-Encoding", "gzip");
    for (const auto &header : reply.headers)
        responder.writeHeader(header.first, header.second);
    // Counted after compression, because the length has to match the bytes that are really sent.
    responder.writeHeader("Content-Length", QByteArray::number(body.size()));
    responder.writeBody(body);
}

}

// ---- plain types ----

bool StandInAccount::checkPassword(const QString &password) const
{
    // An account without a hash refuses every password, the empty one included. The stored hex
    // digits may be in upper or lower case.
    return !passwordHash.isEmpty() && hashPassword(salt, password).compare(passwordHash, Qt::CaseInsensitive) == 0;
}

void StandInAccount::setPassword(const QString &password)
{
    // A new salt with each change gives the same password a different hash. It must be set before
    // the next line, which reads it.
    salt = StandInService::randomHex(8);
    passwordHash = hashPassword(salt, password);
}

// Hashes the salt's text directly followed by the password. The salt is not decoded from hex, so a
// change of order or encoding here would lock out every account with a stored hash.
QString StandInAccount::hashPassword(const QString &salt, const QString &password)
{
    return QString::fromLatin1(
        QCryptographicHash::hash((salt + password).toUtf8(), QCryptographicHash::Sha256).toHex());
}

QString StandInCall::queryValue(const QString &name) const { return firstValue(query, name); }
QString StandInCall::field(const QString &name) const { return firstValue(form, name); }

// Tells a field sent empty from one not sent; field() gives an empty string for both.
bool StandInCall::hasField(const QString &name) const
{
    for (const auto &item : form)
        if (item.first == name)
            return true;
    return false;
}

// Adds "error": 0 unless the object brings its own code, so replies built here have the field and
// error() can pass its code through the same way.
StandInReply StandInReply::json(const QJsonObject &object)
{
    QJsonObject root = object;
    if (!root.contains(QLatin1String("error")))
        root.insert(QStringLiteral("error"), 0);
    StandInReply reply;
    reply.body = QJsonDocument(root).toJson(QJsonDocument::Compact);
    return reply;
}

StandInReply StandInReply::error(int code)
{
    return json(QJsonObject{{QStringLiteral("error"), code}});
}

StandInReply StandInReply::raw(int status, const QByteArray &body, const QByteArray &contentType)
{
    StandInReply reply;
    reply.status = status;
    reply.body = body;
    reply.contentType = contentType;
    return reply;
}

// The title is escaped here, but the body is inserted as markup, so callers must escape the values
// they put into it. Both go into one arg call, which keeps a "%2" in the title from being replaced
// by the body.
StandInReply StandInReply::page(const QString &title, const QString &body, int status)
{
    return raw(status,
               QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\">"
                              "<meta name=\"viewport\" content=\"width=device-width\"><title>%1</title></head>"
                              "<body style=\"font-family:sans-serif;margin:16px\">%2</body></html>")
                   .arg(title.toHtmlEscaped(), body)
                   .toUtf8(),
               "text/html; charset=utf-8");
}

// Reads the code back from the finished body, so the log shows what the client gets whichever way
// the reply was made. Pages, images and other bodies without a numeric "error" give -1.
int StandInReply::errorCode() const
{
    const QJsonDocument doc = QJsonDocument::fromJson(body);
    const QJsonValue value = doc.object().value(QLatin1String("error"));
    return value.isDouble() ? value.toInt() : -1;
}

QString StandInFault::kindName(Kind kind)
{
    // Without a default case the compiler can warn when a new kind has no name here.
    switch (kind) {
    case Kind::Delay: return QStringLiteral("delay");
    case Kind::HttpStatus: return QStringLiteral("http-status");
    case Kind::EmptyBody: return QStringLiteral("empty-body");
    case Kind::NotJson: return QStringLiteral("not-json");
    case Kind::ArrayRoot: return QStringLiteral("array-root");
    case Kind::TruncatedGzip: return QStringLiteral("truncated-gzip");
    case Kind::CloseConnection: return QStringLiteral("close-connection");
    case Kind::ErrorCode: return QStringLiteral("error-code");
    case Kind::HugeBody: return QStringLiteral("huge-body");
    case Kind::Trickle: return QStringLiteral("trickle");
    case Kind::LongList: return QStringLiteral("long-list");
    }
    return {};
}

QString StandInRequest::queryValue(const QString &name) const { return firstValue(query, name); }
QString StandInRequest::field(const QString &name) const { return firstValue(form, name); }

// Shows whether a name was sent more than once, which queryValue hides by returning the first
// match.
int StandInRequest::count(const QString &queryName) const
{
    int n = 0;
    for (const auto &item : query)
        n += item.first == queryName ? 1 : 0;
    return n;
}

// ---- service ----

namespace {
QList<const StandInService *> &live()
{
    // A static inside a function exists from its first use on, whatever order other static objects
    // are built in.
    static QList<const StandInService *> services;
    return services;
}
std::function<void(const StandInService &)> &goingHook()
{
    static std::function<void(const StandInService &)> hook;
    return hook;
}
// An account as accounts.json and the state file hold it.
StandInAccount accountFromJson(const QJsonObject &o)
{
    // Absent fields read as empty, 0 or false, and a uid of 0 makes addAccount choose one. The
    // names must match those in accountToJson, or a field would be lost between saving and
    // restoring.
    StandInAccount a;
    a.uid = o.value(QLatin1String("uid")).toInt();
    a.username = o.value(QLatin1String("username")).toString();
    a.mobile = o.value(QLatin1String("mobiletel")).toString();
    a.email = o.value(QLatin1String("user_email")).toString();
    a.contactName = o.value(QLatin1String("contact_name")).toString();
    a.sex = o.value(QLatin1String("sex")).toInt();
    a.zoneId = o.value(QLatin1String("zone_id")).toInt();
    a.salt = o.value(QLatin1String("salt")).toString();
    a.passwordHash = o.value(QLatin1String("password_sha256")).toString();
    a.locked = o.value(QLatin1String("locked")).toBool();
    for (const QJsonValue &f : o.value(QLatin1String("editable_fields")).toArray())
        a.editableFields.append(f.toString());
    return a;
}

// Login codes are not part of an account's row here, although accounts.json lists them there;
// stateObject saves them separately, by their hash.
QJsonObject accountToJson(const StandInAccount &a)
{
    return {{QStringLiteral("uid"), a.uid},
            {QStringLiteral("username"), a.username},
            {QStringLiteral("mobiletel"), a.mobile},
            {QStringLiteral("user_email"), a.email},
            {QStringLiteral("contact_name"), a.contactName},
            {QStringLiteral("sex"), a.sex},
            {QStringLiteral("zone_id"), a.zoneId},
            {QStringLiteral("salt"), a.salt},
            {QStringLiteral("password_sha256"), a.passwordHash},
            {QStringLiteral("locked"), a.locked},
            {QStringLiteral("editable_fields"), QJsonArray::fromStringList(a.editableFields)}};
}

// Codes and session ids are known by their hash only, so that the state file holds none of them.
QString secretKey(const QString &secret)
{
    return QString::fromLatin1(QCryptographicHash::hash(secret.toUtf8(), QCryptographicHash::Sha256).toHex());
}

// Query and form names under which a caller sends a secret.
bool isSecretName(const QString &name)
{
    // secretsSeen finds secrets in logged requests by this list, so a new parameter that carries
    // one has to be added here. Names compare exactly, including their case.
    static const QStringList names{
        QStringLiteral("token"),    QStringLiteral("password"),      QStringLiteral("password2"),
        QStringLiteral("oldpwd"),   QStringLiteral("uch_auth"),      QStringLiteral("code"),
        QStringLiteral("access_token"), QStringLiteral("client_secret"), QStringLiteral("refresh_token"),
    };
    return names.contains(name);
}
}  // namespace

// The data is loaded before the modules register, so they find the accounts in place. The server's
// callback captures this, which is why the server must not outlive the service; requests do not
// come in before listen.
StandInService::StandInService(const QString &dataDir, QObject *parent)
    : QObject(parent)
    , dataDir_(QDir(dataDir).absolutePath())
    , server_(std::make_unique<StandInHttpServer>(
          [this](const QHttpServerRequest &request, QHttpServerResponder &&responder) {
              handle(request, std::move(responder));
          }))
{
    // Lets requestReceived carry its argument through queued connections and signal spies.
    qRegisterMetaType<StandInRequest>();
    loadData();
    registerStandInApis(*this);
    live().append(this);
}


QList<const StandInService *> StandInService::liveServices() { return live(); }

// There is one hook for all services; a new one replaces the old, and an empty function removes
// it.
void StandInService::setGoingHook(std::function<void(const StandInService &)> hook) { goingHook() = std::move(hook); }

// Collects, in clear text and without repeats, the tokens and login codes given out and the values
// that logged requests sent under a secret name.
QStringList StandInService::secretsSeen() const
{
    QStringList secrets = tokens_.keys();
    // autoLoginCodes_ is keyed by hashes, so the plain codes have to come from this separate list.
    secrets += issuedCodes_;
    for (const StandInRequest &r : requests_) {
        for (const auto &items : {r.query, r.form})
            for (const auto &item : items)
                if (isSecretName(item.first) && !item.second.isEmpty())
                    secrets.append(item.second);
    }
    secrets.removeDuplicates();
    return secrets;
}

// The hook comes first, while the log and the state can still be read. Deleting a pending timer
// also releases the responder that its lambda shares, and the server goes last.
StandInService::~StandInService()
{
    if (goingHook())
        goingHook()(*this);
    live().removeAll(this);
    // Pending delayed replies hold responders of the server's sockets: drop them first.
    qDeleteAll(pendingReplies_);
    pendingReplies_.clear();
    server_.reset();
}

QString StandInService::defaultDataDir() { return QStringLiteral(STANDIN_DEFAULT_DATA_DIR); }

// Binds to the loopback address, so other machines cannot connect. Port 0 asks the system for a
// free port, and port_ keeps the one really in use; 0 as the result means failure.
bool StandInService::listen(quint16 port)
{
    port_ = server_->listen(QHostAddress::LocalHost, port);
    return port_ != 0;
}

// Needs the port that listen stored, so it is useful only after listen has succeeded. Relative
// paths can be appended directly because of the final slash.
QString StandInService::baseUrl() const { return QStringLiteral("http://127.0.0.1:%1/").arg(port_); }

// The handler runs only for a valid token and, with needsLogin, only when the session cookie leads
// to an account. Registering the same pair again replaces the entry.
void StandInService::registerMethod(const QString &controller, const QString &method, Handler handler,
                                    bool needsLogin)
{
    methods_.insert(methodKey(controller, method), MethodEntry{std::move(handler), needsLogin, false});
}

// answer skips the token check for these entries, so a caller that has no token yet can reach
// them.
void StandInService::registerOpenMethod(const QString &controller, const QString &method, Handler handler)
{
    methods_.insert(methodKey(controller, method), MethodEntry{std::move(handler), false, true});
}

void StandInService::registerPath(const QString &path, Handler handler) { paths_.insert(path, std::move(handler)); }

void StandInService::registerPathPrefix(const QString &prefix, Handler handler)
{
    pathPrefixes_.insert(prefix, std::move(handler));
}

bool StandInService::hasMethod(const QString &controller, const QString &method) const
{
    return methods_.contains(methodKey(controller, method));
}

QString StandInService::dataPath(const QString &relative) const { return QDir(dataDir_).filePath(relative); }

// A file that cannot be opened gives an empty document without a message, so data files may be
// absent. Broken JSON gives one too, but with a warning; callers that go on to object() and
// toArray() then get an empty list.
QJsonDocument StandInService::readJson(const QString &relative) const
{
    QFile file(dataPath(relative));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QJsonParseError error{};
    QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError)
        qWarning("stand-in: %s: %s", qPrintable(relative), qPrintable(error.errorString()));
    return doc;
}

// Runs in the constructor and again in resetState, hence the clearing before each part. Pointers
// from account() are invalid afterwards.
void StandInService::loadData()
{
    apiAccounts_.clear();
    const QJsonArray api = readJson(QStringLiteral("api_accounts.json")).object().value(QLatin1String("api_accounts")).toArray();
    for (const QJsonValue &value : api) {
        const QJsonObject o = value.toObject();
        apiAccounts_.append({o.value(QLatin1String("username")).toString(), o.value(QLatin1String("password")).toString()});
    }
    // Without any configured pair the built-in one is used, so that checkApiAccount has something
    // to match.
    if (apiAccounts_.isEmpty())
        apiAccounts_.append({kDefaultApiAccount, kDefaultApiDigest});

    accounts_.clear();
    autoLoginCodes_.clear();
    const QJsonArray list = readJson(QStringLiteral("accounts.json")).object().value(QLatin1String("accounts")).toArray();
    for (const QJsonValue &value : list) {
        const QJsonObject o = value.toObject();
        // addAccount may assign the uid, so the codes are tied to the one it returns and not to
        // the one in the row.
        const int uid = addAccount(accountFromJson(o)).uid;
        // Codes from the data get a full lifetime counted from each load; only their hash is kept.
        for (const QJsonValue &code : o.value(QLatin1String("auto_login_codes")).toArray())
            autoLoginCodes_.insert(secretKey(code.toString()), Grant{uid, nowSecs() + codeLifetime_});
    }
}

// Call it after construction, as the saved state replaces loaded data. An empty state object
// changes nothing, and problem may be null. From here on saveState writes to this directory.
bool StandInService::setStateDir(const QString &dir, QString *problem)
{
    stateFile_ = std::make_unique<StandInStateFile>(dir);
    QString why;
    QJsonObject state;
    const bool read = stateFile_->read(&state, &why);
    if (problem)
        *problem = why;
    restoreState(state);
    return read;
}

QString StandInService::stateFilePath() const { return stateFile_ ? stateFile_->path() : QString(); }

// Hands a module its saved value if it has a keeper and the state holds its key; otherwise the
// module keeps what it has. savedState_ also retains the parts of modules that have no state
// object yet.
void StandInService::restoreKept(std::type_index type)
{
    const auto keeper = keepers_.find(type);
    if (keeper != keepers_.end() && savedState_.contains(keeper->second.key))
        keeper->second.restore(savedState_.value(keeper->second.key));
}

namespace {
// A grant's until is the expiry of a login code but the last use of a session. untilName gives the
// JSON field the fitting name, and grantsFromJson must be called with the same one.
QJsonArray grantsToJson(const QHash<QString, StandInService::Grant> &grants, const QString &untilName)
{
    QJsonArray rows;
    for (auto it = grants.constBegin(); it != grants.constEnd(); ++it)
        rows.append(QJsonObject{{QStringLiteral("sha256"), it.key()},
                                {QStringLiteral("uid"), it->uid},
                                {untilName, it->until}});
    return rows;
}

QHash<QString, StandInService::Grant> grantsFromJson(const QJsonValue &value, const QString &untilName)
{
    QHash<QString, StandInService::Grant> grants;
    for (const QJsonValue &row : value.toArray()) {
        const QJsonObject o = row.toObject();
        grants.insert(o.value(QLatin1String("sha256")).toString(),
                      {o.value(QLatin1String("uid")).toInt(), o.value(untilName).toInteger()});
    }
    return grants;
}
}

// Tokens are left out, because their signature and expiry let a later run check them without a
// stored list.
QJsonObject StandInService::stateObject() const
{
    QJsonArray accounts;
    for (const auto &entry : accounts_)
        accounts.append(accountToJson(entry.second));
    QJsonObject state{{QStringLiteral("accounts"), accounts},
                      {QStringLiteral("auto_login_codes"), grantsToJson(autoLoginCodes_, QStringLiteral("expires"))},
                      {QStringLiteral("sessions"), grantsToJson(sessions_, QStringLiteral("last_use"))}};
    for (const auto &entry : keepers_) {
        const QJsonValue value = entry.second.save();
        // An undefined value leaves the key out, and restoreKept then passes over that module
        // instead of restoring it to nothing.
        if (!value.isUndefined())
            state.insert(entry.second.key, value);
    }
    return state;
}

// Replaces only the parts whose key is present, so a state without "sessions" leaves the sessions
// alone. Accounts are replaced as a whole: one that exists in the data but not in the state is
// gone.
void StandInService::restoreState(const QJsonObject &state)
{
    savedState_ = state;
    if (state.contains(QLatin1String("accounts"))) {
        accounts_.clear();
        for (const QJsonValue &value : state.value(QLatin1String("accounts")).toArray())
            addAccount(accountFromJson(value.toObject()));
    }
    if (state.contains(QLatin1String("auto_login_codes")))
        autoLoginCodes_ = grantsFromJson(state.value(QLatin1String("auto_login_codes")), QStringLiteral("expires"));
    if (state.contains(QLatin1String("sessions")))
        sessions_ = grantsFromJson(state.value(QLatin1String("sessions")), QStringLiteral("last_use"));
    for (const auto &entry : states_)
        restoreKept(entry.first);
}

// handle calls this once the answer is built and before it is sent, so a client that has its reply
// can count on the change having been written. Without setStateDir it does nothing, and a failed
// write is logged while the reply still goes out.
void StandInService::saveState()
{
    if (!stateFile_)
        return;
    QString problem;
    if (!stateFile_->write(stateObject(), &problem))
        qWarning("stand-in: %s", qPrintable(problem));
}

// Goes back to the data files; registered handlers, the clock set by setNow and the state file's
// location stay.
void StandInService::resetState()
{
    revokeTokens();
    // Emptied together with states_, since module state could otherwise be restored from the old
    // values.
    savedState_ = {};
    issuedCodes_.clear();
    sessions_.clear();
    faults_.clear();
    states_.clear();
    requests_.clear();
    loadData();
}

// Stops the clock at the given moment until clearNow. Codes, sessions and the expiry of tokens are
// all measured by it, so moving it forward makes them run out.
void StandInService::setNow(const QDateTime &now) { now_ = now; }
void StandInService::clearNow() { now_.reset(); }
QDateTime StandInService::now() const { return now_ ? *now_ : QDateTime::currentDateTimeUtc(); }
qint64 StandInService::nowSecs() const { return now().toSecsSinceEpoch(); }

bool StandInService::checkApiAccount(const QString &name, const QString &digest) const
{
    // An empty name is refused even if a data row has no username.
    if (name.isEmpty())
        return false;
    // The digest is compared as text, in either letter case; nothing is hashed here, so the caller
    // must send the same digest that the data holds.
    for (const auto &account : apiAccounts_)
        if (account.first == name && account.second.compare(digest, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Tokens carry their own expiry and a signature, so a token issued by an earlier run of the
// service (the demo keeps the application's stored token across runs) stays valid until it expires.
namespace {
QByteArray tokenSignature(const QByteArray &payload)
{
    static const QByteArray secret = QByteArrayLiteral("stand-in token signing key");
    // The first 32 hex digits serve as the signature. Another length or key would make tokens from
    // earlier runs invalid.
    return QMessageAuthenticationCode::hash(payload, secret, QCryptographicHash::Sha256).toHex().left(32);
}
}

// Joins four parts with dots: the issue time in milliseconds, the expiry in seconds, 16 random hex
// digits and the signature. The issue time comes from the real clock even under setNow, because
// revokeTokens compares with real time, while the expiry follows the service's clock. The random
// part keeps two tokens of the same millisecond apart.
QString StandInService::issueToken()
{
    const QByteArray payload = QByteArray::number(QDateTime::currentMSecsSinceEpoch()) + '.' + QByteArray::number(nowSecs() + tokenLifetime_)
        + '.' + randomHex(8).toLatin1();
    const QString token = QString::fromLatin1(payload + '.' + tokenSignature(payload));
    tokens_.insert(token, nowSecs() + tokenLifetime_);
    return token;
}

// Gives the expiry written in the token, or 0 if its shape, signature or issue time is not
// accepted; isTokenValid then fails for any clock later than 1970. tokens_ is not asked, as it
// lacks tokens of earlier runs.
qint64 StandInService::tokenExpiry(const QString &token) const
{
    const QList<QByteArray> parts = token.toLatin1().split('.');
    if (parts.size() != 4)
        return 0;
    // The signature covers the first three parts, so a token with a changed expiry does not match
    // it.
    const QByteArray payload = parts[0] + '.' + parts[1] + '.' + parts[2];
    if (tokenSignature(payload) != parts[3])
        return 0;
    bool ok = false;
    const qint64 issued = parts[0].toLongLong(&ok);
    // The comparison is strict, so a token issued in the same millisecond as the revocation is
    // still accepted.
    if (!ok || issued < revokedBefore_)  // real milliseconds of issue
        return 0;
    const qint64 expiry = parts[1].toLongLong(&ok);
    return ok ? expiry : 0;
}

bool StandInService::isTokenValid(const QString &token) const { return nowSecs() < tokenExpiry(token); }

// Clearing tokens_ alone would refuse nothing, as tokens are checked by their content. The moment
// stored here is what turns away those issued before it.
void StandInService::revokeTokens()
{
    tokens_.clear();
    revokedBefore_ = QDateTime::currentMSecsSinceEpoch();
}

// Points into accounts_, so the result must not be kept across loadData or restoreState, which
// clear it.
StandInAccount *StandInService::account(int uid)
{
    const auto it = accounts_.find(uid);
    return it == accounts_.end() ? nullptr : &it->second;
}

StandInAccount *StandInService::findAccount(const QString &loginName)
{
    // An empty name must stop here, or it would match an account that has no username.
    if (loginName.isEmpty())
        return nullptr;
    // Accounts are visited in ascending uid, so the lowest wins if two match. Username and mobile
    // number must match exactly, the e-mail address in any letter case.
    for (auto &[uid, a] : accounts_)
        if (a.username == loginName || (!a.mobile.isEmpty() && a.mobile == loginName)
            || (!a.email.isEmpty() && a.email.compare(loginName, Qt::CaseInsensitive) == 0))
            return &a;
    return nullptr;
}

StandInAccount &StandInService::addAccount(StandInAccount account)
{
    // Without a uid the account gets one above the highest: 1001 and 1007 lead to 1008, an empty
    // table to 1001. A uid already in use is overwritten by the new account.
    if (account.uid <= 0)
        account.uid = accounts_.empty() ? 1001 : accounts_.rbegin()->first + 1;
    auto &slot = accounts_[account.uid];
    slot = std::move(account);
    return slot;
}

QList<int> StandInService::accountIds() const
{
    QList<int> ids;
    for (const auto &entry : accounts_)
        ids.append(entry.first);
    return ids;
}

// The caller gets the plain code of 40 hex digits, while the lookup table holds its hash. The copy
// in issuedCodes_ is for secretsSeen and is not saved.
QString StandInService::issueAutoLoginCode(int uid)
{
    const QString code = randomHex(20);
    autoLoginCodes_.insert(secretKey(code), Grant{uid, nowSecs() + codeLifetime_});
    issuedCodes_.append(code);
    return code;
}

StandInAccount *StandInService::accountForAutoLoginCode(const QString &code)
{
    if (code.isEmpty())
        return nullptr;
    const auto it = autoLoginCodes_.constFind(secretKey(code));
    if (it == autoLoginCodes_.constEnd())
        return nullptr;
    // A code can be used repeatedly until it expires; an expired one is removed when somebody
    // tries it. The second of expiry itself already counts as too late.
    if (nowSecs() >= it->until) {
        autoLoginCodes_.erase(it);
        return nullptr;
    }
    // Still null if the account no longer exists.
    return account(it->uid);
}

// Takes away every code of the account, including those from the data files; the codes of other
// accounts stay.
void StandInService::revokeAutoLoginCodes(int uid)
{
    autoLoginCodes_.removeIf([uid](const auto &entry) { return entry.value().uid == uid; });
}

QString StandInService::createSession(int uid)
{
    const QString id = randomHex();
    // For a session the second value is the time of last use, not an expiry. The plain id exists
    // only in the return value, for the caller to send as the cookie.
    sessions_.insert(secretKey(id), Grant{uid, nowSecs()});
    return id;
}

void StandInService::endSession(const QString &id) { sessions_.remove(secretKey(id)); }
void StandInService::endSessions() { sessions_.clear(); }

// A use keeps the session alive; one unused for longer than its lifetime has ended.
StandInAccount *StandInService::sessionAccount(const QString &id)
{
    const auto it = sessions_.find(secretKey(id));
    if (it == sessions_.end())
        return nullptr;
    const qint64 now = nowSecs();
    // until is the last use here. With a lifetime of 100 and a last use at 50, a request at 149 is
    // accepted and one at 150 ends the session.
    if (now - it->until >= sessionLifetime_) {
        sessions_.erase(it);
        return nullptr;
    }
    // Keeps the last use from moving back when setNow has chosen an earlier time.
    it->until = std::max(it->until, now);
    return account(it->uid);
}

QByteArray StandInService::sessionCookieName() { return QByteArrayLiteral("standin_sid"); }

// "Path=/" makes the client send the cookie with calls and pages alike, and HttpOnly hides it from
// scripts. With no expiry given, the client drops it at the end of its own session.
QByteArray StandInService::setCookieValue(const QString &sessionId)
{
    return sessionCookieName() + '=' + sessionId.toLatin1() + "; Path=/; HttpOnly";
}

// With times 2 and skip 1 the first matching call passes, the next two fail and the fourth is
// normal again. A times of 0 or less does not run out until clearFaults or resetState. A second
// fault for the same key replaces the first.
void StandInService::setFault(const QString &controller, const QString &method, const StandInFault &fault, int times,
                              int skip)
{
    faults_.insert(methodKey(controller, method), FaultEntry{fault, times, skip});
}

// Works for paths other than "/app.php", because takeFault looks that one up by its method keys.
void StandInService::setPathFault(const QString &path, const StandInFault &fault, int times)
{
    faults_.insert(path, FaultEntry{fault, times});
}

void StandInService::clearFaults() { faults_.clear(); }

QList<StandInRequest> StandInService::requests(const QString &controller, const QString &method) const
{
    QList<StandInRequest> found;
    for (const auto &r : requests_)
        if (r.controller == controller && r.method == method)
            found.append(r);
    return found;
}

// The argument counts bytes, so the text is twice as long: 8 gives 16 digits. The system's
// generator is used because the result serves as salt, session id and login code.
QString StandInService::randomHex(int bytes)
{
    QByteArray raw(bytes, Qt::Uninitialized);
    for (char &c : raw)
        c = static_cast<char>(QRandomGenerator::system()->bounded(256));
    return QString::fromLatin1(raw.toHex());
}

std::optional<StandInFault> StandInService::takeFault(const StandInCall &call)
{
    QStringList keys;
    if (call.path == kAppPath) {
        keys = {methodKey(call.controller, call.method), methodKey(call.controller, QStringLiteral("*")),
                methodKey(QStringLiteral("*"), call.method), methodKey(QStringLiteral("*"), QStringLiteral("*"))};
    } else {
        keys = {call.path};
    }
    for (const QString &key : keys) {
        auto it = faults_.find(key);
        if (it == faults_.end())
            continue;
        // While a fault is still skipping, the call passes altogether; wider keys are not tried
        // and do not count down.
        if (it->skip > 0) {
            --it->skip;
            return std::nullopt;
        }
        // Copied before the entry may be erased on the next step.
        const StandInFault fault = it->fault;
        if (it->remaining > 0 && --it->remaining == 0)
            faults_.erase(it);
        return fault;
    }
    return std::nullopt;
}

// Gathers everything a handler needs before any check is made. The account pointer leads into
// accounts_ and is meant for this one request.
StandInCall StandInService::makeCall(const QHttpServerRequest &request)
{
    StandInCall call;
    call.service = this;
    call.httpMethod = httpMethodName(request);
    call.path = request.url().path();
    // The query has to arrive fully encoded: decoded earlier, an "&" or "+" inside a value could
    // not be told from a separator or a space.
    call.query = decodeItems(request.url().query(QUrl::FullyEncoded).toLatin1());
    for (const auto &item : call.query)
        if (item.first == QLatin1String("token"))
            call.token = item.second;  // the last one wins
    const StandInHeaders headers = request.headers();
    if (request.method() == QHttpServerRequest::Method::Post)
        call.form = formItems(headerValue(headers, "Content-Type"), request.body());
    if (call.path == kAppPath) {
        call.controller = call.queryValue(QStringLiteral("c"));
        call.method = call.queryValue(QStringLiteral("m"));
    }
    const QString session = QString::fromLatin1(cookieValue(headers, sessionCookieName()));
    // The lookup also renews the session, so a request later refused for its token or hit by a
    // fault still counts as a use.
    call.account = session.isEmpty() ? nullptr : sessionAccount(session);
    if (call.account)
        call.sessionId = session;
    return call;
}

// The checks run in a fixed order: unknown call, token, login. A caller with neither a valid token
// nor a session is thus told about the token first. Other paths go to an exact match, then to a
// prefix, then to the static files.
StandInReply StandInService::answer(const StandInCall &call)
{
    if (call.path == kAppPath) {
        const auto it = methods_.constFind(methodKey(call.controller, call.method));
        if (it == methods_.constEnd())
            return StandInReply::error(StandInCode::UnknownCall);
        if (!it->open && !isTokenValid(call.token))
            return StandInReply::error(StandInCode::BadToken);
        if (it->needsLogin && !call.account)
            return StandInReply::error(StandInCode::NotLoggedIn);
        return it->handler(call);
    }
    const auto path = paths_.constFind(call.path);
    if (path != paths_.constEnd())
        return path.value()(call);
    // The longest prefix wins, whatever order the table is in: with "/a/" and "/a/b/" registered,
    // "/a/b/c" goes to the second.
    const Handler *below = nullptr;
    qsizetype longest = -1;
    for (auto it = pathPrefixes_.constBegin(); it != pathPrefixes_.constEnd(); ++it)
        if (call.path.startsWith(it.key()) && it.key().size() > longest) {
            below = &it.value();
            longest = it.key().size();
        }
    if (below)
        return (*below)(call);
    return serveStatic(call.path);
}

StandInReply StandInService::serveStatic(const QString &path) const
{
    const QString root = QDir::cleanPath(dataPath(QStringLiteral("static")));
    // Cleaning resolves ".." before the test below: "/../accounts.json" becomes a path beside the
    // static directory and is answered with 404.
    const QString file = QDir::cleanPath(root + QLatin1Char('/') + path);
    QFile f(file);
    // The slash after root matters, as a neighbouring directory whose name merely begins with
    // "static" would match without it.
    if (!file.startsWith(root + QLatin1Char('/')) || !QFileInfo(file).isFile() || !f.open(QIODevice::ReadOnly))
        return StandInReply::raw(404, "not found", "text/plain; charset=utf-8");
    const QByteArray content = f.readAll();
    StandInReply reply = StandInReply::raw(200, content, contentTypeFor(file, content));
    // Image formats such as PNG and JPEG are compressed already, whereas SVG is text and gains
    // from gzip.
    reply.compressible = !reply.contentType.startsWith("image/") || reply.contentType.startsWith("image/svg");
    return reply;
}

void StandInService::handle(const QHttpServerRequest &request, QHttpServerResponder &&responder)
{
    const StandInCall call = makeCall(request);
    // Filled in before the handler runs, so the entry shows who was logged in when the request
    // came; a login made by this very call does not appear in it.
    StandInRequest entry;
    entry.httpMethod = call.httpMethod;
    entry.path = call.path;
    entry.controller = call.controller;
    entry.method = call.method;
    entry.query = call.query;
    entry.form = call.form;
    entry.headers = request.headers();
    entry.token = call.token;
    entry.hasSession = call.account != nullptr;
    entry.uid = call.account ? call.account->uid : 0;

    // The client's network layer resends a request once when the connection drops without a
    // reply; that resend is dropped as well, so each use of the fault is one failure it sees.
    const QByteArray signature = entry.httpMethod.toLatin1() + ' ' + request.url().toEncoded() + '\n' + request.body();
    std::optional<StandInFault> fault;
    // An identical request within one second of the drop is dropped too, without using up the
    // fault. Clearing closeEcho_ lets a third attempt through to takeFault.
    if (closeEcho_.signature == signature && !closeEcho_.deadline.hasExpired()) {
        fault = StandInFault::closeConnection();
        closeEcho_ = {};
    } else {
        fault = takeFault(call);
        if (fault && fault->kind == StandInFault::Kind::CloseConnection)
            closeEcho_ = {signature, QDeadlineTimer(1000)};
    }
    if (fault)
        entry.fault = StandInFault::kindName(fault->kind);

    // Leaves before answer and saveState, so the handler does not run and nothing changes. The
    // request is still logged, and abort closes the connection without a byte of reply.
    if (fault && fault->kind == StandInFault::Kind::CloseConnection) {
        requests_.append(entry);
        emit requestReceived(entry);
        if (QTcpSocket *socket = responder.socket())
            socket->abort();
        return;
    }

    // These faults alter the delivery or the finished list, so the handler runs with all its
    // effects. With the other kinds it is not called, and the client's request changes nothing in
    // the modules.
    const bool replyAsUsual = !fault || fault->kind == StandInFault::Kind::Delay
                              || fault->kind == StandInFault::Kind::Trickle || fault->kind == StandInFault::Kind::LongList;
    StandInReply reply = replyAsUsual ? answer(call) : faultReply(*fault);
    saveState();
    if (fault && fault->kind == StandInFault::Kind::LongList)
        growList(reply, *fault);
    // Read after growList, so that the log describes the reply as it is sent.
    entry.status = reply.status;
    entry.errorCode = reply.errorCode();
    requests_.append(entry);
    const bool gzip = acceptsGzip(entry.headers);

    if (fault && fault->kind == StandInFault::Kind::Trickle) {
        // At least one millisecond per byte, as a timer set to 0 would fire on every pass of the
        // event loop.
        trickleReply(responder, reply, qMax(1, fault->value));
    } else if (fault && fault->kind == StandInFault::Kind::Delay && fault->value > 0) {
        // The responder can be moved but not copied; behind a shared pointer the lambda can hold
        // it until the timer fires.
        auto shared = std::make_shared<QHttpServerResponder>(std::move(responder));
        // Becomes null when the client hangs up and the socket is deleted, which the lambda tests
        // before it writes.
        QPointer<QTcpSocket> socket = shared->socket();
        auto *timer = new QTimer(this);
        timer->setSingleShot(true);
        // A coarse timer may be off by about 5 percent, which would blur a delay set close to a
        // client's timeout.
        timer->setTimerType(Qt::PreciseTimer);
        pendingReplies_.insert(timer);
        connect(timer, &QTimer::timeout, this, [this, timer, shared, socket, reply, gzip] {
            if (socket && socket->state() == QAbstractSocket::ConnectedState)
                writeReply(*shared, reply, gzip);
            // Taken out of the set before deleteLater, so that the destructor does not delete the
            // same timer again.
            pendingReplies_.remove(timer);
            timer->deleteLater();
        });
        timer->start(fault->value);
    } else {
        writeReply(responder, reply, gzip);
    }
    // For a delayed or trickled reply the signal comes while the body is still outstanding.
    emit requestReceived(entry);
}

// Headers at once, then the body (never compressed) one byte per tick while the client listens.
void StandInService::trickleReply(QHttpServerResponder &responder, const StandInReply &reply, int msPerByte)
{
    // The function returns before the body is sent, so the responder moves into shared ownership
    // and lives as long as the timer's lambda.
    auto shared = std::make_shared<QHttpServerResponder>(std::move(responder));
    QPointer<QTcpSocket> socket = shared->socket();
    shared->writeStatusLine(static_cast<QHttpServerResponder::StatusCode>(reply.status));
    shared->writeHeader("Content-Type", reply.contentType);
    for (const auto &header : reply.headers)
        shared->writeHeader(header.first, header.second);
    // States the full length at the start, so the client knows that more is to come and keeps
    // waiting between the bytes.
    shared->writeHeader("Content-Length", QByteArray::number(reply.body.size()));
    auto *timer = new QTimer(this);
    pendingReplies_.insert(timer);
    // The lambda cannot change what it captured by value, so the count sits behind a pointer.
    auto sent = std::make_shared<qsizetype>(0);
    connect(timer, &QTimer::timeout, this, [this, timer, shared, socket, body = reply.body, sent] {
        if (socket && socket->state() == QAbstractSocket::ConnectedState && *sent < body.size()) {
            shared->writeBody(body.mid(*sent, 1));
            ++*sent;
        }
        // Tested in the same tick that sent a byte, so the timer stops right after the last one.
        // An empty body or a lost connection ends it on the next tick.
        if (!socket || socket->state() != QAbstractSocket::ConnectedState || *sent >= body.size()) {
            pendingReplies_.remove(timer);
            timer->deleteLater();
        }
    });
    timer->start(msPerByte);
}
