// The route list screen against the stand-in service: first page, titles, automatic top-up,
// next pages by pulling, busy replies, error codes, transport failures, a change of criteria
// while a next page runs, data-saving mode, no departure city, leaving while loading.
#include "RouteListHarness.h"

#include "browse/detail/RouteDetailViewController.h"
#include "browse/routelist/RouteListPickerManager.h"
#include "uikit/RouteListViewCell.h"
#include "browse/routelist/RouteListViewController.h"
#include "core/BusiDataDefine.h"
#include "core/Config.h"
#include "core/NetTool.h"
#include "core/NoticeRecorder.h"
#include "platform/Analytics.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Images.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TableView.h"
#include "support/UiTestTools.h"
#include "platform/ui/Button.h"
#include "uikit/LoadMoreTableFooterView.h"
#include "uikit/UINoticeView.h"
#include "uikit/UITableViewWithLoadMoreFoot.h"

#include <QJsonArray>
#include <QLabel>
#include <QPointer>
#include <QElapsedTimer>
#include <QtTest>
#include <algorithm>

namespace {
// The c and m query values of the list request. Faults are set and requests looked up by this
// pair, so both have to match what the screen sends or a fault would hit nothing.
const QString kC = QStringLiteral("ios_xianlu");
const QString kM = QStringLiteral("xianlu");

// The service's routes of a city and type in id order, as the list shows them by default.
QList<QJsonObject> catalogRoutes(StandInService &service, int zone, const QString &type)
{
    QList<QJsonObject> out;
    for (const QJsonValue &v : service.readJson(QStringLiteral("routes.json")).object().value(QStringLiteral("routes")).toArray()) {
        const QJsonObject r = v.toObject();
        // "lvyou" stands for no type restriction: with it the zone alone decides. With "guonei" a
        // route must also carry exactly that type_en.
        if (r.value(QStringLiteral("zone_id")).toInt() == zone
            && (type == QLatin1String("lvyou") || r.value(QStringLiteral("type_en")).toString() == type))
            out.append(r);
    }
    // Tests compare row n on screen with entry n of this list, so the order is set here and does
    // not hang on the order in the JSON file.
    std::sort(out.begin(), out.end(), [](const QJsonObject &a, const QJsonObject &b) {
        return a.value(QStringLiteral("id")).toInt() < b.value(QStringLiteral("id")).toInt();
    });
    return out;
}

// Counts records where both type and id match exactly. Comparing the result with 1 catches a page
// event sent twice as well as one not sent.
int countOf(const QList<Analytics::Record> &records, const QString &type, const QString &id)
{
    return int(std::count_if(records.cbegin(), records.cend(),
                             [&](const Analytics::Record &r) { return r.type == type && r.id == id; }));
}

// The screen words a transport failure by whether the machine has a network at that moment. The
// expected text is therefore worked out at run time and cannot stand in a data table.
QString netErrorText()
{
    return NetTool::isNetAvaiable() ? QStringLiteral("网络不给力哦，请稍后重试") : QStringLiteral("无可用网络连接，请检查后重试");
}
}

// Qt Test runs the private slots in declaration order and pairs each function with the one of the
// same name ending in _data. Each data row is a run of its own with a new harness, so counts of
// requests start from zero in each.
class TstRouteListScreen : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void firstPage_data();
    void firstPage();
    void shortFirstPageIsToppedUp_data();
    void shortFirstPageIsToppedUp();
    void nextPagesByPulling_data();
    void nextPagesByPulling();
    void hugeNextPageGoesInAtOnce();
    void busyRepliesAreResentThreeTimes_data();
    void busyRepliesAreResentThreeTimes();
    void busyRunSpansScreens();
    void successEndsABusyRun();
    void firstPageErrors_data();
    void firstPageErrors();
    void transportFailureAndEmptyList();
    void nextPageFailures_data();
    void nextPageFailures();
    void newCriteriaWhileNextPageRuns();
    void dataSavingMode_data();
    void dataSavingMode();
    void withoutDepartureCity();
    void choosingARowOpensItsDetail();
    void kindBadgesAtTheirOwnSize();
    void leavingWhileLoading();

private:
    // Holds a harness between init() and cleanup() only. Screens opened in a test are reached
    // through it, so their pointers must not be kept beyond the test.
    std::unique_ptr<RouteListHarness> h_;
};

// Called before each data row, not once per function, so a fault left unused by one row cannot
// reach the next one through the harness.
void TstRouteListScreen::init() { h_ = std::make_unique<RouteListHarness>(); }

// Qt Test also calls this after a failed check has returned early from the test, so the harness
// goes away on that path too.
void TstRouteListScreen::cleanup() { h_.reset(); }

