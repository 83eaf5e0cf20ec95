// The route detail model: reading "xianlu_show" replies (fixtures of a full reply, missing parts
// and wrong types), the preview from a list item, expiry, meals and sections; and the route
// detail cache across a new run and over broken files.
#include "DetailDump.h"
#include "core/RespondDataHelper.h"
#include "model/WandeloInfo.h"
#include "model/WandeloInfoDetail.h"
#include "model/WandeloInfoDetailCache.h"
#include "platform/AppContext.h"
#include "platform/HttpRequest.h"
#include "platform/KeyedArchive.h"
#include "support/TestContext.h"
#include "support/TestData.h"

#include <QDir>
#include <QFile>
#include <QtTest>

namespace {

QByteArray fixture(const QString &name) { return TestData::read(QStringLiteral("detail"), name); }

// The address carries a token on purpose: failedReplyLeavesDetailUntouched looks for "tok-secret"
// in the log and fails if the request's URL was written there as it stands.
std::shared_ptr<HttpRequest> answered(const QByteArray &body)
{
    return TestData::answered(
        body, QStringLiteral("http://127.0.0.1:1/app.php?c=ios_xianlu&m=xianlu_show&line_id=1234&lxs_id=77&token=tok-secret"));
}

// Reads a body into the caller's detail in place and returns the reply's code, 0 for success.
// Because the detail is not created here, a test can start from a preview or feed several replies
// into the same object. The local r owns the request while only its raw pointer is handed on.
int parse(const QByteArray &body, WandeloInfoDetail &detail)
{
    auto r = answered(body);
    return RespondDataHelper::parseRespondRequest(r.get(), &detail);
}

// A list entry for route 1234 with values the replies in these tests do not repeat, so a check can
// tell which source a field came from: the price is 999 here and 1280 in the reply that changes
// it.
WandeloInfo listItem()
{
    WandeloInfo item;
    item.routeID = 1234;
    item.travelAgencyID = 77;
    item.title = QStringLiteral("列表里的标题");
    item.thumbPicUrl = QStringLiteral("http://img.example/list.jpg");
    item.routeType2 = 4;
    item.pelmPrice = 999;
    return item;
}

// Stops the whole run through qFatal if the fixture cannot be read. QVERIFY and QCOMPARE return
// without a value on failure, so they cannot be used in a function that returns one.
WandeloInfoDetail fullDetail()
{
    WandeloInfoDetail d;
    if (parse(fixture(QStringLiteral("full_reply.json")), d) != 0)
        qFatal("full_reply.json does not parse");
    return d;
}

QByteArray lineReply(const QJsonObject &line)
{
    return QJsonDocument(QJsonObject{{QStringLiteral("error"), 0}, {QStringLiteral("xianlu"), line}}).toJson();
}

}

// Each test function, and each data row, runs between its own init() and cleanup(). The cache
// tests call ctx_->rebuild() to start a new run over the files the earlier one left, then ask for
// the cache instance again instead of keeping the old reference.
class TstRouteDetail : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void repliesReadAsExpected_data();
    void repliesReadAsExpected();
    void failedReplyLeavesDetailUntouched_data();
    void failedReplyLeavesDetailUntouched();
    void previewKeepsItsValuesWhenReplyOmitsThem();
    void previewOfItemWithoutId();
    void replyWithoutLineKeepsSummary();
    void expiry_data();
    void expiry();
    void meals_data();
    void meals();
    void sections_data();
    void sections();

    void cacheSurvivesNewRun();
    void cacheKeepsAbsentAndEmptyApart();
    void cacheEntryRules();
    void cacheOverBrokenFile_data();
    void cacheOverBrokenFile();

private:
    std::unique_ptr<TestContext> ctx_;
};

// The log is emptied after the context is built, so a test that searches it sees only lines
// written by its own row.
void TstRouteDetail::init()
{
    ctx_ = std::make_unique<TestContext>();
    TestContext::clearLog();
}

