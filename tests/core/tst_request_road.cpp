// The request road against the stand-in service over HTTP on loopback: token reuse and renewal,
// held requests, token failures, the 102 re-send through auto-login, and what reaches the log.
#include "StandInService.h"
#include "core/BusiDataDefine.h"
#include "core/BusiManager.h"
#include "core/Config.h"
#include "core/NoticeRecorder.h"
#include "core/RespondDataHelper.h"
#include "core/UserInfo.h"
#include "core/ServiceCall.h"
#include "platform/AppContext.h"
#include "support/ReplyRecorder.h"
#include "support/StandInFixture.h"

#include <QtTest>

namespace {

// Builds the request without starting it, so each test chooses the road it takes. Getting the
// configuration needs a token but no login, which suits the tests about tokens.
std::shared_ptr<HttpRequest> configRequest(HttpRequestDelegate *d, int tag = 7)
{
    auto r = HttpRequest::create(ServiceCalls::url(ServiceCall::GetConfig));
    r->setDelegate(d);
    r->setTag(tag);
    return r;
}

// The profile needs a logged-in session. Sent with a token alone it is answered with 102, the
// starting point of the re-send tests.
std::shared_ptr<HttpRequest> profileRequest(HttpRequestDelegate *d)
{
    auto r = HttpRequest::create(ServiceCalls::url(ServiceCall::Profile));
    r->setDelegate(d);
    r->setTag(9);
    return r;
}

}

// Each test gets a new fixture from init(), so requests, stored tokens and login state start
// afresh. The checks in cleanup() then apply to the traffic of every test, whatever it was about.
class TstRequestRoad : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void storedValidTokenIsUsed();
    void unusableStoredTokenIsFetched_data();
    void unusableStoredTokenIsFetched();
    void tokenRenewedTenSecondsEarly();
    void twoRequestsWhileExpired();
    void tokenReplyWithError();
    void transportFailureWhileHeld_data();
    void transportFailureWhileHeld();
    void heldRequestOfGoneScreenNeverStarts();
    void businessConfigurationArrives();
    void resendAfter102();
    void resendWithoutCode();
    void refusedAutoLoginEndsWith102();
    void autoLoginAtStartRespectsSwitch();
    void formValuesKeepPlusAndUtf8();
    void gzipAndHttpErrors_data();
    void gzipAndHttpErrors();
    void timeOutReachesFailure();

private:
    std::unique_ptr<StandInFixture> f_;
};

void TstRequestRoad::init()
{
    f_ = std::make_unique<StandInFixture>();
    QVERIFY(f_->ok);
}

void TstRequestRoad::cleanup()
{
    // Nothing secret ever reaches the log.
    const QString log = TestContext::logLines().join(QLatin1Char('\n'));
    // The secrets to look for are taken from what the service received, so tokens issued during
    // the test are covered without being known beforehand.
    for (const auto &r : f_->service->requests()) {
        // An empty text is contained in any string, so a request without a token would fail the
        // check if it were not skipped. The form values below are guarded for the same reason.
        if (!r.token.isEmpty())
            QVERIFY2(!log.contains(r.token), "a token reached the log");
        for (const auto &f : r.form)
            if (f.first == QLatin1String("password") || f.first == QLatin1String("uch_auth"))
                QVERIFY2(f.second.isEmpty() || !log.contains(f.second), "a secret reached the log");
    }
    QVERIFY(!log.contains(QStringLiteral("5f4dcc3b5aa765d61d8327deb882cf99")));
    f_.reset();
}

void TstRequestRoad::storedValidTokenIsUsed()
{
    const QString token = f_->service->issueToken();
    tagAPIToken stored{token, QDateTime::fromSecsSinceEpoch(f_->service->tokenExpiry(token) - 10, Qt::UTC), 0};
    Config::storePelmAccessToken(&stored);
    f_->ctx->rebuild();
    ReplyRecorder rec;
    BusiManager::Instance().startHttpRequestWithAutoApiToken(configRequest(&rec));
    QTRY_COMPARE(rec.answers(), 1);
    QCOMPARE(rec.codes, QList<int>{0});
    QCOMPARE(f_->service->requests(QStringLiteral("ios_config"), QStringLiteral("get_token")).size(), 0);
    QCOMPARE(f_->service->requests().last().token, token);
}