void TstRouteListScreen::firstPage_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("typeName");
    QTest::addColumn<QString>("keyword");
    QTest::addColumn<bool>("resultMode");
    QTest::addColumn<QString>("title");
    // The wording of the title depends on the type: all routes, domestic and outbound put "出发"
    // after the city, local and nearby join city and type name directly. With a keyword the title
    // is the keyword in quotes, without the city.
    QTest::newRow("all routes") << "lvyou" << "不限" << "" << false << "北京出发旅游线路";
    QTest::newRow("local") << "bendi" << "本地游" << "" << false << "北京本地游";
    QTest::newRow("nearby") << "zhoubian" << "周边游" << "" << false << "北京周边游";
    QTest::newRow("domestic") << "guonei" << "国内游" << "" << false << "北京出发国内游";
    QTest::newRow("outbound") << "chujing" << "出境游" << "" << false << "北京出发出境游";
    QTest::newRow("keyword") << "lvyou" << "不限" << "纯玩" << true << "\"纯玩\"";
}

void TstRouteListScreen::firstPage()
{
    QFETCH(QString, type);
    QFETCH(QString, typeName);
    QFETCH(QString, keyword);
    QFETCH(bool, resultMode);
    QFETCH(QString, title);
    WandeloSearchInfo criteria = RouteListHarness::criteria(type, typeName);
    criteria.keyword = keyword;
    RouteListViewController *screen = h_->open(criteria, resultMode);
    // Checked before waiting for any reply: the title has to come from the criteria alone.
    QCOMPARE(screen->title(), title);
    QVERIFY(h_->waitForFirstPage(screen));

    const QList<StandInRequest> pages = h_->pageRequests();
    QCOMPARE(pages.size(), 1);
    // The names are compared as a list, so their order counts too: q goes between perpage and
    // token, and token stays last. A first page carries no page or ipage cursor.
    QStringList expectedNames{"c", "m", "type_en", "zone_id", "perpage"};
    if (!keyword.isEmpty())
        expectedNames << "q";
    expectedNames << "token";
    QCOMPARE(ScreenTools::queryNames(pages.first()), expectedNames);
    QCOMPARE(pages.first().queryValue("type_en"), type);
    QCOMPARE(pages.first().queryValue("zone_id"), QStringLiteral("110100"));
    QCOMPARE(pages.first().queryValue("perpage"), QStringLiteral("10"));

    if (keyword.isEmpty()) {
        const QList<QJsonObject> routes = catalogRoutes(h_->service(), 110100, type);
        // A page holds at most 10 rows, and the footer appears only if more are left. A type with
        // 45 routes gives 10 rows and a footer; one with 7 gives 7 rows and none.
        QCOMPARE(RouteListHarness::rowCount(screen), std::min<int>(10, int(routes.size())));
        QCOMPARE(RouteListHarness::footerShown(screen), routes.size() > 10);
        const QStringList shown = RouteListHarness::visibleTitles(screen);
        QVERIFY(!shown.isEmpty());
        QCOMPARE(shown.first(), routes.first().value(QStringLiteral("title")).toString());
        auto *cell = qobject_cast<RouteListViewCell *>(screen->routeListView()->cellForRowAtIndexPath({0, 0}));
        QVERIFY(cell);
        // The price is shown without decimals, so a value of 1280.0 in the JSON is expected as
        // "1280".
        QCOMPARE(cell->pelmPriceLabel()->text(),
                 QString::number(routes.first().value(QStringLiteral("price_pelm")).toDouble(), 'f', 0));
        QCOMPARE(cell->routeHitsLabel()->text(), QString::number(routes.first().value(QStringLiteral("hits")).toInt()));
    } else {
        QVERIFY(RouteListHarness::rowCount(screen) > 0);
    }
    QVERIFY(!RouteListHarness::noticeView(screen));

    // Normal mode asks for its filter options after the first page, result mode never.
    if (resultMode) {
        // A request that must not come can only be ruled out after the traffic has died down; an
        // immediate check would pass even with the request about to leave.
        QVERIFY(h_->waitUntilQuiet());
        QVERIFY(h_->optionRequests().isEmpty());
    } else {
        QTRY_COMPARE(h_->optionRequests().size(), 1);
        const StandInRequest options = h_->optionRequests().first();
        QCOMPARE(options.queryValue("get_top"), QStringLiteral("1"));
        QVERIFY(!RouteListHarness::has(options, "perpage"));
        // The request count above shows only that the options were asked for. The four sort orders
        // show that the reply has reached the picker.
        QTRY_COMPARE(screen->routePickerMgr()->routePickInfo().orderByList.size(), 4);
    }
    const QString page = resultMode ? QStringLiteral("route_list_search_page") : QStringLiteral("route_list_page");
    QCOMPARE(countOf(Analytics::Instance().records(), "page_begin", page), 1);
}

void TstRouteListScreen::shortFirstPageIsToppedUp_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<bool>("toppedUp");
    // The two rows sit on either side of the limit: with a cursor present, 9 rows are too few and
    // trigger a second request, while 10 fill a page and do not.
    QTest::newRow("9 rows and a cursor") << 9 << true;
    QTest::newRow("10 rows and a cursor") << 10 << false;
}

