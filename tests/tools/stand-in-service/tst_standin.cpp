// The stand-in service, run in-process and spoken to over real HTTP on 127.0.0.1.
#include "StandInGzip.h"
#include "StandInOrders.h"
#include "StandInService.h"
#include "StandInSmsCodes.h"
#include "StandInWeibo.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QJsonArray>
#include <QNetworkAccessManager>
#include <QNetworkCookieJar>
#include <QNetworkReply>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrlQuery>

#include <memory>

namespace {

// The tests expect the digest to match in either letter case. The phone user has uid 1001 and
// three favourites, the mail user uid 1002 and none; several expected values below depend on this.
const QString kApiAccount = QStringLiteral("ip");
const QString kApiDigest = QStringLiteral("5f4dcc3b5aa765d61d8327deb882cf99");
const QString kPhoneUser = QStringLiteral("13800138000");
const QString kPhonePassword = QStringLiteral("demo1234");
const QString kMailUser = QStringLiteral("traveller@example.com");
const QString kMailPassword = QStringLiteral("demo5678");

// What is left of a reply after its QNetworkReply has gone. Without an HTTP answer, as after a
// closed connection, status stays 0 and only error tells what happened.
struct Result {
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    int status = 0;
    QByteArray body;
    QList<QNetworkReply::RawHeaderPair> headers;
    qint64 elapsedMs = 0;

    // Parses the body anew at each call. A body that is no JSON object gives an empty object, so
    // lookups on it yield defaults instead of failing.
    [[nodiscard]] QJsonObject json() const { return QJsonDocument::fromJson(body).object(); }
    [[nodiscard]] int code() const
    {
        // A missing or non-numeric "error" gives -100000, which no test expects, so a malformed
        // reply cannot pass for success. For example {"error":0} gives 0, but {"error":"0"} and an
        // empty body give -100000.
        const QJsonValue v = json().value(QLatin1String("error"));
        return v.isDouble() ? v.toInt() : -100000;
    }
    [[nodiscard]] QByteArray header(const QByteArray &name) const
    {
        // Header names are compared without regard to case and the first match wins. An absent
        // header and an empty one both come back empty.
        for (const auto &h : headers)
            if (h.first.compare(name, Qt::CaseInsensitive) == 0)
                return h.second;
        return {};
    }
};

// Form body as the application sends it: every value percent-encoded in UTF-8.
QByteArray formBody(const QList<QPair<QString, QString>> &fields)
{
    // toPercentEncoding turns a space into %20 and a plus into %2B, so a bare '+' never appears
    // here. The decoding test therefore writes its bodies by hand when it needs one.
    QByteArray body;
    for (const auto &f : fields) {
        if (!body.isEmpty())
            body += '&';
        body += QUrl::toPercentEncoding(f.first) + '=' + QUrl::toPercentEncoding(f.second);
    }
    return body;
}

}

// Each test function and each data row talks to a service of its own through nam_, whose cookie
// jar plays the device's part. Passing another QNetworkAccessManager to a helper means acting as a
// different client with no session.
class TestStandIn : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void issuesTokensForTheApiAccountOnly_data();
    void issuesTokensForTheApiAccountOnly();
    void tokenLivesUntilItsOwnExpiry();
    void checksTheLastTokenOfAnAddress_data();
    void checksTheLastTokenOfAnAddress();
    void answersTheBusinessConfiguration();
    void unknownCallsGiveAnErrorReply();

    void checkLoginAnswersByNameAndPassword_data();
    void checkLoginAnswersByNameAndPassword();
    void decodesFormBodies_data();
    void decodesFormBodies();
    void loginMethodsNeedTheSessionCookie();
    void autoLoginTradesACodeForASession();
    void favouritesPages_data();
    void favouritesPages();
    void formFieldsComeOnlyFromFormBodies_data();
    void formFieldsComeOnlyFromFormBodies();
    void sessionsAndAutoLoginCodesExpire();
    void stateFolderCarriesARunOver();
    void unreadableStateFileIsMovedAside();
    void weiboTakesOnlyTheRegisteredRedirectAndNoRepeats();
    void shareTextsLinkToPagesThatAnswer();

    void injectsFaults_data();
    void injectsFaults();
    void faultCountsAndWildcards();
    void delayedReplyToAGoneClientIsDropped();
    void gzipWhenAskedFor();

    void logsEveryRequest();
    void registryAddsMethodsPathsAndFiles();
    void executablePrintsItsPortAndStopsOnSigterm();
    void executablePrintsSmsCodesAndKeepsItsState();

private:
    Result send(QNetworkRequest request, const QByteArray &verb, const QByteArray &body = {},
                QNetworkAccessManager *nam = nullptr);
    Result get(const QString &pathAndQuery, QNetworkAccessManager *nam = nullptr);
    Result post(const QString &pathAndQuery, const QList<QPair<QString, QString>> &fields,
                QNetworkAccessManager *nam = nullptr);
    Result call(const QString &c, const QString &m, const QString &extra = {});  // GET with a fresh token
    QString fetchToken();
    Result login(const QString &user, const QString &password, QNetworkAccessManager *nam = nullptr);
    QUrl url(const QString &pathAndQuery) const { return QUrl(service_->baseUrl() + pathAndQuery); }

    std::unique_ptr<StandInService> service_;
    std::unique_ptr<QNetworkAccessManager> nam_;
};

void TestStandIn::init()
{
    // Qt Test runs this before every data row too, so accounts, faults, sessions and the request
    // log never carry over from one row to the next.
    service_ = std::make_unique<StandInService>(StandInService::defaultDataDir());
    QVERIFY(service_->listen());
    QVERIFY(service_->port() != 0);
    QCOMPARE(service_->baseUrl(), QStringLiteral("http://127.0.0.1:%1/").arg(service_->port()));
    // A new manager starts with an empty cookie jar, so each test begins logged out.
    nam_ = std::make_unique<QNetworkAccessManager>();
}

void TestStandIn::cleanup()
{
    // The client goes first: replies still open belong to the manager and end with it, before the
    // service they talk to disappears.
    nam_.reset();
    service_.reset();
}

Result TestStandIn::send(QNetworkRequest request, const QByteArray &verb, const QByteArray &body,
                         QNetworkAccessManager *nam)
{
    // Makes an asynchronous request look like a plain call. All the other request helpers end up
    // here, including the ones that talk to the separate executable, so the caller supplies an
    // absolute address.
    QNetworkAccessManager *manager = nam ? nam : nam_.get();
    // Bounds the wait below. A reply that stalls for ten seconds is aborted, which also emits
    // finished, so the loop ends and the test sees an error instead of hanging.
    request.setTransferTimeout(10000);
    QElapsedTimer clock;
    // Started before the request is sent, so the time includes connecting. The tests use it only
    // as a lower bound, for delays and trickled bodies.
    clock.start();
    QNetworkReply *reply = manager->sendCustomRequest(request, verb, body);
    QEventLoop loop;
    connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // A reply that has already finished will not emit the signal again, and entering the loop then
    // would never return.
    if (!reply->isFinished())
        loop.exec();
    Result r;
    r.error = reply->error();
    // With no response line the attribute is unset and converts to 0.
    r.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    r.body = reply->readAll();
    r.headers = reply->rawHeaderPairs();
    r.elapsedMs = clock.elapsed();
    // Deleted from the event loop and not at once, since the reply's own signal may have brought
    // control back here.
    reply->deleteLater();
    return r;
}

Result TestStandIn::get(const QString &pathAndQuery, QNetworkAccessManager *nam)
{
    // The path is given without a leading slash because baseUrl() ends with one. A null manager
    // selects nam_ in send().
    return send(QNetworkRequest(url(pathAndQuery)), "GET", {}, nam);
}

Result TestStandIn::post(const QString &pathAndQuery, const QList<QPair<QString, QString>> &fields,
                         QNetworkAccessManager *nam)
{
    QNetworkRequest request(url(pathAndQuery));
    // The type has to be stated: the service takes form fields only from bodies declared as a
    // form.
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
    return send(request, "POST", formBody(fields), nam);
}

QString TestStandIn::fetchToken()
{
    // Each call asks for a new token and leaves its own entry in the service's request log. Tests
    // that count requests therefore fetch the token before they clear the log. A refused or broken
    // reply gives an empty string.
    const Result r = post(QStringLiteral("app.php?c=ios_config&m=get_token"),
                          {{QStringLiteral("username"), kApiAccount}, {QStringLiteral("password"), kApiDigest}});
    return r.json().value(QLatin1String("token")).toString();
}

Result TestStandIn::call(const QString &c, const QString &m, const QString &extra)
{
    // The token request is made while the arguments are evaluated, so it precedes the call in the
    // log and requests().last() is the call itself. Extra parameters bring their own '&':
    // "&page=2" on favorites gives "app.php?c=ios_account&m=favorites&page=2&token=...". One arg()
    // call fills all four places, so percent signs in the values are not taken for markers.
    return get(QStringLiteral("app.php?c=%1&m=%2%3&token=%4").arg(c, m, extra, fetchToken()));
}

