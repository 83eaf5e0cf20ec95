// A screen's request slot against the stand-in service over HTTP on loopback: one token on every
// send and re-send, one re-send after auto-login, nothing heard once emptied or gone; and the
// time-out counting from when a request leaves the client's queue, with pictures on
// connections of their own.
#include "StandInService.h"
#include "core/AccountCalls.h"
#include "core/BusiManager.h"
#include "core/ConfigCalls.h"
#include "core/RequestSlot.h"
#include "core/RespondDataHelper.h"
#include "core/UserInfo.h"
#include "platform/AppContext.h"
#include "platform/ImageCache.h"
#include "platform/Network.h"
#include "support/ReplyRecorder.h"
#include "support/StandInFixture.h"

#include <QElapsedTimer>
#include <QtTest>

class TstRequestSlot : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void resendAfterAutoLoginCarriesOneToken_data();
    void resendAfterAutoLoginCarriesOneToken();
    void busyResendCarriesOneTokenEachTime();
    void emptiedOrGoneSlotHearsNothing_data();
    void emptiedOrGoneSlotHearsNothing();
    void startingAgainDropsTheEarlierRequest();
    void queuedRequestsDoNotTimeOutWaiting();
    void serviceRequestAnsweredBesideSlowPictures();

private:
    void warmUp();
    std::unique_ptr<StandInFixture> f_;
};

void TstRequestSlot::init()
{
    f_ = std::make_unique<StandInFixture>();
    QVERIFY(f_->ok);
}

void TstRequestSlot::cleanup() { f_.reset(); }

// A token in hand, so that what follows is only the calls under test.
void TstRequestSlot::warmUp()
{
    ReplyRecorder warm;
    RequestSlot slot;
    slot.start(ConfigCalls::businessConfiguration(), &warm, 1);
    QTRY_COMPARE(warm.answers(), 1);
    f_->service->clearRequests();
}

void TstRequestSlot::resendAfterAutoLoginCarriesOneToken_data()
{
    QTest::addColumn<bool>("renewToken");
    QTest::newRow("same token") << false;
    QTest::newRow("token renewed before the re-send") << true;
}

void TstRequestSlot::resendAfterAutoLoginCarriesOneToken()
{
    QFETCH(bool, renewToken);
    warmUp();
    UserInfo::Instance().setAutoLoginAuth(f_->service->issueAutoLoginCode(1001));
    ReplyRecorder rec;
    RequestSlot slot;
    slot.start(AccountCalls::profile(), &rec, 9);
    QTRY_COMPARE(rec.answers(), 1);
    QCOMPARE(rec.codes, QList<int>{102});
    if (renewToken)
        AppContext::instance().clock().advance(30 * 24 * 3600);  // past any token's life: the road fetches one
    QVERIFY(slot.resendAfterAutoLogin());
    QTRY_COMPARE(rec.answers(), 2);
    QCOMPARE(rec.codes.last(), 0);
    QCOMPARE(rec.tags, (QList<int>{9, 9}));
    const auto profiles = f_->service->requests(QStringLiteral("ios_account"), QStringLiteral("profile"));
    QCOMPARE(profiles.size(), 2);
    for (const StandInRequest &r : profiles)
        QCOMPARE(r.count(QStringLiteral("token")), 1);
    QCOMPARE(profiles.last().token, BusiManager::Instance().apiToken().apiToken);
    QCOMPARE(profiles.first().token == profiles.last().token, !renewToken);
    // Once only: a second "not logged in" is the answer.
    QVERIFY(!slot.resendAfterAutoLogin());
}

void TstRequestSlot::busyResendCarriesOneTokenEachTime()
{
    warmUp();
    f_->service->setFault(QStringLiteral("ios_config"), QStringLiteral("get_config"), StandInFault::errorCode(99), 2);
    ReplyRecorder rec;
    RequestSlot slot;
    slot.start(ConfigCalls::businessConfiguration(), &rec, 4);
    QTRY_COMPARE(rec.answers(), 1);
    slot.resend();
    QTRY_COMPARE(rec.answers(), 2);
    slot.resend();
    QTRY_COMPARE(rec.answers(), 3);
    QCOMPARE(rec.codes, (QList<int>{99, 99, 0}));
    const auto sent = f_->service->requests(QStringLiteral("ios_config"), QStringLiteral("get_config"));
    QCOMPARE(sent.size(), 3);
    for (const StandInRequest &r : sent)
        QCOMPARE(r.count(QStringLiteral("token")), 1);
}

