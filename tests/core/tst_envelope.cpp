// Reply envelope codes, the JSON value helpers and the log address filter.
#include "core/APIToken.h"
#include "core/RespondDataHelper.h"
#include "platform/HttpRequest.h"
#include "platform/Json.h"
#include "platform/Log.h"
#include "support/TestContext.h"
#include "support/TestData.h"

#include <QtTest>

// Feeds ready-made reply bodies to the parsers and helpers, so there is no service to start and no
// event loop to wait in. Most tests are tables: the _data function lists the inputs with expected
// results, and the function of the same name runs once per row.
class TstEnvelope : public QObject {
    Q_OBJECT
private slots:
    void envelopeCodes_data();
    void envelopeCodes();
    void accountRule_data();
    void accountRule();
    void configFileRule_data();
    void configFileRule();
    void objectEntryRejectsArrayRoot();
    void emptyBodyLogsWithoutToken();
    void tokenReply_data();
    void tokenReply();
    void intValues_data();
    void intValues();
    void textAndDoubleValues();
    void safeUrl_data();
    void safeUrl();
};

namespace {
// The result owns the request. Passing get() of the temporary straight to a parser is fine, as it
// lives until the end of that full expression; a request needed for longer must be kept in a
// variable.
std::shared_ptr<HttpRequest> replyWith(const QByteArray &body, const QString &url = QStringLiteral("http://127.0.0.1/app.php?c=a&m=b"))
{
    return TestData::answered(body, url);
}
}

void TstEnvelope::envelopeCodes_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("code");
    QTest::newRow("empty") << QByteArray() << -7770;
    QTest::newRow("not json") << QByteArray("<html>busy</html>") << -7771;
    QTest::newRow("truncated json") << QByteArray("{\"error\":0,") << -7771;
    QTest::newRow("bare number") << QByteArray("42") << -7771;
    QTest::newRow("array root") << QByteArray("[]") << 0;
    QTest::newRow("no error member") << QByteArray("{\"a\":1}") << 0;
    QTest::newRow("error 0") << QByteArray("{\"error\":0}") << 0;
    QTest::newRow("error number") << QByteArray("{\"error\":102}") << 102;
    QTest::newRow("error numeric text") << QByteArray("{\"error\":\"102\"}") << 102;
    QTest::newRow("error negative") << QByteArray("{\"error\":-3}") << -3;
    QTest::newRow("error bool") << QByteArray("{\"error\":true}") << 1;
    // An "error" that is no number never reads as a code the service gives meaning to.
    QTest::newRow("error text") << QByteArray("{\"error\":\"busy\"}") << -7772;
    QTest::newRow("error text after digits") << QByteArray("{\"error\":\"501x\"}") << -7772;
    QTest::newRow("error padded numeric text") << QByteArray("{\"error\":\" -1 \"}") << -1;
    QTest::newRow("error null") << QByteArray("{\"error\":null}") << -7772;
    QTest::newRow("error object") << QByteArray("{\"error\":{}}") << -7772;
    QTest::newRow("error array") << QByteArray("{\"error\":[1]}") << -7772;
    QTest::newRow("error huge") << QByteArray("{\"error\":1e300}") << INT_MAX;
    QTest::newRow("utf8 body") << QByteArray("{\"error\":5,\"msg\":\"繁忙\"}") << 5;
}

void TstEnvelope::envelopeCodes()
{
    QFETCH(QByteArray, body);
    QFETCH(int, code);
    TestContext ctx;
    RespondDataRoot root;
    QCOMPARE(RespondDataHelper::parseRespondRequest(replyWith(body).get(), root), code);
}

void TstEnvelope::accountRule_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("code");
    QTest::newRow("ok 1") << QByteArray("{\"ok\":1}") << 1;
    QTest::newRow("ok text") << QByteArray("{\"ok\":\"3\"}") << 3;
    QTest::newRow("error wins") << QByteArray("{\"ok\":1,\"error\":5}") << 5;
    QTest::newRow("empty object") << QByteArray("{}") << 0;
    QTest::newRow("array") << QByteArray("[1]") << 0;
    QTest::newRow("ok null") << QByteArray("{\"ok\":null}") << -7772;
    QTest::newRow("ok array") << QByteArray("{\"ok\":[-1]}") << -7772;
    QTest::newRow("ok object") << QByteArray("{\"ok\":{\"v\":-1}}") << -7772;
    QTest::newRow("empty body") << QByteArray() << -7770;
}