void TstRouteListScreen::shortFirstPageIsToppedUp()
{
    QFETCH(int, rows);
    QFETCH(bool, toppedUp);
    // The made-up body answers one request only. A second page, if asked for, is the service's own
    // full page of 10 rows.
    h_->service().setFault(kC, kM, StandInFault::httpStatus(200, RouteListHarness::pageBody(rows, 45, 2)), 1);
    RouteListViewController *screen = h_->open(RouteListHarness::criteria("lvyou", "不限"), false);
    QVERIFY(h_->waitForFirstPage(screen));
    QTRY_COMPARE(h_->optionRequests().size(), 1);
    if (toppedUp) {
        // Nothing is pulled here: the screen asks for page 2 by itself. The 9 made-up rows stay
        // and 10 are added, which gives 19.
        QTRY_COMPARE(RouteListHarness::rowCount(screen), rows + 10);
        QCOMPARE(h_->pageRequests().size(), 2);
        QCOMPARE(h_->pageRequests().at(1).queryValue("page"), QStringLiteral("2"));
        QVERIFY(RouteListHarness::footerShown(screen));
    } else {
        QVERIFY(h_->waitUntilQuiet());
        QCOMPARE(h_->pageRequests().size(), 1);
        QCOMPARE(RouteListHarness::rowCount(screen), rows);
    }
}

void TstRouteListScreen::nextPagesByPulling_data()
{
    QTest::addColumn<QString>("keyword");
    QTest::addColumn<bool>("resultMode");
    QTest::addColumn<QString>("cursor");
    QTest::addColumn<int>("total");
    // 45 rows take four pulls, pages 2 to 5, the last bringing 5 rows. The 17 search hits take one
    // pull, which brings 7.
    QTest::newRow("browsing pages by page") << "" << false << "page" << 45;
    QTest::newRow("a search pages by ipage") << "日游" << true << "ipage" << 17;
}

void TstRouteListScreen::nextPagesByPulling()
{
    QFETCH(QString, keyword);
    QFETCH(bool, resultMode);
    QFETCH(QString, cursor);
    QFETCH(int, total);
    WandeloSearchInfo criteria = RouteListHarness::criteria("lvyou", "不限");
    criteria.keyword = keyword;
    RouteListViewController *screen = h_->open(criteria, resultMode);
    QVERIFY(h_->waitForFirstPage(screen));
    QCOMPARE(RouteListHarness::rowCount(screen), 10);
    const QStringList firstRows = RouteListHarness::visibleTitles(screen);

    int expectedRows = 10;
    // For a total of 45 the expected count runs 10, 20, 30, 40, 45; for 17 it runs 10, 17. The
    // footer is checked before each pull, since more rows must still be on offer at that point.
    for (int page = 2; expectedRows < total; ++page) {
        QVERIFY(RouteListHarness::footerShown(screen));
        RouteListHarness::pullUp(screen);
        // One request per page, the first included, so the number of requests equals the page
        // number just asked for. A repeated or skipped request would break this.
        QTRY_COMPARE(h_->pageRequests().size(), page);
        const StandInRequest r = h_->pageRequests().last();
        QCOMPARE(r.queryValue(cursor), QString::number(page));
        // The cursor follows the criteria, the keyword included.
        const QStringList names = ScreenTools::queryNames(r);
        // The cursor has to stand directly before token, which puts it behind all criteria.
        QCOMPARE(names.indexOf(cursor), names.indexOf("token") - 1);
        if (!keyword.isEmpty())
            QCOMPARE(r.queryValue("q"), keyword);
        expectedRows = std::min(total, expectedRows + 10);
        QTRY_COMPARE(RouteListHarness::rowCount(screen), expectedRows);
        // The next round may pull only after this load has ended, so the rows alone are not enough
        // to wait for.
        QTRY_VERIFY(!screen->routeListView()->reloading());
    }
    // Pages are appended: the first rows are still the first rows.
    screen->routeListView()->setContentOffset(QPoint(0, 0));
    // visibleTitles() reads what is on screen. After the pulls the table is scrolled down, hence
    // the jump to the top before comparing.
    QCOMPARE(RouteListHarness::visibleTitles(screen).first(), firstRows.first());
    QVERIFY(!RouteListHarness::footerShown(screen));
    // With all rows loaded and the footer gone, one more pull must send nothing. The count is
    // taken before it and compared once all is quiet.
    const auto sent = h_->pageRequests().size();
    RouteListHarness::pullUp(screen);
    QVERIFY(h_->waitUntilQuiet());
    QCOMPARE(h_->pageRequests().size(), sent);
}

void TstRouteListScreen::hugeNextPageGoesInAtOnce()
{
    RouteListViewController *screen = h_->open(RouteListHarness::criteria("lvyou", "不限"), false);
    QVERIFY(h_->waitForFirstPage(screen));
    QCOMPARE(RouteListHarness::rowCount(screen), 10);
    // The option request has to be over before the fault is set, so that the single long reply
    // goes to the next page.
    QVERIFY(h_->waitUntilQuiet());
    h_->service().setFault(QStringLiteral("ios_xianlu"), QStringLiteral("xianlu"),
                           StandInFault::longList(30000, "list", {QStringLiteral("line_id")}), 1);
    QElapsedTimer timer;
    timer.start();
    RouteListHarness::pullUp(screen);
    // The wait ends at the first count above 10, and the check below then wants all 30010. Rows
    // added in batches over several turns of the event loop would be caught here with a smaller
    // count. The limit of 60 seconds replaces the short default, as building this many rows may
    // take long.
    QVERIFY(QTest::qWaitFor([screen] { return RouteListHarness::rowCount(screen) > 10; }, 60000));
    // The time is logged for information; no check depends on it.
    qInfo("30000-row route page shown in %lld ms", timer.elapsed());
    QCOMPARE(RouteListHarness::rowCount(screen), 10 + 30000);
}

