// The URL opener, the analytics client and the WeChat client.
#include "platform/Analytics.h"
#include "platform/AppContext.h"
#include "platform/UrlOpener.h"
#include "platform/WeChatClient.h"
#include "support/FakeWeChatClient.h"
#include "support/TestContext.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

#include <memory>

namespace {

// Reads the analytics file back as JSON objects, one per line, in file order. A file that can't be
// opened gives an empty list, and one malformed line throws away the good ones before it, so the
// size checks in the tests fail before an element is read.
QList<QJsonObject> analyticsLines()
{
    QList<QJsonObject> out;
    QFile file(Analytics::filePath());
    if (!file.open(QIODevice::ReadOnly))
        return out;
    for (const QByteArray &line : file.readAll().split('\n')) {
        // A file that ends in a newline splits into a last empty piece: "{}\n" becomes "{}" and
        // "". Without this skip that piece would fail to parse and empty the whole result.
        if (line.isEmpty())
            continue;
        QJsonParseError error;
        const QJsonDocument doc = QJsonDocument::fromJson(line, &error);
        if (error.error != QJsonParseError::NoError || !doc.isObject())
            return {};  // every line must be one object
        out << doc.object();
    }
    return out;
}

// Keeps the arguments of both callbacks as copies, so a test can count and read them after
// handleOpenURL() has returned.
class WeChatRecorder final : public WeChatDelegate {
public:
    void onReq(const WeChatRequest &request) override { requests << request; }
    void onResp(const WeChatResponse &response) override { responses << response; }
    QList<WeChatRequest> requests;
    QList<WeChatResponse> responses;
};

}

// Tests reach the opener, the analytics and the WeChat client through their Instance() functions,
// and Qt Test runs the slots in the order declared here. What one test installs or writes must
// therefore not be visible to the next; several expectations below, such as a file with exactly
// one line, depend on that.
class TstSystemServices : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this before each data row as well, so urlOpenerAllows gets 15 contexts, one
    // per address.
    void init() { ctx_ = std::make_unique<TestContext>(); }
    // Runs after a failed test too. Releasing the context here matters because the assignment in
    // init() builds the new one before it drops the old one, and two would exist at once.
    void cleanup() { ctx_.reset(); }

    void urlOpenerAllows_data();
    void urlOpenerAllows();
    void urlOpenerWithoutBackendOpensNothingOffscreen();

    void analyticsStartHidesTheKey();
    void analyticsEventsAndPages();
    void analyticsWithoutChannel();

    void weChatIsNotInstalledHere();
    void weChatFakeRecordsWhatIsSent();
    void weChatCallbacksThroughOpenedAddresses_data();
    void weChatCallbacksThroughOpenedAddresses();
    void weChatIgnoresOtherAddresses();

private:
    std::unique_ptr<TestContext> ctx_;
};

// Several refused rows differ from an accepted one in a single respect: a number made of letters,
// "prefs:" without "root=", "http:" without a host. When changing a rule in the opener, add the
// row on both sides of it.
void TstSystemServices::urlOpenerAllows_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("opened");
    QTest::newRow("tel with slashes") << "tel://4006-888-888" << true;
    QTest::newRow("tel plain") << "tel:+861012345678" << true;
    QTest::newRow("location settings") << "prefs:root=LOCATION_SERVICES" << true;
    QTest::newRow("network settings") << "prefs:root=General&path=Network" << true;
    QTest::newRow("https page") << "https://weibo.example.com/pelm?ref=Wandelo_APP_iOS" << true;
    QTest::newRow("http store link") << "http://store.example.com/app/1" << true;
    QTest::newRow("mail with a body") << "mailto:?body=http%3A%2F%2Fwww.pelm.test%2Fxianlu%2F1%3Fa%3D1%26b%3D2" << true;
    QTest::newRow("tel with letters") << "tel://call-me" << false;
    QTest::newRow("tel empty") << "tel:" << false;
    QTest::newRow("javascript") << "javascript:alert(1)" << false;
    QTest::newRow("file") << "file:///etc/passwd" << false;
    QTest::newRow("other app") << "store-app://apps.example.com/app" << false;
    QTest::newRow("settings without root") << "prefs:General" << false;
    QTest::newRow("http without host") << "http:///path" << false;
    QTest::newRow("empty") << "" << false;
}