void TstEnvelope::accountRule()
{
    QFETCH(QByteArray, body);
    QFETCH(int, code);
    TestContext ctx;
    QCOMPARE(RespondDataHelper::parseSignupRespondRequest(replyWith(body).get()), code);
}

// Configuration files follow a rule of their own: any unusable content gives the single code -1,
// and the callback runs only for an accepted object.
void TstEnvelope::configFileRule_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("filled");
    // This body is a valid empty object, yet it is refused: a file of just four bytes counts as
    // having no content.
    QTest::newRow("four bytes") << QByteArray("{ }\n") << -1 << false;
    QTest::newRow("object") << QByteArray("{\"v\":\"1.0\"}") << 0 << true;
    // An error member has no meaning in a configuration file. The code stays 0 and the callback
    // still receives the object.
    QTest::newRow("with error member") << QByteArray("{\"error\":7,\"v\":1}") << 0 << true;
    QTest::newRow("array") << QByteArray("[1, 2, 3]") << -1 << false;
    QTest::newRow("not json") << QByteArray("version 1.0") << -1 << false;
}

void TstEnvelope::configFileRule()
{
    QFETCH(QByteArray, body);
    QFETCH(int, code);
    QFETCH(bool, filled);
    TestContext ctx;
    bool called = false;
    QCOMPARE(RespondDataHelper::parseConfigFile(replyWith(body).get(), [&](const QJsonObject &) { called = true; }), code);
    // The callback has run by the time the parser returns, so the flag can be read straight away.
    // Checking it together with the code catches a parser that reports failure but still hands
    // over data.
    QCOMPARE(called, filled);
}

// The plain envelope check accepts an array root with code 0, but this entry point needs an object
// and turns it into -1. The callback must not run, and the code must replace the %d of the message
// in the log.
void TstEnvelope::objectEntryRejectsArrayRoot()
{
    TestContext ctx;
    bool called = false;
    const int code = RespondDataHelper::parseObjectReply(replyWith("[{\"a\":1}]").get(), "测试错误, Error code: %d",
                                                         [&](const QJsonObject &) { called = true; });
    QCOMPARE(code, -1);
    QVERIFY(!called);
    QVERIFY(TestContext::logLines().contains(QStringLiteral("测试错误, Error code: -1")));
}

void TstEnvelope::emptyBodyLogsWithoutToken()
{
    TestContext ctx;
    // Starts from an empty log, so the lines examined below come from this parse.
    TestContext::clearLog();
    RespondDataRoot root;
    // The token appears twice on purpose: removing only the first would leave SECRET2 in the log
    // line.
    auto r = replyWith(QByteArray(), QStringLiteral("http://127.0.0.1/app.php?c=a&m=b&token=SECRET1&token=SECRET2"));
    QCOMPARE(RespondDataHelper::parseRespondRequest(r.get(), root), -7770);
    const QString all = TestContext::logLines().join(QLatin1Char('\n'));
    // The rest of the address stays readable, and the separators of the removed parameters go with
    // them, so nothing follows m=b but the message.
    QVERIFY(all.contains(QStringLiteral("warning: 请求链接:http://127.0.0.1/app.php?c=a&m=b  返回空数据!")));
    QVERIFY(!all.contains(QStringLiteral("SECRET")));
}

// A success stores the new token and an expiry ten seconds before the one sent: 1000 becomes 990.
// It leaves the error code alone. A failure does the reverse, keeping the old token and its expiry
// and storing the code that is also returned.
void TstEnvelope::tokenReply_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("token");
    QTest::addColumn<qint64>("expiry");  // seconds since 1970, -1 for none
    QTest::addColumn<int>("errorCode");
    QTest::newRow("success") << QByteArray("{\"error\":0,\"token\":\"t2\",\"expire_time\":1000}") << 0 << "t2" << qint64(990) << 9;
    QTest::newRow("expiry as text") << QByteArray("{\"token\":\"t2\",\"expire_time\":\"1000\"}") << 0 << "t2" << qint64(990) << 9;
    QTest::newRow("service error") << QByteArray("{\"error\":20}") << 20 << "old" << qint64(500) << 20;
    QTest::newRow("not json") << QByteArray("oops") << -7771 << "old" << qint64(500) << -7771;
    // Unlike the plain envelope check, which gives 0, an array root is an error here because no
    // token can be read from it.
    QTest::newRow("array root") << QByteArray("[]") << -1 << "old" << qint64(500) << -1;
}