void TstRouteListScreen::busyRepliesAreResentThreeTimes_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("busyReplies");
    // Three busy replies are the most that can be hidden from the user, the fourth brings the
    // notice. Both busy codes are tried on each side of that limit.
    QTest::newRow("103 three times") << 103 << 3;
    QTest::newRow("203 three times") << 203 << 3;
    QTest::newRow("103 four times") << 103 << 4;
    QTest::newRow("203 four times") << 203 << 4;
}

void TstRouteListScreen::busyRepliesAreResentThreeTimes()
{
    QFETCH(int, code);
    QFETCH(int, busyReplies);
    h_->service().setFault(kC, kM, StandInFault::errorCode(code), busyReplies);
    RouteListViewController *screen = h_->open(RouteListHarness::criteria("guonei", "国内游"), false);
    QVERIFY(h_->waitForFirstPage(screen));
    // Four requests in either case: three busy replies and a good one, or four busy replies after
    // which the screen gives up.
    QCOMPARE(h_->pageRequests().size(), 4);
    for (const StandInRequest &r : h_->pageRequests())
        QCOMPARE(ScreenTools::queryNames(r).count("token"), 1);  // re-sent with the first address
    if (busyReplies == 3) {
        QCOMPARE(RouteListHarness::rowCount(screen), 10);
        QVERIFY(!RouteListHarness::noticeView(screen));
        return;
    }
    UINoticeView *notice = RouteListHarness::noticeView(screen);
    QVERIFY(notice);
    QCOMPARE(notice->status(), NoticeRouteLoadFailed);
    QCOMPARE(notice->textLabel()->text(), QStringLiteral("服务器繁忙，请稍后重试"));
    QCOMPARE(notice->button()->title(), QStringLiteral("刷新重试"));
    // A failed first page is reported in place of the list. The passing notices, used for failed
    // next pages, must stay empty.
    QVERIFY(ScreenTools::notices().isEmpty());

    // The notice ended the run: another busy reply is re-sent silently again.
    h_->service().setFault(kC, kM, StandInFault::errorCode(code), 1);
    ScreenTools::tap(notice->button());
    QTRY_COMPARE(RouteListHarness::rowCount(screen), 10);
    // The four requests from before, the one sent by the button, which is answered busy, and its
    // silent re-send make 6.
    QCOMPARE(h_->pageRequests().size(), 6);
    QTRY_VERIFY(!RouteListHarness::noticeView(screen));
}

void TstRouteListScreen::busyRunSpansScreens()
{
    // Two busy replies, then a failed transfer, which leaves the count at 2.
    h_->service().setFault(kC, kM, StandInFault::errorCode(103), 2);
    // The first two requests use up the busy replies and the third is cut off. That ends the
    // loading without a success, which would have cleared the count, and without the busy notice,
    // which would have ended the run.
    h_->service().setFault(kC, QStringLiteral("*"), StandInFault::closeConnection(), 1);
    RouteListViewController *first = h_->open(RouteListHarness::criteria("guonei", "国内游"), false);
    QVERIFY(h_->waitForFirstPage(first));
    QCOMPARE(RouteListHarness::noticeView(first)->status(), NoticeNetworkFailure);
    // The first screen is taken off before the second is opened, so a count that still goes on
    // cannot belong to a screen on show.
    h_->navigation().popViewControllerAnimated(false);

    // The next screen's run goes on from there: one silent re-send, then the notice.
    h_->service().setFault(kC, kM, StandInFault::errorCode(103), 2);
    const auto before = h_->pageRequests().size();
    RouteListViewController *second = h_->open(RouteListHarness::criteria("guonei", "国内游"), false);
    QVERIFY(h_->waitForFirstPage(second));
    // The count stands at 2, so the first busy reply is the third of the run and is re-sent, and
    // the second is the fourth and shows the notice. A count starting at zero would have given
    // three requests and a list with rows.
    QCOMPARE(h_->pageRequests().size() - before, 2);
    QCOMPARE(RouteListHarness::noticeView(second)->textLabel()->text(), QStringLiteral("服务器繁忙，请稍后重试"));
}