Result TestStandIn::login(const QString &user, const QString &password, QNetworkAccessManager *nam)
{
    // On success the session cookie stays in the manager's jar, and later requests through the
    // same manager are logged in without further steps.
    return post(QStringLiteral("app.php?c=ios_account&m=check_login&token=") + fetchToken(),
                {{QStringLiteral("username"), user}, {QStringLiteral("password"), password}}, nam);
}

// ---- tokens and configuration ----

void TestStandIn::issuesTokensForTheApiAccountOnly_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("digest");
    QTest::addColumn<int>("code");
    QTest::newRow("right pair") << kApiAccount << kApiDigest << 0;
    // The digest is hexadecimal text, and the service has to accept it in capitals as well.
    QTest::newRow("digest in capitals") << kApiAccount << kApiDigest.toUpper() << 0;
    QTest::newRow("wrong digest") << kApiAccount << QStringLiteral("00000000000000000000000000000000") << 901;
    QTest::newRow("wrong name") << QStringLiteral("xx") << kApiDigest << 901;
    QTest::newRow("empty") << QString() << QString() << 901;
}

void TestStandIn::issuesTokensForTheApiAccountOnly()
{
    QFETCH(QString, name);
    QFETCH(QString, digest);
    QFETCH(int, code);
    // A fixed clock makes the expiry exact: issued at 1700000000 with a lifetime of 600 seconds,
    // the token must name 1700000600.
    const QDateTime now = QDateTime::fromSecsSinceEpoch(1700000000, Qt::UTC);
    service_->setNow(now);
    service_->setTokenLifetime(600);

    const Result r = post(QStringLiteral("app.php?c=ios_config&m=get_token"),
                          {{QStringLiteral("username"), name}, {QStringLiteral("password"), digest}});
    QCOMPARE(r.status, 200);
    QCOMPARE(r.code(), code);
    const QString token = r.json().value(QLatin1String("token")).toString();
    // A refusal must not carry a token next to its error code.
    if (code != 0) {
        QVERIFY(token.isEmpty());
        return;
    }
    // The shape is two decimal numbers, 16 hexadecimal digits and 32 hexadecimal digits, joined by
    // dots, with the digits in lower case.
    QVERIFY(QRegularExpression(QStringLiteral("^\\d+\\.\\d+\\.[0-9a-f]{16}\\.[0-9a-f]{32}$")).match(token).hasMatch());
    QCOMPARE(r.json().value(QLatin1String("expire_time")).toInteger(), 1700000000 + 600);
    QVERIFY(service_->isTokenValid(token));
    // The clock stands still between the two requests, so tokens must differ even when they are
    // issued in the same second.
    QVERIFY(fetchToken() != token);
}

void TestStandIn::tokenLivesUntilItsOwnExpiry()
{
    // With a lifetime of 100, the first token is issued at t0 and the second at t0 + 50. They must
    // end at t0 + 100 and t0 + 150, each by its own time of issue.
    const qint64 t0 = 1700000000;
    service_->setTokenLifetime(100);
    service_->setNow(QDateTime::fromSecsSinceEpoch(t0, Qt::UTC));
    const QString first = fetchToken();
    service_->setNow(QDateTime::fromSecsSinceEpoch(t0 + 50, Qt::UTC));
    const QString second = fetchToken();

    // Sets the service's clock and leaves it there, so the checks below run in ascending time.
    const auto codeWith = [this](const QString &token, qint64 at) {
        service_->setNow(QDateTime::fromSecsSinceEpoch(at, Qt::UTC));
        return get(QStringLiteral("app.php?c=ios_config&m=get_config&token=") + token).code();
    };
    QCOMPARE(codeWith(first, t0 + 99), 0);
    QCOMPARE(codeWith(second, t0 + 99), 0);  // a newer token leaves the older one valid
    // The end is exclusive: valid at t0 + 99, refused at t0 + 100. The second token still has 50
    // seconds at that point.
    QCOMPARE(codeWith(first, t0 + 100), 902);
    QCOMPARE(codeWith(second, t0 + 149), 0);
    QCOMPARE(codeWith(second, t0 + 150), 902);

    // After clearNow() the service has to follow the real clock again; five seconds allow for a
    // slow machine.
    service_->clearNow();
    QVERIFY(qAbs(service_->nowSecs() - QDateTime::currentSecsSinceEpoch()) < 5);
}

void TestStandIn::checksTheLastTokenOfAnAddress_data()
{
    QTest::addColumn<QString>("tokens");  // "good" and "bad" stand for a valid and an unknown token
    QTest::addColumn<int>("code");
    QTest::newRow("one good") << "good" << 0;
    QTest::newRow("bad then good") << "bad,good" << 0;
    QTest::newRow("good then bad") << "good,bad" << 902;
    // The trailing comma makes an empty last part, sent as a bare "&token=". It counts as the last
    // token, so the good one before it does not help.
    QTest::newRow("good then empty") << "good," << 902;
    QTest::newRow("unknown") << "bad" << 902;
    QTest::newRow("none") << "" << 902;
}

void TestStandIn::checksTheLastTokenOfAnAddress()
{
    QFETCH(QString, tokens);
    QFETCH(int, code);
    const QString good = fetchToken();
    QString address = QStringLiteral("app.php?c=ios_config&m=get_config");
    QString last;
    // Splitting an empty string would still give one empty part and add "&token=". The guard lets
    // the row "none" send no token parameter at all.
    if (!tokens.isEmpty()) {
        for (const QString &t : tokens.split(QLatin1Char(','))) {
            last = t == QLatin1String("good") ? good : t == QLatin1String("bad") ? QStringLiteral("0badc0de") : QString();
            address += QStringLiteral("&token=") + last;
        }
    }
    // Drops the entry that fetchToken() made, so that the log holds just the request under test.
    service_->clearRequests();
    QCOMPARE(get(address).code(), code);
    QCOMPARE(service_->requests().size(), 1);
    // The log must name the token that was judged, which is the last one, also when that one is
    // empty.
    QCOMPARE(service_->requests().first().token, last);
}

void TestStandIn::answersTheBusinessConfiguration()
{
    const Result r = call(QStringLiteral("ios_config"), QStringLiteral("get_config"));
    QCOMPARE(r.status, 200);
    QCOMPARE(r.header("Content-Type"), QByteArrayLiteral("application/json; charset=utf-8"));
    const QJsonObject root = r.json();
    QCOMPARE(r.code(), 0);

    const QJsonArray types = root.value(QLatin1String("typeid")).toArray();
    // The list may grow at its end: only the first five keys and their order are fixed below.
    QVERIFY(types.size() >= 5);
    QStringList keys;
    for (const QJsonValue &t : types) {
        // These ids must be JSON numbers, while the order states further down must carry theirs as
        // strings. A change of type in the data files would show here.
        QVERIFY(t.toObject().value(QLatin1String("id")).isDouble());
        QVERIFY(!t.toObject().value(QLatin1String("cn")).toString().isEmpty());
        keys << t.toObject().value(QLatin1String("en")).toString();
    }
    QCOMPARE(keys.mid(0, 5), (QStringList{"lvyou", "bendi", "zhoubian", "guonei", "chujing"}));

    const QJsonArray kinds = root.value(QLatin1String("typeid2")).toArray();
    QVERIFY(!kinds.isEmpty());
    for (const QJsonValue &k : kinds)
        QVERIFY(k.toObject().value(QLatin1String("id")).toInt() != 0);  // the client adds "不限"

    for (const QJsonValue &s : root.value(QLatin1String("orderstatus")).toArray())
        QVERIFY(s.toObject().value(QLatin1String("id")).isString());
    // The loop above also passes on an empty list, so the list's presence needs a check of its
    // own.
    QVERIFY(!root.value(QLatin1String("orderstatus")).toArray().isEmpty());

    for (const char *member : {"daynumarr", "pricenumarr"}) {
        const QJsonObject perType = root.value(QLatin1String(member)).toObject();
        // Both tables are keyed by a type's "en" value. The loop takes the keys from the reply
        // itself, so a type added to the configuration also needs its rows in both tables.
        for (const QString &key : keys) {
            const QJsonArray rows = perType.value(key).toArray();
            QVERIFY2(!rows.isEmpty(), qPrintable(QStringLiteral("%1 lacks %2").arg(QLatin1String(member), key)));
            for (const QJsonValue &row : rows) {
                QVERIFY(row.toObject().value(QLatin1String("id")).isDouble());
                QVERIFY(!row.toObject().value(QLatin1String("cn")).toString().isEmpty());
            }
        }
    }
}

void TestStandIn::unknownCallsGiveAnErrorReply()
{
    // Code 903 covers an unknown controller as well as an unknown method, here with a valid token
    // so that nothing else can be the cause.
    QCOMPARE(call(QStringLiteral("ios_nothing"), QStringLiteral("get_config")).code(), 903);
    QCOMPARE(call(QStringLiteral("ios_config"), QStringLiteral("nothing")).code(), 903);
    QCOMPARE(get(QStringLiteral("app.php?c=ios_config&m=nothing")).code(), 903);  // before the token check
    QCOMPARE(get(QStringLiteral("app.php")).code(), 903);
    // Outside app.php a failure is an HTTP status, not a code in the reply's body.
    QCOMPARE(get(QStringLiteral("nothing/here")).status, 404);
}