void TstRouteDetail::cleanup() { ctx_.reset(); }

void TstRouteDetail::repliesReadAsExpected_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("full reply") << QStringLiteral("full_reply");
    QTest::newRow("missing parts") << QStringLiteral("missing_parts");
    QTest::newRow("wrong types") << QStringLiteral("wrong_types");
}

// One name selects a pair of files: "full_reply" reads full_reply.json and compares the dumped
// detail with full_reply.expected.txt. Missing parts and wrong types still give code 0; what they
// turn into is fixed by the expected text, which has to be updated together with any change to
// dumpDetail.
void TstRouteDetail::repliesReadAsExpected()
{
    QFETCH(QString, name);
    WandeloInfoDetail detail;
    QCOMPARE(parse(fixture(name + QStringLiteral(".json")), detail), 0);
    QCOMPARE(dumpDetail(detail), QString::fromUtf8(fixture(name + QStringLiteral(".expected.txt"))));
}

// Negative codes are given by the client: -7770 for no body, -7771 for a body that is not JSON, -1
// for a root that is no object, -7772 for an "error" that holds no number. Otherwise the service's
// own number is returned, also when it comes as text, so "102" gives 102. Two failing rows carry a
// title as well, which would show up if the line were read in spite of the error.
void TstRouteDetail::failedReplyLeavesDetailUntouched_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("code");
    QTest::newRow("empty body") << QByteArray() << -7770;
    QTest::newRow("not JSON") << QByteArray("<html>500</html>") << -7771;
    QTest::newRow("array root") << QByteArray("[{\"xianlu\":{}}]") << -1;
    QTest::newRow("route expired") << QByteArray("{\"error\":207,\"xianlu\":{\"title\":\"x\",\"expire\":1}}") << 207;
    QTest::newRow("not logged in, as text") << QByteArray("{\"error\":\"102\"}") << 102;
    QTest::newRow("error without a number") << QByteArray("{\"error\":null,\"xianlu\":{\"title\":\"x\"}}") << -7772;
}

void TstRouteDetail::failedReplyLeavesDetailUntouched()
{
    QFETCH(QByteArray, body);
    QFETCH(int, code);
    WandeloInfoDetail detail(listItem());
    // A successful reply without "expire" sets this flag back to false, so a true that is still
    // there afterwards shows that the failure was noticed before the detail was touched.
    detail.routeExpired = true;
    const WandeloInfoDetail before = detail;
    QCOMPARE(parse(body, detail), code);
    QCOMPARE(detail, before);
    // The log line has to name the code, so that a failure can be traced, while the token from the
    // request's address must not appear in any line.
    const QString log = TestContext::logLines().join(QLatin1Char('\n'));
    QVERIFY2(log.contains(QStringLiteral("求线路详情页错误，Error Code: %1").arg(code)), qPrintable(log));
    QVERIFY(!log.contains(QStringLiteral("tok-secret")));
}

void TstRouteDetail::previewKeepsItsValuesWhenReplyOmitsThem()
{
    WandeloInfoDetail detail(listItem());
    QCOMPARE(detail.routeId, 1234);
    QCOMPARE(detail.routeTitle, QStringLiteral("列表里的标题"));
    QCOMPARE(detail.routeThumbImg, QStringLiteral("http://img.example/list.jpg"));
    QCOMPARE(detail.routeType2, 4);
    QCOMPARE(detail.routePELMPrice, 999.0);
    QVERIFY(detail.routeGroupTypeInfo.isEmpty());  // the screen shows the title alone
    QVERIFY(!detail.travelAgency);

    // This reply holds a price and a day count only. The price goes from 999 to 1280 and the day
    // count becomes 2, while id, title and picture stay as the list item gave them. The section
    // list, empty until now, gets its title entry because it is set up once a reply has been read.
    QCOMPARE(parse(lineReply({{QStringLiteral("price_pelm"), 1280}, {QStringLiteral("tour_date"), 2}}), detail), 0);
    QCOMPARE(detail.routeId, 1234);
    QCOMPARE(detail.routeTitle, QStringLiteral("列表里的标题"));
    QCOMPARE(detail.routeThumbImg, QStringLiteral("http://img.example/list.jpg"));
    QCOMPARE(detail.routePELMPrice, 1280.0);
    QCOMPARE(detail.routeDayCount, 2);
    QCOMPARE(detail.routeGroupTypeInfo, QList<int>{WandeloInfoDetail::GroupTitle});
}

