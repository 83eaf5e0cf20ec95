// The drop-down filters of the route list's normal mode, pressed and tapped as a user does,
// against the stand-in service: the bar, opening and sizing a list, its ticks, choosing (with
// the request it makes or does not make), closing, options arriving while a list is open,
// missing option lists, and option values from the service that must stay one query value.
#include "RouteListHarness.h"

#include "browse/routelist/RouteListPickerManager.h"
#include "browse/routelist/RouteListViewController.h"
#include "core/NetTool.h"
#include "platform/Analytics.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "support/UiTestTools.h"
#include "platform/ui/Button.h"
#include "uikit/UITableViewWithLoadMoreFoot.h"

#include <QJsonArray>
#include <QLabel>
#include <QtTest>

namespace {
using Filter = RouteListPickerManager::Filter;

const QString kC = QStringLiteral("ios_xianlu");
const QString kM = QStringLiteral("xianlu");

QJsonObject option(const QString &name, const QJsonValue &id)
{
    return {{QStringLiteral("cn"), name}, {QStringLiteral("id"), id}};
}

QJsonObject destination(const QString &name, const QJsonValue &id, const QString &key = QStringLiteral("goto"))
{
    QJsonObject o = option(name, id);
    o.insert(QStringLiteral("key"), key);
    return o;
}

// n day-count options ("1日游" ... with ids 1..n), as the service sends them.
QJsonArray dayOptions(int n)
{
    QJsonArray list;
    for (int i = 1; i <= n; ++i)
        list.append(option(QStringLiteral("%1日游").arg(i), i));
    return list;
}

StandInReply optionsReply(const QJsonObject &root) { return StandInReply::json(root); }
}

class TstRouteListFilters : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void bar();
    void buttonBeforeOptionsArrive();
    void listHeights_data();
    void listHeights();
    void ticksBeforeAnyChoice();
    void choosingAnOption_data();
    void choosingAnOption();
    void choosingWhatIsInForce();
    void closingAndSwitching();
    void longTitlesFitWithTheirArrow_data();
    void longTitlesFitWithTheirArrow();
    void optionsArrivingUnderAnOpenList();
    void missingOrFailedOptionLists();
    void optionsRequestDropped();
    void serviceValuesStayOneQueryValue();

private:
    // Opens a normal-mode list of all routes from Beijing and waits for its filter options.
    RouteListViewController *openWithOptions();
    [[nodiscard]] RouteListPickerManager *picker() const { return screen_->routePickerMgr(); }
    [[nodiscard]] TableView *list() const { return picker()->routePickerSourceListView(); }
    [[nodiscard]] bool listOpen() const { return !picker()->viewToHideSelectorList()->isHidden(); }
    void press(Filter filter) { ScreenTools::tap(picker()->button(filter)); }
    // Presses a button and waits until its list has come down.
    void openList(Filter filter);
    [[nodiscard]] TableViewCell *cellAt(int row) const;  // scrolled into view
    [[nodiscard]] QStringList rowTexts() const;
    [[nodiscard]] QList<int> tickedRows() const;

    std::unique_ptr<RouteListHarness> h_;
    RouteListViewController *screen_ = nullptr;
};

void TstRouteListFilters::init() { h_ = std::make_unique<RouteListHarness>(); }

void TstRouteListFilters::cleanup()
{
    screen_ = nullptr;
    h_.reset();
}

RouteListViewController *TstRouteListFilters::openWithOptions()
{
    screen_ = h_->open(RouteListHarness::criteria("lvyou", "不限"), false);
    if (!h_->waitForFirstPage(screen_))
        return nullptr;
    if (!QTest::qWaitFor([this] { return !picker()->routePickInfo().destinationList.isEmpty(); }, 5000))
        return nullptr;
    return screen_;
}

void TstRouteListFilters::openList(Filter filter)
{
    press(filter);
    QVERIFY(listOpen());
    QTRY_COMPARE(picker()->viewToHideSelectorList()->pos().y(), 37);
}

TableViewCell *TstRouteListFilters::cellAt(int row) const
{
    const QRect rect = list()->rectForRowAtIndexPath({0, row});
    if (rect.top() < list()->contentOffset().y() || rect.bottom() > list()->contentOffset().y() + list()->height())
        list()->setContentOffset(QPoint(0, std::min(rect.top(), list()->maximumOffset().y())));
    return list()->cellForRowAtIndexPath({0, row});
}