// ---- accounts ----

void TestStandIn::checkLoginAnswersByNameAndPassword_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("uid");
    QTest::newRow("mobile user") << kPhoneUser << kPhonePassword << 0 << 1001;
    // Names are compared without regard to case; the last row shows that passwords are not.
    QTest::newRow("e-mail user, other case") << kMailUser.toUpper() << kMailPassword << 0 << 1002;
    // The codes tell the steps apart: 402 for an empty field, 403 for an unknown name, 404 for a
    // wrong password. The uid of 0 in failing rows is a filler that is not compared.
    QTest::newRow("empty name") << QString() << kPhonePassword << 402 << 0;
    QTest::newRow("empty password") << kPhoneUser << QString() << 402 << 0;
    QTest::newRow("no such user") << QStringLiteral("13900000000") << kPhonePassword << 403 << 0;
    QTest::newRow("wrong password") << kPhoneUser << kMailPassword << 404 << 0;
    QTest::newRow("password of another case") << kPhoneUser << kPhonePassword.toUpper() << 404 << 0;
}

void TestStandIn::checkLoginAnswersByNameAndPassword()
{
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(int, code);
    QFETCH(int, uid);
    const Result r = login(user, password);
    QCOMPARE(r.code(), code);
    const QByteArray cookie = r.header("Set-Cookie");
    // A failed login must leave the caller with neither a session cookie nor an auto-login code.
    if (code != 0) {
        QVERIFY(cookie.isEmpty());
        QVERIFY(!r.json().contains(QLatin1String("uch_auth")));
        return;
    }
    const QJsonObject root = r.json();
    QCOMPARE(root.value(QLatin1String("uid")).toInt(), uid);
    // Compared with the service's own account record, so the data file can change the name without
    // breaking this test.
    QCOMPARE(root.value(QLatin1String("contact_name")).toString(), service_->account(uid)->contactName);
    const QString code1 = root.value(QLatin1String("uch_auth")).toString();
    QVERIFY(!code1.isEmpty());
    // The code has to lead back to the same account inside the service, not merely be present in
    // the reply.
    QCOMPARE(service_->accountForAutoLoginCode(code1)->uid, uid);
    QVERIFY(cookie.startsWith(StandInService::sessionCookieName() + '='));
    QVERIFY(cookie.contains("HttpOnly"));
    QVERIFY(login(user, password).json().value(QLatin1String("uch_auth")).toString() != code1);  // fresh each time
}

void TestStandIn::decodesFormBodies_data()
{
    QTest::addColumn<QString>("password");
    QTest::addColumn<QByteArray>("sent");  // the password field as it goes over the wire
    // The separators are inside the value, so the body must be split at '&' and '=' before
    // decoding. Decoded first, "a%2Bb%20%26c%3Dd%25" would break apart at the '&'; decoded
    // afterwards it is "a+b &c=d%".
    QTest::newRow("percent-encoded specials") << QStringLiteral("a+b &c=d%") << QByteArray("a%2Bb%20%26c%3Dd%25");
    QTest::newRow("plus is a space") << QStringLiteral("two words") << QByteArray("two+words");
    // The two characters take three bytes each, and the final "1" is literal: "%811" is the byte
    // 81 followed by the digit 1.
    QTest::newRow("UTF-8") << QStringLiteral("密码1") << QByteArray("%E5%AF%86%E7%A0%811");
}

void TestStandIn::decodesFormBodies()
{
    QFETCH(QString, password);
    QFETCH(QByteArray, sent);
    StandInAccount account;
    account.username = QStringLiteral("form-user");
    account.setPassword(password);
    // The service assigns the uid, so the test takes it from the stored account and does not
    // presume a number.
    const int uid = service_->addAccount(account).uid;

    QNetworkRequest request(url(QStringLiteral("app.php?c=ios_account&m=check_login&token=") + fetchToken()));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
    // The bytes go out as the row wrote them. formBody() would encode them a second time and hide
    // the decoding under test.
    const Result r = send(request, "POST", "username=form-user&password=" + sent);
    QCOMPARE(r.code(), 0);
    QCOMPARE(r.json().value(QLatin1String("uid")).toInt(), uid);
    // The log must hold the decoded password, so a mistake in decoding is visible apart from the
    // login's outcome.
    QCOMPARE(service_->requests().last().field(QStringLiteral("password")), password);
}

void TestStandIn::loginMethodsNeedTheSessionCookie()
{
    const QString profile = QStringLiteral("app.php?c=ios_account&m=profile&token=");
    // A valid token without a session gives 102; the next line shows that a bad token is reported
    // before the missing session.
    QCOMPARE(get(profile + fetchToken()).code(), 102);
    QCOMPARE(get(profile + QStringLiteral("nonsense")).code(), 902);  // the token is checked first

    QCOMPARE(login(kMailUser, kMailPassword).code(), 0);
    const Result r = get(profile + fetchToken());  // the cookie jar sends the session back
    QCOMPARE(r.code(), 0);
    QVERIFY(service_->requests().last().hasSession);
    QCOMPARE(service_->requests().last().uid, 1002);
    const QJsonObject info = r.json().value(QLatin1String("userinfo")).toObject();
    QCOMPARE(info.value(QLatin1String("username")).toString(), kMailUser);
    QCOMPARE(info.value(QLatin1String("user_email")).toString(), kMailUser);
    // This account has no mobile number. The reply's "field" list, checked below, must name that
    // same member.
    QCOMPARE(info.value(QLatin1String("mobiletel")).toString(), QString());
    QCOMPARE(info.value(QLatin1String("contact_name")).toString(), QStringLiteral("李旅行"));
    QCOMPARE(info.value(QLatin1String("sex")).toString(), QStringLiteral("2"));
    QCOMPARE(info.value(QLatin1String("zone_id")).toString(), QStringLiteral("310100"));
    QCOMPARE(r.json().value(QLatin1String("field")).toArray(), QJsonArray{QStringLiteral("mobiletel")});

    // A second manager has its own cookie jar. The same address with a valid token must fail for
    // it, so the session hangs on the cookie and not on the connection or the token.
    QNetworkAccessManager stranger;
    QCOMPARE(get(profile + fetchToken(), &stranger).code(), 102);
    QVERIFY(!service_->requests().last().hasSession);

    // Logging in again replaces the caller's session.
    const QString before = QString::fromLatin1(
        nam_->cookieJar()->cookiesForUrl(url(QString())).value(0).value());
    // The jar still sends the old cookie with this login. The service must drop that session
    // itself, which is why the old value is looked up in the service afterwards.
    QCOMPARE(login(kPhoneUser, kPhonePassword).code(), 0);
    QVERIFY(!service_->sessionAccount(before));
    QCOMPARE(get(profile + fetchToken()).json().value(QLatin1String("userinfo")).toObject()
                 .value(QLatin1String("username")).toString(), kPhoneUser);

    // The client keeps its cookie; only the service forgets the session. A stale cookie must read
    // as logged out.
    service_->endSessions();
    QCOMPARE(get(profile + fetchToken()).code(), 102);
}

void TestStandIn::favouritesPages_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("paging");
    QTest::addColumn<int>("code");
    QTest::addColumn<QList<int>>("ids");  // favourite ids, newest first
    QTest::addColumn<int>("nextPage");
    // Gives the failing rows an empty list of the column's exact type, which Qt Test needs when it
    // stores the value.
    const QList<int> none;
    QTest::newRow("first page without a number") << kPhoneUser << "" << 0 << QList<int>{503, 502, 501} << 0;
    // Three favourites at two per page: page 1 shows 503 and 502 and names page 2 as next, page 2
    // shows 501 and names 0, which means no further page.
    QTest::newRow("first page of two") << kPhoneUser << "&perPage=2" << 0 << QList<int>{503, 502} << 2;
    QTest::newRow("last page") << kPhoneUser << "&page=2&perPage=2" << 0 << QList<int>{501} << 0;
    // Three codes are kept apart: 502 for a page beyond the end, 503 for an unusable number, 501
    // for a user with no favourites at all.
    QTest::newRow("past the last page") << kPhoneUser << "&page=3&perPage=2" << 502 << none << 0;
    QTest::newRow("page 0") << kPhoneUser << "&page=0" << 503 << none << 0;
    QTest::newRow("per page not a number") << kPhoneUser << "&perPage=many" << 503 << none << 0;
    QTest::newRow("no favourites") << kMailUser << "" << 501 << none << 0;
}

void TestStandIn::favouritesPages()
{
    QFETCH(QString, user);
    QFETCH(QString, paging);
    QFETCH(int, code);
    QFETCH(QList<int>, ids);
    QFETCH(int, nextPage);
    // Still logged out, every row gives 102, also those with a bad page number, so the session is
    // checked before the paging.
    QCOMPARE(call(QStringLiteral("ios_account"), QStringLiteral("favorites"), paging).code(), 102);
    QCOMPARE(login(user, user == kPhoneUser ? kPhonePassword : kMailPassword).code(), 0);
    const Result r = call(QStringLiteral("ios_account"), QStringLiteral("favorites"), paging);
    QCOMPARE(r.code(), code);
    QList<int> shown;
    // An error reply has no rows, so the list stays empty and matches the empty list of the
    // failing rows.
    for (const QJsonValue &row : r.json().value(QLatin1String("list")).toArray())
        shown << row.toObject().value(QLatin1String("id")).toInt();
    QCOMPARE(shown, ids);
    if (code == 0) {
        QCOMPARE(r.json().value(QLatin1String("nextpage")).toInt(), nextPage);
        // The total counts all favourites and not the rows on this page, so it is 3 even where one
        // row is shown.
        QCOMPARE(r.json().value(QLatin1String("total")).toInt(), 3);
    }
}

