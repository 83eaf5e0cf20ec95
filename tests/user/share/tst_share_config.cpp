// The share configuration: the defaults, what the service's file changes, the stored copy, the
// once-a-day refresh with a set clock, and the route share text with its form.
#include "user/more/MoreTestRig.h"
#include "core/ShareConfigBusi.h"
#include "model/WandeloInfoDetail.h"
#include "platform/AppContext.h"
#include "platform/HttpRequest.h"
#include "platform/KeyedArchive.h"

#include <QJsonDocument>
#include <QtTest>

namespace {
// Fills in just the ids and the title, which are what the share text and link are checked on.
WandeloInfoDetail route(int agencyId, int routeId, const QString &title)
{
    WandeloInfoDetail detail;
    detail.routeId = routeId;
    detail.routeTitle = title;
    TravelAgencySummaryInfo agency;
    agency.tAgencyId = agencyId;
    detail.travelAgency = agency;
    return detail;
}

StandInReply json(const QByteArray &body) { return StandInReply::raw(200, body, "application/json; charset=utf-8"); }

const QString kPath = QStringLiteral("/app_config/wandelo/config_share");
}

class TestShareConfig : public QObject {
    Q_OBJECT
private slots:
    void routeTextUsesTheFormOnlyWithTwoPlaceholders_data();
    void routeTextUsesTheFormOnlyWithTwoPlaceholders();
    void routeLinkJoinsAgencyAndRouteIds();
    void fileKeysReplaceOnlyWhatTheyHold_data();
    void fileKeysReplaceOnlyWhatTheyHold();
    void refreshAtMostOncePerDayCountedFromTheLastSuccess();
    void unreadableRepliesChangeNothingAndAreTriedAgain_data();
    void unreadableRepliesChangeNothingAndAreTriedAgain();
    void storedConfigurationSurvivesARestart();
    void unreadableStoreLeavesTheDefaults();
    void pictureAddressesOnlyAsWebAddresses_data();
    void pictureAddressesOnlyAsWebAddresses();
};

void TestShareConfig::routeTextUsesTheFormOnlyWithTwoPlaceholders_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("expected");
    // The id part is agency 12 followed by route 345. Most rows insert the link with arg(), but
    // the row whose title contains %1 appends it with +, because arg() would fill that mark in the
    // title as well.
    const QString link = QStringLiteral("http://www.pelm.test/xianlu/12345");
    QTest::newRow("default form") << ShareConfig::kDefaultRouteForm << QStringLiteral("三亚5日游")
                                  << QStringLiteral("【三亚5日游】这条旅游线路不错，推荐下~ %1 （分享自手机上的旅游超市——#Wandelo#）").arg(link);
    // A form without exactly two placeholders is dropped as a whole, wording included, for the
    // fixed text: title in brackets, a space, the link and a space.
    QTest::newRow("one placeholder") << QStringLiteral("看看 %@") << QStringLiteral("A")
                                     << QStringLiteral("【A】 %1 ").arg(link);
    QTest::newRow("three placeholders") << QStringLiteral("%@ %@ %@") << QStringLiteral("A")
                                        << QStringLiteral("【A】 %1 ").arg(link);
    // Two proper placeholders are not enough here, as the @ of the mail address makes three. The
    // next row has two @ but no %@. Both fall back, so the form needs exactly two of each.
    QTest::newRow("two placeholders and a third @") << QStringLiteral("%@ 邮件 a@b.test %@") << QStringLiteral("A")
                                                    << QStringLiteral("【A】 %1 ").arg(link);
    QTest::newRow("two @ that are no placeholders") << QStringLiteral("a@b@c") << QStringLiteral("A")
                                                    << QStringLiteral("【A】 %1 ").arg(link);
    // One pass, plain text: what the title holds is never read as a mark or a format.
    QTest::newRow("title with marks") << QStringLiteral("%@ -> %@") << QStringLiteral("100%@ %1 %d %s")
                                      << QStringLiteral("100%@ %1 %d %s -> ") + link;
    // The form is not a printf format: "50%" stays as it is, and the double sign at the end is not
    // reduced to one.
    QTest::newRow("percent signs in the form") << QStringLiteral("折扣50% %@ 见 %@ %%") << QStringLiteral("B")
                                               << QStringLiteral("折扣50% B 见 %1 %%").arg(link);
    QTest::newRow("no form") << QString() << QStringLiteral("C") << QStringLiteral("【C】 %1 ").arg(link);
}

