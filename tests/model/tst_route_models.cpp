// Route list models: route rows, paged lists, filter options, criteria, and their entry points.
#include "ModelFixtures.h"

#include "core/RespondDataHelper.h"
#include "model/WandeloInfo.h"
#include "model/WandeloList.h"
#include "model/WandeloPickInfo.h"
#include "model/WandeloSearchInfo.h"
#include "support/TestContext.h"

#include <QtTest>

using namespace ModelFixtures;

namespace {

// Flattens a row so that one string comparison covers all seven fields. shown() keeps a null text,
// printed as "-", apart from an empty one, printed as nothing. Twelve significant digits print
// 2980.50 as 2980.5 and avoid an exponent for usual prices.
QString dump(const WandeloInfo &r)
{
    return QStringLiteral("%1|%2|%3|%4|%5|%6|%7")
        .arg(r.routeID)
        .arg(r.travelAgencyID)
        .arg(shown(r.title))
        .arg(r.routeType2)
        .arg(r.pelmPrice, 0, 'g', 12)
        .arg(shown(r.thumbPicUrl))
        .arg(r.hits);
}

// Ends each route with a line break, the last one too, which is the layout
// route-list-two-pages.txt must have.
QString dump(const WandeloList &list)
{
    QString out;
    for (const auto &r : list.routeList)
        out += dump(r) + QLatin1Char('\n');
    return out;
}

// Renders a filter list as "name=value" parts joined by " | ", so a single comparison checks
// content, order and length.
QString options(const QList<BusiDataProperty> &list)
{
    QStringList parts;
    for (const auto &o : list)
        parts << shown(o.propertyName) + QLatin1Char('=') + shown(o.propertyValue);
    return parts.join(QStringLiteral(" | "));
}

}

class TstRouteModels : public QObject {
    Q_OBJECT
private slots:
    void routeRowReading_data();
    void routeRowReading();
    void pagesAccumulate();
    void pageWithoutCursorKeepsIt();
    void echoedCriteriaAndClearing();
    void listWithoutRows();
    void failedPagesLeaveTheList_data();
    void failedPagesLeaveTheList();
    void pickInfoLists();
    void pickInfoWithoutLists();
    void pickInfoReplyIsReplacedNotAppended();
    void pickInfoEntryFailure();
    void newCriteria();
};

