// The online favourite service against the stand-in service over HTTP: adding and cancelling
// online favourites, what counts as success, requests that are never sent, results that reach
// only a showing and living host, and copying an online favourite onto the device.
#include "support/OnlineTestSupport.h"
#include "StandInFavorites.h"
#include "StandInService.h"
#include "core/BusiManager.h"
#include "core/FavoriteBusi.h"
#include "core/RespondDataHelper.h"
#include "core/RouteDetailBusi.h"
#include "core/UserInfo.h"
#include "core/ServiceCall.h"
#include "model/WandeloFavList.h"
#include "model/WandeloFavListLocal.h"
#include "model/WandeloInfoDetail.h"
#include "model/WandeloInfoDetailCache.h"
#include "support/StandInFixture.h"

#include <QFile>
#include <QtTest>

namespace {

// A favourite screen's side: what it heard, and what the route detail screen does on an
// upload success (marks the device favourite uploaded).
class Host final : public FavoriteBusiDelegate {
public:
    void routeFavoriteUploadSuccessed(int routeID) override
    {
        heard << QStringLiteral("uploaded %1").arg(routeID);
        // The device's row changes here, in the delegate, and not in the service class. A success
        // that never reaches a host therefore leaves the row local, which several tests use as a
        // check.
        WandeloFavListLocal::Instance().markFavoriteAsUploadedByRouteID(routeID, UserInfo::Instance().uid);
    }
    void routeFavoriteUploadFailed(int routeID) override { heard << QStringLiteral("upload failed %1").arg(routeID); }
    void routeFavoriteRemoveSuccessed(int favID) override { heard << QStringLiteral("removed %1").arg(favID); }
    void routeFavoriteRemoveFailed(int favID) override { heard << QStringLiteral("remove failed %1").arg(favID); }
    QStringList heard;
};

// A detail with just an id and a title, enough to put a route on the device's favourite list.
WandeloInfoDetail detailOf(int routeId)
{
    WandeloInfoDetail d;
    d.routeId = routeId;
    d.routeTitle = QStringLiteral("线路%1").arg(routeId);
    return d;
}

}

// Drives the favourite calls as a screen would, with a Host as the delegate. The tests compare
// three sides: what the host heard, what the device's list holds, and what the service received
// and stored.
class TstFavouriteService : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void addThenCancel();
    void refusedAdd_data();
    void refusedAdd();
    void refusedCancel_data();
    void refusedCancel();
    void nothingSentWithoutIds();
    void removalClearsDetailFavouriteId();
    void resultsOnlyWhileShowing();
    void goneHostHearsNothing();
    void downloadCopiesRowToDevice();

private:
    int answered() const;
    std::unique_ptr<StandInFixture> f_;
};

void TstFavouriteService::init()
{
    f_ = std::make_unique<StandInFixture>();
    QVERIFY(f_->ok);
    // Results are passed on only while this flag is set, so without it the tests that wait for the
    // host would hear nothing.
    FavoriteBusi::Instance().setInFavoriteOperatorView(true);
    // Cleared once the fixture is ready, so that cleanup looks at lines from the test itself.
    TestContext::clearLog();
}

// Runs after every test, so each one also checks that the log stays free of secrets. The requests
// must be read before the fixture that holds the service is released.
void TstFavouriteService::cleanup()
{
    const QString log = TestContext::logLines().join(QLatin1Char('\n'));
    for (const auto &r : f_->service->requests())
        if (!r.token.isEmpty())
            QVERIFY2(!log.contains(r.token), "a token reached the log");
    QVERIFY(!log.contains(QStringLiteral("demo1234")));
    f_.reset();
}

// Counts the add and cancel requests recorded by the service, whether they were granted or
// refused. Logins and detail downloads are left out, so a count of 1 after an add means it was not
// sent again.
int TstFavouriteService::answered() const
{
    int n = 0;
    for (const auto &r : f_->service->requests())
        if (r.method == QLatin1String("add_fav") || r.method == QLatin1String("cancel_fav"))
            ++n;
    return n;
}