// A success between busy replies starts the count again: the next run gets its three silent
// re-sends, not only the one left over from the run before.
void TstRouteListScreen::successEndsABusyRun()
{
    h_->service().setFault(kC, kM, StandInFault::errorCode(103), 2);
    RouteListViewController *screen = h_->open(RouteListHarness::criteria("guonei", "国内游"), false);
    QVERIFY(h_->waitForFirstPage(screen));
    // Two busy replies and the success that clears the count.
    QCOMPARE(h_->pageRequests().size(), 3);
    QCOMPARE(RouteListHarness::rowCount(screen), 10);
    QTRY_COMPARE(h_->optionRequests().size(), 1);  // answered before the next faults are set
    // The line above sees only that the request has arrived; the filled list shows that its reply
    // has been taken in.
    QTRY_COMPARE(screen->routePickerMgr()->routePickInfo().orderByList.size(), 4);

    h_->service().setFault(kC, kM, StandInFault::errorCode(203), 3);
    const auto before = h_->pageRequests().size();
    screen->requestRouteList();
    QVERIFY(h_->waitForFirstPage(screen));
    // Three busy replies and a good one. Had the count stayed at 2, the second busy reply would
    // have brought the notice after only two requests.
    QCOMPARE(h_->pageRequests().size() - before, 4);
    QVERIFY(!RouteListHarness::noticeView(screen));
    QCOMPARE(RouteListHarness::rowCount(screen), 10);
}

void TstRouteListScreen::firstPageErrors_data()
{
    QTest::addColumn<StandInFault>("fault");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("button");
    QTest::newRow("202") << StandInFault::errorCode(202) << "传递参数错误，无相关线路" << "刷新";
    // Codes without a text of their own are quoted in the message. Replies that carry no usable
    // code get a negative one instead: -7770 for an empty body, -7771 for text that is not JSON,
    // -1 for a root that is not an object.
    QTest::newRow("other code") << StandInFault::errorCode(500) << "请求线路列表返回未知错误(500)" << "刷新重试";
    QTest::newRow("empty body") << StandInFault::emptyBody() << "请求线路列表返回未知错误(-7770)" << "刷新重试";
    QTest::newRow("not JSON") << StandInFault::notJson() << "请求线路列表返回未知错误(-7771)" << "刷新重试";
    QTest::newRow("array root") << StandInFault::arrayRoot() << "请求线路列表返回未知错误(-1)" << "刷新重试";
}

void TstRouteListScreen::firstPageErrors()
{
    QFETCH(StandInFault, fault);
    QFETCH(QString, text);
    QFETCH(QString, button);
    h_->service().setFault(kC, kM, fault, 1);
    RouteListViewController *screen = h_->open(RouteListHarness::criteria("guonei", "国内游"), false);
    QVERIFY(h_->waitForFirstPage(screen));
    UINoticeView *notice = RouteListHarness::noticeView(screen);
    QVERIFY(notice);
    QCOMPARE(notice->status(), NoticeRouteLoadFailed);
    QCOMPARE(notice->textLabel()->text(), text);
    QCOMPARE(notice->button()->title(), button);
    QCOMPARE(RouteListHarness::rowCount(screen), 0);
    QVERIFY(!RouteListHarness::footerShown(screen));
    // Unlike 103 and 203, these errors are not re-sent: one request, then the notice.
    QCOMPARE(h_->pageRequests().size(), 1);
    QVERIFY(h_->waitUntilQuiet());
    // Filter options are asked for only after a first page with rows, so a failed one must leave
    // no such request behind.
    QVERIFY(h_->optionRequests().isEmpty());

    // Its button asks again; the list replaces the notice.
    ScreenTools::tap(notice->button());
    QTRY_COMPARE(RouteListHarness::rowCount(screen), 10);
    QTRY_VERIFY(!RouteListHarness::noticeView(screen));
    // The fault was good for one reply, so the button's request is the second and gets the real
    // page.
    QCOMPARE(h_->pageRequests().size(), 2);
}

void TstRouteListScreen::transportFailureAndEmptyList()
{
    h_->service().setFault(kC, kM, StandInFault::closeConnection(), 1);
    RouteListViewController *screen = h_->open(RouteListHarness::criteria("guonei", "国内游"), false);
    QVERIFY(h_->waitForFirstPage(screen));
    UINoticeView *notice = RouteListHarness::noticeView(screen);
    // A lost connection has a status of its own, apart from the one for error codes, and its
    // button reads "刷新".
    QCOMPARE(notice->status(), NoticeNetworkFailure);
    QCOMPARE(notice->button()->title(), QStringLiteral("刷新"));
    QVERIFY(ScreenTools::notices().isEmpty());
    const QString log = TestContext::logLines().join('\n');
    QVERIFY(log.contains(QStringLiteral("RequestFailed <RouteList>: error=")));
    QVERIFY(log.contains(QStringLiteral("m=xianlu")));
    const QString token = h_->pageRequests().first().token;
    // An empty token would be found in any text and make the next check meaningless. The log has
    // to name the failed request, m=xianlu included, but must not give away the token.
    QVERIFY(!token.isEmpty());
    QVERIFY(!log.contains(token));

    // A city without routes: the empty-list notice, without a button and without options.
    RouteListViewController *empty =
        h_->open(RouteListHarness::criteria("guonei", "国内游", std::make_shared<CityInfo>("测试", 999999, 0, 1)), false);
    QVERIFY(h_->waitForFirstPage(empty));
    UINoticeView *emptyNotice = RouteListHarness::noticeView(empty);
    QCOMPARE(emptyNotice->status(), NoticeNoRoutes);
    QCOMPARE(emptyNotice->textLabel()->text(), QStringLiteral("抱歉，没有找到符合条件的线路，试试其他条件吧。"));
    QVERIFY(!emptyNotice->button());
    QVERIFY(h_->waitUntilQuiet());
    QVERIFY(h_->optionRequests().isEmpty());
}