// Rows show how loosely typed values are read: numbers may come as JSON numbers or as text, and
// what cannot be read leaves 0 or a null text.
void TstRouteModels::routeRowReading_data()
{
    QTest::addColumn<QByteArray>("row");
    QTest::addColumn<QString>("expected");  // id|agency|title|kind|price|picture|hits
    QTest::newRow("empty row keeps the defaults") << QByteArray("{}") << "0|0|-|0|0|-|0";
    // Leading blanks and a plus sign are accepted in integer text, so " +7" gives 7.
    QTest::newRow("numbers and texts")
        << QByteArray(R"({"line_id":"1001","lxs_id":88,"title":"三亚","typeid2":"4","price_pelm":"2980.50","smallpic":"http://p/1.jpg","hits":" +7"})")
        << "1001|88|三亚|4|2980.5|http://p/1.jpg|7";
    // Fractions are cut off, not rounded: 12.9 gives 12 and -3.7 gives -3, where rounding would
    // give 13 and -4.
    QTest::newRow("numbers truncate toward zero")
        << QByteArray(R"({"line_id":12.9,"lxs_id":-3.7,"hits":1e3})") << "12|-3|-|0|0|-|1000";
    // Reading stops at the first character that cannot continue the integer, and what came before
    // counts.
    QTest::newRow("text with a leading integer")
        << QByteArray(R"({"line_id":"123abc","hits":"-5次"})") << "123|0|-|0|0|-|-5";
    QTest::newRow("text without an integer gives 0")
        << QByteArray(R"({"line_id":"abc","price_pelm":"元"})") << "0|0|-|0|0|-|0";
    // Blanks before the number are skipped and the unit after it is ignored.
    QTest::newRow("price text with a unit and blanks")
        << QByteArray(R"({"price_pelm":"  99.9元起"})") << "0|0|-|0|99.9|-|0";
    QTest::newRow("price text with an exponent") << QByteArray(R"({"price_pelm":"-1.25e2元"})") << "0|0|-|0|-125|-|0";
    QTest::newRow("price text with a bare fraction") << QByteArray(R"({"price_pelm":".5"})") << "0|0|-|0|0.5|-|0";
    // An exponent counts only if digits follow it. In "3e+" none do, so the number ends before the
    // e and is 3.
    QTest::newRow("price text with an exponent without digits") << QByteArray(R"({"price_pelm":"3e+"})") << "0|0|-|0|3|-|0";
    QTest::newRow("price text of a sign and a point only") << QByteArray(R"({"price_pelm":"-."})") << "0|0|-|0|0|-|0";
    // 1e999 is beyond the range of a double; the price becomes 0 and not infinity.
    QTest::newRow("price text too large") << QByteArray(R"({"price_pelm":"1e999"})") << "0|0|-|0|0|-|0";
    // Commas are not taken as digit grouping, so "1,280" reads as 1.
    QTest::newRow("price text with a comma stops there")
        << QByteArray(R"({"price_pelm":"1,280"})") << "0|0|-|0|1|-|0";
    // No conversion across types: true does not become 1, [1] is not unpacked, and the number 5 is
    // no picture address.
    QTest::newRow("null, bool, array and object keep the defaults")
        << QByteArray(R"({"line_id":null,"lxs_id":true,"typeid2":[1],"price_pelm":{"v":1},"title":null,"smallpic":5})")
        << "0|0|-|0|0|-|0";
    QTest::newRow("title given as a number is no title")
        << QByteArray(R"({"title":2024})") << "0|0|-|0|0|-|0";
    // The two adjacent bars in the expected text stand for an empty title, as opposed to the "-"
    // of a missing one.
    QTest::newRow("empty title text is a title")
        << QByteArray(R"({"title":""})") << "0|0||0|0|-|0";
}

// Goes straight through the row constructor, without a reply or a list, so a failure points at the
// reading of fields.
void TstRouteModels::routeRowReading()
{
    QFETCH(QByteArray, row);
    QFETCH(QString, expected);
    QCOMPARE(dump(WandeloInfo(object(row))), expected);
}

// Feeds two replies into the same list through the entry point, which returns 0 on success. The
// second page must append its rows after the first two and replace the cursor.
void TstRouteModels::pagesAccumulate()
{
    TestContext ctx;
    WandeloList list;
    auto first = reply(read(QStringLiteral("route-list-first-page.json")));
    QCOMPARE(RespondDataHelper::parseRespondRequest(first.get(), &list), 0);
    QCOMPARE(list.routeList.size(), 2);
    // The count is a double, and QCOMPARE needs the same type on both sides, hence 35.0.
    QCOMPARE(list.routeCount, 35.0);
    QCOMPARE(list.nextIPage, 0);
    QCOMPARE(list.nextPage, 2);
    QVERIFY(list.hasNextPage());

    // The dump covers both pages, so lost, repeated or reordered rows show up. A nextPage of 0,
    // with nextIPage 0 as well, ends the paging.
    auto last = reply(read(QStringLiteral("route-list-last-page.json")));
    QCOMPARE(RespondDataHelper::parseRespondRequest(last.get(), &list), 0);
    QCOMPARE(dump(list), readText(QStringLiteral("route-list-two-pages.txt")));
    QCOMPARE(list.nextPage, 0);
    QVERIFY(!list.hasNextPage());
}

// A cursor missing from the reply must leave the stored one alone, while the rows are still
// appended: 2 plus 1 gives 3.
void TstRouteModels::pageWithoutCursorKeepsIt()
{
    TestContext ctx;
    WandeloList list;
    list.updateWithDictionary(object(read(QStringLiteral("route-list-first-page.json"))));
    // Set by hand because the first page leaves it at 0, where keeping the value and resetting it
    // would look the same.
    list.nextIPage = 4;
    list.updateWithDictionary(object(read(QStringLiteral("route-list-page-without-cursor.json"))));
    QCOMPARE(list.routeList.size(), 3);
    QCOMPARE(list.nextPage, 2);
    QCOMPARE(list.nextIPage, 4);
}

void TstRouteModels::echoedCriteriaAndClearing()
{
    WandeloList list;
    list.updateWithDictionary(object(read(QStringLiteral("route-list-first-page.json"))));
    QCOMPARE(list.routesDestination, QStringLiteral("三亚"));
    QCOMPARE(list.routesFrom, QStringLiteral("北京"));
    QCOMPARE(list.routesDayCount, QStringLiteral("5"));
    // The "0" is kept as it came; an echoed value is not dropped for meaning no restriction.
    QCOMPARE(list.routesCostRange, QStringLiteral("0"));
    QCOMPARE(list.routesSearchKey, QStringLiteral("海岛"));
    QCOMPARE(list.routesType, QStringLiteral("guonei"));
    QCOMPARE(list.routesType2, 4);

    // An empty "tips" object keeps what an earlier page echoed.
    list.updateWithDictionary(object(read(QStringLiteral("route-list-last-page.json"))));
    QCOMPARE(list.routesSearchKey, QStringLiteral("海岛"));
    QCOMPARE(list.routesType2, 4);

    // Without this step a list reused for another search would append the new rows to the old ones
    // and keep the old cursors.
    list.clearRouteListInfo();
    QVERIFY(list.routeList.isEmpty());
    QCOMPARE(list.routeCount, 0.0);
    QCOMPARE(list.nextIPage, 0);
    QCOMPARE(list.nextPage, 0);
    QCOMPARE(list.routesType2, 0);
    // isNull() is stricter than isEmpty(): the texts must go back to their unset state, not just
    // to "".
    for (const QString *echo : {&list.routesDestination, &list.routesFrom, &list.routesDayCount, &list.routesCostRange,
                                &list.routesSearchKey, &list.routesType})
        QVERIFY(echo->isNull());
}

// A "list" that is an object or null yields no rows, yet the other fields of the same reply are
// still read: "12" and "3" arrive as numbers. A null cursor counts as missing, so the 3 survives
// the second update.
void TstRouteModels::listWithoutRows()
{
    WandeloList list;
    list.updateWithDictionary(object(R"({"total":"12","next_ipage":"3","list":{"line_id":1}})"));
    QVERIFY(list.routeList.isEmpty());
    QCOMPARE(list.routeCount, 12.0);
    QCOMPARE(list.nextIPage, 3);
    list.updateWithDictionary(object(R"({"list":null,"next_ipage":null})"));
    QVERIFY(list.routeList.isEmpty());
    QCOMPARE(list.nextIPage, 3);
}

// Positive codes come from the "error" field of the reply, as a number or as text; the negative
// ones stand for bodies that are no usable object. The busy row also carries a route and a cursor
// of 9, which would show if a failed reply were applied in part.
void TstRouteModels::failedPagesLeaveTheList_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("code");
    QTest::newRow("busy") << QByteArray(R"({"error":203,"list":[{"line_id":9}],"next_page":9})") << 203;
    QTest::newRow("bad parameters as text") << QByteArray(R"({"error":"202"})") << 202;
    QTest::newRow("array root") << QByteArray(R"([{"line_id":9}])") << -1;
    QTest::newRow("empty body") << QByteArray("") << -7770;
    QTest::newRow("not JSON") << QByteArray("<html>502</html>") << -7771;
}