void TestStandIn::autoLoginTradesACodeForASession()
{
    const QString code = login(kPhoneUser, kPhonePassword).json().value(QLatin1String("uch_auth")).toString();
    // Its jar is empty, so whatever session it has after this must come from the code alone.
    QNetworkAccessManager device;  // another client holding only the code
    const QString autoLogin = QStringLiteral("app.php?c=ios_account&m=auto_login&token=");

    const Result r = post(autoLogin + fetchToken(), {{QStringLiteral("uch_auth"), code}}, &device);
    QCOMPARE(r.code(), 0);
    QCOMPARE(r.json().value(QLatin1String("uid")).toInt(), 1001);
    QCOMPARE(r.json().value(QLatin1String("contact_name")).toString(), QStringLiteral("张小游"));
    const QString next = r.json().value(QLatin1String("uch_auth")).toString();
    // The trade hands out a new code for the next time, and the reply must not simply repeat the
    // one sent.
    QVERIFY(!next.isEmpty() && next != code);
    QVERIFY(r.header("Set-Cookie").contains("HttpOnly"));
    // The cookie set by the trade must be a full session, good for a method that needs a login.
    QCOMPARE(get(QStringLiteral("app.php?c=ios_account&m=profile&token=") + fetchToken(), &device).code(), 0);

    // An unknown code, an empty one and a missing field all give 401. These requests go through
    // nam_, which is logged in, so an existing session must not stand in for a valid code.
    QCOMPARE(post(autoLogin + fetchToken(), {{QStringLiteral("uch_auth"), QStringLiteral("feedface")}}).code(), 401);
    QCOMPARE(post(autoLogin + fetchToken(), {{QStringLiteral("uch_auth"), QString()}}).code(), 401);
    QCOMPARE(post(autoLogin + fetchToken(), {}).code(), 401);

    // Revoking works by account and so reaches the code that was issued last.
    service_->revokeAutoLoginCodes(1001);
    QCOMPARE(post(autoLogin + fetchToken(), {{QStringLiteral("uch_auth"), next}}).code(), 401);
}

// A form post whose body is not a form gives no fields, as a web server reads it.
void TestStandIn::formFieldsComeOnlyFromFormBodies_data()
{
    QTest::addColumn<QByteArray>("contentType");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("code");
    const QByteArray form = "username=13800138000&password=demo1234";
    // Each part opens with "--" and the boundary, and the closing line has two more dashes at its
    // end. The credentials equal those of the url-encoded form, so only the encoding differs
    // between rows.
    const QByteArray multipart = "--XyZ\r\nContent-Disposition: form-data; name=\"username\"\r\n\r\n13800138000\r\n"
                                 "--XyZ\r\nContent-Disposition: form-data; name=\"password\"\r\n\r\ndemo1234\r\n--XyZ--\r\n";
    QTest::newRow("url-encoded") << QByteArray("application/x-www-form-urlencoded") << form << 0;
    // The media type is compared without regard to case, and a parameter after it must not stop it
    // from being recognised.
    QTest::newRow("url-encoded with charset") << QByteArray("Application/X-WWW-Form-Urlencoded; charset=utf-8") << form << 0;
    QTest::newRow("multipart") << QByteArray("multipart/form-data; boundary=XyZ") << multipart << 0;
    QTest::newRow("multipart, quoted boundary") << QByteArray("multipart/form-data; boundary=\"XyZ\"") << multipart << 0;
    // Without a boundary the parts cannot be told apart. The login then sees no user name and
    // answers 402, as for every other body that yields no fields.
    QTest::newRow("multipart without boundary") << QByteArray("multipart/form-data") << multipart << 402;
    QTest::newRow("plain text") << QByteArray("text/plain") << form << 402;
    QTest::newRow("JSON") << QByteArray("application/json") << form << 402;
    QTest::newRow("no content type") << QByteArray() << form << 402;
}

void TestStandIn::formFieldsComeOnlyFromFormBodies()
{
    QFETCH(QByteArray, contentType);
    QFETCH(QByteArray, body);
    QFETCH(int, code);
    QNetworkRequest request(url(QStringLiteral("app.php?c=ios_account&m=check_login&token=") + fetchToken()));
    // The last row needs a request with no such header, which is not the same as an empty one. The
    // raw setter sends the other rows' capitals and quotes as they are written.
    if (!contentType.isEmpty())
        request.setRawHeader("Content-Type", contentType);
    QCOMPARE(send(request, "POST", body).code(), code);
}

// Sessions end after their lifetime without use; auto-login codes at their expiry.
void TestStandIn::sessionsAndAutoLoginCodesExpire()
{
    const QDateTime start = QDateTime::currentDateTimeUtc();
    service_->setNow(start);
    const QString code = login(kPhoneUser, kPhonePassword).json().value(QLatin1String("uch_auth")).toString();
    // Taken from the service, so the steps below hold for whatever lifetime it uses.
    const qint64 idle = service_->sessionLifetime();
    const auto profile = [this] { return call(QStringLiteral("ios_account"), QStringLiteral("profile")).code(); };

    // With a lifetime of 100 the session is used at 0, 99 and 198. Each use starts the time anew,
    // so 198 still works, but 298 is a full 100 after the last use and gives 102. call() fetches a
    // token each time, so token expiry does not interfere.
    service_->setNow(start.addSecs(idle - 1));
    QCOMPARE(profile(), 0);
    service_->setNow(start.addSecs(2 * idle - 2));  // in use: alive beyond one lifetime
    QCOMPARE(profile(), 0);
    service_->setNow(start.addSecs(3 * idle - 2));
    QCOMPARE(profile(), 102);

    const auto autoLogin = [this](const QString &code) {
        // A new manager for every trade, so that the session from one trade cannot help the next.
        QNetworkAccessManager device;  // no session of its own
        return post(QStringLiteral("app.php?c=ios_account&m=auto_login&token=") + fetchToken(),
                    {{QStringLiteral("uch_auth"), code}}, &device);
    };
    // Counted from the login again: the first code is traded one second before its end, which
    // yields a successor. One second later the first is refused, while the successor has nearly
    // all its lifetime left.
    service_->setNow(start.addSecs(service_->autoLoginCodeLifetime() - 1));
    const QString next = autoLogin(code).json().value(QLatin1String("uch_auth")).toString();
    QVERIFY(!next.isEmpty());
    service_->setNow(start.addSecs(service_->autoLoginCodeLifetime()));
    QCOMPARE(autoLogin(code).code(), 401);
    QCOMPARE(autoLogin(next).code(), 0);  // newer, still valid
}