void TstRequestRoad::unusableStoredTokenIsFetched_data()
{
    QTest::addColumn<QString>("token");
    QTest::addColumn<qint64>("expiryOffset");  // from now; 0: no expiry
    // An offset of -1 means that nothing is stored, not that the token expired a second ago. The
    // test body skips the storing for this value.
    QTest::newRow("nothing stored") << QString() << qint64(-1);
    QTest::newRow("expired") << "old" << qint64(-5);
    // The expiry is an hour ahead, so only the empty text can make this token unusable.
    QTest::newRow("empty text") << "" << qint64(3600);
    QTest::newRow("no expiry") << "old" << qint64(0);
}

void TstRequestRoad::unusableStoredTokenIsFetched()
{
    QFETCH(QString, token);
    QFETCH(qint64, expiryOffset);
    if (expiryOffset != -1) {
        const QDateTime now = QDateTime::currentDateTimeUtc();
        tagAPIToken stored{token, expiryOffset ? now.addSecs(expiryOffset) : QDateTime(), 0};
        Config::storePelmAccessToken(&stored);
    }
    ReplyRecorder rec;
    BusiManager::Instance().startHttpRequestWithAutoApiToken(configRequest(&rec));
    QTRY_COMPARE(rec.answers(), 1);
    QCOMPARE(rec.codes, QList<int>{0});
    const auto log = f_->service->requests();
    QCOMPARE(log.size(), 2);
    QCOMPARE(log[0].method, QStringLiteral("get_token"));
    QCOMPARE(log[0].field(QStringLiteral("username")), QStringLiteral("ip"));
    QCOMPARE(log[1].method, QStringLiteral("get_config"));
    QVERIFY(f_->service->isTokenValid(log[1].token));
    // The new token is stored for the next run, expiring 10 s before the service's expiry.
    tagAPIToken back;
    Config::pelmAccessToken(&back);
    QCOMPARE(back.apiToken, log[1].token);
    QCOMPARE(back.expireTime.toSecsSinceEpoch(), f_->service->tokenExpiry(log[1].token) - 10);
    QVERIFY(TestContext::logLines().contains(QStringLiteral("token expired.....>>>>>    <<<<<")));
}

void TstRequestRoad::tokenRenewedTenSecondsEarly()
{
    Clock &clock = AppContext::instance().clock();
    const QDateTime start = QDateTime::currentDateTimeUtc();
    clock.setFixed(start);
    ReplyRecorder rec;
    BusiManager::Instance().startHttpRequestWithAutoApiToken(configRequest(&rec));
    QTRY_COMPARE(rec.answers(), 1);
    const qint64 expiry = f_->service->tokenExpiry(f_->service->requests().last().token);

    clock.setFixed(QDateTime::fromSecsSinceEpoch(expiry - 10, Qt::UTC));  // equal to the kept expiry: still good
    BusiManager::Instance().startHttpRequestWithAutoApiToken(configRequest(&rec));
    QTRY_COMPARE(rec.answers(), 2);
    QCOMPARE(f_->service->requests(QStringLiteral("ios_config"), QStringLiteral("get_token")).size(), 1);

    clock.setFixed(QDateTime::fromSecsSinceEpoch(expiry - 9, Qt::UTC));
    BusiManager::Instance().startHttpRequestWithAutoApiToken(configRequest(&rec));
    QTRY_COMPARE(rec.answers(), 3);
    QCOMPARE(f_->service->requests(QStringLiteral("ios_config"), QStringLiteral("get_token")).size(), 2);
}

void TstRequestRoad::twoRequestsWhileExpired()
{
    ReplyRecorder a, b;
    BusiManager::Instance().startHttpRequestWithAutoApiToken(configRequest(&a));
    BusiManager::Instance().startHttpRequestWithAutoApiToken(configRequest(&b));
    QTRY_COMPARE(a.answers() + b.answers(), 2);
    QCOMPARE(a.codes, QList<int>{0});
    QCOMPARE(b.codes, QList<int>{0});
    QCOMPARE(f_->service->requests(QStringLiteral("ios_config"), QStringLiteral("get_token")).size(), 2);
    const auto configs = f_->service->requests(QStringLiteral("ios_config"), QStringLiteral("get_config"));
    QCOMPARE(configs.size(), 2);
    for (const auto &r : configs)
        QCOMPARE(r.count(QStringLiteral("token")), 1);
}

