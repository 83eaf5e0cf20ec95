// The stand-in's route list call and its demo data: pages and both page cursors, each filter,
// each sort order, keyword search, the filter options, and refused parameters, over real HTTP
// on 127.0.0.1. The expected routes are worked out here from data/routes.json itself.
#include "StandInService.h"

#include <QDir>
#include <QDirIterator>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSet>
#include <QTest>
#include <QUrlQuery>
#include <QtEndian>

#include <algorithm>
#include <limits>
#include <memory>

namespace {

// Holds the service's answers against lists worked out a second time from the same JSON files, so
// a slip in selection, order or counting shows up as a difference. The files are read once and the
// routes sorted by id, while service, network manager and token are made anew for each test row. A
// paged search runs from allRows() through xianlu() to get(), which blocks until the reply has
// finished. The id order matters throughout: expected() preserves it, and the service is held to
// it by default and between equal sort keys.
constexpr int kBeijing = 110100;
constexpr int kShanghai = 310100;
constexpr int kGuangzhou = 440100;

using RoutePredicate = bool (*)(const QJsonObject &route);
using RouteLess = bool (*)(const QJsonObject &a, const QJsonObject &b);

// A file that can't be opened, text that isn't JSON and a root that isn't an object all give the
// same empty object. No error is raised here, which is why initTestCase() checks for emptiness.
QJsonObject readObject(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

// A missing key and a value of another type both read as 0, so a number sent as the string "5"
// gives 0 too. The paging code uses this: an absent cursor and a cursor of 0 both mean there is no
// further page.
int intOf(const QJsonObject &o, const char *key) { return o.value(QLatin1String(key)).toInt(); }
double priceOf(const QJsonObject &o) { return o.value(QLatin1String("price_pelm")).toDouble(); }
QString textOf(const QJsonObject &o, const char *key) { return o.value(QLatin1String(key)).toString(); }

QList<int> idsOf(const QList<QJsonObject> &rows, const char *key)
{
    QList<int> ids;
    for (const QJsonObject &row : rows)
        ids.append(intOf(row, key));
    return ids;
}

// Reads the size from the header without decoding the image: 8 signature bytes, a 4-byte chunk
// length, "IHDR" at offset 12, then width at 16 and height at 20, both big-endian. That takes 24
// bytes, hence the length check before the pointer reads. Anything else gives an invalid QSize (-1
// by -1), which fails a comparison with a real size.
QSize pngSize(const QByteArray &png)
{
    if (png.size() < 24 || !png.startsWith("\x89PNG\r\n\x1a\n") || png.mid(12, 4) != "IHDR")
        return {};
    return {int(qFromBigEndian<quint32>(png.constData() + 16)), int(qFromBigEndian<quint32>(png.constData() + 20))};
}

}

// Makes the function pointer types usable as test data columns. Since they are plain pointers, the
// lambdas in the data tables can't capture anything, and each is converted explicitly because the
// streamed type has to match the column's type.
Q_DECLARE_METATYPE(RoutePredicate)
Q_DECLARE_METATYPE(RouteLess)

class TestStandInRoutes : public QObject {
    Q_OBJECT

private slots:
    // Qt Test finds these slots by name: initTestCase() runs once, init() and cleanup() run around
    // each data row, and a slot ending in _data fills the table for the test of the same name.
    void initTestCase();
    void init();
    void cleanup();

    void demoDataCoversTheVocabulary();
    void rowsCarryTheListFieldsAndPictures();
    void pagesThroughEveryRoute_data();
    void pagesThroughEveryRoute();
    void filtersRestrictTheRoutes_data();
    void filtersRestrictTheRoutes();
    void sortOrdersHoldAcrossPages_data();
    void sortOrdersHoldAcrossPages();
    void keywordMatchesTitleOrDestination_data();
    void keywordMatchesTitleOrDestination();
    void filterOptionsForTheSearch();
    void unknownCityGivesAnEmptyList();
    void refusesParametersItDoesNotKnow_data();
    void refusesParametersItDoesNotKnow();

private:
    struct Reply {
        // Stays 0 when no HTTP answer arrived, for instance after a timeout.
        int status = 0;
        QByteArray contentType;
        QByteArray body;
        // A body that isn't a JSON object, such as a picture, gives an empty object.
        [[nodiscard]] QJsonObject json() const { return QJsonDocument::fromJson(body).object(); }
    };

    Reply get(const QString &pathAndQuery);
    QJsonObject xianlu(const QString &params, bool withToken = true);
    // Every row of a search, page after page along `cursor`; checks the cursors on the way.
    QList<QJsonObject> allRows(const QString &params, int perPage, const QString &cursor);
    // The demo routes of a departure city that pass the predicate, by id.
    QList<QJsonObject> expected(int zoneId, RoutePredicate keep) const;