void TstRouteListScreen::nextPageFailures_data()
{
    QTest::addColumn<StandInFault>("fault");
    QTest::addColumn<QString>("notice");
    // One busy reply is enough to show the message here: the silent re-sends apply to first pages,
    // not to next pages.
    QTest::newRow("busy") << StandInFault::errorCode(103) << "服务器繁忙，请稍后重试";
    QTest::newRow("202") << StandInFault::errorCode(202) << "传递参数错误，无相关线路";
    QTest::newRow("other code") << StandInFault::errorCode(777) << "请求线路列表返回未知错误(777)";
    QTest::newRow("not JSON") << StandInFault::notJson() << "请求线路列表返回未知错误(-7771)";
    QTest::newRow("transport") << StandInFault::closeConnection() << "";
}

void TstRouteListScreen::nextPageFailures()
{
    QFETCH(StandInFault, fault);
    QFETCH(QString, notice);
    // The transport row leaves its text open, because the wording depends on the state of the
    // network when the test runs.
    if (notice.isEmpty())
        notice = netErrorText();
    RouteListViewController *screen = h_->open(RouteListHarness::criteria("lvyou", "不限"), false);
    QVERIFY(h_->waitForFirstPage(screen));
    // The fault set below is meant for the next page, so the option request must have gone out
    // before it.
    QTRY_COMPARE(h_->optionRequests().size(), 1);
    const QStringList shown = RouteListHarness::visibleTitles(screen);

    h_->service().setFault(kC, kM, fault, 1);
    RouteListHarness::pullUp(screen);
    // Compared as a whole list: exactly one message, with nothing before or after it.
    QTRY_COMPARE(ScreenTools::notices(), QStringList{notice});
    // The transport message stays for 1.0 and the messages for error codes for 1.2.
    QCOMPARE(NoticeRecorder::Instance().entries().first().duration, notice == netErrorText() ? 1.0 : 1.2);
    QCOMPARE(RouteListHarness::rowCount(screen), 10);
    // After a failure the list must be as it was before the pull: same rows, footer in place and
    // back to Normal. Otherwise the user could not pull again.
    QVERIFY(RouteListHarness::footerShown(screen));
    QVERIFY(!screen->routeListView()->reloading());
    QCOMPARE(screen->routeListView()->loadMoreFooterView()->state(), int(LoadMoreTableFooterView::Normal));
    QVERIFY(!RouteListHarness::noticeView(screen));
    // Never re-sent by the screen (a dropped connection is retried once by the HTTP client).
    const auto sent = h_->pageRequests().size();
    QVERIFY(h_->waitUntilQuiet());
    QCOMPARE(h_->pageRequests().size(), sent);

    // The next pull asks for the same page.
    RouteListHarness::pullUp(screen);
    QTRY_COMPARE(RouteListHarness::rowCount(screen), 20);
    QCOMPARE(h_->pageRequests().size(), sent + 1);
    // The cursor moves on only with a page that has come in. If it moved with the request, this
    // pull would ask for page 3 and ten routes would be missing from the list.
    QCOMPARE(h_->pageRequests().last().queryValue("page"), QStringLiteral("2"));
    screen->routeListView()->setContentOffset(QPoint(0, 0));
    QCOMPARE(RouteListHarness::visibleTitles(screen).first(), shown.first());
}

void TstRouteListScreen::newCriteriaWhileNextPageRuns()
{
    RouteListViewController *screen = h_->open(RouteListHarness::criteria("lvyou", "不限"), false);
    QVERIFY(h_->waitForFirstPage(screen));
    // Row 1 of the day counts is tapped further down, so the options must have arrived with more
    // than one entry.
    QTRY_COMPARE(screen->routePickerMgr()->routePickInfo().routeDayCountList.size() > 1, true);

    // Two seconds keep page 2 under way while the criteria are changed. The delay applies to this
    // one reply, so the new first page comes in ahead of it.
    h_->service().setFault(kC, kM, StandInFault::delay(2000), 1);
    RouteListHarness::pullUp(screen);
    QTRY_COMPARE(h_->pageRequests().size(), 2);
    QVERIFY(screen->routeListView()->reloading());

    // A day count from the drop-down: a new first page of the new criteria.
    RouteListPickerManager *picker = screen->routePickerMgr();
    ScreenTools::tap(picker->button(RouteListPickerManager::Filter::DayCount));
    TableView *options = picker->routePickerSourceListView();
    QVERIFY(!picker->viewToHideSelectorList()->isHidden());
    // The drop-down moves into place; a tap before it reaches its final position could miss the
    // row.
    QTRY_COMPARE(picker->viewToHideSelectorList()->pos().y(), 37);
    UiTestTools::tap(options, options->rectForRowAtIndexPath({0, 1}).center());
    // Checked without waiting: choosing an option has to end the running load at once, not when
    // its reply comes in.
    QVERIFY(!screen->routeListView()->reloading());
    QCOMPARE(screen->routeListView()->loadMoreFooterView()->state(), int(LoadMoreTableFooterView::Normal));

    // The first page, the abandoned page 2 and the first page for the new criteria.
    QTRY_COMPARE(h_->pageRequests().size(), 3);
    QCOMPARE(h_->pageRequests().last().queryValue("daynum"), QStringLiteral("1"));
    QVERIFY(h_->waitForFirstPage(screen));
    QTRY_VERIFY(!RouteListHarness::isLoading(screen));
    const int rows = RouteListHarness::rowCount(screen);
    QCOMPARE(rows, 7);  // the 1-day routes from Beijing
    QVERIFY(h_->waitUntilQuiet());  // the old page's reply time has passed
    // If the late page 2 were still appended, ten rows would join the 7 and the list would mix two
    // sets of criteria.
    QCOMPARE(RouteListHarness::rowCount(screen), rows);
}