void TstEnvelope::tokenReply()
{
    QFETCH(QByteArray, body);
    QFETCH(int, code);
    QFETCH(QString, token);
    QFETCH(qint64, expiry);
    QFETCH(int, errorCode);
    TestContext ctx;
    // The starting values differ from what a row would write, so the comparisons can tell a field
    // that was left alone from one that was set. The 9 survives only in the rows that succeed.
    tagAPIToken record{QStringLiteral("old"), QDateTime::fromSecsSinceEpoch(500, Qt::UTC), 9};
    QCOMPARE(RespondDataHelper::parseRespondRequest(replyWith(body).get(), &record), code);
    QCOMPARE(record.apiToken, token);
    QCOMPARE(record.expireTime.toSecsSinceEpoch(), expiry);
    QCOMPARE(record.errorCode, errorCode);
}

// The has column says whether the value can be read as a number at all, which is a separate matter
// from the result being 0. Text is read from its start: spaces and a sign are allowed and reading
// stops at the first character that does not fit, so "  -7x" gives -7 and "3.9" gives 3. Numbers
// out of range are clamped.
void TstEnvelope::intValues_data()
{
    QTest::addColumn<QJsonValue>("value");
    QTest::addColumn<bool>("has");
    QTest::addColumn<int>("expected");
    QTest::newRow("int") << QJsonValue(12) << true << 12;
    QTest::newRow("double truncates") << QJsonValue(3.9) << true << 3;
    QTest::newRow("negative double") << QJsonValue(-3.9) << true << -3;
    QTest::newRow("too big") << QJsonValue(1e12) << true << INT_MAX;
    QTest::newRow("too small") << QJsonValue(-1e12) << true << INT_MIN;
    QTest::newRow("text") << QJsonValue(QStringLiteral("42")) << true << 42;
    QTest::newRow("text with spaces and sign") << QJsonValue(QStringLiteral("  -7x")) << true << -7;
    QTest::newRow("text prefix") << QJsonValue(QStringLiteral("12ab")) << true << 12;
    // Letters count as a number worth 0, while null further down counts as no number, although
    // toInt gives 0 for both.
    QTest::newRow("text letters") << QJsonValue(QStringLiteral("abc")) << true << 0;
    QTest::newRow("text decimal") << QJsonValue(QStringLiteral("3.9")) << true << 3;
    QTest::newRow("text overflow") << QJsonValue(QStringLiteral("99999999999999999999")) << true << INT_MAX;
    QTest::newRow("true") << QJsonValue(true) << true << 1;
    QTest::newRow("false") << QJsonValue(false) << true << 0;
    QTest::newRow("null") << QJsonValue(QJsonValue::Null) << false << 0;
    QTest::newRow("undefined") << QJsonValue(QJsonValue::Undefined) << false << 0;
    QTest::newRow("object") << QJsonValue(QJsonObject()) << false << 0;
    QTest::newRow("array") << QJsonValue(QJsonArray()) << false << 0;
}

void TstEnvelope::intValues()
{
    QFETCH(QJsonValue, value);
    QFETCH(bool, has);
    QFETCH(int, expected);
    const auto v = Json::intValueOf(value);
    QCOMPARE(v.has_value(), has);
    // toInt falls back to 0 where intValueOf holds nothing. Code that must tell a missing number
    // from a real 0 has to use intValueOf.
    QCOMPARE(Json::toInt(value), expected);
}