    // config_, routes_ and agencies_ are filled in initTestCase() and only read afterwards, so the
    // tests can share them.
    QJsonObject config_;
    QList<QJsonObject> routes_;  // routes.json, by id
    QHash<int, QJsonObject> agencies_;
    std::unique_ptr<StandInService> service_;
    // Declared after service_, so that it is also destroyed before it if cleanup() hasn't run.
    std::unique_ptr<QNetworkAccessManager> nam_;
    QString token_;
};

void TestStandInRoutes::initTestCase()
{
    const QDir data(StandInService::defaultDataDir());
    config_ = readObject(data.filePath(QStringLiteral("config.json")));
    for (const QJsonValue &v : readObject(data.filePath(QStringLiteral("routes.json"))).value(QLatin1String("routes")).toArray())
        routes_.append(v.toObject());
    // expected() and the loops over routes_ inherit this order, and the tests compare their
    // results with the service's lists position by position. Without the sort they would depend on
    // the order of entries in the file.
    std::sort(routes_.begin(), routes_.end(), [](const QJsonObject &a, const QJsonObject &b) { return intOf(a, "id") < intOf(b, "id"); });
    for (const QJsonValue &v : readObject(data.filePath(QStringLiteral("agencies.json"))).value(QLatin1String("agencies")).toArray())
        agencies_.insert(intOf(v.toObject(), "id"), v.toObject());
    // Stops the run here when the data can't be read; otherwise each test would fail later with a
    // less telling message.
    QVERIFY(!config_.isEmpty());
    QVERIFY(!routes_.isEmpty());
}

// A failed listen() leaves this function at once, and Qt Test then skips the test row instead of
// running it with no network manager.
void TestStandInRoutes::init()
{
    service_ = std::make_unique<StandInService>(StandInService::defaultDataDir());
    QVERIFY(service_->listen());
    nam_ = std::make_unique<QNetworkAccessManager>();
    token_ = service_->issueToken();
}

void TestStandInRoutes::cleanup()
{
    // The client goes first, so its connections are given up while the service still exists.
    nam_.reset();
    service_.reset();
}

// Turns the asynchronous request into a blocking call with a local event loop. The path is
// appended directly to the base URL, so callers pass it without a leading slash. HTTP errors
// aren't treated specially: status and body are returned for the caller to judge.
TestStandInRoutes::Reply TestStandInRoutes::get(const QString &pathAndQuery)
{
    QNetworkRequest request(QUrl(service_->baseUrl() + pathAndQuery));
    // After 10 seconds without progress the transfer is aborted, which also emits finished(), so a
    // silent service can't keep the loop below waiting for good.
    request.setTransferTimeout(10000);
    QNetworkReply *reply = nam_->get(request);
    QEventLoop loop;
    connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // If the reply had already finished, the quit signal would be in the past and exec() would not
    // return.
    if (!reply->isFinished())
        loop.exec();
    Reply r;
    r.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    r.contentType = reply->header(QNetworkRequest::ContentTypeHeader).toByteArray();
    r.body = reply->readAll();
    // The reply belongs to the manager; deferring the deletion avoids destroying it while its own
    // events may still be pending, and a reply still left over goes with the manager in cleanup().
    reply->deleteLater();
    return r;
}

// Expects params already percent-encoded and without a leading "&". A status other than 200 is
// only logged, since the caller checks the JSON, and withToken = false leaves the token parameter
// out entirely rather than sending it empty.
QJsonObject TestStandInRoutes::xianlu(const QString &params, bool withToken)
{
    QString path = QStringLiteral("app.php?c=ios_xianlu&m=xianlu&") + params;
    if (withToken)
        path += QStringLiteral("&token=") + token_;
    const Reply reply = get(path);
    if (reply.status != 200)
        qWarning("HTTP %d for %s", reply.status, qPrintable(params));
    return reply.json();
}

// Follows the cursor from the first page until it reads 0 and collects the rows in the order
// served. On a failed check it returns an empty list with the test marked as failed, so callers
// must ask QTest::currentTestFailed() before using the result; an empty list alone may be a
// correct answer.
QList<QJsonObject> TestStandInRoutes::allRows(const QString &params, int perPage, const QString &cursor)
{
    // The cursor that isn't being followed must stay 0 on each page: browsing by "page" allows no
    // next_ipage, and a keyword search by "ipage" allows no next_page.
    const QString other = cursor == QLatin1String("page") ? QStringLiteral("next_ipage") : QStringLiteral("next_page");
    QList<QJsonObject> rows;
    int page = 1;
    int pages = 0;
    // -1 means that no page has been read yet; from the second page on, the total has to equal
    // that of the page before.
    qint64 total = -1;
    while (page > 0) {
        // arg() works on the literal alone, before it is joined to params. Applied to the joined
        // string it would take parts of an encoded keyword for place markers: 北 is sent as
        // %E5%8C%97, and %8 and %97 both look like markers.
        QString query = params + QStringLiteral("&perpage=%1").arg(perPage);
        // The first request goes out without a cursor, which also tests that page 1 is the
        // default.
        if (page > 1)
            query += QStringLiteral("&%1=%2").arg(cursor).arg(page);
        const QJsonObject reply = xianlu(query);
        // QCOMPARE and QVERIFY2 leave the enclosing function with a plain return, which doesn't
        // compile in a function that returns a list. The lambda takes that return, and the check
        // after it ends the outer function.
        [&] {
            QCOMPARE(intOf(reply, "error"), 0);
            QCOMPARE(intOf(reply, qPrintable(other)), 0);
            if (total >= 0)
                QCOMPARE(reply.value(QLatin1String("total")).toInteger(), total);
            const QJsonArray list = reply.value(QLatin1String("list")).toArray();
            QVERIFY2(list.size() <= perPage, qPrintable(query));
            // An empty first page is how a search without matches looks. A later empty page means
            // that the cursor before it pointed past the end.
            QVERIFY2(!list.isEmpty() || page == 1, qPrintable(query));
        }();
        if (QTest::currentTestFailed())
            return {};
        total = reply.value(QLatin1String("total")).toInteger();
        for (const QJsonValue &v : reply.value(QLatin1String("list")).toArray())
            rows.append(v.toObject());
        ++pages;
        const int next = intOf(reply, cursor == QLatin1String("page") ? "next_page" : "next_ipage");
        // Requiring exactly the next number guards the loop as well as the service: a cursor that
        // repeated or went back would otherwise fetch the same pages again and again.
        if (next != 0 && next != page + 1) {
            QTest::qFail(qPrintable(QStringLiteral("cursor %1 after page %2").arg(next).arg(page)), __FILE__, __LINE__);
            return {};
        }
        page = next;
    }
    [&] {
        QCOMPARE(qint64(rows.size()), total);
        // Rounds up: 23 routes at 10 a page give 32 / 10 = 3 pages, and 20 give 29 / 10 = 2, so a
        // full last page must not announce another. With no routes the division gives 0, but one
        // request was still made, hence the minimum of 1.
        QCOMPARE(pages, std::max(1, int((total + perPage - 1) / perPage)));
    }();
    return rows;
}

// Looks at the city and the predicate alone, so a predicate must test the route type itself when
// the search restricts it. The result stays in id order.
QList<QJsonObject> TestStandInRoutes::expected(int zoneId, RoutePredicate keep) const
{
    QList<QJsonObject> found;
    for (const QJsonObject &route : routes_)
        if (intOf(route, "zone_id") == zoneId && keep(route))
            found.append(route);
    return found;
}

// Checks the files without any request, because the other tests lean on this data: ids are
// positive and unique, each route has an agency in its own departure city, and both of its
// pictures exist on disk.
void TestStandInRoutes::demoDataCoversTheVocabulary()
{
    QVERIFY(routes_.size() >= 300);
    QSet<int> ids;
    QSet<int> cities;
    QSet<QString> types;
    QSet<int> kinds;
    const QDir statics(QDir(StandInService::defaultDataDir()).filePath(QStringLiteral("static")));
    for (const QJsonObject &route : std::as_const(routes_)) {
        const int id = intOf(route, "id");
        QVERIFY2(id > 0 && !ids.contains(id), qPrintable(QString::number(id)));
        ids.insert(id);
        cities.insert(intOf(route, "zone_id"));
        types.insert(textOf(route, "type_en"));
        kinds.insert(intOf(route, "typeid2"));
        QVERIFY(!textOf(route, "title").isEmpty() && !textOf(route, "dest").isEmpty() && intOf(route, "dest_id") > 0);
        QVERIFY(intOf(route, "tour_date") > 0);
        QVERIFY(priceOf(route) > 0 && route.value(QLatin1String("price")).toDouble() >= priceOf(route));
        const QJsonObject agency = agencies_.value(intOf(route, "lxs_id"));
        QVERIFY2(!agency.isEmpty(), qPrintable(QString::number(id)));
        QCOMPARE(intOf(agency, "zone_id"), intOf(route, "zone_id"));
        for (const char *picture : {"smallpic", "bigpic"})
            QVERIFY2(QFileInfo::exists(statics.filePath(textOf(route, picture))), qPrintable(textOf(route, picture)));
    }
    // Each route type and each route kind offered in the config needs at least one route, or its
    // filter would have nothing to find. The type entry with id 0 is exempt.
    for (const QJsonValue &t : config_.value(QLatin1String("typeid")).toArray())
        if (intOf(t.toObject(), "id") != 0)
            QVERIFY2(types.contains(textOf(t.toObject(), "en")), qPrintable(textOf(t.toObject(), "en")));
    for (const QJsonValue &k : config_.value(QLatin1String("typeid2")).toArray())
        QVERIFY2(kinds.contains(intOf(k.toObject(), "id")), qPrintable(textOf(k.toObject(), "cn")));
    QVERIFY(cities.size() >= 10);
    QVERIFY(cities.contains(kBeijing) && cities.contains(kShanghai) && cities.contains(kGuangzhou));

    // Keeps the demo pictures together under 3 MiB, 3,145,728 bytes.
    qint64 bytes = 0;
    for (QDirIterator it(statics.filePath(QStringLiteral("pic")), QDir::Files); it.hasNext();)
        bytes += QFileInfo(it.next()).size();
    QVERIFY2(bytes < 3 * 1024 * 1024, qPrintable(QString::number(bytes)));
}

void TestStandInRoutes::rowsCarryTheListFieldsAndPictures()
{
    const QJsonObject reply = xianlu(QStringLiteral("type_en=lvyou&zone_id=%1&perpage=10").arg(kBeijing));
    QCOMPARE(intOf(reply, "error"), 0);
    // The predicate accepts everything because type_en=lvyou doesn't narrow the search by type;
    // the total must be all routes leaving from the city.
    QCOMPARE(reply.value(QLatin1String("total")).toInteger(), qint64(expected(kBeijing, [](const QJsonObject &) { return true; }).size()));
    const QJsonArray list = reply.value(QLatin1String("list")).toArray();
    QCOMPARE(list.size(), 10);

    // Must stay in alphabetical order, since QJsonObject::keys() returns sorted keys. The
    // comparison is exact, so a field added to the rows has to be added here as well.
    const QStringList fields{"hits", "line_id", "lxs_id", "price_pelm", "smallpic", "title", "typeid2"};
    for (const QJsonValue &v : list) {
        const QJsonObject row = v.toObject();
        QCOMPARE(row.keys(), fields);
        const auto route = std::find_if(routes_.cbegin(), routes_.cend(),
                                        [&row](const QJsonObject &r) { return intOf(r, "id") == intOf(row, "line_id"); });
        QVERIFY(route != routes_.cend());
        QCOMPARE(intOf(*route, "zone_id"), kBeijing);
        QCOMPARE(textOf(row, "title"), textOf(*route, "title"));
        QCOMPARE(intOf(row, "lxs_id"), intOf(*route, "lxs_id"));
        QCOMPARE(intOf(row, "typeid2"), intOf(*route, "typeid2"));
        QCOMPARE(priceOf(row), priceOf(*route));
        QCOMPARE(intOf(row, "hits"), intOf(*route, "hits"));
        // The data holds a path relative to the service, while the row gives a full address. That
        // is why the base URL is cut off again below before the path goes to get(), which puts it
        // back.
        QCOMPARE(textOf(row, "smallpic"), service_->baseUrl() + textOf(*route, "smallpic"));
    }

    const QJsonObject tips = reply.value(QLatin1String("tips")).toObject();
    QCOMPARE(textOf(tips, "from"), QStringLiteral("北京"));
    QCOMPARE(textOf(tips, "type"), QStringLiteral("lvyou"));
    QCOMPARE(textOf(tips, "dest"), QString());
    QCOMPARE(textOf(tips, "q"), QString());

    // The thumbnail is served at the address the row gives; the wide picture beside it.
    const QString thumb = textOf(list.first().toObject(), "smallpic");
    const Reply small = get(thumb.mid(service_->baseUrl().size()));
    QCOMPARE(small.status, 200);
    QCOMPARE(small.contentType, QByteArray("image/png"));
    QCOMPARE(pngSize(small.body), QSize(160, 120));
    const Reply wide = get(thumb.mid(service_->baseUrl().size()).replace(QStringLiteral(".png"), QStringLiteral("-wide.png")));
    QCOMPARE(wide.status, 200);
    QCOMPARE(pngSize(wide.body), QSize(640, 320));
}

// Browsing rows follow "page" and rows with a keyword follow "ipage". The city codes in the query
// strings are the values of the constants at the top.
void TestStandInRoutes::pagesThroughEveryRoute_data()
{
    QTest::addColumn<QString>("params");
    QTest::addColumn<QString>("keyword");  // empty: browsing
    QTest::addColumn<int>("perPage");
    QTest::addColumn<QString>("cursor");

    QTest::newRow("browsing, 10 a page, by page") << QStringLiteral("type_en=lvyou&zone_id=110100") << QString() << 10 << "page";
    QTest::newRow("browsing, 20 a page, by page") << QStringLiteral("type_en=lvyou&zone_id=310100") << QString() << 20 << "page";
    QTest::newRow("search, 3 a page, by ipage") << QStringLiteral("type_en=lvyou&zone_id=110100") << QStringLiteral("北京") << 3 << "ipage";
    QTest::newRow("search, 10 a page, by ipage") << QStringLiteral("type_en=lvyou&zone_id=440100") << QStringLiteral("日") << 10 << "ipage";
}

void TestStandInRoutes::pagesThroughEveryRoute()
{
    QFETCH(QString, params);
    QFETCH(QString, keyword);
    QFETCH(int, perPage);
    QFETCH(QString, cursor);

    // The fetched params is a local copy, so the keyword can be added to it. It is encoded because
    // the string goes into a URL as it stands.
    if (!keyword.isEmpty())
        params += QStringLiteral("&q=") + QString::fromLatin1(QUrl::toPercentEncoding(keyword));
    const QList<QJsonObject> rows = allRows(params, perPage, cursor);
    if (QTest::currentTestFailed())
        return;
    const int zone = QUrlQuery(params).queryItemValue(QStringLiteral("zone_id")).toInt();
    QList<int> want;
    for (const QJsonObject &route : std::as_const(routes_))
        if (intOf(route, "zone_id") == zone
            && (keyword.isEmpty() || textOf(route, "title").contains(keyword) || textOf(route, "dest").contains(keyword)))
            want.append(intOf(route, "id"));
    // With more than two full pages there are at least three, so some page is reached by a cursor
    // and also hands one on. At 10 a page this takes 21 routes or more.
    QVERIFY2(want.size() > 2 * perPage, "the data should fill more than two pages");
    QCOMPARE(idsOf(rows, "line_id"), want);  // default order: by id, no route twice, none left out

    // Past the last page: no rows and no cursor, the same count.
    const int last = int((want.size() + perPage - 1) / perPage);
    // One page further than the cursors lead: with 23 routes at 10 a page, last is 3 and page 4 is
    // requested.
    const QJsonObject beyond = xianlu(params + QStringLiteral("&perpage=%1&%2=%3").arg(perPage).arg(cursor).arg(last + 1));
    QCOMPARE(beyond.value(QLatin1String("list")).toArray().size(), 0);
    QCOMPARE(intOf(beyond, "next_page"), 0);
    QCOMPARE(intOf(beyond, "next_ipage"), 0);
    QCOMPARE(beyond.value(QLatin1String("total")).toInteger(), qint64(want.size()));
}

// Option ids have a meaning per route type: pricenum=3 is 300 to 500 under lvyou but below 500
// under guonei. Price bands include their lower bound and exclude the upper one, so 300 is inside
// the first and 500 is not. Predicates for lvyou leave the type unchecked, because that search
// covers all types.
void TestStandInRoutes::filtersRestrictTheRoutes_data()
{
    QTest::addColumn<QString>("params");
    QTest::addColumn<RoutePredicate>("keep");

    QTest::newRow("route type") << "type_en=bendi&zone_id=110100"
                                << RoutePredicate([](const QJsonObject &r) { return textOf(r, "type_en") == QLatin1String("bendi"); });
    QTest::newRow("day count: one day count") << "type_en=lvyou&zone_id=110100&daynum=5"
                                              << RoutePredicate([](const QJsonObject &r) { return intOf(r, "tour_date") == 5; });
    QTest::newRow("day count: first option is 'or fewer'")
        << "type_en=guonei&zone_id=110100&daynum=3"
        << RoutePredicate([](const QJsonObject &r) { return textOf(r, "type_en") == QLatin1String("guonei") && intOf(r, "tour_date") <= 3; });
    QTest::newRow("day count: last option is 'or more'")
        << "type_en=lvyou&zone_id=110100&daynum=10" << RoutePredicate([](const QJsonObject &r) { return intOf(r, "tour_date") >= 10; });
    QTest::newRow("day count: same id, other type") << "type_en=chujing&zone_id=310100&daynum=4"
                                                    << RoutePredicate([](const QJsonObject &r) {
                                                           return textOf(r, "type_en") == QLatin1String("chujing") && intOf(r, "tour_date") <= 4;
                                                       });
    QTest::newRow("price: below") << "type_en=lvyou&zone_id=440100&pricenum=1"
                                  << RoutePredicate([](const QJsonObject &r) { return priceOf(r) < 100; });
    QTest::newRow("price: band") << "type_en=lvyou&zone_id=310100&pricenum=3"
                                 << RoutePredicate([](const QJsonObject &r) { return priceOf(r) >= 300 && priceOf(r) < 500; });
    QTest::newRow("price: same id, other type reads 'below 500'")
        << "type_en=guonei&zone_id=310100&pricenum=3"
        << RoutePredicate([](const QJsonObject &r) { return textOf(r, "type_en") == QLatin1String("guonei") && priceOf(r) < 500; });
    QTest::newRow("price: above") << "type_en=chujing&zone_id=110100&pricenum=9"
                                  << RoutePredicate([](const QJsonObject &r) {
                                         return textOf(r, "type_en") == QLatin1String("chujing") && priceOf(r) >= 10000;
                                     });
    QTest::newRow("route kind") << "type_en=lvyou&zone_id=440100&typeid2=6"
                                << RoutePredicate([](const QJsonObject &r) { return intOf(r, "typeid2") == 6; });
    QTest::newRow("destination") << "type_en=lvyou&zone_id=110100&goto=800102"
                                 << RoutePredicate([](const QJsonObject &r) { return intOf(r, "dest_id") == 800102; });
    QTest::newRow("all at once") << "type_en=guonei&zone_id=440100&daynum=5&typeid2=1&pricenum=6&orderby=2"
                                 << RoutePredicate([](const QJsonObject &r) {
                                        return textOf(r, "type_en") == QLatin1String("guonei") && intOf(r, "tour_date") == 5
                                            && intOf(r, "typeid2") == 1 && priceOf(r) >= 2000 && priceOf(r) < 3000;
                                    });
    QTest::newRow("'0' is no restriction") << "type_en=lvyou&zone_id=110100&goto=0&daynum=0&typeid2=0&pricenum=0&orderby=0"
                                           << RoutePredicate([](const QJsonObject &) { return true; });
}

void TestStandInRoutes::filtersRestrictTheRoutes()
{
    QFETCH(QString, params);
    QFETCH(RoutePredicate, keep);

    const QList<QJsonObject> rows = allRows(params, 50, QStringLiteral("page"));
    if (QTest::currentTestFailed())
        return;
    const int zone = QUrlQuery(params).queryItemValue(QStringLiteral("zone_id")).toInt();
    QList<int> want = idsOf(expected(zone, keep), "id");
    // Without this, a filter that matches nothing in the data would pass by comparing two empty
    // lists.
    QVERIFY2(!want.isEmpty(), "the data should have routes for this filter");
    QList<int> got = idsOf(rows, "line_id");
    // This test is about which routes come back, not their order: one row of the table sorts by
    // price, while the expected ids are ascending.
    std::sort(got.begin(), got.end());
    QCOMPARE(got, want);
}

void TestStandInRoutes::sortOrdersHoldAcrossPages_data()
{
    QTest::addColumn<QString>("orderBy");
    QTest::addColumn<RouteLess>("less");  // before the id, which breaks ties

    // A comparison that is false for every pair calls all routes equal, so the stable sort leaves
    // them in id order.
    QTest::newRow("default: by id") << "0" << RouteLess([](const QJsonObject &, const QJsonObject &) { return false; });
    QTest::newRow("price ascending") << "2" << RouteLess([](const QJsonObject &a, const QJsonObject &b) { return priceOf(a) < priceOf(b); });
    QTest::newRow("popularity") << "3" << RouteLess([](const QJsonObject &a, const QJsonObject &b) { return intOf(a, "hits") > intOf(b, "hits"); });
    QTest::newRow("price descending") << "4" << RouteLess([](const QJsonObject &a, const QJsonObject &b) { return priceOf(a) > priceOf(b); });
}

void TestStandInRoutes::sortOrdersHoldAcrossPages()
{
    QFETCH(QString, orderBy);
    QFETCH(RouteLess, less);

    const QList<QJsonObject> rows = allRows(QStringLiteral("type_en=lvyou&zone_id=110100&orderby=") + orderBy, 10, QStringLiteral("page"));
    if (QTest::currentTestFailed())
        return;
    QList<QJsonObject> want = expected(kBeijing, [](const QJsonObject &) { return true; });
    // Has to be the stable sort: the input is in id order, so routes with equal keys keep
    // ascending ids. Two routes at the same price with ids 12 and 40 come out as 12, 40 in both
    // the ascending and the descending price order.
    std::stable_sort(want.begin(), want.end(), less);
    QCOMPARE(idsOf(rows, "line_id"), idsOf(want, "id"));
}

// The words column is the keyword as the service should split it: spaces at the ends and doubled
// spaces don't count, and the full-width space separates like the normal one.
void TestStandInRoutes::keywordMatchesTitleOrDestination_data()
{
    QTest::addColumn<int>("zone");
    QTest::addColumn<QString>("keyword");
    QTest::addColumn<QStringList>("words");

    QTest::newRow("destination, also where the title lacks it") << kBeijing << QStringLiteral("北京") << QStringList{"北京"};
    QTest::newRow("two words, each in either field") << kBeijing << QStringLiteral("北京 纯玩") << QStringList{"北京", "纯玩"};
    QTest::newRow("two words in the title") << kBeijing << QStringLiteral(" 长城  一日游 ") << QStringList{"长城", "一日游"};
    QTest::newRow("full-width space between words") << kBeijing << QStringLiteral("长城\u3000一日游") << QStringList{"长城", "一日游"};
    QTest::newRow("nothing matches") << kShanghai << QStringLiteral("南极洲") << QStringList{"南极洲"};
}

void TestStandInRoutes::keywordMatchesTitleOrDestination()
{
    QFETCH(int, zone);
    QFETCH(QString, keyword);
    QFETCH(QStringList, words);

    // The encoded keyword is the last argument on purpose. A further arg() after it would search
    // its percent signs for place markers.
    const QString params = QStringLiteral("type_en=lvyou&zone_id=%1&q=%2").arg(zone).arg(QString::fromLatin1(QUrl::toPercentEncoding(keyword)));
    const QList<QJsonObject> rows = allRows(params, 10, QStringLiteral("ipage"));
    if (QTest::currentTestFailed())
        return;
    QList<int> want;
    bool byDestinationOnly = false;
    for (const QJsonObject &route : std::as_const(routes_)) {
        if (intOf(route, "zone_id") != zone)
            continue;
        const QString title = textOf(route, "title");
        const QString dest = textOf(route, "dest");
        // All words must be found, but each may be in a different field: one in the title and the
        // other in the destination is a match.
        if (std::all_of(words.cbegin(), words.cend(), [&](const QString &w) {
                return title.contains(w, Qt::CaseInsensitive) || dest.contains(w, Qt::CaseInsensitive);
            })) {
            want.append(intOf(route, "id"));
            byDestinationOnly = byDestinationOnly || !title.contains(words.first());
        }
    }
    QCOMPARE(idsOf(rows, "line_id"), want);
    // Makes sure the data really holds a route found through its destination alone; otherwise this
    // row would also pass with a search of titles only. The text must be the same as the row's
    // name in the table, or the check is silently skipped.
    if (QTest::currentDataTag() == QLatin1String("destination, also where the title lacks it"))
        QVERIFY(byDestinationOnly);
    const QJsonObject first = xianlu(params + QStringLiteral("&perpage=10"));
    // The service reports the keyword in tidied form, so " 长城  一日游 " comes back with one space
    // between the words and none around them.
    QCOMPARE(textOf(first.value(QLatin1String("tips")).toObject(), "q"), words.join(QLatin1Char(' ')));
}

void TestStandInRoutes::filterOptionsForTheSearch()
{
    const QJsonObject reply = xianlu(QStringLiteral("type_en=guonei&zone_id=%1&get_top=1").arg(kBeijing));
    QCOMPARE(intOf(reply, "error"), 0);
    // get_top=1 asks for the filter options in place of the routes, so the reply carries no list
    // at all.
    QVERIFY(!reply.contains(QLatin1String("list")));
    QCOMPARE(reply.value(QLatin1String("daynum")).toArray(), config_.value(QLatin1String("daynumarr")).toObject().value(QLatin1String("guonei")).toArray());
    QCOMPARE(reply.value(QLatin1String("typeid2")).toArray(), config_.value(QLatin1String("typeid2")).toArray());
    QList<int> orders;
    for (const QJsonValue &v : reply.value(QLatin1String("orderby")).toArray()) {
        QVERIFY(!textOf(v.toObject(), "cn").isEmpty());
        orders.append(intOf(v.toObject(), "id"));
    }
    // The order counts, not just the set: default, price up, price down, popularity. The
    // parentheses keep the preprocessor from splitting the braced list at its commas.
    QCOMPARE(orders, (QList<int>{0, 2, 4, 3}));

    // Destinations: an unnamed current row for "any", then those of Beijing's domestic routes,
    // most routes first.
    QHash<int, int> routesTo;
    for (const QJsonObject &r : expected(kBeijing, [](const QJsonObject &r) { return textOf(r, "type_en") == QLatin1String("guonei"); }))
        ++routesTo[intOf(r, "dest_id")];
    const QJsonArray dest = reply.value(QLatin1String("dest")).toArray();
    QCOMPARE(dest.first().toObject(), (QJsonObject{{"cn", ""}, {"id", 0}, {"key", "goto"}, {"is_current", 1}}));
    // At most 20 destinations follow the "any" row, fewer when the routes lead to fewer places: 7
    // places would give 8 rows.
    QCOMPARE(dest.size() - 1, std::min(qsizetype(20), routesTo.size()));
    // Starts at the largest int so that the first destination passes. Counts may then stay equal
    // or fall, so the order among destinations with equally many routes is left open.
    int previous = std::numeric_limits<int>::max();
    QSet<int> seen;
    for (qsizetype i = 1; i < dest.size(); ++i) {
        const QJsonObject row = dest.at(i).toObject();
        QCOMPARE(textOf(row, "key"), QStringLiteral("goto"));
        QCOMPARE(intOf(row, "is_current"), 0);
        QVERIFY(!textOf(row, "cn").isEmpty());
        const int id = intOf(row, "id");
        QVERIFY(routesTo.contains(id) && !seen.contains(id));
        seen.insert(id);
        QVERIFY(routesTo.value(id) <= previous);
        previous = routesTo.value(id);
    }

    // A chosen destination is the current row; other filters leave the destinations alone; a
    // keyword narrows them to the routes it finds.
    const int chosen = intOf(dest.at(1).toObject(), "id");
    // Picks the destination in the second row and adds a day count. The same number of rows, with
    // the chosen one still in second place, shows that neither parameter narrowed the list; only
    // the current mark moved.
    const QJsonObject picked = xianlu(QStringLiteral("type_en=guonei&zone_id=%1&get_top=1&goto=%2&daynum=5").arg(kBeijing).arg(chosen));
    const QJsonArray pickedDest = picked.value(QLatin1String("dest")).toArray();
    QCOMPARE(pickedDest.size(), dest.size());
    QCOMPARE(intOf(pickedDest.first().toObject(), "is_current"), 0);
    QCOMPARE(intOf(pickedDest.at(1).toObject(), "id"), chosen);
    QCOMPARE(intOf(pickedDest.at(1).toObject(), "is_current"), 1);

    const QJsonObject searched = xianlu(QStringLiteral("type_en=lvyou&zone_id=%1&get_top=1&q=%2").arg(kBeijing).arg(QString::fromLatin1(QUrl::toPercentEncoding(QStringLiteral("长城")))));
    const QJsonArray searchedDest = searched.value(QLatin1String("dest")).toArray();
    // Two rows: the "any" row and the one destination of the routes that match the keyword.
    QCOMPARE(searchedDest.size(), 2);
    QCOMPARE(textOf(searchedDest.at(1).toObject(), "cn"), QStringLiteral("北京"));

    // All routes of a big city go to more places than the list holds.
    const QJsonObject everything = xianlu(QStringLiteral("type_en=lvyou&zone_id=%1&get_top=1").arg(kBeijing));
    // 21 is the "any" row plus the limit of 20 destinations.
    QCOMPARE(everything.value(QLatin1String("dest")).toArray().size(), 21);
}

// A well-formed city number that no route uses is not an error, unlike the malformed one in the
// refusal table. The options still come back, with the ten day counts of the route type, but the
// destinations shrink to the "any" row.
void TestStandInRoutes::unknownCityGivesAnEmptyList()
{
    const QJsonObject reply = xianlu(QStringLiteral("type_en=lvyou&zone_id=999999&perpage=10"));
    QCOMPARE(intOf(reply, "error"), 0);
    QCOMPARE(reply.value(QLatin1String("total")).toInteger(), qint64(0));
    QCOMPARE(reply.value(QLatin1String("list")).toArray(), QJsonArray());
    QCOMPARE(intOf(reply, "next_page"), 0);
    QCOMPARE(intOf(reply, "next_ipage"), 0);
    QCOMPARE(textOf(reply.value(QLatin1String("tips")).toObject(), "from"), QString());

    const QJsonObject options = xianlu(QStringLiteral("type_en=lvyou&zone_id=999999&get_top=1"));
    QCOMPARE(intOf(options, "error"), 0);
    QCOMPARE(options.value(QLatin1String("dest")).toArray().size(), 1);
    QCOMPARE(options.value(QLatin1String("daynum")).toArray().size(), 10);
}

// Each row spoils a single thing in an otherwise acceptable request, so the code can be traced to
// it: 902 for the missing token, 202 for a bad or missing parameter. Valid ids of another type
// count as unknown too, such as daynum=1 under guonei, whose day counts start at 3.
void TestStandInRoutes::refusesParametersItDoesNotKnow_data()
{
    QTest::addColumn<QString>("params");
    QTest::addColumn<bool>("withToken");
    QTest::addColumn<int>("code");

    QTest::newRow("no token") << "type_en=lvyou&zone_id=110100" << false << 902;
    QTest::newRow("no route type") << "zone_id=110100" << true << 202;
    QTest::newRow("unknown route type") << "type_en=haiwai&zone_id=110100" << true << 202;
    QTest::newRow("no city") << "type_en=lvyou" << true << 202;
    QTest::newRow("city not a number") << "type_en=lvyou&zone_id=beijing" << true << 202;
    QTest::newRow("day count of another type") << "type_en=guonei&zone_id=110100&daynum=1" << true << 202;
    QTest::newRow("price option unknown") << "type_en=lvyou&zone_id=110100&pricenum=12" << true << 202;
    QTest::newRow("route kind unknown") << "type_en=lvyou&zone_id=110100&typeid2=9" << true << 202;
    QTest::newRow("sort order unknown") << "type_en=lvyou&zone_id=110100&orderby=1" << true << 202;
    QTest::newRow("destination not a number") << "type_en=lvyou&zone_id=110100&goto=sanya" << true << 202;
    QTest::newRow("filter options, same checks") << "type_en=lvyou&zone_id=110100&get_top=1&daynum=-2" << true << 202;
}

void TestStandInRoutes::refusesParametersItDoesNotKnow()
{
    QFETCH(QString, params);
    QFETCH(bool, withToken);
    QFETCH(int, code);

    const QJsonObject reply = xianlu(params, withToken);
    // Compares the whole object, so a refusal may carry nothing besides the error code, not even
    // an empty list or a total.
    QCOMPARE(reply, (QJsonObject{{"error", code}}));
}

// Creates a QCoreApplication, which the event loop and the network classes need, without requiring
// a display.
QTEST_GUILESS_MAIN(TestStandInRoutes)
#include "tst_standin_routes.moc"
