// Route detail downloads against the stand-in service over HTTP: the cache entry of a
// downloaded favourite, failed downloads, several at once, replies with parts missing,
// delegates and contexts that go away first, and the details the stand-in serves.
#include "support/OnlineTestSupport.h"
#include "RouteCatalog.h"
#include "StandInService.h"
#include "core/RouteDetailBusi.h"
#include "core/RouteDetailDownloader.h"
#include "model/WandeloInfoDetail.h"
#include "model/WandeloInfoDetailCache.h"
#include "support/StandInFixture.h"

#include <QDir>
#include <QtTest>

namespace {

// Keeps answers under the route id that was asked for, taken from the downloader and not from the
// reply. Two answers of the same kind for one id would count once, so the tests ask for different
// ids within one collector.
class Collector final : public RouteDetailDownloaderDelegate {
public:
    void routeDownloaderDidFinishWith(RouteDetailDownloader *d, const WandeloInfoDetail &detail) override
    {
        details.insert(d->routeID(), detail);
    }
    void routeDownloaderDidFailWithError(RouteDetailDownloader *d, const Error &error) override
    {
        // Joins domain and code into one text such as "routeError 207", so a single comparison
        // checks both.
        errors.insert(d->routeID(), QStringLiteral("%1 %2").arg(error.domain).arg(error.code));
    }
    [[nodiscard]] int answers() const { return int(details.size() + errors.size()); }
    QHash<int, WandeloInfoDetail> details;
    QHash<int, QString> errors;
};

}

class TstDetailDownloads : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void cachedUnderRouteAskedFor();
    void failedDownloadLeavesNoEntry_data();
    void failedDownloadLeavesNoEntry();
    void twoAtOnce();
    void replyWithoutParts();
    void goneDelegateHearsNothing();
    void contextGoesWhileDownloading();
    void everyDemoRouteHasADetail();
    void detailCarriesFavouriteOfLoggedInUser();

private:
    std::unique_ptr<StandInFixture> f_;
};

void TstDetailDownloads::init()
{
    f_ = std::make_unique<StandInFixture>();
    // A failed check here keeps the test function from running against a service that did not
    // start.
    QVERIFY(f_->ok);
}

void TstDetailDownloads::cleanup()
{
    // Released here and not left to the next init: assigning a new fixture there would build it
    // while the old one still existed.
    f_.reset();
}

// The cache key is the id asked for, even when the reply names another route: 10003 finds the
// entry titled by the reply, and 99999 finds nothing.
void TstDetailDownloads::cachedUnderRouteAskedFor()
{
    // The service answers route 10003 with another route's id.
    f_->service->registerMethod(QStringLiteral("ios_xianlu"), QStringLiteral("xianlu_show"), [](const StandInCall &) {
        return StandInReply::json({{QStringLiteral("xianlu"),
                                    QJsonObject{{QStringLiteral("id"), 99999}, {QStringLiteral("title"), QStringLiteral("别的线路")}}}});
    });
    auto &busi = RouteDetailBusi::Instance();
    busi.downloadRouteDetailByRouteID(10003, 3043);
    // Checked before the event loop runs, so the download is still listed. The list empties once
    // the answer has been handled, which makes its size the signal to wait for.
    QCOMPARE(busi.downloadList().size(), size_t(1));
    QTRY_COMPARE(busi.downloadList().size(), size_t(0));
    auto &cache = WandeloInfoDetailCache::Instance();
    QVERIFY(cache.routeDetailFromKey(10003));
    QCOMPARE(cache.routeDetailFromKey(10003)->routeTitle, QStringLiteral("别的线路"));
    QVERIFY(!cache.routeDetailFromKey(99999));

    const auto shows = f_->service->requests(QStringLiteral("ios_xianlu"), QStringLiteral("xianlu_show"));
    QCOMPARE(shows.size(), 1);
    QCOMPARE(shows.first().queryValue(QStringLiteral("line_id")), QStringLiteral("10003"));
    QCOMPARE(shows.first().queryValue(QStringLiteral("lxs_id")), QStringLiteral("3043"));
    QVERIFY(!shows.first().token.isEmpty());
}

// Expected texts are the error's domain and code. The 404 page gives the same code as a body that
// is not JSON, so the status itself does not show in the error. Broken gzip is reported under
// HttpRequest instead of routeError.
void TstDetailDownloads::failedDownloadLeavesNoEntry_data()
{
    QTest::addColumn<StandInFault>("fault");
    QTest::addColumn<QString>("error");
    QTest::newRow("route expired") << StandInFault::errorCode(207) << QStringLiteral("routeError 207");
    QTest::newRow("not JSON") << StandInFault::notJson() << QStringLiteral("routeError -7771");
    QTest::newRow("empty body") << StandInFault::emptyBody() << QStringLiteral("routeError -7770");
    QTest::newRow("array root") << StandInFault::arrayRoot() << QStringLiteral("routeError -1");
    QTest::newRow("HTTP 404 page") << StandInFault::httpStatus(404, "<html>not found</html>") << QStringLiteral("routeError -7771");
    QTest::newRow("broken gzip") << StandInFault::truncatedGzip() << QStringLiteral("HttpRequest 5");
}

