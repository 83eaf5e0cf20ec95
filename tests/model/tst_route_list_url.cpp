// The route list addresses: parameters and their order, escaping, the page cursor, and the
// cases where no request may be sent.
#include "core/RouteListUrlBuilder.h"
#include "model/WandeloList.h"
#include "model/WandeloSearchInfo.h"
#include "support/TestContext.h"

#include <QUrlQuery>
#include <QtTest>

namespace {

// The expected tails in the data table are appended to this. It combines the service-url setting
// made in addresses() with app.php and the fixed c and m parameters, so a change to that setting
// must be repeated here.
const QString kBase = QStringLiteral("http://127.0.0.1:9/app.php?c=ios_xianlu&m=xianlu");

// Criteria written as "key=value" pairs: type, city, day, kind, order, price, q, dest (name:value:param).
struct Criteria {
    // With these defaults an address carries just type, city and page size: a filter whose value
    // is "0" sends no parameter.
    QString type = QStringLiteral("lvyou");
    int zone = 110100;
    QString day = QStringLiteral("0");
    QString kind = QStringLiteral("0");
    QString order = QStringLiteral("0");
    QString price = QStringLiteral("0");
    QString keyword;
    // Must hold exactly three entries to count; searchInfo() sets no destination for a list of
    // another size.
    QStringList dest;  // display name, value, parameter name
};

// Turns the flat strings into the object the builder takes. The fixed labels such as 天数 and 排序
// never reach an address, but analyticsEventsFollowTheAddress() expects them back as event texts.
WandeloSearchInfo searchInfo(const Criteria &c)
{
    // A zone of 0 gives a null city, the state in which no address can be built.
    WandeloSearchInfo info(c.zone ? std::make_shared<CityInfo>(QStringLiteral("北京"), c.zone, 110000, 1) : nullptr);
    info.routeTypeProperty = BusiDataProperty(QStringLiteral("类型"), c.type);
    info.routeDayCountProperty = BusiDataProperty(QStringLiteral("天数"), c.day);
    info.routeType2Property = BusiDataProperty(QStringLiteral("方式"), c.kind);
    info.orderByProperty = BusiDataProperty(QStringLiteral("排序"), c.order);
    info.routeCostRangeProperty = BusiDataProperty(QStringLiteral("价格"), c.price);
    info.keyword = c.keyword;
    if (c.dest.size() == 3) {
        WandeloPickDestinationCell d;
        d.propertyName = c.dest[0];
        d.propertyValue = c.dest[1];
        d.destType = c.dest[2];
        info.pickDestination = d;
    }
    return info;
}

}

// QTest columns store their values in a QVariant, which needs the metatype. The macro has to stand
// at global scope and after the complete struct, hence outside the anonymous namespace.
Q_DECLARE_METATYPE(Criteria)

class TstRouteListUrl : public QObject {
    Q_OBJECT
private slots:
    void addresses_data();
    void addresses();
    void noCursorNoRequest();
    void noDepartureCityNoRequest();
    void analyticsEventsFollowTheAddress();
};