QStringList TstRouteListFilters::rowTexts() const
{
    QStringList texts;
    for (int row = 0; row < list()->numberOfRowsInSection(0); ++row) {
        TableViewCell *cell = cellAt(row);
        texts.append(cell ? cell->textLabel()->text() : QString());
    }
    list()->setContentOffset(QPoint(0, 0));
    return texts;
}

QList<int> TstRouteListFilters::tickedRows() const
{
    QList<int> rows;
    for (int row = 0; row < list()->numberOfRowsInSection(0); ++row)
        if (TableViewCell *cell = cellAt(row); cell && cell->accessoryView())
            rows.append(row);
    list()->setContentOffset(QPoint(0, 0));
    return rows;
}

void TstRouteListFilters::bar()
{
    QVERIFY(openWithOptions());
    const QStringList titles{"目的地", "行程天数", "出游方式", "排序"};
    const int w = (320 - 10) / 4;
    for (int k = 0; k < 4; ++k) {
        Button *b = picker()->button(Filter(k));
        QCOMPARE(b->title(), titles.at(k));
        QCOMPARE(b->geometry(), QRect(5 + k * w, 3, w, 34));
        QVERIFY(!b->isSelected());
    }
    QVERIFY(!listOpen());
    QCOMPARE(picker()->viewToHideSelectorList()->geometry().top(), 37);

    // The list table lies under the dimming layer, which lies under the bar.
    const QObjectList order = screen_->view()->children();
    const auto at = [&order](QObject *o) { return order.indexOf(o); };
    QVERIFY(at(screen_->routeListView()) < at(picker()->viewToHideSelectorList()));
    QVERIFY(at(picker()->viewToHideSelectorList()) < at(picker()->button(Filter::Destination)));
    // Under the header down to the bottom of the screen's view.
    QCOMPARE(screen_->routeListView()->geometry(), QRect(0, 40, 320, screen_->view()->height() - 40));
}

void TstRouteListFilters::buttonBeforeOptionsArrive()
{
    // The first page and then the options each take a while.
    h_->service().setFault(kC, kM, StandInFault::delay(700), 2);
    screen_ = h_->open(RouteListHarness::criteria("lvyou", "不限"), false);
    QVERIFY(h_->waitForFirstPage(screen_));
    QVERIFY(picker()->routePickInfo().routeDayCountList.isEmpty());
    press(Filter::DayCount);
    QVERIFY(picker()->button(Filter::DayCount)->isSelected());
    QCOMPARE(picker()->currentRouteListPickerBtn(), picker()->button(Filter::DayCount));
    QVERIFY(!listOpen());

    // The options arriving open nothing; the next press does.
    QTRY_VERIFY(!picker()->routePickInfo().routeDayCountList.isEmpty());
    QVERIFY(!listOpen());
    openList(Filter::DayCount);
    QCOMPARE(rowTexts().first(), QStringLiteral("不限"));
    QCOMPARE(rowTexts().at(1), QStringLiteral("1日游"));
}

void TstRouteListFilters::listHeights_data()
{
    QTest::addColumn<int>("days");  // options from the service, after the leading "不限"
    QTest::addColumn<int>("height");
    QTest::addColumn<bool>("scrolls");
    QTest::newRow("3 rows") << 2 << 132 << false;
    QTest::newRow("6 rows") << 5 << 264 << false;
    QTest::newRow("7 rows") << 6 << 290 << true;
    QTest::newRow("12 rows") << 11 << 290 << true;
}

void TstRouteListFilters::listHeights()
{
    QFETCH(int, days);
    QFETCH(int, height);
    QFETCH(bool, scrolls);
    h_->serveOptions([days] { return optionsReply({{QStringLiteral("daynum"), dayOptions(days)}}); });
    QVERIFY(openWithOptions());
    press(Filter::DayCount);
    QCOMPARE(list()->height(), height);
    QCOMPARE(list()->numberOfRowsInSection(0), days + 1);
    QCOMPARE(list()->maximumOffset().y() > 0, scrolls);
    // It comes down from under the bar.
    QVERIFY(picker()->viewToHideSelectorList()->pos().y() < 37);
    QTRY_COMPARE(picker()->viewToHideSelectorList()->pos().y(), 37);
}