void TestShareConfig::routeTextUsesTheFormOnlyWithTwoPlaceholders()
{
    QFETCH(QString, form);
    QFETCH(QString, title);
    QFETCH(QString, expected);
    MoreTestRig rig;
    ShareConfig config;
    config.shareRouteContentForm = form;
    // Sets the configuration directly, so the text is tested without a fetch.
    ShareConfigBusi::Instance().setShareConfig(config);
    QCOMPARE(ShareConfigBusi::Instance().contentForShareRouteWithRouteInfo(route(12, 345, title)), expected);
}

void TestShareConfig::routeLinkJoinsAgencyAndRouteIds()
{
    MoreTestRig rig;
    QCOMPARE(ShareConfigBusi::routeLink(route(12, 345, QStringLiteral("x"))), QStringLiteral("http://www.pelm.test/xianlu/12345"));
    // The ids are joined without a separator or padding: 1 and 20 give 120.
    QCOMPARE(ShareConfigBusi::routeLink(route(1, 20, QStringLiteral("x"))), QStringLiteral("http://www.pelm.test/xianlu/120"));
}

// "defaultAppText" tells whether the app text must be the same as before the update. An empty
// "routePicture" means that the file gave none.
void TestShareConfig::fileKeysReplaceOnlyWhatTheyHold_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("withImage");
    QTest::addColumn<bool>("defaultAppText");
    QTest::addColumn<QString>("routePicture");
    QTest::newRow("only the route picture") << QByteArray(R"({"share_route_img_url":"http://p.test/r.png"})") << false << true
                                            << QStringLiteral("http://p.test/r.png");
    // The flag may come as text or as a number but must amount to 1; the next two rows show that 2
    // and "yes" leave the picture off.
    QTest::newRow("flag as text 1") << QByteArray(R"({"share_app_should_with_img":"1"})") << true << true << QString();
    QTest::newRow("flag 2") << QByteArray(R"({"share_app_should_with_img":2})") << false << true << QString();
    QTest::newRow("flag not numeric") << QByteArray(R"({"share_app_should_with_img":"yes"})") << false << true << QString();
    QTest::newRow("app text replaced") << QByteArray(R"({"share_app_content_form":"来看看","share_app_should_with_img":1})")
                                       << true << false << QString();
    // A number under a text key is ignored and not turned into "5", so the default text stays.
    QTest::newRow("text key holding a number") << QByteArray(R"({"share_app_content_form":5})") << false << true << QString();
}

void TestShareConfig::fileKeysReplaceOnlyWhatTheyHold()
{
    QFETCH(QByteArray, file);
    QFETCH(bool, withImage);
    QFETCH(bool, defaultAppText);
    QFETCH(QString, routePicture);
    MoreTestRig rig;
    // The handler keeps its own copy of the file's bytes, since it runs later, when the request
    // arrives.
    rig.service().registerPath(kPath, [file](const StandInCall &) { return json(file); });
    ShareConfigBusi &busi = ShareConfigBusi::Instance();
    // Read before the update, as the comparison below needs the text from before the file was
    // applied.
    const QString defaultText = busi.contentForShareAppToWeibo();
    QVERIFY(defaultText.endsWith(QStringLiteral("http://www.pelm.test/mobile/")));
    busi.checkAndUpdateShareConfig();
    // The check time is written after a readable reply and not after an unreadable one, so its
    // presence shows that the fetch succeeded.
    QVERIFY(QTest::qWaitFor([&] { return AppContext::instance().defaults().contains(ShareConfigBusi::kLastCheckKey); }, 10000));
    QCOMPARE(busi.isNeedShareAppWithImage(), withImage);
    QCOMPARE(busi.contentForShareAppToWeibo() == defaultText, defaultAppText);
    QCOMPARE(busi.imageUrlForShareRouteEvent(), routePicture);
    // None of the files holds a route form, so the default has to survive every one of them.
    QCOMPARE(busi.shareConfig().shareRouteContentForm, ShareConfig::kDefaultRouteForm);
}