// Each row gives the criteria, the page size, the two cursors (nextIPage, then nextPage) and the
// three expected tails. The tails are compared as whole strings, so parameter order matters as
// much as content.
void TstRouteListUrl::addresses_data()
{
    QTest::addColumn<Criteria>("criteria");
    QTest::addColumn<int>("perPage");
    QTest::addColumn<int>("nextIPage");
    QTest::addColumn<int>("nextPage");
    QTest::addColumn<QString>("firstPage");  // after kBase
    QTest::addColumn<QString>("nextPageUrl");   // after kBase; empty: none
    QTest::addColumn<QString>("pickInfo");   // after kBase

    // A cursor of 0 counts as absent: nextIPage 0 with nextPage 2 gives "&page=2" and no ipage.
    Criteria guonei;
    guonei.type = QStringLiteral("guonei");
    QTest::newRow("no filters: type, city and page size only")
        << guonei << 10 << 0 << 2 << "&type_en=guonei&zone_id=110100&perpage=10"
        << "&type_en=guonei&zone_id=110100&perpage=10&page=2" << "&type_en=guonei&zone_id=110100&get_top=1";

    // Both cursors are set here, 3 and 2, and just "&ipage=3" is expected: nextIPage takes
    // precedence over nextPage.
    Criteria all;
    all.type = QStringLiteral("chujing");
    all.zone = 310100;
    all.day = QStringLiteral("5");
    all.kind = QStringLiteral("4");
    all.order = QStringLiteral("2");
    all.price = QStringLiteral("7");
    all.keyword = QStringLiteral("海岛");
    all.dest = QStringList{QStringLiteral("三亚"), QStringLiteral("12"), QStringLiteral("goto")};
    // One string serves all three addresses, because the criteria come in the same order in each:
    // destination, days, kind, order, price, keyword. The keyword is escaped as UTF-8, three bytes
    // for each of its two characters.
    const QString allCriteria = QStringLiteral("&goto=12&daynum=5&typeid2=4&orderby=2&pricenum=7&q=%E6%B5%B7%E5%B2%9B");
    QTest::newRow("every criterion, in its order")
        << all << 20 << 3 << 2 << "&type_en=chujing&zone_id=310100&perpage=20" + allCriteria
        << "&type_en=chujing&zone_id=310100&perpage=20" + allCriteria + "&ipage=3"
        << "&type_en=chujing&zone_id=310100&get_top=1" + allCriteria;

    // The blank must become %20. The cursor goes last, after q, while get_top in the pick address
    // comes before the filters.
    Criteria spaced;
    spaced.keyword = QStringLiteral("三亚 自由行");
    spaced.day = QStringLiteral("3");
    QTest::newRow("keyword with a blank, after the filters and before the cursor")
        << spaced << 10 << 0 << 4 << "&type_en=lvyou&zone_id=110100&perpage=10&daynum=3&q=%E4%B8%89%E4%BA%9A%20%E8%87%AA%E7%94%B1%E8%A1%8C"
        << "&type_en=lvyou&zone_id=110100&perpage=10&daynum=3&q=%E4%B8%89%E4%BA%9A%20%E8%87%AA%E7%94%B1%E8%A1%8C&page=4"
        << "&type_en=lvyou&zone_id=110100&get_top=1&daynum=3&q=%E4%B8%89%E4%BA%9A%20%E8%87%AA%E7%94%B1%E8%A1%8C";

    // An unescaped & or = would end the keyword and start a new parameter, and a bare plus may be
    // read as a blank. The characters ~ _ . - need no escaping and stay as they are. With
    // nextIPage 1 and nextPage 0 the cursor is "&ipage=1".
    Criteria reserved;
    reserved.keyword = QStringLiteral("a+b&token=x=y/~_.-");
    QTest::newRow("keyword with reserved characters")
        << reserved << 10 << 1 << 0 << "&type_en=lvyou&zone_id=110100&perpage=10&q=a%2Bb%26token%3Dx%3Dy%2F~_.-"
        << "&type_en=lvyou&zone_id=110100&perpage=10&q=a%2Bb%26token%3Dx%3Dy%2F~_.-&ipage=1"
        << "&type_en=lvyou&zone_id=110100&get_top=1&q=a%2Bb%26token%3Dx%3Dy%2F~_.-";

    // Values are escaped exactly once from their raw text, even when they look escaped already:
    // %41 becomes %2541 and so reads back as %41, not as A. Both cursors are 0, so no next address
    // is expected.
    Criteria hostile;
    hostile.type = QStringLiteral("lvyou&m=logout");
    hostile.day = QStringLiteral("1&token=stolen");
    hostile.kind = QStringLiteral("1 2");
    hostile.order = QStringLiteral("3#x");
    hostile.price = QStringLiteral("%41");
    hostile.dest = QStringList{QStringLiteral("三亚"), QStringLiteral("12&zone_id=1"), QStringLiteral("goto")};
    QTest::newRow("values from the service are escaped")
        << hostile << 10 << 0 << 0
        << "&type_en=lvyou%26m%3Dlogout&zone_id=110100&perpage=10&goto=12%26zone_id%3D1&daynum=1%26token%3Dstolen"
           "&typeid2=1%202&orderby=3%23x&pricenum=%2541"
        << "" << "&type_en=lvyou%26m%3Dlogout&zone_id=110100&get_top=1&goto=12%26zone_id%3D1&daynum=1%26token%3Dstolen"
                 "&typeid2=1%202&orderby=3%23x&pricenum=%2541";

    // What default criteria produce. A destination that is dropped must leave these addresses
    // unchanged.
    const QString plain = QStringLiteral("&type_en=lvyou&zone_id=110100&perpage=10");
    const QString plainPick = QStringLiteral("&type_en=lvyou&zone_id=110100&get_top=1");
    // A destination brings its own parameter name, so that name is checked as well as the value.
    // Names the address uses itself are refused, and TOKEN shows that upper case makes no
    // difference. PHP turns a dot in a parameter name into an underscore, so zone.id would arrive
    // as zone_id.
    const struct {
        const char *row;
        QStringList dest;
    } unsent[] = {
        {"destination with the value 0 is not sent", {QStringLiteral("不限"), QStringLiteral("0"), QStringLiteral("goto")}},
        {"destination without a value", {QStringLiteral("某地"), QString(), QStringLiteral("goto")}},
        {"destination without a parameter name", {QStringLiteral("某地"), QStringLiteral("5"), QString()}},
        {"destination naming an own parameter", {QStringLiteral("某地"), QStringLiteral("5"), QStringLiteral("zone_id")}},
        {"destination naming the token", {QStringLiteral("某地"), QStringLiteral("5"), QStringLiteral("TOKEN")}},
        {"destination parameter that is no plain name", {QStringLiteral("某地"), QStringLiteral("5"), QStringLiteral("go=1&m")}},
        {"destination parameter with a dot", {QStringLiteral("某地"), QStringLiteral("5"), QStringLiteral("zone.id")}},
    };
    for (const auto &u : unsent) {
        Criteria c;
        c.dest = u.dest;
        QTest::newRow(u.row) << c << 10 << 0 << 0 << plain << "" << plainPick;
    }

    // nextIPage is -1 here, and a negative value is no cursor either: the address falls back to
    // nextPage and gets "&page=3".
    Criteria otherParam;
    otherParam.dest = QStringList{QStringLiteral("海南"), QStringLiteral("460000"), QStringLiteral("province_id")};
    QTest::newRow("destination under its own parameter name")
        << otherParam << 10 << -1 << 3 << plain + "&province_id=460000" << plain + "&province_id=460000&page=3"
        << plainPick + "&province_id=460000";

    // A null text and an empty one are treated alike, and like "0": the parameter is left out, not
    // sent with an empty value.
    Criteria empties;
    empties.day = QString();
    empties.kind = QStringLiteral("");
    QTest::newRow("filters without a value are not sent") << empties << 10 << 0 << 0 << plain << "" << plainPick;
}