// An item whose id is 0 names no route, so nothing of it is taken over: its title, picture and
// price are set, yet the result equals a default detail.
void TstRouteDetail::previewOfItemWithoutId()
{
    WandeloInfo item = listItem();
    item.routeID = 0;
    QCOMPARE(WandeloInfoDetail(item), WandeloInfoDetail());
}

void TstRouteDetail::replyWithoutLineKeepsSummary()
{
    // "xianlu" that is no object and an agency without contact: summary kept, agency taken,
    // no agency section, and the dialling number is still there for the call button.
    WandeloInfoDetail detail(listItem());
    detail.routeExpired = true;
    QCOMPARE(parse(fixture(QStringLiteral("xianlu_not_object.json")), detail), 0);
    QCOMPARE(detail.routeTitle, QStringLiteral("列表里的标题"));
    QCOMPARE(detail.routeId, 1234);
    // The flag is cleared even though there was no readable line to take "expire" from; a
    // successful reply that does not say "expired" means the route is not.
    QVERIFY(!detail.routeExpired);
    QVERIFY(detail.travelAgency);
    QCOMPARE(detail.travelAgency->tAgencyRealTel, QStringLiteral("010-12345678"));
    QCOMPARE(detail.routeGroupTypeInfo, QList<int>{WandeloInfoDetail::GroupTitle});

    // A later reply without "lxs" keeps the agency.
    QCOMPARE(parse(QByteArray("{\"error\":0}"), detail), 0);
    QVERIFY(detail.travelAgency);
}

// Expired means a number above 0, given as a number or as numeric text. Anything else, including a
// negative number, null or a missing key, counts as not expired.
void TstRouteDetail::expiry_data()
{
    QTest::addColumn<QJsonValue>("expire");
    QTest::addColumn<bool>("expired");
    QTest::newRow("1") << QJsonValue(1) << true;
    QTest::newRow("text 2") << QJsonValue(QStringLiteral("2")) << true;
    QTest::newRow("0") << QJsonValue(0) << false;
    QTest::newRow("negative") << QJsonValue(-3) << false;
    QTest::newRow("missing") << QJsonValue(QJsonValue::Undefined) << false;
    QTest::newRow("null") << QJsonValue(QJsonValue::Null) << false;
    QTest::newRow("non-numeric text") << QJsonValue(QStringLiteral("abc")) << false;
}

void TstRouteDetail::expiry()
{
    QFETCH(QJsonValue, expire);
    QFETCH(bool, expired);
    QJsonObject line{{QStringLiteral("id"), 5}};
    // The undefined value marks the row for a missing key, so nothing is inserted. The null row
    // does go in and sends an explicit null.
    if (!expire.isUndefined())
        line.insert(QStringLiteral("expire"), expire);
    WandeloInfoDetail detail;
    detail.routeExpired = true;  // an earlier reply said so
    QCOMPARE(parse(lineReply(line), detail), 0);
    QCOMPARE(detail.routeExpired, expired);
}