void TstFavouriteService::addThenCancel()
{
    QVERIFY(logInDemoUser());
    auto &local = WandeloFavListLocal::Instance();
    // The row must be on the device before the upload ends, as the host marks that very row when
    // it hears of the success.
    local.addFavRouteByRouteInfo(detailOf(10003));
    Host host;
    // True means the request was sent. Whether it succeeded comes later through the host.
    QVERIFY(FavoriteBusi::Instance().addOnlineFavorite(10003, &host));
    QTRY_COMPARE(host.heard, QStringList{QStringLiteral("uploaded 10003")});
    QCOMPARE(local.favoriteByRouteID(10003)->favStatus, int(WandeloFav::StatusUploaded));
    // 1001 is the demo user's id: an uploaded row remembers which account it was uploaded to.
    QCOMPARE(local.favoriteByRouteID(10003)->relatedUIDs, QList<int>{1001});

    const auto adds = f_->service->requests(QStringLiteral("ios_account"), QStringLiteral("add_fav"));
    QCOMPARE(adds.size(), 1);
    QCOMPARE(adds.first().queryValue(QStringLiteral("line_id")), QStringLiteral("10003"));
    QVERIFY(!adds.first().token.isEmpty());
    // The service gives the new favourite an id of its own, and cancelling needs that id and not
    // the route's. A result of 0 means that the user has no favourite for the route.
    const int favId = f_->service->state<StandInFavorites>().favIdOf(1001, 10003);
    QVERIFY(favId > 0);

    QVERIFY(FavoriteBusi::Instance().removeOnlineFavorite(favId, &host));
    QTRY_COMPARE(host.heard.size(), 2);
    QCOMPARE(host.heard.last(), QStringLiteral("removed %1").arg(favId));
    QCOMPARE(f_->service->state<StandInFavorites>().favIdOf(1001, 10003), 0);
    QCOMPARE(f_->service->requests(QStringLiteral("ios_account"), QStringLiteral("cancel_fav")).first().queryValue(QStringLiteral("fav_id")),
             QString::number(favId));
}

void TstFavouriteService::refusedAdd_data()
{
    QTest::addColumn<bool>("logIn");
    QTest::addColumn<int>("routeId");
    // A QVariant so that a row can leave the fault out; the first two rows fail through the
    // service's own answer.
    QTest::addColumn<QVariant>("fault");  // StandInFault, or nothing
    QTest::addColumn<bool>("sentOnce");     // false where the network itself may try again
    QTest::newRow("not logged in") << false << 10003 << QVariant() << true;
    QTest::newRow("no such route") << true << 999 << QVariant() << true;
    QTest::newRow("102 while logged in") << true << 10003 << QVariant::fromValue(StandInFault::errorCode(102)) << true;
    // The body alone would read as a success, since its error is 0. The row shows that the HTTP
    // status counts as well.
    QTest::newRow("HTTP 500 with code 0")
        << true << 10003 << QVariant::fromValue(StandInFault::httpStatus(500, "{\"error\":0}")) << true;
    QTest::newRow("empty body") << true << 10003 << QVariant::fromValue(StandInFault::emptyBody()) << true;
    QTest::newRow("not JSON") << true << 10003 << QVariant::fromValue(StandInFault::notJson()) << true;
    // The plain envelope check passes an array root with 0, but it does not count as a successful
    // upload.
    QTest::newRow("array root") << true << 10003 << QVariant::fromValue(StandInFault::arrayRoot()) << true;
    QTest::newRow("closed connection") << true << 10003 << QVariant::fromValue(StandInFault::closeConnection()) << false;
    QTest::newRow("broken gzip") << true << 10003 << QVariant::fromValue(StandInFault::truncatedGzip()) << true;
}

void TstFavouriteService::refusedAdd()
{
    QFETCH(bool, logIn);
    QFETCH(int, routeId);
    QFETCH(QVariant, fault);
    QFETCH(bool, sentOnce);
    if (logIn)
        QVERIFY(logInDemoUser());
    // The fault is tied to add_fav alone, so it cannot disturb the login.
    if (fault.isValid())
        f_->service->setFault(QStringLiteral("ios_account"), QStringLiteral("add_fav"), fault.value<StandInFault>());
    auto &local = WandeloFavListLocal::Instance();
    local.addFavRouteByRouteInfo(detailOf(routeId));
    Host host;
    // The call returns true in these rows too, including the one without a login: the request goes
    // out and the refusal arrives as an answer.
    QVERIFY(FavoriteBusi::Instance().addOnlineFavorite(routeId, &host));
    QTRY_COMPARE(host.heard, QStringList{QStringLiteral("upload failed %1").arg(routeId)});
    // A refused upload must leave the device's row as it was, still local and tied to no account,
    // so that it can be uploaded later.
    QCOMPARE(local.favoriteByRouteID(routeId)->favStatus, int(WandeloFav::StatusLocal));
    QVERIFY(local.favoriteByRouteID(routeId)->relatedUIDs.isEmpty());
    if (sentOnce)
        QCOMPARE(answered(), 1);  // no re-send, not even through auto-login
}

void TstFavouriteService::refusedCancel_data()
{
    QTest::addColumn<bool>("logIn");
    QTest::addColumn<int>("favId");
    QTest::newRow("not logged in") << false << 501;
    QTest::newRow("not a favourite of the account") << true << 777;
}