void TstRequestRoad::tokenReplyWithError()
{
    f_->service->setFault(QStringLiteral("ios_config"), QStringLiteral("get_token"), StandInFault::errorCode(5), 1);
    ReplyRecorder rec;
    BusiManager::Instance().startHttpRequestWithAutoApiToken(configRequest(&rec));
    QTRY_COMPARE(rec.answers(), 1);
    QCOMPARE(NoticeRecorder::Instance().texts(), QStringList{QStringLiteral("获取token失败(5)")});
    QCOMPARE(NoticeRecorder::Instance().entries().first().duration, 1.2);
    // The held request still goes, without a usable token, and the screen gets the service's answer.
    QCOMPARE(rec.codes, QList<int>{StandInCode::BadToken});
    tagAPIToken back;
    Config::pelmAccessToken(&back);
    QCOMPARE(back.errorCode, 5);
    // The next request asks again and succeeds.
    BusiManager::Instance().startHttpRequestWithAutoApiToken(configRequest(&rec));
    QTRY_COMPARE(rec.answers(), 2);
    QCOMPARE(rec.codes.last(), 0);
}

void TstRequestRoad::transportFailureWhileHeld_data()
{
    // A request can be held at two points: while a token is fetched, or while auto-login runs. A
    // lost connection at either point has to reach the screen that made the request.
    QTest::addColumn<bool>("autoLogin");
    QTest::newRow("get_token fails") << false;
    QTest::newRow("auto_login fails") << true;
}

void TstRequestRoad::transportFailureWhileHeld()
{
    QFETCH(bool, autoLogin);
    ReplyRecorder rec;
    if (autoLogin) {
        UserInfo::Instance().setAutoLoginAuth(f_->service->issueAutoLoginCode(1001));
        f_->service->setFault(QStringLiteral("ios_account"), QStringLiteral("auto_login"), StandInFault::closeConnection());
        QVERIFY(BusiManager::Instance().startHttpRequestWithAutoLogin(profileRequest(&rec)));
    } else {
        f_->service->setFault(QStringLiteral("ios_config"), QStringLiteral("get_token"), StandInFault::closeConnection());
        BusiManager::Instance().startHttpRequestWithAutoApiToken(configRequest(&rec));
    }
    QTRY_COMPARE(rec.answers(), 1);
    QCOMPARE(rec.failures.size(), 1);
    QVERIFY(NoticeRecorder::Instance().texts().isEmpty());  // the screen decides what to show
}

void TstRequestRoad::heldRequestOfGoneScreenNeverStarts()
{
    f_->service->setFault(QStringLiteral("ios_config"), QStringLiteral("get_token"), StandInFault::delay(200));
    auto cancelled = std::make_unique<ReplyRecorder>();
    auto gone = std::make_unique<ReplyRecorder>();
    auto r1 = configRequest(cancelled.get());
    BusiManager::Instance().startHttpRequestWithAutoApiToken(r1);
    BusiManager::Instance().startHttpRequestWithAutoApiToken(configRequest(gone.get()));
    r1->clearDelegatesAndCancel();
    gone.reset();
    QTRY_COMPARE(f_->service->requests(QStringLiteral("ios_config"), QStringLiteral("get_token")).size(), 2);
    QVERIFY(f_->waitUntilQuiet());
    QCOMPARE(f_->service->requests(QStringLiteral("ios_config"), QStringLiteral("get_config")).size(), 0);
    QCOMPARE(cancelled->answers(), 0);
}

void TstRequestRoad::businessConfigurationArrives()
{
    BusiManager::Instance().requestConfigData();
    // The manager makes this request on its own behalf, so there is no recorder to wait for and
    // the log is the signal.
    QTRY_VERIFY(TestContext::logLines().contains(QStringLiteral("Business configuration loaded from the service")));
    QVERIFY(NoticeRecorder::Instance().texts().isEmpty());
    // A failure leaves only the log line.
    f_->service->setFault(QStringLiteral("ios_config"), QStringLiteral("get_config"), StandInFault::closeConnection());
    // Removes the lines of the successful run, so the wait below can only match the failure.
    TestContext::clearLog();
    BusiManager::Instance().requestConfigData();
    QTRY_VERIFY(!TestContext::logLines().filter(QStringLiteral("RequestFailed: tag=2")).isEmpty());
    QVERIFY(NoticeRecorder::Instance().texts().isEmpty());
}

