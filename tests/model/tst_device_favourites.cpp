// Favourites on the device and as the service lists them: making them from a detail and from
// server rows, their statuses and related accounts, the online pages, and the device store's
// write rules and archive across a new run.
#include "core/RespondDataHelper.h"
#include "core/UserInfo.h"
#include "model/WandeloFav.h"
#include "model/WandeloFavList.h"
#include "model/WandeloFavListLocal.h"
#include "model/WandeloInfoDetail.h"
#include "model/WandeloInfoDetailCache.h"
#include "platform/AppContext.h"
#include "platform/HttpRequest.h"
#include "platform/KeyedArchive.h"
#include "support/TestContext.h"

#include <QElapsedTimer>
#include <QFile>
#include <QtTest>

namespace {

// Checks how favourites are built, merged and stored by driving the shared WandeloFavListLocal,
// the online WandeloFavList and the detail cache. Each test gets its own TestContext from init,
// changes the store, and then often calls ctx_->rebuild() to act as a new run that reads the
// archive back. After a rebuild the store has to be fetched again through Instance(). The clock is
// fixed at this instant, which is 1714552200 in epoch seconds, the same value the full server row
// carries as addtime.
const QDateTime kNow = QDateTime(QDate(2024, 5, 1), QTime(8, 30), QTimeZone::utc());

// Sets just the id and title; the other fields keep their defaults. Tests rely on that, for
// example for a null departure city and a missing agency.
WandeloInfoDetail detailOf(int routeId, const QString &title = QStringLiteral("线路"))
{
    WandeloInfoDetail d;
    d.routeId = routeId;
    d.routeTitle = title;
    return d;
}

// Sets the status directly instead of going through the store's mark calls, so even a
// StatusUploaded favourite starts with no related accounts.
WandeloFavPtr localFav(int routeId, int status = WandeloFav::StatusLocal)
{
    auto f = std::make_shared<WandeloFav>(detailOf(routeId), kNow);
    f->favStatus = status;
    return f;
}

// The favourite's own id comes first and the route id second: row(11, 1) is favourite 11 for route
// 1.
QJsonObject row(int favId, int routeId)
{
    return {{QStringLiteral("id"), favId}, {QStringLiteral("line_id"), routeId}, {QStringLiteral("title"), QStringLiteral("网络线路")}};
}

// Keeps the list order, so comparing the result checks the order of the favourites as well as
// which ones are there.
QList<int> routeIds(const QList<WandeloFavPtr> &list)
{
    QList<int> ids;
    for (const auto &f : list)
        ids << f->routeID;
    return ids;
}

}

class TstDeviceFavourites : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void favouriteFromDetail();
    void serverRowFields_data();
    void serverRowFields();
    void relatedAccounts();
    void onlinePagesMarkDeviceFavourites();
    void onlinePagesAccumulate();
    void onlineReplyCodes();

    void storeWriteRules_data();
    void storeWriteRules();
    void removalDropsCachedDetail();
    void uploadStatesSurviveNewRun();
    void olderArchivesRead_data();
    void olderArchivesRead();
    void brokenStoreLeavesEmptyList();
    void longRelatedListsLoadInLinearTime();

private:
    // Made in init and dropped in cleanup, so no test sees the favourites of the one before. Tests
    // call rebuild() on it to get a new run within the same test.
    std::unique_ptr<TestContext> ctx_;
};

void TstDeviceFavourites::init()
{
    ctx_ = std::make_unique<TestContext>();
    // Favourites made by addFavRouteByRouteInfo take their addTime from this clock, which is what
    // lets tests compare it with kNow exactly.
    AppContext::instance().clock().setFixed(kNow);
}

void TstDeviceFavourites::cleanup() { ctx_.reset(); }