// A service given a state folder finds what an earlier run changed there; one without starts
// from its data files. The file names no code or session in the clear.
void TestStandIn::stateFolderCarriesARunOver()
{
    QTemporaryDir folder;
    // The subfolder is not there yet, so the service has to cope with a first run.
    const QString stateDir = folder.filePath(QStringLiteral("stand-in"));
    service_ = std::make_unique<StandInService>(StandInService::defaultDataDir());
    // The folder is set before listening, so no request can be answered from the data files alone.
    QVERIFY(service_->setStateDir(stateDir));
    QVERIFY(service_->listen());

    const QString newMobile = QStringLiteral("13912345678");
    QCOMPARE(call(QStringLiteral("ios_account"), QStringLiteral("getcode"),
                  QStringLiteral("&idtype=0&mobiletel=") + newMobile).json().value(QLatin1String("ok")).toInt(), 1);
    // No message is really sent; the test reads the code from the service's own state, as valid
    // for this number and for signing up.
    const QString smsCode = service_->state<StandInSmsCodes>().validCode(newMobile, StandInSmsCodes::SignUp);
    QCOMPARE(post(QStringLiteral("app.php?c=ios_account&m=regist&token=") + fetchToken(),
                  {{QStringLiteral("mobiletel"), newMobile}, {QStringLiteral("password"), QStringLiteral("newpass1")},
                   {QStringLiteral("code"), smsCode}}).json().value(QLatin1String("ok")).toInt(), 14);
    const Result loggedIn = login(kPhoneUser, kPhonePassword);
    const QString code = loggedIn.json().value(QLatin1String("uch_auth")).toString();
    // Keeps only "name=value"; the attributes after the first ';' belong to Set-Cookie and are not
    // sent back.
    const QByteArray cookie = loggedIn.header("Set-Cookie").split(';').first();
    const int favId = call(QStringLiteral("ios_account"), QStringLiteral("add_fav"), QStringLiteral("&line_id=10020"))
                          .json().value(QLatin1String("fav_id")).toInt();
    QVERIFY(favId > 0);
    StandInOrders::Order order;
    order.routeId = 10020;
    order.adults = 2;
    // Added straight to the state and not by a request, so nothing has saved it yet. The profile
    // call below is what brings it into the file.
    const QString orderId = service_->state<StandInOrders>().add(1001, order).id;
    QCOMPARE(call(QStringLiteral("ios_account"), QStringLiteral("profile")).code(), 0);  // a request writes the state

    QFile file(service_->stateFilePath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray saved = file.readAll();
    // Part of the cookie after '=' is the session's value. Neither it, the auto-login code nor the
    // new password may appear in the file as plain text.
    for (const QByteArray &secret : {code.toLatin1(), cookie.mid(cookie.indexOf('=') + 1), QByteArray("newpass1")})
        QVERIFY2(!saved.contains(secret), secret.constData());
    // Group and others must have no read permission on the file.
    QCOMPARE(file.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());

    // The next run: a client with nothing but the code and another with the session cookie.
    service_ = std::make_unique<StandInService>(StandInService::defaultDataDir());
    // The assignment above has already destroyed the first service, so its last writes are done
    // before the second one reads the folder.
    QVERIFY(service_->setStateDir(stateDir));
    QVERIFY(service_->listen());
    // Forgets the old session cookie, so the code alone must log this client in. The favourites
    // and orders below then use the session from that trade.
    nam_ = std::make_unique<QNetworkAccessManager>();
    const QString autoLogin = QStringLiteral("app.php?c=ios_account&m=auto_login&token=");
    QCOMPARE(post(autoLogin + fetchToken(), {{QStringLiteral("uch_auth"), code}}).json().value(QLatin1String("uid")).toInt(), 1001);
    QList<int> favIds;
    for (const QJsonValue &row : call(QStringLiteral("ios_account"), QStringLiteral("favorites")).json()
                                     .value(QLatin1String("list")).toArray())
        favIds << row.toObject().value(QLatin1String("id")).toInt();
    // Favourites come newest first, so the one added in the earlier run must lead the list.
    QCOMPARE(favIds.first(), favId);
    QCOMPARE(call(QStringLiteral("ios_account"), QStringLiteral("orderlist")).json().value(QLatin1String("list"))
                 .toArray().first().toObject().value(QLatin1String("orderid")).toString(), orderId);
    // Its jar is empty, so the cookie set by hand below is the only one sent. That proves the old
    // session itself survived, and not just the account.
    QNetworkAccessManager sameDevice;
    QNetworkRequest profile(url(QStringLiteral("app.php?c=ios_account&m=profile&token=") + fetchToken()));
    profile.setRawHeader("Cookie", cookie);
    QCOMPARE(send(profile, "GET", {}, &sameDevice).code(), 0);
    QCOMPARE(login(newMobile, QStringLiteral("newpass1")).code(), 0);

    // Without a state folder: the data files only.
    service_ = std::make_unique<StandInService>(StandInService::defaultDataDir());
    QVERIFY(service_->listen());
    QVERIFY(service_->stateFilePath().isEmpty());
    // Neither the code nor the new account may be known here: 401 for the code, and 403, no such
    // user, for the name.
    QCOMPARE(post(autoLogin + fetchToken(), {{QStringLiteral("uch_auth"), code}}).code(), 401);
    QCOMPARE(login(newMobile, QStringLiteral("newpass1")).code(), 403);
}

void TestStandIn::unreadableStateFileIsMovedAside()
{
    QTemporaryDir folder;
    QFile broken(folder.filePath(QStringLiteral("state.json")));
    QVERIFY(broken.open(QIODevice::WriteOnly));
    // JSON broken off in the middle, as after an interrupted write.
    broken.write("{\"accounts\": [");
    broken.close();
    service_ = std::make_unique<StandInService>(StandInService::defaultDataDir());
    QString problem;
    // The call reports failure, but the service must stay usable: it still listens and answers
    // from its data files below.
    QVERIFY(!service_->setStateDir(folder.path(), &problem));
    QVERIFY2(problem.contains(QLatin1String("state.json.unreadable")), qPrintable(problem));
    QVERIFY(QFile::exists(folder.filePath(QStringLiteral("state.json.unreadable"))));
    QVERIFY(service_->listen());
    QCOMPARE(login(kPhoneUser, kPhonePassword).code(), 0);  // the data files' accounts
    // The broken file has been renamed, so a file of this name can only be one that the service
    // wrote anew.
    QVERIFY(QFile::exists(folder.filePath(QStringLiteral("state.json"))));
}

// The authorisation sends a browser back only to the address registered for the key; a status
// the same as the last one, or an empty one, is refused.
void TestStandIn::weiboTakesOnlyTheRegisteredRedirectAndNoRepeats()
{
    StandInWeibo &weibo = service_->state<StandInWeibo>();
    // Starts with the service's base address, and so contains the port of this run.
    const QString registered = weibo.registeredRedirect(*service_);
    QVERIFY(registered.startsWith(service_->baseUrl()));
    // The redirect is percent-encoded as a whole so that its own ':' and '/' stay inside the
    // parameter. Both values go into one arg() call, because an encoded "%2F" would otherwise look
    // like the marker %2.
    const auto authorize = [&](const QString &redirect) {
        QNetworkRequest request(url(QStringLiteral("weibo/oauth2/authorize?client_id=%1&response_type=code&redirect_uri=%2")
                                        .arg(weibo.appKey, QString::fromLatin1(QUrl::toPercentEncoding(redirect)))));
        // Following the redirect would fetch the callback page and lose the 302 and its Location,
        // which are what this test reads.
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
        return send(request, "GET");
    };
    const Result taken = authorize(registered);
    QCOMPARE(taken.status, 302);
    const QUrl back(QString::fromUtf8(taken.header("Location")));
    QVERIFY(back.toString().startsWith(registered));
    // Three near misses: another port, the registered address with one more character, and another
    // host. The second shows that a matching beginning is not enough.
    for (const QString &other : {QStringLiteral("http://127.0.0.1:1/weibo/callback"), registered + QStringLiteral("x"),
                                 QStringLiteral("http://evil.test/")}) {
        const Result refused = authorize(other);
        QCOMPARE(refused.status, 400);
        // A refusal must not name any address to go to.
        QVERIFY(refused.header("Location").isEmpty());
    }

    // Trades the code from the redirect's query for a token, with the same redirect address
    // repeated as part of the request.
    const Result granted = post(QStringLiteral("weibo/oauth2/access_token"),
                                {{QStringLiteral("client_id"), weibo.appKey}, {QStringLiteral("client_secret"), weibo.appSecret},
                                 {QStringLiteral("grant_type"), QStringLiteral("authorization_code")},
                                 {QStringLiteral("code"), QUrlQuery(back).queryItemValue(QStringLiteral("code"))},
                                 {QStringLiteral("redirect_uri"), registered}});
    const QString token = granted.json().value(QLatin1String("access_token")).toString();
    QVERIFY(!token.isEmpty());
    // A successful reply has no "error_code", and the missing member converts to 0, so 0 stands
    // for a posted status here.
    const auto postStatus = [&](const QString &status) {
        return post(QStringLiteral("weibo/statuses/update.json"),
                    {{QStringLiteral("access_token"), token}, {QStringLiteral("status"), status}})
            .json().value(QLatin1String("error_code")).toInt();
    };
    QCOMPARE(postStatus(QStringLiteral("第一条")), 0);
    QCOMPARE(postStatus(QStringLiteral("第一条")), 20019);
    // Sent a third time to show that a refused repeat does not clear the memory of the last
    // status. Only a different text in between, as below, lets the first one through again.
    QCOMPARE(postStatus(QStringLiteral("第一条")), 20019);
    QCOMPARE(postStatus(QStringLiteral("第二条")), 0);
    QCOMPARE(postStatus(QStringLiteral("第一条")), 0);  // not in a row
    QCOMPARE(postStatus(QString()), 10016);
    // Blanks alone count as empty.
    QCOMPARE(postStatus(QStringLiteral("  ")), 10016);
}

// The share texts name the address the service listens on, and their links answer.
void TestStandIn::shareTextsLinkToPagesThatAnswer()
{
    // Read without a token: the token check belongs to app.php calls, not to plain paths.
    const QJsonObject config = get(QStringLiteral("app_config/wandelo/config_share")).json();
    const QString appText = config.value(QLatin1String("share_app_content_form")).toString();
    const QString link = service_->baseUrl() + QStringLiteral("mobile/");
    QVERIFY2(appText.endsWith(link), qPrintable(appText));
    // Searches the whole document, so a placeholder left in any text is found, not just in those
    // read here.
    QVERIFY(!QJsonDocument(config).toJson().contains("{base}"));
    QCOMPARE(get(QStringLiteral("mobile/")).status, 200);
    const QString picture = config.value(QLatin1String("share_app_img_url")).toString();
    QVERIFY(picture.startsWith(service_->baseUrl()));
    // The base address is cut off because get() puts it in front again.
    QCOMPARE(get(picture.mid(service_->baseUrl().size())).header("Content-Type"), QByteArrayLiteral("image/png"));

    // A route's page: its agency's id, then its own (route 10002 belongs to agency 3001).
    const Result route = get(QStringLiteral("xianlu/300110002"));
    QCOMPARE(route.status, 200);
    QVERIFY(route.header("Content-Type").startsWith("text/html"));
    // The route exists but belongs to agency 3001, so the combination with 3002 must not be found.
    // An address with no number at all fails in the same way.
    QCOMPARE(get(QStringLiteral("xianlu/300210002")).status, 404);
    QCOMPARE(get(QStringLiteral("xianlu/")).status, 404);
}

// ---- faults and encoding ----

void TestStandIn::injectsFaults_data()
{
    QTest::addColumn<StandInFault>("fault");
    QTest::newRow("delay") << StandInFault::delay(400);
    QTest::newRow("http status") << StandInFault::httpStatus(503, "busy");
    QTest::newRow("http status, default body") << StandInFault::httpStatus(500);
    QTest::newRow("empty body") << StandInFault::emptyBody();
    QTest::newRow("not JSON") << StandInFault::notJson();
    QTest::newRow("array root") << StandInFault::arrayRoot();
    QTest::newRow("truncated gzip") << StandInFault::truncatedGzip();
    QTest::newRow("closed connection") << StandInFault::closeConnection();
    QTest::newRow("error code") << StandInFault::errorCode(555);
    QTest::newRow("huge body") << StandInFault::hugeBody(3 * 1024 * 1024);
    QTest::newRow("huge body, gzip") << StandInFault::hugeBody(3 * 1024 * 1024, true);
    // One millisecond per byte; the test derives its shortest allowed time from the body's length.
    QTest::newRow("trickle") << StandInFault::trickle(1);
    QTest::newRow("long list") << StandInFault::longList(12, "typeid", {QStringLiteral("id")});
}

void TestStandIn::injectsFaults()
{
    QFETCH(StandInFault, fault);
    // Fetched before the fault is set, so the faulty call is the first get_config request in the
    // log.
    const QString token = fetchToken();
    // The last argument limits the fault to one use, which the call at the end of the test relies
    // on.
    service_->setFault(QStringLiteral("ios_config"), QStringLiteral("get_config"), fault, 1);
    QNetworkRequest request(url(QStringLiteral("app.php?c=ios_config&m=get_config&token=") + token));
    request.setRawHeader("Accept-Encoding", "gzip");  // read the body as sent, not inflated
    const Result r = send(request, "GET");

    // Because gzip was asked for explicitly, Qt leaves the body compressed, and most cases inflate
    // it themselves. A body that cannot be inflated becomes empty there, and toInt(-1) then keeps
    // a missing "error" from reading as 0.
    switch (fault.kind) {
    case StandInFault::Kind::Delay:
        QVERIFY2(r.elapsedMs >= 400, qPrintable(QString::number(r.elapsedMs)));
        QCOMPARE(r.status, 200);
        QCOMPARE(QJsonDocument::fromJson(StandInGzip::decompress(r.body).value_or(QByteArray())).object()
                     .value(QLatin1String("error")).toInt(-1), 0);
        break;
    case StandInFault::Kind::HttpStatus:
        QCOMPARE(r.status, fault.value);
        QVERIFY(r.error != QNetworkReply::NoError);
        // Only the first status row sets a body. For the default one it is enough that it does not
        // parse as JSON, which the next check asks of both.
        if (!fault.body.isEmpty())
            QCOMPARE(StandInGzip::decompress(r.body).value_or(QByteArray()), fault.body);
        QVERIFY(QJsonDocument::fromJson(StandInGzip::decompress(r.body).value_or(QByteArray())).isNull());
        break;
    case StandInFault::Kind::EmptyBody:
        QCOMPARE(r.status, 200);
        QVERIFY(r.body.isEmpty());
        break;
    case StandInFault::Kind::NotJson: {
        QCOMPARE(r.status, 200);
        const QByteArray body = StandInGzip::decompress(r.body).value_or(QByteArray());
        QVERIFY(!body.isEmpty());
        QVERIFY(QJsonDocument::fromJson(body).isNull());
        break;
    }
    case StandInFault::Kind::ArrayRoot:
        QCOMPARE(StandInGzip::decompress(r.body).value_or(QByteArray()), QByteArrayLiteral("[]"));
        break;
    case StandInFault::Kind::TruncatedGzip:
        QCOMPARE(r.status, 200);
        QCOMPARE(r.header("Content-Encoding"), QByteArrayLiteral("gzip"));
        QVERIFY(r.body.startsWith("\x1f\x8b"));
        // A gzip header takes at least 10 bytes and the trailer 8, so more than 20 bytes means
        // that some compressed data was sent before the cut.
        QVERIFY(r.body.size() > 20);
        QVERIFY(!StandInGzip::decompress(r.body));
        break;
    // The connection ends before any response line, hence status 0. Although the fault is set for
    // one use, it has to cover the client's resend as well; otherwise the second attempt would
    // succeed and hide the fault.
    case StandInFault::Kind::CloseConnection:
        QCOMPARE(r.error, QNetworkReply::RemoteHostClosedError);
        QCOMPARE(r.status, 0);
        // the client's automatic resend is dropped too
        QCOMPARE(service_->requests(QStringLiteral("ios_config"), QStringLiteral("get_config")).size(), 2);
        break;
    case StandInFault::Kind::ErrorCode:
        QCOMPARE(QJsonDocument::fromJson(StandInGzip::decompress(r.body).value_or(QByteArray())),
                 QJsonDocument(QJsonObject{{QStringLiteral("error"), 555}}));
        break;
    case StandInFault::Kind::HugeBody: {
        // In this kind of fault the body member only marks the compressed variant. The size,
        // 3145728 bytes, is that of the text after inflating, and the text must still be valid
        // JSON with error 0.
        const QByteArray body = fault.body == "gzip" ? StandInGzip::decompress(r.body).value_or(QByteArray()) : r.body;
        QCOMPARE(r.header("Content-Encoding").isEmpty(), fault.body != "gzip");
        QCOMPARE(body.size(), fault.value);
        QCOMPARE(QJsonDocument::fromJson(body).object().value(QLatin1String("error")).toInt(-1), 0);
        break;
    }
    case StandInFault::Kind::Trickle: {
        QCOMPARE(r.status, 200);
        QVERIFY(r.header("Content-Encoding").isEmpty());
        // Between n bytes there are n - 1 pauses of one millisecond, so a body of 1000 bytes takes
        // at least 999 ms.
        QVERIFY2(r.elapsedMs >= r.body.size() - 1, qPrintable(QString::number(r.elapsedMs)));
        QCOMPARE(QJsonDocument::fromJson(r.body).object().value(QLatin1String("error")).toInt(-1), 0);
        break;
    }
    case StandInFault::Kind::LongList: {
        // The five route types repeated to twelve, ids raised past the originals' in each round.
        const QJsonObject root = QJsonDocument::fromJson(StandInGzip::decompress(r.body).value_or(QByteArray())).object();
        const QJsonArray types = root.value(QLatin1String("typeid")).toArray();
        QCOMPARE(types.size(), fault.value);
        QCOMPARE(root.value(QLatin1String("error")).toInt(-1), 0);
        QSet<int> ids;
        for (const QJsonValue &type : types)
            ids.insert(type.toObject().value(QLatin1String("id")).toInt());
        // Twelve different ids show that the copies do not share the originals' ids.
        QCOMPARE(ids.size(), fault.value);
        // With five originals, entry 5 starts the second round and so repeats the name of entry 0.
        QCOMPARE(types.at(5).toObject().value(QLatin1String("cn")), types.at(0).toObject().value(QLatin1String("cn")));
        // The other list in the same reply must keep its normal length, since the fault names only
        // "typeid".
        QCOMPARE(root.value(QLatin1String("typeid2")).toArray().size(), 6);
        break;
    }
    }
    // The log notes which fault was applied. The first entry is taken because a closed connection
    // leaves two.
    QCOMPARE(service_->requests(QStringLiteral("ios_config"), QStringLiteral("get_config")).first().fault,
             StandInFault::kindName(fault.kind));

    // A one-time fault is gone afterwards; the service still answers normally.
    QCOMPARE(call(QStringLiteral("ios_config"), QStringLiteral("get_config")).code(), 0);
}

void TestStandIn::faultCountsAndWildcards()
{
    const QString token = fetchToken();
    // Reuses one token on purpose: a fault on "*" also hits get_token, so fetching a new one for
    // each call would fail while such a fault is set.
    const auto config = [&] { return get(QStringLiteral("app.php?c=ios_config&m=get_config&token=") + token).code(); };

    // A count of 2 spoils two calls, and the third is normal again.
    service_->setFault(QStringLiteral("ios_config"), QStringLiteral("get_config"), StandInFault::errorCode(7), 2);
    QCOMPARE(config(), 7);
    QCOMPARE(config(), 7);
    QCOMPARE(config(), 0);

    // A fault comes before every check, and "*" matches any method.
    service_->setFault(QStringLiteral("ios_account"), QStringLiteral("*"), StandInFault::errorCode(8));
    QCOMPARE(get(QStringLiteral("app.php?c=ios_account&m=profile")).code(), 8);
    QCOMPARE(get(QStringLiteral("app.php?c=ios_account&m=check_login")).code(), 8);
    QCOMPARE(config(), 0);
    service_->setFault(QStringLiteral("*"), QStringLiteral("*"), StandInFault::errorCode(9));
    QCOMPARE(config(), 9);
    // Both faults match this call; the one that names the controller is preferred over the one
    // with two wildcards.
    QCOMPARE(get(QStringLiteral("app.php?c=ios_account&m=profile")).code(), 8);  // the closer match wins
    service_->clearFaults();
    QCOMPARE(config(), 0);
    // With the faults gone the usual checks are back: the token is good, and the missing session
    // gives 102.
    QCOMPARE(get(QStringLiteral("app.php?c=ios_account&m=profile&token=") + token).code(), 102);
    // Skipped calls pass untouched: only the third is late or failed.
    service_->setFault(QStringLiteral("ios_config"), QStringLiteral("get_config"), StandInFault::errorCode(7), 1, 2);
    // The last two arguments mean one use after two skipped calls. Values in a braced list are
    // evaluated from left to right, so the four calls reach the service in the order of the
    // expected codes.
    QCOMPARE((QList<int>{config(), config(), config(), config()}), (QList<int>{0, 0, 7, 0}));
}

void TestStandIn::delayedReplyToAGoneClientIsDropped()
{
    const QString address = QStringLiteral("app.php?c=ios_config&m=get_config&token=") + fetchToken();
    service_->setFault(QStringLiteral("ios_config"), QStringLiteral("get_config"), StandInFault::delay(300), 1);
    QNetworkRequest impatient(url(address));
    // Gives up after 50 ms, well before the reply that is due after 300 ms, so the service is left
    // holding a reply for a closed connection.
    impatient.setTransferTimeout(50);
    QNetworkReply *reply = nam_->get(impatient);
    QSignalSpy finished(reply, &QNetworkReply::finished);
    QVERIFY(finished.wait(5000));
    QCOMPARE(reply->error(), QNetworkReply::OperationCanceledError);
    reply->deleteLater();
    QTRY_COMPARE(service_->pendingReplyCount(), 0);  // the delayed reply has found its connection gone
    QCOMPARE(get(address).code(), 0);

    // A service that goes away with a reply still pending leaves nothing behind.
    service_->setFault(QStringLiteral("ios_config"), QStringLiteral("get_config"), StandInFault::delay(5000));
    QNetworkReply *pending = nam_->get(QNetworkRequest(url(address)));
    // The fourth request is the one left pending, after the token, the impatient call and the
    // normal one. Waiting for it makes sure that the service has taken it up before it is
    // destroyed.
    QTRY_COMPARE(service_->requests().size(), 4);
    service_.reset();
    QSignalSpy gone(pending, &QNetworkReply::finished);
    // The reply may already have ended while the service was torn down. The spy would then wait in
    // vain, so the state is asked first.
    QVERIFY(pending->isFinished() || gone.wait(5000));
    QVERIFY(pending->error() != QNetworkReply::NoError);
    pending->deleteLater();
}

void TestStandIn::gzipWhenAskedFor()
{
    const QString address = QStringLiteral("app.php?c=ios_config&m=get_config&token=") + fetchToken();
    QNetworkRequest asked(url(address));
    // gzip is neither first in the list nor without a weight, so the service has to read the
    // header as a list and not compare it as a whole.
    asked.setRawHeader("Accept-Encoding", "deflate, gzip;q=0.8");
    const Result zipped = send(asked, "GET");
    QCOMPARE(zipped.header("Content-Encoding"), QByteArrayLiteral("gzip"));
    // The length must be that of the compressed bytes as sent. Qt leaves the body untouched here
    // because the request set Accept-Encoding itself.
    QCOMPARE(zipped.header("Content-Length").toLongLong(), zipped.body.size());
    const std::optional<QByteArray> inflated = StandInGzip::decompress(zipped.body);
    QVERIFY(inflated);

    QNetworkRequest plain(url(address));
    plain.setRawHeader("Accept-Encoding", "identity");
    const Result r = send(plain, "GET");
    QVERIFY(r.header("Content-Encoding").isEmpty());
    // Both forms must carry the same text byte for byte, so compression changes only the
    // transport.
    QCOMPARE(r.body, *inflated);
    QCOMPARE(r.code(), 0);

    // The client's own inflating gives the same text.
    QCOMPARE(get(address).body, *inflated);
}

// ---- log and registry ----

void TestStandIn::logsEveryRequest()
{
    const QString token = fetchToken();
    // Removes the token request, so that the two calls below are entries 0 and 1.
    service_->clearRequests();
    QSignalSpy spy(service_.get(), &StandInService::requestReceived);
    // The address carries an encoded character and two tokens. The log has to decode the first,
    // count both tokens and keep the last one as the token in use.
    post(QStringLiteral("app.php?c=ios_account&m=check_login&x=%E4%B8%AD&token=old&token=") + token,
         {{QStringLiteral("username"), kPhoneUser}, {QStringLiteral("password"), kPhonePassword}});
    get(QStringLiteral("app.php?c=ios_account&m=profile&token=") + token);

    QCOMPARE(service_->requests().size(), 2);
    QCOMPARE(spy.size(), 2);
    const StandInRequest first = service_->requests().at(0);
    QCOMPARE(first.httpMethod, QStringLiteral("POST"));
    QCOMPARE(first.path, QStringLiteral("/app.php"));
    QCOMPARE(first.controller, QStringLiteral("ios_account"));
    QCOMPARE(first.method, QStringLiteral("check_login"));
    QCOMPARE(first.queryValue(QStringLiteral("x")), QStringLiteral("中"));
    QCOMPARE(first.count(QStringLiteral("token")), 2);
    QCOMPARE(first.token, token);
    QCOMPARE(first.field(QStringLiteral("password")), kPhonePassword);
    // The login request itself arrives without a cookie. The session it creates shows only in the
    // second request, which goes through the same jar.
    QVERIFY(!first.hasSession);
    QCOMPARE(first.status, 200);
    QCOMPARE(first.errorCode, 0);
    // The signal carries the whole request record, so a listener need not go back to the log for
    // it.
    QCOMPARE(spy.at(0).at(0).value<StandInRequest>().method, QStringLiteral("check_login"));

    const StandInRequest second = service_->requests().at(1);
    QCOMPARE(second.httpMethod, QStringLiteral("GET"));
    QVERIFY(second.hasSession);
    QCOMPARE(second.uid, 1001);
    QCOMPARE(service_->requests(QStringLiteral("ios_account"), QStringLiteral("profile")).size(), 1);

    service_->clearRequests();
    QVERIFY(service_->requests().isEmpty());
}

namespace {
// A state type known only to this test. The service makes one on demand through
// state<CounterState>(), starting at 0, and the count starts again after resetState().
struct CounterState {
    int calls = 0;
};
}

void TestStandIn::registryAddsMethodsPathsAndFiles()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // A folder with just these three files has to be enough for the service to start, so the test
    // does not depend on the rest of the usual data.
    for (const char *name : {"api_accounts.json", "accounts.json", "config.json"})
        QVERIFY(QFile::copy(StandInService::defaultDataDir() + QLatin1Char('/') + QLatin1String(name), dir.filePath(QLatin1String(name))));
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("static/files/sample")));
    QFile version(dir.filePath(QStringLiteral("static/files/sample/version")));
    QVERIFY(version.open(QIODevice::WriteOnly));
    version.write(R"({"version":"9.9"})");
    version.close();
    // Placed beside the static folder, so that the requests below can show that only files under
    // static are served.
    QFile secret(dir.filePath(QStringLiteral("secret.txt")));
    QVERIFY(secret.open(QIODevice::WriteOnly));
    secret.write("outside static");
    secret.close();

    service_ = std::make_unique<StandInService>(dir.path());
    QVERIFY(service_->listen());
    // The final true makes the method need a login. The first call below gives 102 without running
    // the handler, so the count is still 1 on the first call after the login.
    service_->registerMethod(QStringLiteral("ios_test"), QStringLiteral("count"), [](const StandInCall &c) {
        auto &state = c.service->state<CounterState>();
        return StandInReply::json({{QStringLiteral("calls"), ++state.calls},
                                   {QStringLiteral("uid"), c.account ? c.account->uid : 0},
                                   {QStringLiteral("q"), c.queryValue(QStringLiteral("q"))}});
    }, true);
    // Registered with a slash at its end and asked for as "geo/?q=...". The handler returns the
    // decoded query value as plain text.
    service_->registerPath(QStringLiteral("/geo/"), [](const StandInCall &c) {
        return StandInReply::raw(200, c.queryValue(QStringLiteral("q")).toUtf8(), "text/plain; charset=utf-8");
    });

    QCOMPARE(call(QStringLiteral("ios_test"), QStringLiteral("count")).code(), 102);
    QCOMPARE(login(kPhoneUser, kPhonePassword).code(), 0);
    Result r = call(QStringLiteral("ios_test"), QStringLiteral("count"), QStringLiteral("&q=a+b"));
    QCOMPARE(r.json().value(QLatin1String("calls")).toInt(), 1);
    QCOMPARE(r.json().value(QLatin1String("uid")).toInt(), 1001);
    // A plus in the address's query means a space, just as in a form body.
    QCOMPARE(r.json().value(QLatin1String("q")).toString(), QStringLiteral("a b"));
    QCOMPARE(call(QStringLiteral("ios_test"), QStringLiteral("count")).json().value(QLatin1String("calls")).toInt(), 2);
    // The counter must start again at 1, which shows that the state was dropped and not merely
    // kept.
    service_->resetState();
    QCOMPARE(login(kPhoneUser, kPhonePassword).code(), 0);
    QCOMPARE(call(QStringLiteral("ios_test"), QStringLiteral("count")).json().value(QLatin1String("calls")).toInt(), 1);

    QCOMPARE(get(QStringLiteral("geo/?q=%E5%8C%97%E4%BA%AC")).body, QStringLiteral("北京").toUtf8());

    r = get(QStringLiteral("files/sample/version"));
    QCOMPARE(r.status, 200);
    // The file has no extension and is still delivered as JSON.
    QCOMPARE(r.header("Content-Type"), QByteArrayLiteral("application/json; charset=utf-8"));
    QCOMPARE(r.json().value(QLatin1String("version")).toString(), QStringLiteral("9.9"));
    QCOMPARE(get(QStringLiteral("files/sample/missing")).status, 404);
    // The way up must not lead out of the static folder, whether the dots are written plainly or
    // percent-encoded.
    QCOMPARE(get(QStringLiteral("../secret.txt")).status, 404);
    QCOMPARE(get(QStringLiteral("%2E%2E/secret.txt")).status, 404);

    // Faults on paths are counted like those on methods: one failure, then the file again.
    service_->setPathFault(QStringLiteral("/files/sample/version"), StandInFault::httpStatus(500), 1);
    QCOMPARE(get(QStringLiteral("files/sample/version")).status, 500);
    QCOMPARE(get(QStringLiteral("files/sample/version")).status, 200);
}