void TstRouteListFilters::ticksBeforeAnyChoice()
{
    h_->serveOptions([] {
        return optionsReply({{QStringLiteral("dest"), QJsonArray{destination("三亚", 4602), destination("丽江", 5307)}},
                             {QStringLiteral("daynum"), dayOptions(3)},
                             {QStringLiteral("typeid2"), QJsonArray{option("跟团游", 1)}},
                             {QStringLiteral("orderby"), QJsonArray{option("价格升序", 2), option("默认", 0)}}});
    });
    QVERIFY(openWithOptions());
    openList(Filter::Destination);
    QCOMPARE(rowTexts(), (QStringList{"不限", "三亚", "丽江"}));
    QCOMPARE(tickedRows(), QList<int>{0});
    openList(Filter::DayCount);
    QCOMPARE(tickedRows(), QList<int>{0});
    openList(Filter::OrderBy);
    QCOMPARE(rowTexts(), (QStringList{"价格升序", "默认"}));
    QCOMPARE(tickedRows(), QList<int>{1});  // the option whose value is in force, "0"
}

void TstRouteListFilters::choosingAnOption_data()
{
    QTest::addColumn<int>("filter");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("parameter");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("event");
    QTest::newRow("day count") << int(Filter::DayCount) << 1 << "daynum" << "1" << "1日游" << "route_day_count";
    QTest::newRow("route kind") << int(Filter::RouteType2) << 2 << "typeid2" << "2" << "纯玩跟团" << "route_type2";
    QTest::newRow("sort") << int(Filter::OrderBy) << 1 << "orderby" << "2" << "价格升序" << "route_order_by";
}

void TstRouteListFilters::choosingAnOption()
{
    QFETCH(int, filter);
    QFETCH(int, row);
    QFETCH(QString, parameter);
    QFETCH(QString, value);
    QFETCH(QString, title);
    QFETCH(QString, event);
    QVERIFY(openWithOptions());
    const auto pages = h_->pageRequests().size();
    screen_->routeListView()->setContentOffset(QPoint(0, 300));
    openList(Filter(filter));
    QCOMPARE(rowTexts().at(row), title);
    ScreenTools::tapRow(list(), 0, row);

    Button *b = picker()->button(Filter(filter));
    QVERIFY(!listOpen());
    QVERIFY(!b->isSelected());
    QVERIFY(!picker()->currentRouteListPickerBtn());
    QCOMPARE(b->title(), title);
    QTRY_COMPARE(h_->pageRequests().size(), pages + 1);
    QCOMPARE(h_->pageRequests().last().queryValue(parameter), value);
    QVERIFY(!RouteListHarness::has(h_->pageRequests().last(), "page"));
    QVERIFY(h_->waitForFirstPage(screen_));
    QCOMPARE(screen_->routeListView()->contentOffset().y(), 0);  // the new list shows from its top
    QTRY_COMPARE(h_->optionRequests().size(), 2);
    QCOMPARE(h_->optionRequests().last().queryValue(parameter), value);
    const auto records = Analytics::Instance().records();
    QVERIFY(std::any_of(records.cbegin(), records.cend(),
                        [&](const Analytics::Record &r) { return r.id == event && r.label == title; }));

    // The new tick is on the chosen row.
    openList(Filter(filter));
    QCOMPARE(tickedRows(), QList<int>{row});
}