void TstFavouriteService::refusedCancel()
{
    QFETCH(bool, logIn);
    QFETCH(int, favId);
    if (logIn)
        QVERIFY(logInDemoUser());
    Host host;
    QVERIFY(FavoriteBusi::Instance().removeOnlineFavorite(favId, &host));
    QTRY_COMPARE(host.heard, QStringList{QStringLiteral("remove failed %1").arg(favId)});
    // Looked up for user 1001 even in the row without a login, because a cancel that names a real
    // favourite id must not work without its owner.
    QCOMPARE(f_->service->state<StandInFavorites>().favIdOf(1001, 10002), 501);  // the seeded favourite stays
}

// Ids of zero or below are refused before anything is sent. The false result is the only sign the
// caller gets, as the host is not told either.
void TstFavouriteService::nothingSentWithoutIds()
{
    QVERIFY(logInDemoUser());
    // The login made requests of its own; they are dropped so that the count below can be exactly
    // 0.
    f_->service->clearRequests();
    Host host;
    QVERIFY(!FavoriteBusi::Instance().removeOnlineFavorite(0, &host));
    QVERIFY(!FavoriteBusi::Instance().removeOnlineFavorite(-5, &host));
    QVERIFY(!FavoriteBusi::Instance().addOnlineFavorite(0, &host));
    // A new favourite has no route id. uploadLocalFavorite returns nothing, so only the silence of
    // the service and the host shows that it was refused.
    WandeloFav fav;
    FavoriteBusi::Instance().uploadLocalFavorite(fav, &host);
    // Waiting first gives a request sent by mistake the time to arrive and be counted.
    QVERIFY(f_->waitUntilQuiet());
    QCOMPARE(f_->service->requests().size(), 0);
    QVERIFY(host.heard.isEmpty());
}

void TstFavouriteService::removalClearsDetailFavouriteId()
{
    QVERIFY(logInDemoUser());
    Host host;
    WandeloInfoDetail detail = detailOf(10002);
    detail.routeFavID = 501;
    // The detail is passed in so that the call can change it: its favourite id is set to 0 as soon
    // as the request is sent.
    QVERIFY(FavoriteBusi::Instance().removeOnlineFavoriteOfDetail(detail, &host));
    QCOMPARE(detail.routeFavID, 0);  // at once, not when the reply comes
    QTRY_COMPARE(host.heard, QStringList{QStringLiteral("removed 501")});
    QCOMPARE(f_->service->state<StandInFavorites>().favIdOf(1001, 10002), 0);

    // A second removal of the same detail sends nothing.
    f_->service->clearRequests();
    // The id is already 0, so this is refused like any other call without an id, and a double
    // press cannot send two cancels.
    QVERIFY(!FavoriteBusi::Instance().removeOnlineFavoriteOfDetail(detail, &host));
    QVERIFY(f_->waitUntilQuiet());
    QCOMPARE(f_->service->requests().size(), 0);
}

void TstFavouriteService::resultsOnlyWhileShowing()
{
    QVERIFY(logInDemoUser());
    auto &busi = FavoriteBusi::Instance();
    Host host;
    busi.setInFavoriteOperatorView(false);
    WandeloFavListLocal::Instance().addFavRouteByRouteInfo(detailOf(10003));
    QVERIFY(busi.addOnlineFavorite(10003, &host));
    // An add that works and a cancel that fails, so both kinds of result are shown to be held
    // back.
    QVERIFY(busi.removeOnlineFavorite(777, &host));  // fails on the service
    QTRY_COMPARE(answered(), 2);
    QVERIFY(f_->waitUntilQuiet());
    QVERIFY(host.heard.isEmpty());
    // The service took the favourite, but the device's row is still local because the host that
    // marks it was never called.
    QCOMPARE(WandeloFavListLocal::Instance().favoriteByRouteID(10003)->favStatus, int(WandeloFav::StatusLocal));

    // A screen that leaves while the request runs hears nothing either.
    busi.setInFavoriteOperatorView(true);
    f_->service->setFault(QStringLiteral("ios_account"), QStringLiteral("add_fav"), StandInFault::delay(300));
    QVERIFY(busi.addOnlineFavorite(10004, &host));
    // The flag is cleared while the delayed reply is outstanding. It therefore has to be looked at
    // when the reply arrives, not only when the request is sent.
    busi.setInFavoriteOperatorView(false);
    QTRY_COMPARE(answered(), 3);
    QVERIFY(f_->waitUntilQuiet());
    QVERIFY(host.heard.isEmpty());
}