void TestShareConfig::refreshAtMostOncePerDayCountedFromTheLastSuccess()
{
    MoreTestRig rig;
    Clock &clock = AppContext::instance().clock();
    // The clock is fixed before the first check, so the stored time is known exactly and the day
    // can be stepped to the second.
    clock.setFixed(QDateTime::fromSecsSinceEpoch(1700000000));
    ShareConfigBusi &busi = ShareConfigBusi::Instance();
    const auto fetches = [&] { return rig.service().requests().size(); };
    // Clears the log, so fetches() counts just the requests made from here on.
    rig.service().clearRequests();

    busi.checkAndUpdateShareConfig();
    QVERIFY(QTest::qWaitFor([&] { return AppContext::instance().defaults().contains(ShareConfigBusi::kLastCheckKey); }, 10000));
    QCOMPARE(fetches(), 1);
    QCOMPARE(AppContext::instance().defaults().value(ShareConfigBusi::kLastCheckKey).toDouble(), 1700000000.0);
    QVERIFY(busi.isNeedShareAppWithImage());  // the demo file asks for the picture

    // One second short of a day. The check must start nothing: the request is not executing
    // straight after the call, and no late one arrives either.
    clock.advance(86399);
    busi.checkAndUpdateShareConfig();
    QVERIFY(!busi.fetchShareConfigReq()->isExecuting());
    QVERIFY(rig.waitUntilQuiet());
    QCOMPARE(fetches(), 1);

    // Exactly 86400 seconds after the last success the refresh is due, so the limit itself counts
    // as a new day.
    clock.advance(1);
    busi.checkAndUpdateShareConfig();
    // The key has been there since the first fetch, so waiting for it would return at once. The
    // request count alone is not enough either, as it rises before the reply has been handled.
    QVERIFY(QTest::qWaitFor([&] { return fetches() == 2 && busi.fetchShareConfigReq()->isFinished(); }, 10000));
    // The new time is 1700000000 + 86400, so the next day is counted from this success.
    QCOMPARE(AppContext::instance().defaults().value(ShareConfigBusi::kLastCheckKey).toDouble(), 1700086400.0);
}

void TestShareConfig::unreadableRepliesChangeNothingAndAreTriedAgain_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::newRow("array") << 200 << QByteArray("[1,2,3]");
    QTest::newRow("short") << 200 << QByteArray("{}");
    QTest::newRow("not JSON") << 200 << QByteArray("<html>share</html>");
    // The body alone would be readable and would switch the picture on, so this row shows that the
    // HTTP status decides first.
    QTest::newRow("error page with a JSON object") << 500 << QByteArray(R"({"share_app_should_with_img":1})");
}

void TestShareConfig::unreadableRepliesChangeNothingAndAreTriedAgain()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    MoreTestRig rig;
    rig.service().registerPath(kPath, [status, body](const StandInCall &) {
        return StandInReply::raw(status, body, "application/json; charset=utf-8");
    });
    ShareConfigBusi &busi = ShareConfigBusi::Instance();
    const ShareConfig before = busi.shareConfig();
    busi.checkAndUpdateShareConfig();
    // Waits for the end of the request, because the check time used as a signal elsewhere must not
    // appear here.
    QVERIFY(QTest::qWaitFor([&] { return busi.fetchShareConfigReq()->isFinished(); }, 10000));
    QCOMPARE(busi.shareConfig(), before);
    // With neither a time nor a file stored, the failure does not use up the day. The second check
    // below therefore goes out at once, without the clock being moved.
    QVERIFY(!AppContext::instance().defaults().contains(ShareConfigBusi::kLastCheckKey));
    QVERIFY(!QFile::exists(ShareConfigBusi::filePath()));
    rig.service().clearRequests();
    busi.checkAndUpdateShareConfig();
    QVERIFY(QTest::qWaitFor([&] { return rig.service().requests().size() == 1; }, 10000));
}