void TstRouteListFilters::choosingWhatIsInForce()
{
    QVERIFY(openWithOptions());
    auto pages = h_->pageRequests().size();

    // "不限" of the destinations the first time: a change (there was no destination yet).
    openList(Filter::Destination);
    ScreenTools::tapRow(list(), 0, 0);
    ++pages;
    QTRY_COMPARE(h_->pageRequests().size(), pages);
    QVERIFY(!RouteListHarness::has(h_->pageRequests().last(), "goto"));
    QCOMPARE(picker()->button(Filter::Destination)->title(), QStringLiteral("目的地"));
    QVERIFY(h_->waitForFirstPage(screen_));
    // Again: no change, no request.
    openList(Filter::Destination);
    ScreenTools::tapRow(list(), 0, 0);
    QVERIFY(!listOpen());

    // A destination, then back to "不限": the button's own title returns.
    openList(Filter::Destination);
    const QString place = rowTexts().at(1);
    ScreenTools::tapRow(list(), 0, 1);
    ++pages;
    QTRY_COMPARE(h_->pageRequests().size(), pages);
    QVERIFY(RouteListHarness::has(h_->pageRequests().last(), "goto"));
    QCOMPARE(picker()->button(Filter::Destination)->title(), place);
    QVERIFY(h_->waitForFirstPage(screen_));

    // The day count in force ("不限", value "0") chosen again: the list closes, nothing is asked.
    openList(Filter::DayCount);
    ScreenTools::tapRow(list(), 0, 0);
    QVERIFY(!listOpen());
    QCOMPARE(picker()->button(Filter::DayCount)->title(), QStringLiteral("行程天数"));

    openList(Filter::DayCount);
    ScreenTools::tapRow(list(), 0, 2);
    ++pages;
    QTRY_COMPARE(h_->pageRequests().size(), pages);
    QCOMPARE(picker()->button(Filter::DayCount)->title(), QStringLiteral("2日游"));
    QVERIFY(h_->waitForFirstPage(screen_));
    QTRY_VERIFY(!picker()->routePickInfo().routeDayCountList.isEmpty());
    openList(Filter::DayCount);
    ScreenTools::tapRow(list(), 0, 0);
    ++pages;
    QTRY_COMPARE(h_->pageRequests().size(), pages);
    QVERIFY(!RouteListHarness::has(h_->pageRequests().last(), "daynum"));
    QVERIFY(RouteListHarness::has(h_->pageRequests().last(), "goto"));
    QCOMPARE(picker()->button(Filter::DayCount)->title(), QStringLiteral("行程天数"));
    QVERIFY(h_->waitForFirstPage(screen_));
    QVERIFY(h_->waitUntilQuiet());
    QCOMPARE(h_->pageRequests().size(), pages);
}

void TstRouteListFilters::closingAndSwitching()
{
    QVERIFY(openWithOptions());
    const auto pages = h_->pageRequests().size();
    Button *day = picker()->button(Filter::DayCount);
    Button *sort = picker()->button(Filter::OrderBy);

    // The same button again closes its list; it stays the current button.
    openList(Filter::DayCount);
    press(Filter::DayCount);
    QVERIFY(!listOpen());
    QVERIFY(!day->isSelected());
    QCOMPARE(picker()->currentRouteListPickerBtn(), day);

    // Another button while a list is open: its list comes down in place.
    openList(Filter::DayCount);
    press(Filter::OrderBy);
    QVERIFY(listOpen());
    QVERIFY(!day->isSelected());
    QVERIFY(sort->isSelected());
    QCOMPARE(rowTexts(), (QStringList{"默认", "价格升序", "价格降序", "人气"}));
    QCOMPARE(list()->height(), 4 * 44);
    QVERIFY(picker()->viewToHideSelectorList()->pos().y() < 37);
    QTRY_COMPARE(picker()->viewToHideSelectorList()->pos().y(), 37);

    // A tap on the dimmed area below the list closes it.
    QWidget *dimming = picker()->viewToHideSelectorList();
    UiTestTools::tap(dimming, QPoint(160, list()->height() + 60));
    QVERIFY(!listOpen());
    QVERIFY(!sort->isSelected());
    QVERIFY(!picker()->currentRouteListPickerBtn());
    QCOMPARE(sort->title(), QStringLiteral("排序"));
    QVERIFY(h_->waitUntilQuiet());
    QCOMPARE(h_->pageRequests().size(), pages);
}

// A chosen title shows whole within its button, and the arrow beside it still shows that the
// button is a drop-down, a gap short of the next button; the longest titles the service sends take a smaller font or tighter
// letters, a short one keeps the bar's font.
void TstRouteListFilters::longTitlesFitWithTheirArrow_data()
{
    QTest::addColumn<int>("filter");
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("barFont");
    QTest::newRow("destination") << int(Filter::Destination) << "四姑娘山" << true;
    QTest::newRow("day count") << int(Filter::DayCount) << "3日游及以下" << false;
    QTest::newRow("longest day count") << int(Filter::DayCount) << "10日游及以上" << false;
    QTest::newRow("route kind") << int(Filter::RouteType2) << "纯玩跟团" << true;
    QTest::newRow("sort") << int(Filter::OrderBy) << "价格从低到高" << false;
}