void TstDeviceFavourites::favouriteFromDetail()
{
    // The title differs from the default of detailOf on purpose: the favourite's type must come
    // out as 线路, and here that cannot have been copied from the title.
    WandeloInfoDetail d = detailOf(1234, QStringLiteral("厦门四日游"));
    d.routeFavID = 88;
    d.routeType2 = 2;
    d.routePELMPrice = 1280.5;
    d.routeThumbImg = QStringLiteral("http://img.example/1234.jpg");
    d.routeDepartCity = QStringLiteral("北京");
    d.routeHits = 521;
    // The agency is absent until a value is assigned, so this has to come before tAgencyId is set
    // through it.
    d.travelAgency = TravelAgencySummaryInfo();
    d.travelAgency->tAgencyId = 77;

    WandeloFavListLocal::Instance().addFavRouteByRouteInfo(d);
    const WandeloFavPtr f = WandeloFavListLocal::Instance().favoriteByRouteID(1234);
    QVERIFY(f);
    QCOMPARE(f->favID, 88);
    QCOMPARE(f->tAgencyID, 77);
    QCOMPARE(f->routeType2, 2);
    QCOMPARE(f->routePrice, 1280.5);
    QCOMPARE(f->thumbImg, d.routeThumbImg);
    QCOMPARE(f->routeTitle, QStringLiteral("厦门四日游"));
    QCOMPARE(f->favType, QStringLiteral("线路"));
    QCOMPARE(f->departingCity, QStringLiteral("北京"));
    QCOMPARE(f->hits, 521);
    QVERIFY(f->addInfo.isNull());
    QCOMPARE(f->addTime, kNow);
    QVERIFY(f->relatedUIDs.isEmpty());
    // favStatus is a plain int, and QCOMPARE wants both sides of one type, hence the cast of the
    // enum value.
    QCOMPARE(f->favStatus, int(WandeloFav::StatusLocal));

    // A detail without an agency gives agency id 0.
    QCOMPARE(WandeloFav(detailOf(5), kNow).tAgencyID, 0);
}

// Each expected text lists twelve fields in the order serverRowFields prints them, with "-" for
// null text and "[]" for empty text. In the full row, ids, price, hits and time arrive as strings
// and still become numbers.
void TstDeviceFavourites::serverRowFields_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("expected");
    QTest::newRow("full row")
        << QByteArray(R"({"id":"31","line_id":1234,"lxs_id":"77","typeid2":2,"price_pelm":"1280.5","smallpic":"p.jpg",)"
                      R"("title":"厦门","fav_type":"线路","from_city":"北京","hits":"9","addinfo":"","addtime":"1714552200"})")
        << QStringLiteral("31 1234 77 2 1280.5 p.jpg 厦门 线路 北京 9 [] 1714552200");
    QTest::newRow("empty row") << QByteArray("{}") << QStringLiteral("0 0 0 0 0 - - - - 0 - 0");
    // Conversion goes one way only: numeric strings are read as numbers, but the number 12 is not
    // taken as a title and stays null. Null, arrays, objects, true and "soon" all give 0 in number
    // fields.
    QTest::newRow("unusable values")
        << QByteArray(R"({"id":null,"line_id":[1],"price_pelm":{},"title":12,"hits":true,"addtime":"soon"})")
        << QStringLiteral("0 0 0 0 0 - - - - 0 - 0");
}

void TstDeviceFavourites::serverRowFields()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, expected);
    const WandeloFav f(QJsonDocument::fromJson(json).object());
    // Null and empty text must stay apart: an addinfo of "" in the row is kept as empty, while an
    // absent one is null.
    auto t = [](const QString &s) { return s.isNull() ? QStringLiteral("-") : s.isEmpty() ? QStringLiteral("[]") : s; };
    // Each arg call fills the lowest-numbered markers still left, so the chain must follow the
    // field order. The four texts take %6 to %9, hits takes %10, and the last call fills %11 and
    // %12.
    const QString got = QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8 %9 %10 %11 %12")
                            .arg(f.favID)
                            .arg(f.routeID)
                            .arg(f.tAgencyID)
                            .arg(f.routeType2)
                            .arg(f.routePrice)
                            .arg(t(f.thumbImg), t(f.routeTitle), t(f.favType), t(f.departingCity))
                            .arg(f.hits)
                            .arg(t(f.addInfo), QString::number(f.addTime.toSecsSinceEpoch()));
    QCOMPARE(got, expected);
    // A favourite built from a server row starts as online only; the match against the device's
    // list happens later, when a page is loaded.
    QCOMPARE(f.favStatus, int(WandeloFav::StatusOnline));
    QVERIFY(f.relatedUIDs.isEmpty());
}

void TstDeviceFavourites::relatedAccounts()
{
    WandeloFav f;
    // 0 stands for no account and is ignored, and the second 7 below is dropped as a repeat,
    // leaving 7 and 9.
    f.addRelatedUID(0);
    f.addRelatedUID(7);
    f.addRelatedUID(7);
    f.addRelatedUID(9);
    QCOMPARE(f.relatedUIDs, (QList<int>{7, 9}));
    f.relatedUIDs.append(7);  // as an old archive might hold it
    // Removal has to take out every match, not just the first: the list is 7, 9, 7 here and must
    // end as 9 alone.
    f.removeRelatedUID(7);
    QCOMPARE(f.relatedUIDs, QList<int>{9});
    f.removeRelatedUID(0);
    QVERIFY(f.isUIDRelated(9));
    QVERIFY(!f.isUIDRelated(7));

    // A copy has its own list.
    WandeloFav copy = f;
    copy.addRelatedUID(11);
    QCOMPARE(f.relatedUIDs, QList<int>{9});
}