void TstSystemServices::urlOpenerAllows()
{
    QFETCH(QString, address);
    QFETCH(bool, opened);
    QList<QUrl> seen;
    // The backend agrees to whatever it is given, so a false from openUrl() can only come from the
    // opener's own check of the address.
    UrlOpener::Instance().setBackend([&seen](const QUrl &url) {
        seen << url;
        return true;
    });
    QCOMPARE(UrlOpener::Instance().openUrl(address), opened);
    // A refused address must not reach the backend at all; the false result alone wouldn't show
    // that.
    QCOMPARE(seen.size(), opened ? 1 : 0);
    // For a refused row the list is empty and at(0) would be out of range. For an accepted one the
    // address has to arrive unchanged.
    if (opened)
        QCOMPARE(seen.at(0), QUrl(address));
    // A mail's body (here a route's address) stays out of the log.
    if (address.startsWith(QLatin1String("mailto:")))
        QVERIFY(!TestContext::logLines().join(QLatin1Char('\n')).contains(QLatin1String("xianlu")));
}

// Both addresses have forms that urlOpenerAllows accepts, so the refusal comes from having no
// backend. It also needs the backend of that earlier test to be gone, since that one returned
// true; only cleanup() and init() run in between.
void TstSystemServices::urlOpenerWithoutBackendOpensNothingOffscreen()
{
    QVERIFY(!UrlOpener::Instance().openUrl(QStringLiteral("https://example.com/")));
    QVERIFY(!UrlOpener::Instance().openUrl(QStringLiteral("tel://123")));
}