void TstRouteListFilters::longTitlesFitWithTheirArrow()
{
    QFETCH(int, filter);
    QFETCH(QString, title);
    QFETCH(bool, barFont);
    h_->serveOptions([title] {
        return optionsReply({{QStringLiteral("dest"), QJsonArray{destination(QString(), 0), destination(title, 5133)}},
                             {QStringLiteral("daynum"), QJsonArray{option(title, 10)}},
                             {QStringLiteral("typeid2"), QJsonArray{option(title, 2)}},
                             {QStringLiteral("orderby"), QJsonArray{option(QStringLiteral("默认"), 0), option(title, 2)}}});
    });
    QVERIFY(openWithOptions());
    openList(Filter(filter));
    QCOMPARE(rowTexts().value(1), title);
    ScreenTools::tapRow(list(), 0, 1);

    Button *b = picker()->button(Filter(filter));
    QVERIFY(b);
    QCOMPARE(b->title(), title);
    const QRectF frame(b->rect());
    QVERIFY2(b->titleRect().width() >= b->titleWidth() - 0.5, "the whole title shows");
    QVERIFY(frame.contains(b->titleRect()));
    QVERIFY(!b->imageRect().isEmpty());
    QVERIFY2(frame.contains(b->imageRect()), "the arrow lies within the button");
    QVERIFY(b->imageRect().left() >= b->titleRect().right() - 0.5);
    QVERIFY2(frame.right() - b->imageRect().right() >= 4, "a gap before the next button's title");
    QCOMPARE(b->font().pixelSize() == 15, barFont);
    QVERIFY(b->font().pixelSize() >= 11);
}

void TstRouteListFilters::optionsArrivingUnderAnOpenList()
{
    auto calls = std::make_shared<int>(0);
    h_->serveOptions([calls] {
        return optionsReply({{QStringLiteral("daynum"), ++*calls == 1 ? dayOptions(3) : dayOptions(8)}});
    });
    QVERIFY(openWithOptions());
    // A choice asks for a new first page and new options, each a while on their way.
    h_->service().setFault(kC, kM, StandInFault::delay(700), 2);
    openList(Filter::DayCount);
    ScreenTools::tapRow(list(), 0, 1);
    QTRY_COMPARE(h_->pageRequests().size(), 2);
    QVERIFY(h_->waitForFirstPage(screen_));
    QTRY_COMPARE(h_->optionRequests().size(), 2);
    QCOMPARE(picker()->routePickInfo().routeDayCountList.size(), 4);

    openList(Filter::DayCount);
    const QStringList shown = rowTexts();
    QCOMPARE(shown.size(), 4);
    QTRY_COMPARE(picker()->routePickInfo().routeDayCountList.size(), 9);
    // The open list keeps the rows it opened with, and a tap chooses what it shows.
    list()->reloadData();
    QCOMPARE(rowTexts(), shown);
    QCOMPARE(list()->height(), 4 * 44);
    ScreenTools::tapRow(list(), 0, 3);
    QCOMPARE(picker()->button(Filter::DayCount)->title(), QStringLiteral("3日游"));
    QTRY_COMPARE(h_->pageRequests().last().queryValue("daynum"), QStringLiteral("3"));

    // Opened again, it shows the new options.
    QVERIFY(h_->waitForFirstPage(screen_));
    openList(Filter::DayCount);
    QCOMPARE(rowTexts().size(), 9);
}

void TstRouteListFilters::missingOrFailedOptionLists()
{
    auto calls = std::make_shared<int>(0);
    h_->serveOptions([calls] {
        // An empty options object first, then a failed options reply.
        return ++*calls == 1 ? optionsReply({{QStringLiteral("dest"), QJsonArray{destination(QString(), 0)}}})
                             : StandInReply::error(500);
    });
    QVERIFY(openWithOptions());

    // Without sort options the sort button opens nothing.
    press(Filter::OrderBy);
    QVERIFY(picker()->button(Filter::OrderBy)->isSelected());
    QVERIFY(!listOpen());
    for (Filter f : {Filter::Destination, Filter::DayCount, Filter::RouteType2}) {
        openList(f);
        QCOMPARE(rowTexts(), QStringList{"不限"});
        QCOMPARE(list()->height(), 44);
    }
    ScreenTools::tapRow(list(), 0, 0);  // the kind's "不限", already in force
    QVERIFY(!listOpen());

    // A failed options reply: its notice, and the lists keep their rows.
    openList(Filter::Destination);
    ScreenTools::tapRow(list(), 0, 0);
    QTRY_COMPARE(ScreenTools::notices(), QStringList{"解析筛选项数据失败(500)"});
    QCOMPARE(picker()->routePickInfo().destinationList.size(), 1);
    QCOMPARE(picker()->routePickInfo().routeDayCountList.size(), 1);
    openList(Filter::DayCount);
    QCOMPARE(rowTexts(), QStringList{"不限"});
}