void TstDetailDownloads::failedDownloadLeavesNoEntry()
{
    QFETCH(StandInFault, fault);
    QFETCH(QString, error);
    // The fault stays set for the whole test, because both the shared download and the separate
    // downloader below must meet it.
    f_->service->setFault(QStringLiteral("ios_xianlu"), QStringLiteral("xianlu_show"), fault);
    auto &busi = RouteDetailBusi::Instance();
    busi.downloadRouteDetailByRouteID(10003, 3043);
    // A failed download leaves the list just as a finished one does, so an empty list says nothing
    // about success; the cache checks below do.
    QTRY_COMPARE(busi.downloadList().size(), size_t(0));
    QVERIFY(!WandeloInfoDetailCache::Instance().routeDetailFromKey(10003));
    QVERIFY(QDir(WandeloInfoDetailCache::Instance().diskCachePath()).isEmpty());
    QCOMPARE(f_->service->requests(QStringLiteral("ios_xianlu"), QStringLiteral("xianlu_show")).size(), 1);  // not retried

    // The downloader reports the same to a delegate of its own.
    Collector c;
    // The returned downloader has to be kept while waiting, since destroying it cancels the
    // request and no answer would come.
    auto d = RouteDetailDownloader::downloadRouteWithRouteID(10003, 3043, &c);
    QTRY_COMPARE(c.answers(), 1);
    QCOMPARE(c.errors.value(10003), error);
    // Once it has answered, the downloader no longer holds a request.
    QVERIFY(!d->fetchRouteRequest());
}

// Two downloads overlap, and each must end up under its own id with its own contents. The size of
// 2 is read before the event loop runs, so neither can have finished yet.
void TstDetailDownloads::twoAtOnce()
{
    auto &busi = RouteDetailBusi::Instance();
    busi.downloadRouteDetailByRouteID(10001, 3017);
    busi.downloadRouteDetailByRouteID(10002, 3001);
    QCOMPARE(busi.downloadList().size(), size_t(2));
    QTRY_COMPARE(busi.downloadList().size(), size_t(0));
    auto &cache = WandeloInfoDetailCache::Instance();
    QCOMPARE(cache.routeDetailFromKey(10001)->routeTitle, QStringLiteral("西双版纳傣族园双飞4日纯玩（无购物）"));
    QCOMPARE(cache.routeDetailFromKey(10002)->routeId, 10002);
    QCOMPARE(cache.routeDetailFromKey(10002)->routeSchedule.size(), 5);
}

// An empty JSON object counts as a success. The detail then holds default values, apart from the
// route id, which comes from the request, and the section setup.
void TstDetailDownloads::replyWithoutParts()
{
    f_->service->registerMethod(QStringLiteral("ios_xianlu"), QStringLiteral("xianlu_show"),
                             [](const StandInCall &) { return StandInReply::json({}); });
    Collector c;
    auto d = RouteDetailDownloader::downloadRouteWithRouteID(10003, 3043, &c);
    QTRY_COMPARE(c.answers(), 1);
    QVERIFY(c.errors.isEmpty());
    const WandeloInfoDetail detail = c.details.value(10003);
    WandeloInfoDetail expected;
    expected.routeId = 10003;  // the route asked for
    // The expected detail needs the same section setup as a downloaded one, or the comparison with
    // the received detail would fail.
    expected.setupGroupTypes();
    QCOMPARE(detail, expected);
    // Null and not merely empty: a title missing from the reply stays distinguishable from one
    // sent as empty text.
    QVERIFY(detail.routeTitle.isNull());
    QVERIFY(!detail.travelAgency);
}

void TstDetailDownloads::goneDelegateHearsNothing()
{
    // The delay of 300 ms keeps both replies outstanding while one delegate is destroyed.
    f_->service->setFault(QStringLiteral("ios_xianlu"), QStringLiteral("xianlu_show"), StandInFault::delay(300));
    Collector stays;
    auto gone = std::make_unique<Collector>();
    auto first = RouteDetailDownloader::downloadRouteWithRouteID(10001, 3017, gone.get());
    auto second = RouteDetailDownloader::downloadRouteWithRouteID(10002, 3001, &stays);
    // Only the delegate goes; its downloader lives on and still receives the reply. Nothing is
    // left to ask what it heard, so this part checks that the late reply does no harm and that the
    // other delegate is still answered.
    gone.reset();
    QTRY_COMPARE(stays.answers(), 1);
    QVERIFY(f_->waitUntilQuiet());

    // A downloader that goes first cancels its request: its delegate hears nothing.
    Collector c;
    auto third = RouteDetailDownloader::downloadRouteWithRouteID(10004, 3001, &c);
    third.reset();
    QVERIFY(f_->waitUntilQuiet());
    QCOMPARE(c.answers(), 0);
}