void TestStandIn::executablePrintsItsPortAndStopsOnSigterm()
{
    // This test talks to a separate process. With service_ gone, the helpers url(), get(), post()
    // and fetchToken() must not be used, which is why it builds its addresses from the printed
    // port.
    service_.reset();
    QProcess process;
    process.setProgram(QStringLiteral(STANDIN_EXECUTABLE));
    // Port 0 lets the system choose a free one, so parallel runs do not collide; the program's
    // first line tells which it got.
    process.setArguments({QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--data"),
                          StandInService::defaultDataDir(), QStringLiteral("--token-lifetime"), QStringLiteral("60")});
    process.start();
    QVERIFY(process.waitForStarted(5000));
    QElapsedTimer clock;
    clock.start();
    // Output can arrive in pieces, so this waits for a complete line and not just for some bytes,
    // for ten seconds at most.
    while (!process.canReadLine() && clock.elapsed() < 10000)
        process.waitForReadyRead(200);
    const QString first = QString::fromUtf8(process.readLine()).trimmed();
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("^listening on 127\\.0\\.0\\.1:(\\d+)$")).match(first);
    QVERIFY2(m.hasMatch(), qPrintable(first));
    const QString base = QStringLiteral("http://127.0.0.1:%1/").arg(m.captured(1));

    const auto postTo = [&](const QString &path, const QByteArray &body) {
        QNetworkRequest request(QUrl(base + path));
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
        return send(request, "POST", body);
    };
    const Result tokenReply = postTo(QStringLiteral("app.php?c=ios_config&m=get_token"),
                                     formBody({{QStringLiteral("username"), kApiAccount}, {QStringLiteral("password"), kApiDigest}}));
    const QString token = tokenReply.json().value(QLatin1String("token")).toString();
    QVERIFY(!token.isEmpty());
    const qint64 expiry = tokenReply.json().value(QLatin1String("expire_time")).toInteger();
    // The expiry must be the present time plus the 60 seconds given on the command line, within
    // five seconds.
    QVERIFY(qAbs(expiry - QDateTime::currentSecsSinceEpoch() - 60) < 5);
    const Result loginReply = postTo(QStringLiteral("app.php?c=ios_account&m=check_login&token=") + token,
                                     formBody({{QStringLiteral("username"), kPhoneUser}, {QStringLiteral("password"), kPhonePassword}}));
    QCOMPARE(loginReply.code(), 0);
    const QString code = loginReply.json().value(QLatin1String("uch_auth")).toString();

    clock.restart();
    QByteArray log;
    // One line is expected for each of the two requests. They may come in several chunks, so the
    // loop collects output until two line ends are there or the time is up.
    while (log.count('\n') < 2 && clock.elapsed() < 5000) {
        process.waitForReadyRead(200);
        log += process.readAll();
    }
    QVERIFY2(log.contains("POST ios_config/get_token 200 error=0"), log.constData());
    QVERIFY2(log.contains("POST ios_account/check_login 200 error=0"), log.constData());
    // The log names the calls and their results, but neither the credentials sent nor the token
    // and code handed out.
    for (const QString &secret : {token, code, kPhonePassword, kApiDigest})
        QVERIFY(!log.contains(secret.toUtf8()));

    // On Unix this sends SIGTERM. A normal exit with code 0 shows that the program handles the
    // signal and is not killed by it.
    process.terminate();
    QVERIFY(process.waitForFinished(5000));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 0);
    QVERIFY(!process.readAllStandardError().contains(kPhonePassword.toUtf8()));
}