void TstRequestRoad::resendAfter102()
{
    const QString code = f_->service->issueAutoLoginCode(1001);
    Config::Instance().setEnableAutoLogin(false);  // the re-send logs in whatever the switch says
    UserInfo::Instance().setAutoLoginAuth(code);
    ReplyRecorder rec;
    auto first = profileRequest(&rec);
    BusiManager::Instance().startHttpRequestWithAutoApiToken(first);
    QTRY_COMPARE(rec.answers(), 1);
    QCOMPARE(rec.codes, QList<int>{102});

    QVERIFY(BusiManager::Instance().startHttpRequestWithAutoLogin(first->copy()));
    QTRY_COMPARE(rec.answers(), 2);
    QCOMPARE(rec.codes.last(), 0);
    QVERIFY(Config::Instance().logined());
    QCOMPARE(UserInfo::Instance().uid, 1001);
    const auto profiles = f_->service->requests(QStringLiteral("ios_account"), QStringLiteral("profile"));
    QCOMPARE(profiles.size(), 2);
    QCOMPARE(profiles.last().count(QStringLiteral("token")), 2);  // the newer token last
    QVERIFY(profiles.last().hasSession);
    const auto autoLogins = f_->service->requests(QStringLiteral("ios_account"), QStringLiteral("auto_login"));
    QCOMPARE(autoLogins.size(), 1);
    QCOMPARE(autoLogins.first().field(QStringLiteral("uch_auth")), code);
}

void TstRequestRoad::resendWithoutCode()
{
    ReplyRecorder rec;
    auto first = profileRequest(&rec);
    BusiManager::Instance().startHttpRequestWithAutoApiToken(first);
    QTRY_COMPARE(rec.answers(), 1);
    f_->service->clearRequests();
    QVERIFY(BusiManager::Instance().startHttpRequestWithAutoLogin(first->copy()));
    QTRY_COMPARE(rec.failures.size(), 1);
    QCOMPARE(f_->service->requests().size(), 0);
}

void TstRequestRoad::refusedAutoLoginEndsWith102()
{
    UserInfo::Instance().setAutoLoginAuth(QStringLiteral("unknown-code"));
    Config::Instance().setLogined(true);
    ReplyRecorder rec;
    auto first = profileRequest(&rec);
    BusiManager::Instance().startHttpRequestWithAutoApiToken(first);
    QTRY_COMPARE(rec.answers(), 1);
    auto again = first->copy();
    QVERIFY(BusiManager::Instance().startHttpRequestWithAutoLogin(again));
    QTRY_COMPARE(rec.answers(), 2);
    QCOMPARE(rec.codes.last(), 102);  // refused login: the held request still went
    QVERIFY(!Config::Instance().logined());
    // A request that has been through auto-login once is not re-sent again.
    QVERIFY(!BusiManager::Instance().startHttpRequestWithAutoLogin(again->copy()));
    QVERIFY(f_->waitUntilQuiet());
    QCOMPARE(rec.answers(), 2);
    QCOMPARE(f_->service->requests(QStringLiteral("ios_account"), QStringLiteral("auto_login")).size(), 1);
}

void TstRequestRoad::autoLoginAtStartRespectsSwitch()
{
    // Of the three calls in this test only the last may send anything: it needs both a stored code
    // and the switch turned on.
    BusiManager::Instance().startAutoLoginRequest();  // no code: nothing
    QVERIFY(f_->waitUntilQuiet());
    QCOMPARE(f_->service->requests().size(), 0);
    UserInfo::Instance().setAutoLoginAuth(f_->service->issueAutoLoginCode(1002));
    Config::Instance().setEnableAutoLogin(false);
    BusiManager::Instance().startAutoLoginRequest();
    // A request sent against the switch would need a moment to arrive, so the count is taken only
    // after the service is quiet.
    QVERIFY(f_->waitUntilQuiet());
    QCOMPARE(f_->service->requests().size(), 0);
    Config::Instance().setEnableAutoLogin(true);
    BusiManager::Instance().startAutoLoginRequest();
    // This road has no delegate, so the login state itself is awaited. The user's details below
    // are filled in from the same login.
    QTRY_VERIFY(Config::Instance().logined());
    QCOMPARE(UserInfo::Instance().uid, 1002);
    QCOMPARE(UserInfo::Instance().contactName, QStringLiteral("李旅行"));
}