void TstDeviceFavourites::onlinePagesMarkDeviceFavourites()
{
    auto &local = WandeloFavListLocal::Instance();
    local.addFavRoute(localFav(1, WandeloFav::StatusLocal));
    local.addFavRoute(localFav(2, WandeloFav::StatusUploaded));
    // This account differs from the 42 used for the page below, so the test can tell an untouched
    // list from one that had 42 added.
    local.favoriteByRouteID(2)->addRelatedUID(5);
    // Adding the favourites wrote the archive already. With it deleted, finding the file later
    // proves that reading the page saved the changed status by itself.
    QFile::remove(WandeloFavListLocal::archivePath());

    WandeloFavList list;
    // The last argument is the account the page belongs to. Routes 1 and 2 are on the device and
    // route 3 is not, so the three rows cover a local, an uploaded and an unknown route.
    list.reloadDataWithDictionary(QJsonObject{{QStringLiteral("list"), QJsonArray{row(11, 1), row(12, 2), row(13, 3)}}}, local, 42);
    QCOMPARE(list.favList.size(), 3);
    QCOMPARE(list.favList.at(0)->favStatus, int(WandeloFav::StatusOnlineAndLocal));
    QCOMPARE(list.favList.at(1)->favStatus, int(WandeloFav::StatusOnlineAndLocal));
    QCOMPARE(list.favList.at(2)->favStatus, int(WandeloFav::StatusOnline));

    // Route 1 is now known to be on the service for this account; route 2 already was (for
    // another account) and is left alone.
    QCOMPARE(local.favoriteByRouteID(1)->favStatus, int(WandeloFav::StatusUploaded));
    QCOMPARE(local.favoriteByRouteID(1)->relatedUIDs, QList<int>{42});
    QCOMPARE(local.favoriteByRouteID(2)->relatedUIDs, QList<int>{5});
    QVERIFY(QFile::exists(WandeloFavListLocal::archivePath()));
    ctx_->rebuild();
    QCOMPARE(WandeloFavListLocal::Instance().favoriteByRouteID(1)->favStatus, int(WandeloFav::StatusUploaded));
}

void TstDeviceFavourites::onlinePagesAccumulate()
{
    auto &local = WandeloFavListLocal::Instance();
    WandeloFavList list;
    // The 5 and the "x" are not objects and are skipped, leaving two favourites from four entries.
    // The total is given as text and is still read as 3.
    list.reloadDataWithDictionary(QJsonObject{{QStringLiteral("list"), QJsonArray{row(1, 10), 5, QStringLiteral("x"), row(2, 20)}},
                                              {QStringLiteral("total"), QStringLiteral("3")},
                                              {QStringLiteral("nextpage"), 2}},
                                  local, 0);
    QCOMPARE(routeIds(list.favList), (QList<int>{10, 20}));
    QCOMPARE(list.favTotal, 3);
    QCOMPARE(list.nextPage, 2);
    // A further page is appended to the rows already held, while the next page and the total are
    // replaced by what this reply says.
    list.reloadDataWithDictionary(QJsonObject{{QStringLiteral("list"), QJsonArray{row(3, 30)}}, {QStringLiteral("nextpage"), 0}}, local, 0);
    QCOMPARE(routeIds(list.favList), (QList<int>{10, 20, 30}));
    QCOMPARE(list.nextPage, 0);
    QCOMPARE(list.favTotal, 0);  // absent
    // A list that is an object instead of an array adds nothing, so the three earlier favourites
    // stay.
    list.reloadDataWithDictionary(QJsonObject{{QStringLiteral("list"), QJsonObject{{QStringLiteral("id"), 4}}}}, local, 0);
    QCOMPARE(list.favList.size(), 3);

    // The lookup uses the favourite's id, not the route id: favourite 2 is the one for route 20.
    QCOMPARE(list.favoriteByFavoriteID(2)->routeID, 20);
    QVERIFY(!list.favoriteByFavoriteID(99));
    QVERIFY(local.favList().isEmpty());  // reading rows adds nothing to the device
}