void TstDetailDownloads::contextGoesWhileDownloading()
{
    f_->service->setFault(QStringLiteral("ios_xianlu"), QStringLiteral("xianlu_show"), StandInFault::delay(300));
    RouteDetailBusi::Instance().downloadRouteDetailByRouteID(10001, 3017);
    // Waits until the service has seen the request, so the rebuild really falls in the middle of a
    // download and not before it.
    QTRY_COMPARE(f_->service->requests(QStringLiteral("ios_xianlu"), QStringLiteral("xianlu_show")).size(), 1);
    f_->ctx->rebuild();
    QVERIFY(f_->waitUntilQuiet());
    // Instance() is called anew after the rebuild, with no reference kept from before it. The
    // interrupted download must appear neither in the cache nor in the list.
    QVERIFY(!WandeloInfoDetailCache::Instance().routeDetailFromKey(10001));
    QCOMPARE(RouteDetailBusi::Instance().downloadList().size(), size_t(0));
}

void TstDetailDownloads::everyDemoRouteHasADetail()
{
    const QList<StandInRoute> &routes = f_->service->state<RouteCatalog>().routes();
    QVERIFY(routes.size() > 100);
    Collector c;
    // Owns the downloaders until their answers are in. It is declared after the collector and so
    // destroyed before it, which means no downloader outlives its delegate.
    std::vector<std::unique_ptr<RouteDetailDownloader>> running;
    for (const StandInRoute &r : routes)
        running.push_back(RouteDetailDownloader::downloadRouteWithRouteID(r.id, r.agencyId, &c));
    // All routes are fetched at once, so this wait gets 60 seconds instead of the default of the
    // QTRY macros.
    QTRY_VERIFY_WITH_TIMEOUT(c.answers() == routes.size(), 60000);
    QVERIFY2(c.errors.isEmpty(), qPrintable(QStringList(c.errors.values()).join(QLatin1Char(','))));

    int expired = 0, emptyFax = 0, noFax = 0, untitledDays = 0;
    for (const StandInRoute &r : routes) {
        const WandeloInfoDetail &d = c.details[r.id];
        QCOMPARE(d.routeId, r.id);
        QCOMPARE(d.routeTitle, r.title);
        // A route with 0 days still gets one schedule entry, while one with 5 days gets 5.
        QCOMPARE(d.routeSchedule.size(), qMax(1, r.days));
        QCOMPARE(d.routeFavID, 0);  // nobody logged in
        QVERIFY(d.travelAgency);
        QCOMPARE(d.travelAgency->tAgencyId, r.agencyId);
        QVERIFY(!d.travelAgency->tAgencyRealTel.isEmpty());
        // The order matters here: section 4 comes before section 3.
        QCOMPARE(d.routeGroupTypeInfo, (QList<int>{0, 1, 2, 4, 3, 5}));
        expired += d.routeExpired;
        // An empty fax and an absent one are counted apart, and no route can fall into both
        // counts. Together they show that the catalogue exercises both cases through the download.
        emptyFax += !d.travelAgency->tAgencyFax.isNull() && d.travelAgency->tAgencyFax.isEmpty();
        noFax += d.travelAgency->tAgencyFax.isNull();
        for (const RouteSchedule &day : d.routeSchedule)
            untitledDays += day.scheduleTitle.isEmpty();
    }
    // Some routes must be expired, but fewer than a fifth. The division is whole-number: 101
    // routes give a limit of 20, so at most 19 may be expired.
    QVERIFY(expired > 0 && expired < routes.size() / 5);
    QVERIFY(emptyFax > 0);
    QVERIFY(noFax > 0);
    QVERIFY(untitledDays > 0);

    Collector unknown;
    auto d = RouteDetailDownloader::downloadRouteWithRouteID(1, 0, &unknown);
    QTRY_COMPARE(unknown.answers(), 1);
    // A route the service does not know ends in an error with its own code, not in an empty
    // detail.
    QCOMPARE(unknown.errors.value(1), QStringLiteral("routeError 204"));
}

// The favourite id in a detail depends on who is logged in. The demo user has favourite 501 on
// route 10002 and none on 10003, which gives 0. The login must come before the downloads.
void TstDetailDownloads::detailCarriesFavouriteOfLoggedInUser()
{
    QVERIFY(logInDemoUser());
    Collector c;
    auto a = RouteDetailDownloader::downloadRouteWithRouteID(10002, 3001, &c);
    auto b = RouteDetailDownloader::downloadRouteWithRouteID(10003, 3043, &c);
    QTRY_COMPARE(c.answers(), 2);
    QCOMPARE(c.details.value(10002).routeFavID, 501);
    QCOMPARE(c.details.value(10003).routeFavID, 0);
}

QTEST_GUILESS_MAIN(TstDetailDownloads)
#include "tst_detail_downloads.moc"