void TstEnvelope::textAndDoubleValues()
{
    // Text: numbers become their text; absent and null stay apart from empty.
    QCOMPARE(Json::toString(QJsonValue(QStringLiteral("北京"))), QStringLiteral("北京"));
    QCOMPARE(Json::toString(QJsonValue(1280)), QStringLiteral("1280"));
    QCOMPARE(Json::toString(QJsonValue(12.5)), QStringLiteral("12.5"));
    QVERIFY(Json::toString(QJsonValue(QJsonValue::Null)).isNull());
    QVERIFY(Json::toString(QJsonValue(QJsonValue::Undefined)).isNull());
    // A null QString placed in a JSON value is still a text there, so it comes back empty but not
    // null.
    const QString empty = Json::toString(QJsonValue(QString()));
    QVERIFY(!empty.isNull() && empty.isEmpty());
    // Doubles.
    QCOMPARE(Json::toDouble(QJsonValue(QStringLiteral("1299.50元"))), 1299.5);
    QCOMPARE(Json::toDouble(QJsonValue(QStringLiteral("x"))), 0.0);
    QCOMPARE(Json::toDouble(QJsonValue(QStringLiteral(" -2.5e2km"))), -250.0);
    // Only decimal notation counts: reading stops after the 0, where a C library strtod would go
    // on and give 26. Words such as inf are not numbers either.
    QCOMPARE(Json::toDouble(QJsonValue(QStringLiteral("0x1A"))), 0.0);
    QCOMPARE(Json::toDouble(QJsonValue(QStringLiteral("inf"))), 0.0);
    QCOMPARE(Json::toDouble(QJsonValue(QStringLiteral(".5"))), 0.5);
    QCOMPARE(Json::toDouble(QJsonValue(QStringLiteral("+12.5"))), 12.5);
    QCOMPARE(Json::toDouble(QJsonValue(QStringLiteral("\f\v7"))), 7.0);
    QCOMPARE(Json::toDouble(QJsonValue(QString(80, QLatin1Char('0')) + QStringLiteral("1.5元"))), 1.5);  // longer than any buffer
    // German writes a decimal comma. The number must still be read with a point, whatever the
    // default locale is. The default applies to the whole process, so it is set back for the tests
    // that follow.
    QLocale::setDefault(QLocale(QLocale::German));
    QCOMPARE(Json::toDouble(QJsonValue(QStringLiteral("12.5"))), 12.5);
    QLocale::setDefault(QLocale::c());
    QCOMPARE(Json::toDouble(QJsonValue(true)), 1.0);
    // Dates from epoch seconds.
    QCOMPARE(Json::dateFromEpochSeconds(QJsonValue(86400)).toUTC().date(), QDate(1970, 1, 2));
    QCOMPARE(Json::dateFromEpochSeconds(QJsonValue(QStringLiteral("86400"))).toSecsSinceEpoch(), 86400);
    // A missing time gives an invalid date and not the start of 1970, which would look like a real
    // one.
    QVERIFY(!Json::dateFromEpochSeconds(QJsonValue(QJsonValue::Null)).isValid());
    // Bools.
    QVERIFY(Json::toBool(QJsonValue(QStringLiteral("1"))));
    QVERIFY(Json::toBool(QJsonValue(QStringLiteral("true"))));
    QVERIFY(!Json::toBool(QJsonValue(QStringLiteral("0"))));
}

// Parameters named token or key are dropped wherever they stand and however often they occur, and
// the others keep their order. Names are compared whole and after decoding: %74oken is token and
// goes, while tokens and mykey stay. If nothing remains, the question mark goes too.
void TstEnvelope::safeUrl_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("logged");
    QTest::newRow("one token") << "http://h/app.php?c=a&m=b&token=abc" << "http://h/app.php?c=a&m=b";
    QTest::newRow("two tokens") << "http://h/app.php?c=a&token=x&m=b&token=y" << "http://h/app.php?c=a&m=b";
    QTest::newRow("key") << "http://h/geo?location=1,2&key=K&output=json" << "http://h/geo?location=1,2&output=json";
    QTest::newRow("encoded name") << "http://h/a?%74oken=x&q=1" << "http://h/a?q=1";
    QTest::newRow("only token") << "http://h/a?token=x" << "http://h/a";
    QTest::newRow("similar names kept") << "http://h/a?tokens=1&mykey=2" << "http://h/a?tokens=1&mykey=2";
    QTest::newRow("no query") << "http://h/a" << "http://h/a";
}

void TstEnvelope::safeUrl()
{
    QFETCH(QString, url);
    QFETCH(QString, logged);
    QCOMPARE(Log::safeUrl(url), logged);
}

QTEST_GUILESS_MAIN(TstEnvelope)
#include "tst_envelope.moc"