// Starts from a filled list, since an empty one could not show that anything was lost. Rows and
// cursor must be the same after the failed reply.
void TstRouteModels::failedPagesLeaveTheList()
{
    QFETCH(QByteArray, body);
    QFETCH(int, code);
    TestContext ctx;
    WandeloList list;
    list.updateWithDictionary(object(read(QStringLiteral("route-list-first-page.json"))));
    const QString before = dump(list);
    // Cleared after the list is filled, so the lines checked below come from the failing reply.
    TestContext::clearLog();
    auto r = reply(body);
    QCOMPARE(RespondDataHelper::parseRespondRequest(r.get(), &list), code);
    QCOMPARE(dump(list), before);
    QCOMPARE(list.nextPage, 2);
    QVERIFY(TestContext::logLines().contains(QStringLiteral("请求线路列表错误, Error code: %1").arg(code)));
    // No log line may contain the word secret; if one does, the failure message prints that line.
    for (const QString &line : TestContext::logLines())
        QVERIFY2(!line.contains(QLatin1String("secret")), qPrintable(line));
}

void TstRouteModels::pickInfoLists()
{
    TestContext ctx;
    WandeloPickInfo pick;
    auto r = reply(read(QStringLiteral("pick-info.json")));
    QCOMPARE(RespondDataHelper::parseRespondRequest(r.get(), &pick), 0);

    // QCOMPARE leaves the function on a mismatch, so this check also guards the indexed accesses
    // below.
    QCOMPARE(pick.destinationList.size(), 4);
    const WandeloPickDestinationCell &any = pick.destinationList[0];
    QCOMPARE(any.propertyName, QStringLiteral("不限"));
    QCOMPARE(any.propertyValue, QStringLiteral("0"));
    QCOMPARE(any.destType, QStringLiteral("goto"));
    QVERIFY(any.isCurrent);
    const WandeloPickDestinationCell &sanya = pick.destinationList[1];
    QCOMPARE(sanya.propertyName, QStringLiteral("三亚"));
    QCOMPARE(sanya.propertyValue, QStringLiteral("12"));
    QCOMPARE(sanya.destType, QStringLiteral("goto"));
    QVERIFY(!sanya.isCurrent);
    // Each row names its own parameter: this one filters by province where the two before it use
    // goto.
    QCOMPARE(pick.destinationList[2].destType, QStringLiteral("province"));
    QCOMPARE(pick.destinationList[2].propertyValue, QStringLiteral("460000"));
    QVERIFY(pick.destinationList[3].destType.isNull());  // a row without "key"

    QCOMPARE(options(pick.routeDayCountList), QStringLiteral("不限=0 | 3日游=3 | 5日游=5"));
    QCOMPARE(options(pick.routeType2List), QStringLiteral("不限=0 | 自由行=4"));
    QCOMPARE(options(pick.orderByList), QStringLiteral("默认=0 | 价格升序=2 | 人气=3"));
}