void TstRouteListScreen::dataSavingMode_data()
{
    QTest::addColumn<bool>("saving");
    QTest::newRow("data-saving mode") << true;
    QTest::newRow("pictures") << false;
}

void TstRouteListScreen::dataSavingMode()
{
    QFETCH(bool, saving);
    // The setting lives in a shared object, not in the screen, and has to be in place before the
    // screen builds its first cells.
    Config::Instance().setSavingNetworkTraficMode(saving);
    RouteListViewController *screen = h_->open(RouteListHarness::criteria("guonei", "国内游"), false);
    QVERIFY(h_->waitForFirstPage(screen));
    const QImage placeholder = Images::named(QStringLiteral("common_img_place_holder"));
    // Collected anew on each call, because the visible cells may change while pictures arrive.
    const auto thumbs = [screen] {
        QList<ImageView *> views;
        for (TableViewCell *c : screen->routeListView()->visibleCells())
            views.append(static_cast<RouteListViewCell *>(c)->routeThumbImg());
        return views;
    };
    // Makes sure there is something to check: the loop and all_of() below would both pass on an
    // empty list.
    QVERIFY(thumbs().size() >= 3);
    if (saving) {
        QVERIFY(h_->waitUntilQuiet());
        QVERIFY(h_->pictureRequests().isEmpty());
        for (ImageView *v : thumbs()) {
            // Equal cache keys mean the very same image data, so this shows that the placeholder
            // itself is still in the view without comparing pixels.
            QCOMPARE(v->image().cacheKey(), placeholder.cacheKey());
            QCOMPARE(v->contentMode(), ImageView::ContentMode::Center);
        }
    } else {
        QTRY_VERIFY(h_->pictureRequests().size() >= 3);
        const auto arrived = [&] {
            const QList<ImageView *> views = thumbs();
            return std::all_of(views.cbegin(), views.cend(), [&](ImageView *v) {
                // The placeholder sits centred, while a loaded picture fills the view. Both the
                // mode and the image have to have changed for a thumbnail to count as arrived.
                return v->contentMode() == ImageView::ContentMode::AspectFill
                    && v->image().cacheKey() != placeholder.cacheKey();
            });
        };
        QTRY_VERIFY(arrived());
    }
}

void TstRouteListScreen::withoutDepartureCity()
{
    RouteListViewController *screen = h_->open(RouteListHarness::criteria("lvyou", "不限", nullptr), false);
    // With no city the name in front is simply left out: "北京出发旅游线路" becomes "出发旅游线路".
    QCOMPARE(screen->title(), QStringLiteral("出发旅游线路"));
    QVERIFY(h_->waitForFirstPage(screen));
    UINoticeView *notice = RouteListHarness::noticeView(screen);
    QCOMPARE(notice->status(), NoticeRouteLoadFailed);
    ScreenTools::tap(notice->button());
    QVERIFY(h_->waitUntilQuiet());
    // Neither opening the screen nor tapping the notice's button may reach the service, since
    // there is no zone to ask for. The notice stays and the list remains empty.
    QVERIFY(h_->service().requests(kC, kM).isEmpty());
    QVERIFY(RouteListHarness::noticeView(screen));
    QCOMPARE(RouteListHarness::rowCount(screen), 0);
}