// The executable prints each SMS code on a line of its own, and with --state a restarted one
// knows the account that code signed up.
void TestStandIn::executablePrintsSmsCodesAndKeepsItsState()
{
    service_.reset();
    QTemporaryDir folder;
    const auto start = [&](QProcess &process) {
        process.setProgram(QStringLiteral(STANDIN_EXECUTABLE));
        process.setArguments({QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--state"), folder.path()});
        process.start();
        QElapsedTimer clock;
        clock.start();
        while (!process.canReadLine() && clock.elapsed() < 10000)
            process.waitForReadyRead(200);
        return QStringLiteral("http://127.0.0.1:%1/").arg(QString::fromUtf8(process.readLine()).trimmed().section(QLatin1Char(':'), -1));
    };
    // Takes the base address as an argument because the two runs listen on different ports.
    const auto postTo = [&](const QString &base, const QString &path, const QList<QPair<QString, QString>> &fields) {
        QNetworkRequest request(QUrl(base + path));
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
        return send(request, "POST", formBody(fields));
    };
    const auto tokenOf = [&](const QString &base) {
        return postTo(base, QStringLiteral("app.php?c=ios_config&m=get_token"),
                      {{QStringLiteral("username"), kApiAccount}, {QStringLiteral("password"), kApiDigest}})
            .json().value(QLatin1String("token")).toString();
    };
    const QString mobile = QStringLiteral("13700001111");

    QProcess first;
    const QString base = start(first);
    const Result sent = send(QNetworkRequest(QUrl(base + QStringLiteral("app.php?c=ios_account&m=getcode&idtype=0&mobiletel=")
                                                  + mobile + QStringLiteral("&token=") + tokenOf(base))), "GET");
    QCOMPARE(sent.json().value(QLatin1String("ok")).toInt(), 1);
    QElapsedTimer clock;
    clock.start();
    QRegularExpressionMatch sms;
    // The pattern covers the whole line and names the number, so request log lines in the same
    // output do not match.
    const QRegularExpression smsLine(QStringLiteral("^SMS to %1 \\(sign-up\\): (\\d{6})$").arg(mobile));
    while (!sms.hasMatch() && clock.elapsed() < 5000) {
        // Lines may already be buffered, and waiting for new output would then lose time for
        // nothing.
        if (!first.canReadLine())
            first.waitForReadyRead(200);
        // Stops at the first match, since reading on would overwrite it with the result of a later
        // line.
        while (first.canReadLine() && !sms.hasMatch())
            sms = smsLine.match(QString::fromUtf8(first.readLine()).trimmed());
    }
    QVERIFY(sms.hasMatch());
    QCOMPARE(postTo(base, QStringLiteral("app.php?c=ios_account&m=regist&token=") + tokenOf(base),
                    {{QStringLiteral("mobiletel"), mobile}, {QStringLiteral("password"), QStringLiteral("printed1")},
                     {QStringLiteral("code"), sms.captured(1)}}).json().value(QLatin1String("ok")).toInt(), 14);
    // The first run has to end before the second starts, so that its state is complete in the
    // folder and only one process uses it.
    first.terminate();
    QVERIFY(first.waitForFinished(5000));

    QProcess second;
    const QString again = start(second);
    // The account exists only through the sign-up in the first run, so a login here proves that
    // the state was read back from the folder.
    QCOMPARE(postTo(again, QStringLiteral("app.php?c=ios_account&m=check_login&token=") + tokenOf(again),
                    {{QStringLiteral("username"), mobile}, {QStringLiteral("password"), QStringLiteral("printed1")}}).code(), 0);
    second.terminate();
    QVERIFY(second.waitForFinished(5000));
}

// The tests need an event loop for the network but no widgets, so they run without a display.
QTEST_GUILESS_MAIN(TestStandIn)
#include "tst_standin.moc"