void TstDeviceFavourites::onlineReplyCodes()
{
    // Makes a request that already holds its reply with status 200, so parsing is tested without
    // any network traffic.
    auto reply = [](const QByteArray &body) {
        auto r = HttpRequest::create(QUrl(QStringLiteral("http://127.0.0.1:1/app.php?c=ios_account&m=favorites")));
        r->setResponse(200, body);
        return r;
    };
    // The parser is given no account, so it takes the one of the signed-in user; this is where the
    // 42 in the related accounts comes from.
    UserInfo::Instance().uid = 42;
    WandeloFavListLocal::Instance().addFavRoute(localFav(10));
    WandeloFavList list;
    auto ok = reply(R"({"error":0,"list":[{"id":1,"line_id":10}],"nextpage":0,"total":1})");
    QCOMPARE(RespondDataHelper::parseRespondRequest(ok.get(), &list), 0);
    QCOMPARE(list.favList.size(), 1);
    QCOMPARE(WandeloFavListLocal::Instance().favoriteByRouteID(10)->relatedUIDs, QList<int>{42});

    TestContext::clearLog();
    // The service's error code is handed back unchanged, and the row sent along with it must not
    // be added to the list.
    auto refused = reply(R"({"error":501,"list":[{"id":2,"line_id":20}]})");
    QCOMPARE(RespondDataHelper::parseRespondRequest(refused.get(), &list), 501);
    QCOMPARE(list.favList.size(), 1);
    QVERIFY(TestContext::logLines().join(QLatin1Char('\n')).contains(QStringLiteral("解析返回的 收藏列表出错，Error Code: 501")));
    // A body that is valid JSON but not an object gives -1, which differs from the codes the
    // service sends.
    auto array = reply("[]");
    QCOMPARE(RespondDataHelper::parseRespondRequest(array.get(), &list), -1);
}

void TstDeviceFavourites::storeWriteRules_data()
{
    // Starting list (newest first): 3, 2, 1; route 2 uploaded for uid 42.
    QTest::addColumn<QString>("operation");
    // A route id for most operations, but a list position for removeIndex. With three favourites,
    // 3 is the first position out of range.
    QTest::addColumn<int>("argument");
    // Whether the operation writes the archive. Removing an absent route id still writes, while an
    // index out of range or a mark without a match does not.
    QTest::addColumn<bool>("written");
    QTest::addColumn<QList<int>>("routes");
    QTest::addColumn<QList<int>>("statuses");

    const QList<int> all{3, 2, 1};
    const QList<int> start{1, 3, 1};
    QTest::newRow("add a new route") << "add" << 4 << true << QList<int>{4, 3, 2, 1} << QList<int>{1, 1, 3, 1};
    // The favourite passed in has local status, yet route 2 keeps its uploaded status 3 and its
    // place: the entry already there wins, though the archive is written again.
    QTest::newRow("add a route already there") << "add" << 2 << true << all << start;
    QTest::newRow("remove by route id") << "removeRoute" << 2 << true << QList<int>{3, 1} << QList<int>{1, 1};
    QTest::newRow("remove by absent route id") << "removeRoute" << 9 << true << all << start;
    // Position 0 is the newest favourite, route 3, so routes 2 and 1 remain with statuses 3 and 1.
    QTest::newRow("remove by index") << "removeIndex" << 0 << true << QList<int>{2, 1} << QList<int>{3, 1};
    QTest::newRow("remove at the count") << "removeIndex" << 3 << false << all << start;
    QTest::newRow("remove at a negative index") << "removeIndex" << -1 << false << all << start;
    QTest::newRow("mark uploaded") << "uploaded" << 3 << true << all << QList<int>{3, 3, 1};
    QTest::newRow("mark uploaded, no match") << "uploaded" << 9 << false << all << start;
    QTest::newRow("mark not uploaded") << "notUploaded" << 2 << true << all << QList<int>{1, 1, 1};
    QTest::newRow("mark not uploaded, no match") << "notUploaded" << 9 << false << all << start;
}