void TstRouteListScreen::choosingARowOpensItsDetail()
{
    RouteListViewController *screen = h_->open(RouteListHarness::criteria("guonei", "国内游"), false);
    QVERIFY(h_->waitForFirstPage(screen));
    TableView *table = screen->routeListView();
    // A copy, so the comparison with the detail screen does not depend on what the list does after
    // the tap.
    const WandeloInfo chosen = screen->routeList().routeList.at(2);
    // The row's rectangle is in content coordinates and the tap goes to the viewport, so the
    // scroll offset is taken off. Without this the tap would hit another row as soon as the list
    // is scrolled.
    const QPoint at = table->rectForRowAtIndexPath({0, 2}).center() - table->contentOffset();
    UiTestTools::tap(table->viewport(), at);

    // The controller at the bottom of the stack, the list and the detail.
    QTRY_COMPARE(h_->navigation().viewControllers().size(), 3);
    auto *detail = qobject_cast<RouteDetailViewController *>(h_->navigation().topViewController());
    QVERIFY(detail);
    QCOMPARE(detail->routeInfo().routeID, chosen.routeID);
    QCOMPARE(detail->routeInfo().travelAgencyID, chosen.travelAgencyID);
    QCOMPARE(detail->routeInfo().title, chosen.title);
    QTRY_COMPARE(h_->service().requests(QStringLiteral("ios_xianlu"), QStringLiteral("xianlu_show")).size(), 1);
    const StandInRequest shown = h_->service().requests(QStringLiteral("ios_xianlu"), QStringLiteral("xianlu_show")).first();
    QCOMPARE(shown.queryValue("line_id"), QString::number(chosen.routeID));
    // The row must not stay selected, or it would still be marked on coming back.
    QVERIFY(table->indexPathForSelectedRow() == std::nullopt);

    // Back on the list: its rows are still there, nothing asked again.
    const auto pages = h_->pageRequests().size();
    h_->navigation().popViewControllerAnimated(false);
    QTRY_COMPARE(h_->navigation().topViewController(), screen);
    QCOMPARE(RouteListHarness::rowCount(screen), 10);
    QCOMPARE(h_->pageRequests().size(), pages);
}

// Each row's kind badge is drawn at its picture's own size, as on the detail screen, its band
// over the thumbnail's corner; a kind without a picture shows none.
void TstRouteListScreen::kindBadgesAtTheirOwnSize()
{
    RouteListViewController *screen = h_->open(RouteListHarness::criteria("guonei", "国内游"), false);
    QVERIFY(h_->waitForFirstPage(screen));
    // Sorted by id like the list, so entry n describes row n.
    const QList<QJsonObject> routes = catalogRoutes(h_->service(), 110100, QStringLiteral("guonei"));
    int withBadge = 0, without = 0;
    TableView *table = screen->routeListView();
    for (int row = 0; row < RouteListHarness::rowCount(screen); ++row) {
        const IndexPath path{0, row};
        // Brings the row on screen first, as the check needs a live cell for it.
        table->scrollToRowAtIndexPath(path, TableView::ScrollPosition::Top, false);
        auto *cell = qobject_cast<RouteListViewCell *>(table->cellForRowAtIndexPath(path));
        QVERIFY(cell);
        const int kind = routes.at(path.row).value(QStringLiteral("typeid2")).toInt();
        const QString name = BusiDataDefine::Instance().routeType2ImgName(kind);
        ImageView *badge = cell->routeType2Img();
        if (name.isEmpty()) {
            QVERIFY(badge->image().isNull());
            ++without;
            continue;
        }
        const QImage picture = Images::named(name);
        QCOMPARE(badge->image(), picture);
        // The size in points, not pixels: a picture of 40 by 40 pixels with a ratio of 2 has to
        // give a badge of 20 by 20.
        QCOMPARE(badge->size(), picture.deviceIndependentSize().toSize());
        QCOMPARE(badge->contentMode(), ImageView::ContentMode::Center);
        // The band (4 points below the picture's top) starts on the thumbnail.
        QVERIFY(cell->routeThumbImg()->geometry().contains(badge->pos() + QPoint(0, 4)));
        ++withBadge;
    }
    // Both kinds of row must have occurred, otherwise one branch of the loop would have passed
    // without checking anything.
    QVERIFY(withBadge > 0);
    QVERIFY(without > 0);
}

void TstRouteListScreen::leavingWhileLoading()
{
    h_->service().setFault(kC, kM, StandInFault::delay(800), 1);
    // The QPointer turns null when the screen is deleted, which is how the test sees that leaving
    // really destroys it and does not just hide it.
    QPointer<RouteListViewController> screen = h_->open(RouteListHarness::criteria("guonei", "国内游"), false);
    // The request must have reached the service before the screen is left, or no reply would be
    // outstanding.
    QTRY_COMPARE(h_->pageRequests().size(), 1);
    auto *back = qobject_cast<Button *>(screen->navigationItem().leftBarItem());
    QVERIFY(back);
    QCOMPARE(back->title(), QStringLiteral("返回"));
    ScreenTools::tap(back);
    QTRY_VERIFY(!screen);
    QVERIFY(h_->waitUntilQuiet());  // the delayed reply finds nobody
    // The end of the page view is recorded once, although its first page never came in.
    QCOMPARE(countOf(Analytics::Instance().records(), "page_end", "route_list_page"), 1);
    QCOMPARE(h_->navigation().viewControllers().size(), 1);
}

// The test class is declared in this .cpp file, so the code moc generates for Q_OBJECT has to be
// included here, after the class.
QTEST_MAIN(TstRouteListScreen)
#include "tst_routelist_screen.moc"