void TstFavouriteService::goneHostHearsNothing()
{
    QVERIFY(logInDemoUser());
    f_->service->setFault(QStringLiteral("ios_account"), QStringLiteral("add_fav"), StandInFault::delay(300));
    // Held by pointer so that it can be destroyed while its request runs. The delay of 300 ms
    // keeps both replies back until then.
    auto gone = std::make_unique<Host>();
    Host stays;
    QVERIFY(FavoriteBusi::Instance().addOnlineFavorite(10003, gone.get()));
    QVERIFY(FavoriteBusi::Instance().addOnlineFavorite(10004, &stays));
    gone.reset();
    QTRY_COMPARE(stays.heard, QStringList{QStringLiteral("uploaded 10004")});
    QVERIFY(f_->waitUntilQuiet());  // the other reply has come too; nobody was called for it
    QCOMPARE(answered(), 2);
}

// Follows an online favourite onto the device: fetch the account's list, take one row, copy it,
// and wait until the route's detail is in the cache. A second copy of the same route then checks
// that the list gets no duplicate.
void TstFavouriteService::downloadCopiesRowToDevice()
{
    QVERIFY(logInDemoUser());
    AnswerWaiter waiter;
    auto r = HttpRequest::create(ServiceCalls::url(ServiceCall::Favorites));
    r->setDelegate(&waiter);
    // The favourites belong to an account, so the list can only be asked for after the login
    // above.
    BusiManager::Instance().startHttpRequestWithAutoApiToken(r);
    QTRY_VERIFY(waiter.answered);
    WandeloFavList online;
    QCOMPARE(RespondDataHelper::parseRespondRequest(r.get(), &online), 0);
    QCOMPARE(online.favList.size(), 3);
    // Favourite 502 stands for route 10005. The row is shared, and the checks below follow this
    // same object.
    const WandeloFavPtr row = online.favoriteByFavoriteID(502);
    QVERIFY(row);
    QCOMPARE(row->routeID, 10005);
    QCOMPARE(row->favStatus, int(WandeloFav::StatusOnline));

    Host host;
    auto &local = WandeloFavListLocal::Instance();
    // Removed beforehand, so that finding the file afterwards proves that the copy wrote the list
    // to disk.
    QFile::remove(WandeloFavListLocal::archivePath());
    FavoriteBusi::Instance().downloadOnlineFavorite(row, &host);
    // The row from the online list is itself changed, at once and without waiting for the detail:
    // its status goes from online to uploaded and the user's id is added.
    QCOMPARE(row->favStatus, int(WandeloFav::StatusUploaded));
    QCOMPARE(row->relatedUIDs, QList<int>{1001});
    // Compares pointers, so a row with equal contents would not do. Later changes to the row
    // therefore show in the device's list too.
    QCOMPARE(local.favList().value(0), row);  // the very object
    QVERIFY(QFile::exists(WandeloFavListLocal::archivePath()));
    // Read before the event loop runs again, while the detail download started by the copy is
    // still listed.
    QCOMPARE(RouteDetailBusi::Instance().downloadList().size(), size_t(1));
    QTRY_VERIFY(WandeloInfoDetailCache::Instance().routeDetailFromKey(10005));
    const auto cached = WandeloInfoDetailCache::Instance().routeDetailFromKey(10005);
    // The detail was fetched while logged in, so it carries the favourite's id.
    QCOMPARE(cached->routeFavID, 502);
    QVERIFY(cached->travelAgency);
    QCOMPARE(cached->travelAgency->tAgencyId, row->tAgencyID);
    QCOMPARE(RouteDetailBusi::Instance().downloadList().size(), size_t(0));
    const auto shows = f_->service->requests(QStringLiteral("ios_xianlu"), QStringLiteral("xianlu_show"));
    QCOMPARE(shows.size(), 1);
    QCOMPARE(shows.first().queryValue(QStringLiteral("lxs_id")), QString::number(row->tAgencyID));

    // A row whose route is already on the device: nothing added, the detail fetched again.
    auto again = std::make_shared<WandeloFav>(*row);
    again->favStatus = WandeloFav::StatusOnlineAndLocal;
    again->relatedUIDs.clear();
    FavoriteBusi::Instance().downloadOnlineFavorite(again, &host);
    QCOMPARE(local.favList().size(), 1);
    // The list keeps the first object and does not swap in the new one, though the new one is
    // brought up to date as well.
    QCOMPARE(local.favList().first(), row);
    QCOMPARE(again->favStatus, int(WandeloFav::StatusUploaded));
    QCOMPARE(again->relatedUIDs, QList<int>{1001});
    QTRY_COMPARE(f_->service->requests(QStringLiteral("ios_xianlu"), QStringLiteral("xianlu_show")).size(), 2);
    // Copying to the device reports nothing to the host, neither for the new row nor for the
    // repeated one.
    QVERIFY(host.heard.isEmpty());
}

// Runs without a graphical display: a core application supplies the event loop that the network
// replies need.
QTEST_GUILESS_MAIN(TstFavouriteService)
#include "tst_favourite_service.moc"