void TstDeviceFavourites::storeWriteRules()
{
    QFETCH(QString, operation);
    QFETCH(int, argument);
    QFETCH(bool, written);
    QFETCH(QList<int>, routes);
    QFETCH(QList<int>, statuses);

    auto &local = WandeloFavListLocal::Instance();
    for (int id : {1, 2, 3})
        local.addFavRouteByRouteInfo(detailOf(id));
    local.markFavoriteAsUploadedByRouteID(2, 42);
    const QString store = WandeloFavListLocal::archivePath();
    // A successful remove shows that the setup had written the archive. From here on the file
    // exists only if the tested operation writes it.
    QVERIFY(QFile::remove(store));

    if (operation == QLatin1String("add"))
        local.addFavRoute(localFav(argument));
    else if (operation == QLatin1String("removeRoute"))
        local.removeFavByRouteID(argument);
    else if (operation == QLatin1String("removeIndex"))
        local.removeFavByIndex(argument);
    else if (operation == QLatin1String("uploaded"))
        local.markFavoriteAsUploadedByRouteID(argument, 42);
    else
        local.markFavoriteAsUnUploadByRouteID(argument, 42);

    QCOMPARE(QFile::exists(store), written);
    QCOMPARE(routeIds(local.favList()), routes);
    QList<int> got;
    for (const auto &f : local.favList())
        got << f->favStatus;
    QCOMPARE(got, statuses);
    // Status and account list must change together: marking route 2 as not uploaded has to take 42
    // off its list as well as set the status back to 1.
    for (const auto &f : local.favList())
        QCOMPARE(f->isUIDRelated(42), f->favStatus == WandeloFav::StatusUploaded);

    if (written) {  // what was written is what a new run finds
        ctx_->rebuild();
        QCOMPARE(routeIds(WandeloFavListLocal::Instance().favList()), routes);
    }
}

void TstDeviceFavourites::removalDropsCachedDetail()
{
    auto &local = WandeloFavListLocal::Instance();
    auto &cache = WandeloInfoDetailCache::Instance();
    for (int id : {1, 2, 3}) {
        local.addFavRouteByRouteInfo(detailOf(id));
        QVERIFY(cache.storeRouteDetail(detailOf(id), id));
    }
    local.removeFavByRouteID(2);
    QVERIFY(!cache.routeDetailFromKey(2));
    // Route 2 is gone by now and the list is 3, 1, so position 0 is route 3.
    local.removeFavByIndex(0);  // route 3
    QVERIFY(!cache.routeDetailFromKey(3));
    // Neither call matches anything, and both must leave the remaining favourite and its cached
    // detail alone.
    local.removeFavByRouteID(9);
    local.removeFavByIndex(5);
    QVERIFY(cache.routeDetailFromKey(1));
    QCOMPARE(routeIds(local.favList()), QList<int>{1});
}

void TstDeviceFavourites::uploadStatesSurviveNewRun()
{
    auto &local = WandeloFavListLocal::Instance();
    WandeloInfoDetail d = detailOf(1, QStringLiteral("一"));
    // Empty but not null, unlike route 2, whose city is never set. The archive has to keep the two
    // apart.
    d.routeDepartCity = QStringLiteral("");
    local.addFavRouteByRouteInfo(d);
    local.addFavRouteByRouteInfo(detailOf(2));
    local.markFavoriteAsUploadedByRouteID(1, 42);
    local.favoriteByRouteID(1)->addRelatedUID(43);
    // Account 43 was added on the favourite itself, not through a store call, so the store is
    // saved explicitly to get it into the archive.
    QVERIFY(local.saveToLocal());
    local.setFavNeedToRemoveDelay(2);
    // Holds copies, not the shared pointers, so the later comparison is against the state at this
    // point.
    QList<WandeloFav> before;
    for (const auto &f : local.favList())
        before << *f;

    ctx_->rebuild();
    auto &again = WandeloFavListLocal::Instance();
    QCOMPARE(again.favNeedToRemoveDelay(), 0);  // memory only
    QList<WandeloFav> after;
    for (const auto &f : again.favList())
        after << *f;
    QCOMPARE(after, before);
    QCOMPARE(again.favoriteByRouteID(1)->relatedUIDs, (QList<int>{42, 43}));
    QVERIFY(!again.favoriteByRouteID(1)->departingCity.isNull());
    QVERIFY(again.favoriteByRouteID(2)->departingCity.isNull());
    QCOMPARE(again.favoriteByRouteID(1)->addTime, kNow);
}