// "chi" counts only as an array of exactly three entries, in the order breakfast, lunch, supper,
// each true when above 0. So [1,0,2] gives "B-S" and [-1,1,0] gives "-L-", while two or four
// entries, or a text, give no meals at all.
void TstRouteDetail::meals_data()
{
    QTest::addColumn<QJsonValue>("chi");
    QTest::addColumn<QString>("meals");
    QTest::newRow("breakfast and supper") << QJsonValue(QJsonArray{1, 0, 2}) << QStringLiteral("B-S");
    QTest::newRow("texts and null") << QJsonValue(QJsonArray{QStringLiteral("1"), QStringLiteral("0"), QJsonValue()})
                                    << QStringLiteral("B--");
    QTest::newRow("two elements") << QJsonValue(QJsonArray{1, 1}) << QStringLiteral("---");
    QTest::newRow("four elements") << QJsonValue(QJsonArray{1, 1, 1, 1}) << QStringLiteral("---");
    QTest::newRow("a text") << QJsonValue(QStringLiteral("111")) << QStringLiteral("---");
    QTest::newRow("negative") << QJsonValue(QJsonArray{-1, 1, 0}) << QStringLiteral("-L-");
}

void TstRouteDetail::meals()
{
    QFETCH(QJsonValue, chi);
    QFETCH(QString, meals);
    const RouteSchedule day(QJsonObject{{QStringLiteral("day"), 1}, {QStringLiteral("chi"), chi}});
    const QString got = QString(day.hasBreakfast ? QLatin1Char('B') : QLatin1Char('-'))
        + (day.hasLunch ? QLatin1Char('L') : QLatin1Char('-')) + (day.hasSupper ? QLatin1Char('S') : QLatin1Char('-'));
    QCOMPARE(got, meals);
    // The archive keeps the meals as they are.
    QCOMPARE(RouteSchedule::initWithCoder(day.encodeWithCoder()), day);
}

// The numbers are section ids in display order: 0 title, 1 features, 2 itinerary, 3 prices, 4
// booking guide, 5 agency. The title is there in each row, and the guide comes before the prices
// although its id is higher, so the expected lists must not be sorted.
void TstRouteDetail::sections_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QList<int>>("sections");
    const QJsonObject day{{QStringLiteral("day"), 1}};
    const QJsonObject agency{{QStringLiteral("contact_name"), QStringLiteral("陈小姐")}};
    // An undefined second argument leaves "lxs" out altogether. No "error" key is written either,
    // and sections() still expects code 0: a missing "error" is success, unlike the null one among
    // the failing replies.
    auto reply = [](const QJsonObject &line, const QJsonValue &lxs = QJsonValue::Undefined) {
        QJsonObject root{{QStringLiteral("xianlu"), line}};
        if (!lxs.isUndefined())
            root.insert(QStringLiteral("lxs"), lxs);
        return QJsonDocument(root).toJson();
    };
    QTest::newRow("only an itinerary") << reply({{QStringLiteral("scheduling"), QJsonArray{day}}}) << QList<int>{0, 2};
    // An empty object is enough to make a section appear. The last row shows the opposite: entries
    // that are not objects are dropped, and a list with nothing left has no section.
    QTest::newRow("guide before prices")
        << reply({{QStringLiteral("price_intro"), QJsonArray{QJsonObject{}}}, {QStringLiteral("remark"), QJsonArray{QJsonObject{}}}})
        << QList<int>{0, 4, 3};
    QTest::newRow("empty features, empty lists")
        << reply({{QStringLiteral("features"), QString()}, {QStringLiteral("scheduling"), QJsonArray{}}}) << QList<int>{0};
    QTest::newRow("agency without contact name")
        << reply({{QStringLiteral("features"), QStringLiteral("x")}}, QJsonObject{{QStringLiteral("title"), QStringLiteral("社")}})
        << QList<int>{0, 1};
    QTest::newRow("agency with contact name") << reply({}, agency) << QList<int>{0, 5};
    QTest::newRow("list of only non-objects") << reply({{QStringLiteral("scheduling"), QJsonArray{1, QStringLiteral("x")}}})
                                              << QList<int>{0};
}

void TstRouteDetail::sections()
{
    QFETCH(QByteArray, reply);
    QFETCH(QList<int>, sections);
    WandeloInfoDetail detail;
    QCOMPARE(parse(reply, detail), 0);
    QCOMPARE(detail.routeGroupTypeInfo, sections);
}