void TestShareConfig::storedConfigurationSurvivesARestart()
{
    MoreTestRig rig;
    ShareConfigBusi::Instance().checkAndUpdateShareConfig();
    QVERIFY(QTest::qWaitFor([] { return QFile::exists(ShareConfigBusi::filePath()); }, 10000));
    const ShareConfig fetched = ShareConfigBusi::Instance().shareConfig();
    // The flag is off by default, so this proves that the fetched configuration differs from the
    // defaults. Without it, the comparison after the restart could pass with nothing loaded.
    QVERIFY(fetched.shareAppShouldWithImg);
    // Rebuilding the context stands for a restart: Instance() then has to get its values from the
    // stored file, as no new check is made.
    rig.context().rebuild();
    QCOMPARE(ShareConfigBusi::Instance().shareConfig(), fetched);
    QVERIFY(ShareConfigBusi::Instance().imageUrlForShareAppToWeibo().startsWith(rig.service().baseUrl()));
}

void TestShareConfig::unreadableStoreLeavesTheDefaults()
{
    MoreTestRig rig;
    QFile file(ShareConfigBusi::filePath());
    // Written before the rebuild, because the stored copy is read when the configuration is set up
    // again.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("not an archive");
    file.close();
    rig.context().rebuild();
    QCOMPARE(ShareConfigBusi::Instance().shareConfig(), ShareConfig());
    // An archive under the right key without some fields reads them as empty.
    QVERIFY(KeyedArchive::write(ShareConfigBusi::filePath(), QStringLiteral("share_rule"),
                                QVariantMap{{QStringLiteral("share_app_content_form"), QStringLiteral("来")}}));
    rig.context().rebuild();
    QCOMPARE(ShareConfigBusi::Instance().contentForShareAppToWeibo(), QStringLiteral("来"));
    QVERIFY(!ShareConfigBusi::Instance().isNeedShareAppWithImage());
    // The stored copy is taken as a whole, so a field it lacks becomes empty and does not return
    // to kDefaultRouteForm. This differs from the service's file, where missing keys keep their
    // old values.
    QCOMPARE(ShareConfigBusi::Instance().shareConfig().shareRouteContentForm, QString());
}

// An empty "given" means that the address is withheld: anything but a full http or https address
// comes back as an empty string.
void TestShareConfig::pictureAddressesOnlyAsWebAddresses_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("given");
    QTest::newRow("https") << QStringLiteral("https://p.test/a.png") << QStringLiteral("https://p.test/a.png");
    QTest::newRow("http") << QStringLiteral("http://p.test/a.png") << QStringLiteral("http://p.test/a.png");
    QTest::newRow("file") << QStringLiteral("file:///etc/passwd") << QString();
    QTest::newRow("javascript") << QStringLiteral("javascript:alert(1)") << QString();
    QTest::newRow("relative") << QStringLiteral("a.png") << QString();
}

void TestShareConfig::pictureAddressesOnlyAsWebAddresses()
{
    QFETCH(QString, address);
    QFETCH(QString, given);
    MoreTestRig rig;
    ShareConfig config;
    // The same address goes into both fields, so the app picture and the route picture are held to
    // the same rule.
    config.shareAppImgUrl = address;
    config.shareRouteImgUrl = address;
    ShareConfigBusi::Instance().setShareConfig(config);
    QCOMPARE(ShareConfigBusi::Instance().imageUrlForShareAppToWeibo(), given);
    QCOMPARE(ShareConfigBusi::Instance().imageUrlForShareRouteEvent(), given);
}

QTEST_MAIN(TestShareConfig)
#include "tst_share_config.moc"