void TstDeviceFavourites::olderArchivesRead_data()
{
    QTest::addColumn<QVariantMap>("record");
    QTest::addColumn<int>("status");
    QTest::addColumn<QList<int>>("related");
    const QVariantMap base{{QStringLiteral("routeID"), 7}, {QStringLiteral("title"), QStringLiteral("旧")}};
    QVariantMap withStatus = base;
    withStatus.insert(QStringLiteral("favStatus"), 3);
    // Only 42 is a usable account id here; the text and the 0 must be dropped on reading.
    withStatus.insert(QStringLiteral("favRelatedUIDS"), QVariantList{42, QStringLiteral("x"), 0});
    QVariantMap zero = base;
    zero.insert(QStringLiteral("favStatus"), 0);
    // A missing status and a stored 0 both read as 1, the local status, so such favourites count
    // as not uploaded.
    QTest::newRow("no status, no related ids") << base << 1 << QList<int>{};
    QTest::newRow("status 0") << zero << 1 << QList<int>{};
    QTest::newRow("uploaded") << withStatus << 3 << QList<int>{42};
}

void TstDeviceFavourites::olderArchivesRead()
{
    QFETCH(QVariantMap, record);
    QFETCH(int, status);
    QFETCH(QList<int>, related);
    // The 5 is not a record and must be skipped without losing the one before it, hence a list of
    // size 1.
    QVERIFY(KeyedArchive::write(WandeloFavListLocal::archivePath(), QStringLiteral("offline_route_fav_list"),
                                QVariantList{record, 5}));
    ctx_->rebuild();
    const auto &list = WandeloFavListLocal::Instance().favList();
    QCOMPARE(list.size(), 1);
    QCOMPARE(list.at(0)->routeID, 7);
    QCOMPARE(list.at(0)->routeTitle, QStringLiteral("旧"));
    QCOMPARE(list.at(0)->favStatus, status);
    QCOMPARE(list.at(0)->relatedUIDs, related);
}

void TstDeviceFavourites::brokenStoreLeavesEmptyList()
{
    QFile f(WandeloFavListLocal::archivePath());
    QVERIFY(f.open(QIODevice::WriteOnly));
    const QByteArray cut("\xa1\x78\x16offline_route_fav_list\x82\x01");  // cut short
    f.write(cut);
    f.close();
    ctx_->rebuild();
    QVERIFY(WandeloFavListLocal::Instance().favList().isEmpty());
    QFile aside(WandeloFavListLocal::archivePath() + QStringLiteral(".damaged"));  // kept for the user
    QVERIFY(aside.open(QIODevice::ReadOnly));
    QCOMPARE(aside.readAll(), cut);
    QVERIFY(!WandeloFavListLocal::Instance().loadFromLocal());
    // The store must stay usable after a failed load: this add writes a fresh archive, and the
    // next run finds exactly one favourite in it.
    WandeloFavListLocal::Instance().addFavRouteByRouteInfo(detailOf(1));
    ctx_->rebuild();
    QCOMPARE(WandeloFavListLocal::Instance().favList().size(), 1);
}

// Each favourite's related accounts are read in one pass: a store with long lists (as years of
// logins on one device make) loads in well under a second, where reading them pairwise took
// many seconds. Repeats and 0 are still dropped.
void TstDeviceFavourites::longRelatedListsLoadInLinearTime()
{
    QVariantList related;
    for (int uid = 1; uid <= 40000; ++uid)
        related << uid;
    // 0 is no account, and 5 and 40000 are repeats, so the loaded list must still have 40000
    // entries, in first-seen order, ending with 40000.
    related << 0 << 5 << 40000;
    QVariantList records;
    for (int route = 1; route <= 2; ++route)
        records << QVariantMap{{"routeID", route}, {"title", "长"}, {"favStatus", 3}, {"favRelatedUIDS", related}};
    QVERIFY(KeyedArchive::write(WandeloFavListLocal::archivePath(), QStringLiteral("offline_route_fav_list"), records));
    QElapsedTimer timer;
    timer.start();
    ctx_->rebuild();
    const auto &list = WandeloFavListLocal::Instance().favList();
    // Taken after the list is fetched, so the load is counted whether it happens in the rebuild or
    // on first access. Writing the archive is left out, as the timer starts after it.
    const qint64 ms = timer.elapsed();
    QCOMPARE(list.size(), 2);
    QCOMPARE(list.at(0)->relatedUIDs.size(), 40000);
    QCOMPARE(list.at(0)->relatedUIDs.first(), 1);
    QCOMPARE(list.at(0)->relatedUIDs.last(), 40000);
    // The limit is loose enough for a slow machine but still catches pairwise reading, which needs
    // about 800 million comparisons for each list of 40000. The measured time is printed on
    // failure.
    QVERIFY2(ms < 3000, qPrintable(QString::number(ms)));
}

// Runs with a QCoreApplication only, so the suite needs no display.
QTEST_GUILESS_MAIN(TstDeviceFavourites)
#include "tst_device_favourites.moc"