void TstRouteDetail::cacheSurvivesNewRun()
{
    const WandeloInfoDetail stored = fullDetail();
    QVERIFY(WandeloInfoDetailCache::Instance().storeRouteDetail(stored, 1234));
    const QString file = QDir(AppContext::instance().paths().caches()).filePath(QStringLiteral("routeDetailCache/1234"));
    QCOMPARE(WandeloInfoDetailCache::Instance().cachePathForKey(1234), file);
    QVERIFY(QFile::exists(file));

    ctx_->rebuild();
    const auto read = WandeloInfoDetailCache::Instance().routeDetailFromKey(1234);
    QVERIFY(read);
    // The dumps are compared first because QCOMPARE prints both texts when they differ, which
    // shows the field at fault.
    QCOMPARE(dumpDetail(*read), dumpDetail(stored));
    QCOMPARE(*read, stored);
    // The archive holds no section list, as checked below, so this order was worked out again from
    // the parts that were read.
    QCOMPARE(read->routeGroupTypeInfo, (QList<int>{0, 1, 2, 4, 3, 5}));

    // The file itself: a day's title under "routeTitle", no section list.
    const auto raw = KeyedArchive::read(file, QStringLiteral("root"));
    QVERIFY(raw);
    const QVariantMap coder = raw->toMap();
    QVERIFY(!coder.contains(QStringLiteral("routeGroupTypeInfo")));
    QCOMPARE(coder.value(QStringLiteral("routeSchedule")).toList().at(0).toMap().value(QStringLiteral("routeTitle")).toString(),
             QStringLiteral("北京—厦门"));
    // The meals are stored as numbers in the order of the reply, so 0, 0, 1 is a first day with
    // supper only.
    QCOMPARE(coder.value(QStringLiteral("routeSchedule")).toList().at(0).toMap().value(QStringLiteral("scheduleChi")).toList(),
             (QVariantList{0, 0, 1}));
}

// QString treats a null and an empty text as equal, so comparing the details would not notice one
// turning into the other. That is why isNull() is asked field by field, both for values set here
// and for entries that come from the full reply.
void TstRouteDetail::cacheKeepsAbsentAndEmptyApart()
{
    WandeloInfoDetail d = fullDetail();
    QVERIFY(d.travelAgency);
    d.travelAgency->tAgencyContactTel = QStringLiteral("");
    d.travelAgency->tAgencyFax = QString();
    d.routeTraffic = QStringLiteral("");
    d.routeDepartCity = QString();
    QVERIFY(WandeloInfoDetailCache::Instance().storeRouteDetail(d, 1234));
    ctx_->rebuild();
    const auto read = WandeloInfoDetailCache::Instance().routeDetailFromKey(1234);
    QVERIFY(read && read->travelAgency);
    QVERIFY(!read->travelAgency->tAgencyContactTel.isNull());
    QVERIFY(read->travelAgency->tAgencyContactTel.isEmpty());
    QVERIFY(read->travelAgency->tAgencyFax.isNull());
    QVERIFY(!read->routeTraffic.isNull());
    QVERIFY(read->routeDepartCity.isNull());
    QVERIFY(!read->routeBookGuide.at(1).guideTitle.isNull());
    QVERIFY(!read->routePriceDetail.at(1).routePriceDetail.isNull());
    QVERIFY(read->routeSchedule.at(2).scheduleTitle.isNull());
    QCOMPARE(*read, d);
}