void TstRequestSlot::emptiedOrGoneSlotHearsNothing_data()
{
    QTest::addColumn<bool>("destroy");
    QTest::newRow("cleared") << false;
    QTest::newRow("owner gone") << true;
}

void TstRequestSlot::emptiedOrGoneSlotHearsNothing()
{
    QFETCH(bool, destroy);
    warmUp();
    f_->service->setFault(QStringLiteral("ios_config"), QStringLiteral("get_config"), StandInFault::delay(300));
    ReplyRecorder rec;
    auto slot = std::make_unique<RequestSlot>();
    slot->start(ConfigCalls::businessConfiguration(), &rec, 4);
    QVERIFY(f_->waitForCount(QStringLiteral("ios_config"), QStringLiteral("get_config"), 1));
    QPointer<HttpRequest> request = slot->get();
    if (destroy)
        slot.reset();
    else
        slot->clear();
    QVERIFY(!slot || slot->isEmpty());
    QVERIFY(f_->waitUntilQuiet());
    QTest::qWait(400);
    QCOMPARE(rec.answers(), 0);
    QVERIFY(!request);  // nothing keeps it once cancelled
    QCOMPARE(AppContext::instance().network().runningCount(), 0);
}

void TstRequestSlot::startingAgainDropsTheEarlierRequest()
{
    warmUp();
    f_->service->setFault(QStringLiteral("ios_config"), QStringLiteral("get_config"), StandInFault::delay(300), 1);
    ReplyRecorder rec;
    RequestSlot slot;
    slot.start(ConfigCalls::businessConfiguration(), &rec, 1);
    slot.start(ConfigCalls::businessConfiguration(), &rec, 2);
    QTRY_COMPARE(rec.answers(), 1);
    QVERIFY(f_->waitUntilQuiet());
    QCOMPARE(rec.tags, QList<int>{2});
    QVERIFY(slot.holds(slot.get()));
}

// More requests than the client opens connections to a host, each answered after 400 ms, with
// a time-out of 1 s: the later ones wait their turn longer than that, and none times out.
void TstRequestSlot::queuedRequestsDoNotTimeOutWaiting()
{
    warmUp();
    f_->service->setFault(QStringLiteral("ios_config"), QStringLiteral("get_config"), StandInFault::delay(400));
    ReplyRecorder rec;
    std::vector<std::shared_ptr<HttpRequest>> requests;
    constexpr int kRequests = 24;
    for (int i = 0; i < kRequests; ++i) {
        auto r = ConfigCalls::businessConfiguration();
        r->setDelegate(&rec);
        r->setTimeOutSeconds(1.0);
        BusiManager::Instance().startHttpRequestWithAutoApiToken(r);
        requests.push_back(r);
    }
    QElapsedTimer clock;
    clock.start();
    QTRY_COMPARE_WITH_TIMEOUT(rec.answers(), kRequests, 20000);
    QVERIFY2(clock.elapsed() > 1000, "the requests waited for connections");
    QCOMPARE(rec.failures, QStringList());
    QCOMPARE(rec.codes, QList<int>(kRequests, 0));
}

// Forty pictures each answered after 3 s fill more connections than the client opens to a host;
// a service request with a time-out of 1 s started after them is answered at once.
void TstRequestSlot::serviceRequestAnsweredBesideSlowPictures()
{
    warmUp();
    constexpr int kPictures = 40;
    QList<quint64> tickets;
    for (int i = 0; i < kPictures; ++i) {
        const QString path = QStringLiteral("/slow/%1.png").arg(i);
        f_->service->registerPath(path, [](const StandInCall &) { return StandInReply::raw(200, "png", "image/png"); });
        f_->service->setPathFault(path, StandInFault::delay(3000));
        tickets.append(ImageCache::Instance().loadImage(QUrl(f_->service->baseUrl() + path.mid(1)),
                                                       ImageCache::LowPriority, [](const QImage &, const QString &, bool) {}));
    }
    QTRY_VERIFY(f_->service->pendingReplyCount() >= 6);
    ReplyRecorder rec;
    RequestSlot slot;
    auto r = ConfigCalls::businessConfiguration();
    r->setTimeOutSeconds(1.0);
    QElapsedTimer clock;
    clock.start();
    slot.start(r, &rec, 3);
    QTRY_COMPARE(rec.answers(), 1);
    QCOMPARE(rec.codes, QList<int>{0});
    QVERIFY2(clock.elapsed() < 1000, "the service request waited behind the pictures");
    for (quint64 t : tickets)
        ImageCache::Instance().cancel(t);
}

QTEST_MAIN(TstRequestSlot)
#include "tst_request_slot.moc"