void TstRequestRoad::formValuesKeepPlusAndUtf8()
{
    ReplyRecorder rec;
    auto r = HttpRequest::createForm(ServiceCalls::url(ServiceCall::CheckLogin));
    r->setPostValue(QStringLiteral("username"), QStringLiteral("a+b 张&=%"));
    r->setPostValue(QStringLiteral("password"), QStringLiteral("p+ss word"));
    r->setDelegate(&rec);
    BusiManager::Instance().startHttpRequestWithAutoApiToken(r);
    QTRY_COMPARE(rec.answers(), 1);
    const auto logins = f_->service->requests(QStringLiteral("ios_account"), QStringLiteral("check_login"));
    QCOMPARE(logins.size(), 1);
    QCOMPARE(logins.first().field(QStringLiteral("username")), QStringLiteral("a+b 张&=%"));
    QCOMPARE(logins.first().field(QStringLiteral("password")), QStringLiteral("p+ss word"));
}

void TstRequestRoad::gzipAndHttpErrors_data()
{
    QTest::addColumn<int>("kind");
    // Separates replies that can be parsed from transfers that broke off. Where it is false,
    // requestFailed is expected and the code column is not looked at.
    QTest::addColumn<bool>("finished");
    QTest::addColumn<int>("code");
    // The HTTP status alone does not make a request fail: the body {"error":77} is still parsed
    // and gives 77.
    QTest::newRow("http 500 with body") << int(StandInFault::Kind::HttpStatus) << true << 77;
    // The negative codes here and in the next row come from the client's parser, because these
    // bodies hold no code from the service.
    QTest::newRow("empty body") << int(StandInFault::Kind::EmptyBody) << true << -7770;
    QTest::newRow("not json") << int(StandInFault::Kind::NotJson) << true << -7771;
    // Valid JSON without an object at the root has no error field to read and counts as code 0.
    QTest::newRow("array root") << int(StandInFault::Kind::ArrayRoot) << true << 0;
    QTest::newRow("service error") << int(StandInFault::Kind::ErrorCode) << true << 31;
    QTest::newRow("truncated gzip") << int(StandInFault::Kind::TruncatedGzip) << false << 0;
    QTest::newRow("closed connection") << int(StandInFault::Kind::CloseConnection) << false << 0;
}

void TstRequestRoad::gzipAndHttpErrors()
{
    QFETCH(int, kind);
    QFETCH(bool, finished);
    QFETCH(int, code);
    StandInFault fault{StandInFault::Kind(kind), 0, {}};
    if (fault.kind == StandInFault::Kind::HttpStatus) {
        fault.value = 500;
        fault.body = "{\"error\":77}";
    } else if (fault.kind == StandInFault::Kind::ErrorCode) {
        fault.value = 31;
    }
    ReplyRecorder warm;
    BusiManager::Instance().startHttpRequestWithAutoApiToken(configRequest(&warm));
    QTRY_COMPARE(warm.answers(), 1);
    f_->service->setFault(QStringLiteral("ios_config"), QStringLiteral("get_config"), fault);
    ReplyRecorder rec;
    BusiManager::Instance().startHttpRequestWithAutoApiToken(configRequest(&rec));
    QTRY_COMPARE(rec.answers(), 1);
    QCOMPARE(rec.codes.size(), finished ? 1 : 0);
    if (finished)
        QCOMPARE(rec.codes.first(), code);
}

void TstRequestRoad::timeOutReachesFailure()
{
    ReplyRecorder warm;
    BusiManager::Instance().startHttpRequestWithAutoApiToken(configRequest(&warm));
    QTRY_COMPARE(warm.answers(), 1);
    f_->service->setFault(QStringLiteral("ios_config"), QStringLiteral("get_config"), StandInFault::delay(1500));
    ReplyRecorder rec;
    auto r = configRequest(&rec);
    QCOMPARE(r->timeOutSeconds(), 24.0);
    r->setTimeOutSeconds(0.3);
    BusiManager::Instance().startHttpRequestWithAutoApiToken(r);
    QTRY_COMPARE(rec.answers(), 1);
    QCOMPARE(rec.failures, QStringList{QStringLiteral("The request timed out")});
}

// Runs with a QCoreApplication only: the event loop and the network are needed, but no display.
QTEST_GUILESS_MAIN(TstRequestRoad)
#include "tst_request_road.moc"