void TstRouteDetail::cacheEntryRules()
{
    auto &cache = WandeloInfoDetailCache::Instance();
    QVERIFY(!cache.routeDetailFromKey(999));

    WandeloInfoDetail first = fullDetail();
    WandeloInfoDetail second = first;
    second.routeTitle = QStringLiteral("第二次");
    second.routeSchedule.clear();
    // The itinerary was cleared by hand, so the section list has to be set up again; the detail
    // read from the cache gets its list from what the record holds, without an itinerary.
    second.setupGroupTypes();
    QVERIFY(cache.storeRouteDetail(first, 1234));
    QVERIFY(cache.storeRouteDetail(second, 1234));
    QCOMPARE(*cache.routeDetailFromKey(1234), second);

    // Stored under the key asked for, whatever id the detail carries.
    QVERIFY(cache.storeRouteDetail(first, 4321));
    QCOMPARE(cache.routeDetailFromKey(4321)->routeId, 1234);

    // Ids of 0 or less have no entry and never become a file.
    for (int id : {0, -1}) {
        QVERIFY(!cache.storeRouteDetail(first, id));
        QVERIFY(!cache.routeDetailFromKey(id));
        QVERIFY(cache.cachePathForKey(id).isEmpty());
    }
    // Listing the folder shows that the stores for 0 and -1 left no file under any name, and that
    // storing 1234 twice made one entry.
    QCOMPARE(QDir(cache.diskCachePath()).entryList(QDir::Files, QDir::Name), (QStringList{QStringLiteral("1234"), QStringLiteral("4321")}));

    cache.removeRouteDetailForKey(1234);
    cache.removeRouteDetailForKey(1234);  // a missing file is no error
    QVERIFY(!cache.routeDetailFromKey(1234));
    QVERIFY(cache.routeDetailFromKey(4321));
}

namespace {
// Gives the bytes of a real archive, so that the broken variants below start from the true format.
// It writes in a temporary folder of its own, which is deleted on return, and not in the cache.
QByteArray archiveBytes(const QString &rootKey, const QVariant &value)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a"));
    if (!KeyedArchive::write(path, rootKey, value))
        qFatal("cannot write a test archive");
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}
}

// Qt Test calls a data function before init(), so ctx_ is empty here and the rows must be built
// without it. The last three rows are well-formed archives with the wrong content: another root
// key, a record with no route id, and a list where a record belongs.
void TstRouteDetail::cacheOverBrokenFile_data()
{
    QTest::addColumn<QByteArray>("content");
    const QByteArray valid = archiveBytes(QStringLiteral("root"), fullDetail().encodeWithCoder());
    QTest::newRow("empty file") << QByteArray();
    QTest::newRow("not CBOR") << QByteArray("{\"routeID\":1234}");
    QTest::newRow("cut in half") << valid.left(valid.size() / 2);
    QTest::newRow("one byte short") << valid.left(valid.size() - 1);
    QTest::newRow("trailing garbage") << valid + QByteArray("\xff\x00", 2);
    QTest::newRow("another archive") << archiveBytes(QStringLiteral("offline_route_fav_list"), QVariantList{1, 2});
    QTest::newRow("record without route id")
        << archiveBytes(QStringLiteral("root"), QVariantMap{{QStringLiteral("routeTitle"), QStringLiteral("x")}});
    QTest::newRow("root not a record") << archiveBytes(QStringLiteral("root"), QVariantList{1234});
}

void TstRouteDetail::cacheOverBrokenFile()
{
    QFETCH(QByteArray, content);
    auto &cache = WandeloInfoDetailCache::Instance();
    QFile file(cache.cachePathForKey(1234));
    // QFile creates no folders, so the cache folder has to exist by now although nothing has been
    // stored yet.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();

    // A broken file is the same as no entry: it is tried in the running cache and again after a
    // rebuild, and neither read may return a partly filled detail.
    QVERIFY(!cache.routeDetailFromKey(1234));
    ctx_->rebuild();
    QVERIFY(!WandeloInfoDetailCache::Instance().routeDetailFromKey(1234));
    // A fresh store replaces the broken file.
    QVERIFY(WandeloInfoDetailCache::Instance().storeRouteDetail(fullDetail(), 1234));
    QCOMPARE(*WandeloInfoDetailCache::Instance().routeDetailFromKey(1234), fullDetail());
}

// No test here needs a window or a picture, so a QCoreApplication is enough and the tests run
// without a display.
QTEST_GUILESS_MAIN(TstRouteDetail)
#include "tst_route_detail.moc"