// Builds the three addresses for one row and compares them as text. No request is sent.
void TstRouteListUrl::addresses()
{
    QFETCH(Criteria, criteria);
    QFETCH(int, perPage);
    QFETCH(int, nextIPage);
    QFETCH(int, nextPage);
    QFETCH(QString, firstPage);
    QFETCH(QString, nextPageUrl);
    QFETCH(QString, pickInfo);
    TestContext ctx;
    // Has to be set before the builder is called, since the addresses start with it.
    ctx.setSetting(QStringLiteral("service-url"), QStringLiteral("http://127.0.0.1:9/"));
    const WandeloSearchInfo info = searchInfo(criteria);
    // The list serves purely as the carrier of the cursors; it needs no rows.
    WandeloList list;
    list.nextIPage = nextIPage;
    list.nextPage = nextPage;

    const auto first = RouteListUrlBuilder::firstPageUrl(info, perPage);
    QVERIFY(first);
    // The fully encoded form keeps every escape visible, so a blank that was not escaped cannot
    // pass for %20.
    QCOMPARE(first->toString(QUrl::FullyEncoded), kBase + firstPage);
    const auto next = RouteListUrlBuilder::nextPageUrl(info, perPage, list);
    // A missing address and an empty expectation both become a null string and compare equal. An
    // address returned where none is expected fails, because its text is not empty.
    QCOMPARE(next ? next->toString(QUrl::FullyEncoded) : QString(), nextPageUrl.isEmpty() ? QString() : kBase + nextPageUrl);
    const auto pick = RouteListUrlBuilder::pickInfoUrl(info);
    QVERIFY(pick);
    QCOMPARE(pick->toString(QUrl::FullyEncoded), kBase + pickInfo);

    // Whatever the criteria hold, each address carries each of its parameters once and c, m,
    // type_en and zone_id keep their meaning.
    for (const QUrl &url : {*first, *pick}) {
        const QUrlQuery query(url);
        QStringList names;
        for (const auto &item : query.queryItems())
            names << item.first;
        // removeDuplicates() returns how many entries it removed, so 0 means that no name occurs
        // twice.
        QCOMPARE(names.removeDuplicates(), qsizetype(0));
        QCOMPARE(query.queryItemValue(QStringLiteral("c")), QStringLiteral("ios_xianlu"));
        QCOMPARE(query.queryItemValue(QStringLiteral("m")), QStringLiteral("xianlu"));
        // Decoded fully because a type may contain escaped separators: lvyou%26m%3Dlogout has to
        // read back as the raw lvyou&m=logout.
        QCOMPARE(query.queryItemValue(QStringLiteral("type_en"), QUrl::FullyDecoded), criteria.type);
        QCOMPARE(query.queryItemValue(QStringLiteral("zone_id")), QString::number(criteria.zone));
        // Some rows have "token=" inside a value; it must stay part of that value and not become a
        // parameter.
        QVERIFY(!names.contains(QStringLiteral("token")));
    }
}