void TstSystemServices::analyticsStartHidesTheKey()
{
    const QString key = QStringLiteral("0123456789abcdef01234567");
    // Limits the log searched at the end to lines written from here on.
    TestContext::clearLog();
    Analytics::Instance().startWithAppkey(key, 0, QStringLiteral("test-channel"));
    QVERIFY(Analytics::Instance().isStarted());
    QCOMPARE(Analytics::Instance().channelId(), QStringLiteral("test-channel"));

    const QList<QJsonObject> lines = analyticsLines();
    // The count covers the whole file: nothing may be left from an earlier test, and the record
    // has to be on disk by the time startWithAppkey() returns.
    QCOMPARE(lines.size(), 1);
    QCOMPARE(lines.at(0).value("type").toString(), QStringLiteral("start"));
    QCOMPARE(lines.at(0).value("channel").toString(), QStringLiteral("test-channel"));
    // The fallback is -1 because the expected value is 0: with toInt()'s usual fallback of 0, a
    // missing or non-numeric "policy" would pass.
    QCOMPARE(lines.at(0).value("policy").toInt(-1), 0);
    // Both sides use keyDigest(), so this shows that the digest is what gets stored, not how it is
    // computed.
    QCOMPARE(lines.at(0).value("key_digest").toString(), Analytics::keyDigest(key));

    QFile file(Analytics::filePath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Searches the raw bytes, so the key would be found under a field name that the checks above
    // don't look at.
    QVERIFY(!file.readAll().contains(key.toUtf8()));
    QVERIFY(!TestContext::logLines().join('\n').contains(key));
}

void TstSystemServices::analyticsEventsAndPages()
{
    Clock &clock = AppContext::instance().clock();
    // With a fixed clock, times and durations are exact values. UTC keeps the expected "Z" time
    // independent of the machine's time zone.
    clock.setFixed(QDateTime(QDate(2024, 5, 1), QTime(9, 0), Qt::UTC));
    Analytics &a = Analytics::Instance();
    a.event(QStringLiteral("more"), QStringLiteral("检查更新"));
    a.event(QStringLiteral("main_page_click"));
    a.beginLogPageView(QStringLiteral("order_list"));
    a.beginEvent(QStringLiteral("theme_trip"));
    // The page and the event both begin at 09:00:00. The event ends here after 2.5 seconds and the
    // page one second later, after 3.5, so overlapping measurements must be kept apart by their
    // ids.
    clock.advance(2.5);
    a.endEvent(QStringLiteral("theme_trip"), QStringLiteral("海岛"));
    clock.advance(1.0);
    a.endLogPageView(QStringLiteral("order_list"));
    a.endEvent(QStringLiteral("theme_trip"), QStringLiteral("古镇"));  // no begin: no duration
    // An end without a begin is still recorded, only without a duration.
    a.endLogPageView(QStringLiteral("never_begun"));

    const QList<QJsonObject> lines = analyticsLines();
    QStringList summary;
    // Turns each record into "type id [label] duration". The last two appear only where the key
    // exists, so an empty label stored by mistake would show as "[]" and a zero duration as "0",
    // and neither would match.
    for (const QJsonObject &o : lines) {
        QString line = o.value("type").toString() + ' ' + o.value("id").toString();
        if (o.contains("label"))
            line += " [" + o.value("label").toString() + ']';
        if (o.contains("duration"))
            line += ' ' + QString::number(o.value("duration").toDouble());
        summary << line;
    }
    // The extra parentheses keep the preprocessor from taking the commas inside the braces as
    // separators of macro arguments.
    QCOMPARE(summary, (QStringList{
                          QStringLiteral("event more [检查更新]"),
                          QStringLiteral("event main_page_click"),
                          QStringLiteral("page_begin order_list"),
                          QStringLiteral("event_begin theme_trip"),
                          QStringLiteral("event_end theme_trip [海岛] 2.5"),
                          QStringLiteral("page_end order_list 3.5"),
                          QStringLiteral("event_end theme_trip [古镇]"),
                          QStringLiteral("page_end never_begun"),
                      }));
    // The first record was written before the clock moved, so it carries the starting time, with
    // milliseconds.
    QCOMPARE(lines.at(0).value("time").toString(), QStringLiteral("2024-05-01T09:00:00.000Z"));
    // The records in memory must match the file in number. Index 4 is the first "event_end", after
    // two events, a page begin and an event begin.
    QCOMPARE(a.records().size(), lines.size());
    QCOMPARE(a.records().at(4).label, QStringLiteral("海岛"));
    QCOMPARE(a.records().at(4).duration, 2.5);
}

void TstSystemServices::analyticsWithoutChannel()
{
    Analytics::Instance().startWithAppkey(QStringLiteral("k"), 0, QString());
    const QList<QJsonObject> lines = analyticsLines();
    QCOMPARE(lines.size(), 1);
    // The key must be present with a JSON null: a missing key gives an undefined value, for which
    // isNull() is false.
    QVERIFY(lines.at(0).value("channel").isNull());
}

// No fake is installed here, so this is the client's ordinary answer: it takes and remembers an
// app id, yet reports the app as absent and refuses to send in either direction.
void TstSystemServices::weChatIsNotInstalledHere()
{
    WeChatClient &client = WeChatClient::Instance();
    QVERIFY(client.registerApp(QStringLiteral("wx0123456789abcdef")));
    QCOMPARE(client.appId(), QStringLiteral("wx0123456789abcdef"));
    QVERIFY(!client.isWXAppInstalled());
    WeChatRequest text;
    text.text = QStringLiteral("推荐一条线路");
    QCOMPARE(client.sendReq(text), int(WeChatClient::ErrUnsupported));
    QCOMPARE(client.sendResp(WeChatResponse{}), int(WeChatClient::ErrUnsupported));
}

void TstSystemServices::weChatFakeRecordsWhatIsSent()
{
    // Installed before Instance() is asked, so the calls made through client below can be read
    // back through fake.
    FakeWeChatClient *fake = FakeWeChatClient::install();
    WeChatClient &client = WeChatClient::Instance();
    client.registerApp(QStringLiteral("wx0123456789abcdef"));
    QCOMPARE(fake->registeredAppIds, QStringList{QStringLiteral("wx0123456789abcdef")});
    QVERIFY(client.isWXAppInstalled());

    WeChatRequest moments;
    moments.text = QStringLiteral("分享给朋友圈");
    moments.scene = WeChatRequest::SceneTimeline;
    QCOMPARE(client.sendReq(moments), int(WeChatClient::Success));

    WeChatResponse page;
    page.kind = WeChatResponse::Kind::GetMessage;
    page.bText = false;
    page.message.title = QStringLiteral("分享一条不错的旅游线路");
    page.message.webpageUrl = QStringLiteral("http://example.com/xianlu/1234");
    // Changes the result between two sends: the first one got Success, the next one gets this
    // error.
    fake->sendResult = WeChatClient::ErrSentFail;
    QCOMPARE(client.sendResp(page), int(WeChatClient::ErrSentFail));

    QCOMPARE(fake->requests.size(), 1);
    QCOMPARE(fake->requests.at(0).text, QStringLiteral("分享给朋友圈"));
    QCOMPARE(fake->requests.at(0).scene, int(WeChatRequest::SceneTimeline));
    // The response is recorded although its sending was reported as failed.
    QCOMPARE(fake->responses.size(), 1);
    QCOMPARE(fake->responses.at(0).message.webpageUrl, QStringLiteral("http://example.com/xianlu/1234"));
    QVERIFY(!fake->responses.at(0).bText);
}

void TstSystemServices::weChatCallbacksThroughOpenedAddresses_data()
{
    QTest::addColumn<int>("errCode");
    QTest::addColumn<QString>("errStr");
    QTest::newRow("success") << 0 << QString();
    // The text holds spaces, an "&" and Chinese characters, which must all survive the trip
    // through an address; an unescaped "&" would end a query value early.
    QTest::newRow("cancelled") << int(WeChatClient::ErrUserCancel) << QStringLiteral("用户取消 & 返回");
}

void TstSystemServices::weChatCallbacksThroughOpenedAddresses()
{
    QFETCH(int, errCode);
    QFETCH(QString, errStr);
    FakeWeChatClient *fake = FakeWeChatClient::install();
    WeChatClient &client = WeChatClient::Instance();
    // QUrl lower-cases schemes, so an app id with capitals that travels as one comes back as
    // wx0123456789abcdef and still has to match.
    client.registerApp(QStringLiteral("wx0123456789ABCDEF"));
    WeChatRecorder delegate;

    // The delegate is called before handleOpenURL() returns, so the checks follow without waiting
    // for events.
    QVERIFY(client.handleOpenURL(fake->sendResultUrl(errCode, errStr), &delegate));
    QCOMPARE(delegate.responses.size(), 1);
    QCOMPARE(delegate.responses.at(0).kind, WeChatResponse::Kind::SendMessage);
    QCOMPARE(delegate.responses.at(0).errCode, errCode);
    QCOMPARE(delegate.responses.at(0).errStr, errStr);

    // The other direction: a request coming in must go to onReq(), with its kind kept.
    WeChatRequest fromWeChat;
    fromWeChat.kind = WeChatRequest::Kind::ShowMessage;
    QVERIFY(client.handleOpenURL(WeChatClient::urlForRequest(client.appId(), fromWeChat), &delegate));
    QCOMPARE(delegate.requests.size(), 1);
    QCOMPARE(delegate.requests.at(0).kind, WeChatRequest::Kind::ShowMessage);
}

void TstSystemServices::weChatIgnoresOtherAddresses()
{
    WeChatClient &client = WeChatClient::Instance();
    WeChatRecorder delegate;
    WeChatResponse ok;
    // The same address is accepted at the end of the test, so registration is what makes the
    // difference.
    QVERIFY(!client.handleOpenURL(WeChatClient::urlForResponse(QStringLiteral("wxabc"), ok), &delegate));  // not registered
    client.registerApp(QStringLiteral("wxabc"));
    QVERIFY(!client.handleOpenURL(QUrl(QStringLiteral("sinaweibosso.123://response?x=1")), &delegate));
    // The scheme is the registered id, but what follows names neither a request nor a response.
    QVERIFY(!client.handleOpenURL(QUrl(QStringLiteral("wxabc://somethingelse")), &delegate));
    QVERIFY(client.handleOpenURL(WeChatClient::urlForResponse(QStringLiteral("wxabc"), ok), &delegate));
    // Counted after all four calls: a single response also proves that the three refused addresses
    // never reached the delegate.
    QCOMPARE(delegate.responses.size(), 1);
    QVERIFY(delegate.requests.isEmpty());
}

QTEST_MAIN(TstSystemServices)
#include "tst_system_services.moc"