// Absent lists do not all end up alike: the day list still offers 不限 with the value 0, while the
// order list stays empty.
void TstRouteModels::pickInfoWithoutLists()
{
    WandeloPickInfo pick;
    pick.updateWithDictionary(object(read(QStringLiteral("pick-info-without-orderby-and-daynum.json"))));
    QCOMPARE(pick.destinationList.size(), 1);
    QVERIFY(pick.destinationList[0].isCurrent);
    QCOMPARE(options(pick.routeDayCountList), QStringLiteral("不限=0"));
    QCOMPARE(options(pick.routeType2List), QStringLiteral("不限=0"));
    QVERIFY(pick.orderByList.isEmpty());
}

// Unlike the routes of a WandeloList, filter options are replaced by each reply. Appending would
// give 8, 6 and 6 here.
void TstRouteModels::pickInfoReplyIsReplacedNotAppended()
{
    WandeloPickInfo pick;
    const QJsonObject root = object(read(QStringLiteral("pick-info.json")));
    pick.updateWithDictionary(root);
    pick.updateWithDictionary(root);
    QCOMPARE(pick.destinationList.size(), 4);
    QCOMPARE(pick.routeDayCountList.size(), 3);
    QCOMPARE(pick.orderByList.size(), 3);
}

// The failing reply carries an empty "orderby", which would clear the three stored options if it
// were applied. They must survive, and the log must hold exactly one line.
void TstRouteModels::pickInfoEntryFailure()
{
    TestContext ctx;
    WandeloPickInfo pick;
    pick.updateWithDictionary(object(read(QStringLiteral("pick-info.json"))));
    TestContext::clearLog();
    auto r = reply(R"({"error":103,"orderby":[]})");
    QCOMPARE(RespondDataHelper::parseRespondRequest(r.get(), &pick), 103);
    QCOMPARE(pick.orderByList.size(), 3);
    QCOMPARE(TestContext::logLines(), QStringList{QStringLiteral("请求线路列表筛选、排序信息错误，Error Code: 103")});
}

// Pins the starting values of a new search. The type is labelled 不限 like the filters, but its
// value is lvyou and not "0", so restricts() is true for it and false for the day filter.
void TstRouteModels::newCriteria()
{
    auto city = std::make_shared<CityInfo>(QStringLiteral("北京"), 110100, 110000, 1);
    const WandeloSearchInfo info(city);
    QCOMPARE(info.departingCity, city);
    QVERIFY(info.keyword.isEmpty());
    QCOMPARE(info.routeTypeProperty, BusiDataProperty(QStringLiteral("不限"), QStringLiteral("lvyou")));
    QCOMPARE(info.routeDayCountProperty, BusiDataProperty::zero());
    QCOMPARE(info.routeCostRangeProperty, BusiDataProperty::zero());
    QCOMPARE(info.routeType2Property, BusiDataProperty::zero());
    QCOMPARE(info.orderByProperty, BusiDataProperty(QStringLiteral("默认"), QStringLiteral("0")));
    QVERIFY(!info.pickDestination);
    QVERIFY(!info.routeDayCountProperty.restricts());
    QVERIFY(info.routeTypeProperty.restricts());
}

QTEST_MAIN(TstRouteModels)
#include "tst_route_models.moc"