// A cursor of -2 with nextPage at its default leaves nothing to ask for. The log is cleared just
// before the call, so the comparison also proves that the warning is written once and nothing else
// is.
void TstRouteListUrl::noCursorNoRequest()
{
    TestContext ctx;
    const WandeloSearchInfo info(std::make_shared<CityInfo>(QStringLiteral("北京"), 110100, 110000, 1));
    WandeloList list;
    list.nextIPage = -2;
    TestContext::clearLog();
    QVERIFY(!RouteListUrlBuilder::nextPageUrl(info, 10, list));
    QCOMPARE(TestContext::logLines(), QStringList{QStringLiteral("Warning:  iPage，page均为0，无法请求更多线路")});
}

// The default criteria have no city. nextPage is set to 2 so that the next address fails for want
// of a city and not for want of a cursor.
void TstRouteListUrl::noDepartureCityNoRequest()
{
    TestContext ctx;
    const WandeloSearchInfo info;
    WandeloList list;
    list.nextPage = 2;
    QVERIFY(!RouteListUrlBuilder::firstPageUrl(info, 10));
    QVERIFY(!RouteListUrlBuilder::nextPageUrl(info, 10, list));
    QVERIFY(!RouteListUrlBuilder::pickInfoUrl(info));
}

// An event pairs a fixed name with the display name of the chosen option, not its value: 天数 and
// not 5. The order is that of the address parameters. The keyword is filled in to show that what
// the user typed yields no event, and the route type yields none either.
void TstRouteListUrl::analyticsEventsFollowTheAddress()
{
    using Events = QList<QPair<QString, QString>>;
    Criteria c;
    c.day = QStringLiteral("5");
    c.order = QStringLiteral("3");
    c.price = QStringLiteral("2");
    c.kind = QStringLiteral("1");
    c.dest = QStringList{QStringLiteral("三亚"), QStringLiteral("12"), QStringLiteral("goto")};
    c.keyword = QStringLiteral("用户输入");
    QCOMPARE(RouteListUrlBuilder::criteriaEvents(searchInfo(c)),
             (Events{{QStringLiteral("route_dest_place"), QStringLiteral("三亚")},
                     {QStringLiteral("route_day_count"), QStringLiteral("天数")},
                     {QStringLiteral("route_type2"), QStringLiteral("方式")},
                     {QStringLiteral("route_order_by"), QStringLiteral("排序")},
                     {QStringLiteral("route_cost_range"), QStringLiteral("价格")}}));

    // A destination refused as a parameter must not be reported: its name is token, and the
    // remaining filters are "0", so the list is empty.
    Criteria none;
    none.dest = QStringList{QStringLiteral("某地"), QStringLiteral("5"), QStringLiteral("token")};
    QVERIFY(RouteListUrlBuilder::criteriaEvents(searchInfo(none)).isEmpty());
}

QTEST_MAIN(TstRouteListUrl)
#include "tst_route_list_url.moc"