void TstRouteListFilters::optionsRequestDropped()
{
    // The first page as usual (a fault of its own, used up), then the options' connection drops.
    h_->service().setFault(kC, kM, StandInFault::delay(1), 1);
    h_->service().setFault(kC, QStringLiteral("*"), StandInFault::closeConnection(), 1);
    screen_ = h_->open(RouteListHarness::criteria("lvyou", "不限"), false);
    QVERIFY(h_->waitForFirstPage(screen_));
    QTRY_VERIFY(!ScreenTools::notices().isEmpty());
    const QString net = NetTool::isNetAvaiable() ? QStringLiteral("网络不给力哦，请稍后重试")
                                                 : QStringLiteral("无可用网络连接，请检查后重试");
    QCOMPARE(ScreenTools::notices(), QStringList{net});
    QVERIFY(!RouteListHarness::noticeView(screen_));
    QCOMPARE(RouteListHarness::rowCount(screen_), 10);
    QVERIFY(picker()->routePickInfo().destinationList.isEmpty());
    press(Filter::Destination);
    QVERIFY(!listOpen());
    QVERIFY(TestContext::logLines().join('\n').contains(QStringLiteral("get_top=1")));
}

void TstRouteListFilters::serviceValuesStayOneQueryValue()
{
    h_->serveOptions([] {
        return optionsReply({{QStringLiteral("dest"),
                              QJsonArray{destination("海南", "46&zone_id=1"), destination("北戴河", 1303, "zone_id"),
                                         destination("大理", 5329, "goto&perpage=50")}},
                             {QStringLiteral("daynum"), QJsonArray{option("半日游", "1 2#x")}}});
    });
    QVERIFY(openWithOptions());

    // A value with "&", "=": sent escaped as the destination's value.
    openList(Filter::Destination);
    ScreenTools::tapRow(list(), 0, 1);
    QTRY_COMPARE(h_->pageRequests().size(), 2);
    StandInRequest r = h_->pageRequests().last();
    QCOMPARE(r.queryValue("goto"), QStringLiteral("46&zone_id=1"));
    QCOMPARE(r.count(QStringLiteral("zone_id")), 1);
    QCOMPARE(r.queryValue("zone_id"), QStringLiteral("110100"));
    QVERIFY(h_->waitForFirstPage(screen_));

    // Parameter names that are one of the address's own, or not a plain name, are not sent.
    for (int row : {2, 3}) {
        openList(Filter::Destination);
        ScreenTools::tapRow(list(), 0, row);
        QTRY_COMPARE(h_->pageRequests().size(), row + 1);
        r = h_->pageRequests().last();
        QCOMPARE(r.count(QStringLiteral("zone_id")), 1);
        QCOMPARE(r.queryValue("zone_id"), QStringLiteral("110100"));
        QCOMPARE(r.count(QStringLiteral("perpage")), 1);
        QCOMPARE(r.queryValue("perpage"), QStringLiteral("10"));
        QVERIFY(!RouteListHarness::has(r, "goto"));
        QVERIFY(h_->waitForFirstPage(screen_));
    }

    openList(Filter::DayCount);
    ScreenTools::tapRow(list(), 0, 1);
    QTRY_COMPARE(h_->pageRequests().size(), 5);
    r = h_->pageRequests().last();
    QCOMPARE(r.queryValue("daynum"), QStringLiteral("1 2#x"));
    QCOMPARE(ScreenTools::queryNames(r).last(), QStringLiteral("token"));
}

QTEST_MAIN(TstRouteListFilters)
#include "tst_routelist_filters.moc"
