// The route list's result mode, pressed and typed into as a user does, against the stand-in
// service: the header with the sort buttons and the number of routes, the keyword bar, the
// filter panel with its four groups and "确定", a business configuration with missing lists,
// and the panel's views leaving the window with their screen.
#include "RouteListHarness.h"

#include "browse/detail/RouteDetailViewController.h"
#include "browse/routelist/RouteListSelectorGroupCell.h"
#include "browse/routelist/RouteListSelectorViewMgr.h"
#include "browse/routelist/RouteListViewController.h"
#include "core/BusiDataDefaultDocument.h"
#include "core/BusiDataDefine.h"
#include "model/WandeloSearchHistory.h"
#include "platform/Analytics.h"
#include "platform/ui/Images.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/PhoneWindow.h"
#include "platform/ui/TableView.h"
#include "support/UiTestTools.h"
#include "platform/ui/Button.h"
#include "uikit/CustomSearchBar.h"
#include "uikit/UITableViewWithLoadMoreFoot.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPointer>
#include <QtTest>

namespace {
// The pair that setFault() takes in routeCount() to pick the request whose reply is replaced.
const QString kC = QStringLiteral("ios_xianlu");
const QString kM = QStringLiteral("xianlu");
// The open panel covers x 66 to 320, which makes it 254 wide. The navigation view slides left by
// that same width, so pressFilter() waits for x -254.
constexpr int kPanelLeft = 66;
constexpr int kPanelWidth = 320 - kPanelLeft;

// The built-in configuration without some of its members.
QJsonObject configWithout(const QStringList &members)
{
    // Starting from the built-in document keeps all other lists in place, so a difference in
    // behaviour comes from the removed members. Removing a name that is not there changes nothing,
    // so a misspelt one gives the full configuration.
    QJsonObject root = QJsonDocument::fromJson(BusiDataDefaultDocument::text().toUtf8()).object();
    for (const QString &m : members)
        root.remove(m);
    return root;
}

// Text as an input method commits it (Chinese is typed that way).
void typeText(QLineEdit *field, const QString &text)
{
    // The committed text goes in at the cursor and leaves what is already there: " 丽江" typed after
    // "古镇" gives "古镇 丽江". sendEvent() delivers at once, so the field holds the text when this
    // returns.
    QInputMethodEvent event;
    event.setCommitString(text);
    QApplication::sendEvent(field, &event);
}

// A record counts when both type and id match; its label is ignored. The cast gives QCOMPARE the
// same type on both sides, as std::count_if returns a wider signed one.
int countOf(const QList<Analytics::Record> &records, const QString &type, const QString &id)
{
    return int(std::count_if(records.cbegin(), records.cend(),
                             [&](const Analytics::Record &r) { return r.type == type && r.id == id; }));
}
}

// Each test starts with openSearch(), which sets screen_; most helpers read through it. The tests
// then act through taps and typed text and judge the outcome by the recorded requests, the
// widgets' state and the analytics. What a tap changes at once is checked directly, while slides
// and replies are polled with the QTRY macros. A check that nothing was asked waits until the
// service is quiet and compares the number of requests with one taken earlier.
class TstRouteListSearch : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void header();
    void routeCount_data();
    void routeCount();
    void sortButtons();
    void keywordBar();
    void keywordBarHiddenWhileNotOnTop();
    void panelOpensAndCloses();
    void confirmWithoutTouchingThePanel();
    void typeChangeKeepsOfferedChoices_data();
    void typeChangeKeepsOfferedChoices();
    void pendingChoicesSurviveClosing();
    void configurationWithMissingLists_data();
    void configurationWithMissingLists();
    void panelLeavesTheWindowWithItsScreen_data();
    void panelLeavesTheWindowWithItsScreen();

private:
    // Opens the screen for a keyword and waits for its first page. Null means that the page did
    // not come, so callers wrap the call in QVERIFY.
    RouteListViewController *openSearch(const QString &keyword, const QString &type = QStringLiteral("lvyou"),
                                        const QString &typeName = QStringLiteral("不限"));
    // Reads through screen_, so it may be used only after openSearch() and until screen_ is
    // cleared.
    [[nodiscard]] RouteListSelectorViewMgr *mgr() const { return screen_->selectorMgr(); }
    [[nodiscard]] Button *sortButton(const char *name) const
    {
        return screen_->view()->findChild<Button *>(QLatin1String(name));
    }
    [[nodiscard]] QWidget *navView() const { return &h_->navigation(); }
    // Searches the whole window because the panel's views are not under the screen's own view.
    // Null is a result some tests want: before the panel is first opened, and after its screen is
    // gone.
    template <typename T = QWidget>
    [[nodiscard]] T *inWindow(const char *name) const
    {
        return h_->window().findChild<T *>(QLatin1String(name));
    }
    [[nodiscard]] RouteListSelectorGroupCell *group(int tag) const;
    void pressFilter();
    void confirm();
    // Opens group `tag` by its title row and taps its option `row`.
    void choose(int tag, int row);
    // Presses a header button and waits for the list it asks for.
    void pressAndWait(Button *button);
    [[nodiscard]] QLineEdit *field() const { return mgr()->searchBar()->textField(); }

    // Owns the window, the navigation and the service used by one test run.
    std::unique_ptr<RouteListHarness> h_;
    // Borrowed, not owned. A test that makes the screen go away has to clear it.
    RouteListViewController *screen_ = nullptr;
};

// Qt Test calls this before each test function and again for each data row, so no row inherits the
// window or the requests of the one before.
void TstRouteListSearch::init() { h_ = std::make_unique<RouteListHarness>(); }

void TstRouteListSearch::cleanup()
{
    // The borrowed pointer is dropped before the harness goes, so it does not outlast what it
    // points to.
    screen_ = nullptr;
    h_.reset();
}

RouteListViewController *TstRouteListSearch::openSearch(const QString &keyword, const QString &type,
                                                       const QString &typeName)
{
    WandeloSearchInfo criteria = RouteListHarness::criteria(type, typeName);
    criteria.keyword = keyword;
    screen_ = h_->open(criteria, true);
    // screen_ stays set even when the wait fails; the null result alone tells the caller.
    return h_->waitForFirstPage(screen_) ? screen_ : nullptr;
}

RouteListSelectorGroupCell *TstRouteListSearch::group(int tag) const
{
    // The order is that of the rows in the panel's table: a tag indexes this list and is also the
    // row in {0, tag}. Tags are not checked, so they must lie in 0 to 3.
    static const char *const names[] = {"routeTypeGroupCell", "routeDayCountGroupCell", "routeCostGroupCell",
                                        "routeType2GroupCell"};
    return inWindow<RouteListSelectorGroupCell>(names[tag]);
}

void TstRouteListSearch::pressFilter()
{
    auto *filter = qobject_cast<Button *>(screen_->navigationItem().rightBarItem());
    QVERIFY(filter);
    ScreenTools::tap(filter);
    // The tap sets the shown flag at once, but the slide takes time. Waiting for its end lets the
    // next taps meet views that no longer move.
    QVERIFY(mgr()->isSelectorShown());
    QTRY_COMPARE(navView()->x(), -kPanelWidth);
}

void TstRouteListSearch::confirm()
{
    // The button is looked up in the window, so the panel has to be opened with pressFilter()
    // first. The request that confirming sends is not awaited here; callers note the number of
    // requests before and wait for one more.
    auto *button = inWindow<Button>("confirmBtn");
    QVERIFY(button);
    ScreenTools::tap(button);
    QVERIFY(!mgr()->isSelectorShown());
    QTRY_COMPARE(navView()->x(), 0);
}

void TstRouteListSearch::choose(int tag, int row)
{
    RouteListSelectorGroupCell *cell = group(tag);
    QVERIFY(cell);
    // The title row toggles its group, so the group must be closed when choose() is called; on an
    // open one this tap would close it.
    ScreenTools::tap(cell->groupTitleBtn());
    QVERIFY(cell->isExpanded());
    // The table row grows in an animation. An option tapped before the row has reached the height
    // its cell needs could still be out of reach.
    QTRY_COMPARE(mgr()->selectorView()->rectForRowAtIndexPath({0, tag}).height(), cell->groupVisibleHeight());
    ScreenTools::tapRow(cell->subTable(), 0, row);
    // Picking an option also closes the group, which leaves it ready for another choose().
    QVERIFY(!cell->isExpanded());
    QCOMPARE(cell->currentSelectIndex(), row);
}

void TstRouteListSearch::pressAndWait(Button *button)
{
    // The number is taken before the tap, so that the wait needs a request caused by this press
    // and not one already recorded. A press that asks nothing would fail here; such presses are
    // tapped directly and followed by waitUntilQuiet().
    const auto before = h_->pageRequests().size();
    ScreenTools::tap(button);
    QTRY_VERIFY(h_->pageRequests().size() > before);
    QVERIFY(h_->waitForFirstPage(screen_));
}

void TstRouteListSearch::header()
{
    QVERIFY(openSearch(QStringLiteral("日游")));
    QCOMPARE(screen_->title(), QStringLiteral("\"日游\""));
    const struct {
        const char *name;
        int x;
        const char *title;
    } sorts[] = {{"orderByDefaultBtn", 6, "默认"}, {"orderByPriceBtn", 75, "价格"}, {"orderByHotBtn", 144, "人气"}};
    for (const auto &s : sorts) {
        Button *b = sortButton(s.name);
        QVERIFY(b);
        QCOMPARE(b->title(), QString::fromUtf8(s.title));
        // The buttons are 64 wide with gaps of 5: 6 + 64 + 5 = 75, then 144, then 213, where the
        // count button starts. That one is 99 wide and ends 8 before the right edge.
        QCOMPARE(b->geometry(), QRect(s.x, 3, 64, 34));
        QCOMPARE(b->isSelected(), s.x == 6);
    }
    QCOMPARE(mgr()->searchSummaryBtn()->geometry(), QRect(213, 3, 320 - 213 - 8, 34));
    QCOMPARE(mgr()->searchSummaryBtn()->title(),
             QStringLiteral("%1条线路").arg(int(screen_->routeList().routeCount)));
    // With more than ten routes, the title compared above cannot be the "0条线路" of an empty or
    // failed list.
    QVERIFY(screen_->routeList().routeCount > 10);
    auto *filter = qobject_cast<Button *>(screen_->navigationItem().rightBarItem());
    QVERIFY(filter);
    QCOMPARE(filter->title(), QStringLiteral("筛选"));

    // The keyword bar waits off the right edge with the keyword; its dimming layer is hidden.
    CustomSearchBar *bar = mgr()->searchBar();
    // At x 320 in a window 320 wide the bar lies just outside. It is moved away and not hidden, so
    // its position tells whether it is open.
    QCOMPARE(bar->geometry(), QRect(320, 0, 320, 38));
    QCOMPARE(bar->text(), QStringLiteral("日游"));
    QVERIFY(mgr()->viewToHideSearchbar()->isHidden());
    QCOMPARE(mgr()->viewToHideSearchbar()->geometry(), QRect(0, 40, 320, 480 - 43));
    // No panel until "筛选" is first pressed.
    QVERIFY(!inWindow("selectorView"));
}

void TstRouteListSearch::routeCount_data()
{
    QTest::addColumn<StandInFault>("reply");
    QTest::addColumn<QString>("title");
    // From 10000 on, the title counts in units of 万 and drops the rest: 12345 gives 1. The next
    // two rows sit on either side of that limit, so 9999 is still written out in full.
    QTest::newRow("12345") << StandInFault::httpStatus(200, RouteListHarness::pageBody(10, 12345, 0, 2)) << "1万条线路";
    QTest::newRow("10000") << StandInFault::httpStatus(200, RouteListHarness::pageBody(10, 10000, 0, 2)) << "1万条线路";
    QTest::newRow("9999") << StandInFault::httpStatus(200, RouteListHarness::pageBody(10, 9999, 0, 2)) << "9999条线路";
    QTest::newRow("none found") << StandInFault::httpStatus(200, RouteListHarness::pageBody(0, 0, 0)) << "0条线路";
    // A failed reply has to reset the number to 0; the count of the earlier search must not stay.
    QTest::newRow("failed") << StandInFault::errorCode(500) << "0条线路";
    QTest::newRow("dropped") << StandInFault::closeConnection() << "0条线路";
}

void TstRouteListSearch::routeCount()
{
    QFETCH(StandInFault, reply);
    QFETCH(QString, title);
    // A search that found routes shows their number first; then this reply.
    QVERIFY(openSearch(QStringLiteral("日游")));
    QVERIFY(mgr()->searchSummaryBtn()->title() != QStringLiteral("0条线路"));
    // Set after the first page has arrived, so that the first search still gets its normal reply
    // and the fault meets the sort request.
    h_->service().setFault(kC, kM, reply, 1);
    // Popularity is not the order in force here, so pressing it does ask for a list; the default
    // button would send nothing.
    pressAndWait(sortButton("orderByHotBtn"));
    QCOMPARE(mgr()->searchSummaryBtn()->title(), title);
}

void TstRouteListSearch::sortButtons()
{
    QVERIFY(openSearch(QStringLiteral("日游")));
    Button *byDefault = sortButton("orderByDefaultBtn");
    Button *byPrice = sortButton("orderByPriceBtn");
    Button *byHot = sortButton("orderByHotBtn");
    const auto lastOrder = [this] { return h_->pageRequests().last().queryValue("orderby"); };
    // True when the given button is selected and the other two are not.
    const auto only = [&](Button *selected) {
        for (Button *b : {byDefault, byPrice, byHot})
            if (b->isSelected() != (b == selected))
                return false;
        return true;
    };

    // Price alternates ascending and descending, starting ascending, and shows which.
    const QImage up = Images::named(QStringLiteral("routelist_header_orderby_price_increase"));
    const QImage down = Images::named(QStringLiteral("routelist_header_orderby_price_decrease"));
    // The order sent with each of three presses in a row: 2, then 4, then 2 again. The third press
    // shows that the button goes back and does not stop at descending.
    const QList<QPair<QString, QImage>> price{{"2", up}, {"4", down}, {"2", up}};
    for (const auto &[value, picture] : price) {
        pressAndWait(byPrice);
        QCOMPARE(lastOrder(), value);
        QCOMPARE(mgr()->currentRouteListOrderBy(), value.toInt());
        // Equal cache keys mean that both are the same shared image, so no pixels need comparing.
        QCOMPARE(byPrice->image(Button::State::Selected).cacheKey(), picture.cacheKey());
        QVERIFY(only(byPrice));
    }
    QCOMPARE(h_->pageRequests().last().queryValue("q"), QStringLiteral("日游"));

    // Popularity asks once; pressed again it does nothing.
    pressAndWait(byHot);
    QCOMPARE(lastOrder(), QStringLiteral("3"));
    QVERIFY(only(byHot));
    const auto sent = h_->pageRequests().size();
    ScreenTools::tap(byHot);
    // There is no reply to wait for when nothing should be sent. Waiting for quiet gives an
    // unwanted request time to show up before the count is compared.
    QVERIFY(h_->waitUntilQuiet());
    QCOMPARE(h_->pageRequests().size(), sent);

    // The default order sends no sort; pressed again it does nothing.
    pressAndWait(byDefault);
    // The parameter has to be absent, not sent with an empty value.
    QVERIFY(!RouteListHarness::has(h_->pageRequests().last(), "orderby"));
    QVERIFY(only(byDefault));
    ScreenTools::tap(byDefault);
    QVERIFY(h_->waitUntilQuiet());
    // One more than after the popularity press: the first press of the default button sent a
    // request, the second did not.
    QCOMPARE(h_->pageRequests().size(), sent + 1);

    const auto records = Analytics::Instance().records();
    // The descending label comes from the second price press. The other presses leave records too,
    // so one match anywhere is enough.
    QVERIFY(std::any_of(records.cbegin(), records.cend(), [](const Analytics::Record &r) {
        return r.id == QLatin1String("route_order_by") && r.label == QStringLiteral("价格降序");
    }));
}

void TstRouteListSearch::keywordBar()
{
    QVERIFY(openSearch(QStringLiteral("日游")));
    CustomSearchBar *bar = mgr()->searchBar();
    QWidget *dimming = mgr()->viewToHideSearchbar();
    const auto sent = h_->pageRequests().size();

    // The count button slides the bar in, with the keyboard, over a dimmed list.
    ScreenTools::tap(mgr()->searchSummaryBtn());
    QTRY_COMPARE(bar->x(), 0);
    QVERIFY(bar->isFirstResponder());
    QVERIFY(!dimming->isHidden());

    // An empty search does nothing.
    field()->clear();
    QTest::keyClick(field(), Qt::Key_Return);
    QVERIFY(h_->waitUntilQuiet());
    QCOMPARE(h_->pageRequests().size(), sent);
    QCOMPARE(bar->x(), 0);

    const QString typed = QStringLiteral("海岛 三亚");
    // The field is empty at this point, so the keyword becomes exactly the typed text. The space
    // in it must reach the request, the title and the history unchanged.
    typeText(field(), typed);
    QTest::keyClick(field(), Qt::Key_Return);
    // The exact count also shows that the empty search before it sent nothing late.
    QTRY_COMPARE(h_->pageRequests().size(), sent + 1);
    QCOMPARE(h_->pageRequests().last().queryValue("q"), typed);
    QCOMPARE(screen_->title(), QStringLiteral("\"海岛 三亚\""));
    QTRY_COMPARE(bar->x(), 320);
    QVERIFY(!bar->isFirstResponder());
    QVERIFY(dimming->isHidden());
    QVERIFY(h_->waitForFirstPage(screen_));
    // The history puts the newest keyword first.
    QCOMPARE(WandeloSearchHistory::Instance().keywordList().first(), typed);
    // The keyword goes to the analytics without what was typed.
    const auto records = Analytics::Instance().records();
    QCOMPARE(std::count_if(records.cbegin(), records.cend(),
                           [](const Analytics::Record &r) { return r.id == QLatin1String("search_key"); }),
             2);
    // The labels of all records are searched, not just those of "search_key", so neither keyword
    // may turn up in the label of another event.
    for (const Analytics::Record &r : records) {
        QVERIFY2(!r.label.contains(QStringLiteral("三亚")) && !r.label.contains(QStringLiteral("日游")),
                 qPrintable(r.id + QLatin1Char(' ') + r.label));
    }

    // Cancel closes the bar; so does a tap on the dimmed list. Neither asks anything.
    ScreenTools::tap(mgr()->searchSummaryBtn());
    QTRY_COMPARE(bar->x(), 0);
    QCOMPARE(bar->text(), typed);
    ScreenTools::tap(bar->cancelButton());
    QTRY_COMPARE(bar->x(), 320);
    QVERIFY(dimming->isHidden());
    ScreenTools::tap(mgr()->searchSummaryBtn());
    QTRY_COMPARE(bar->x(), 0);
    // Emptied before the bar closes, to prepare the last check below: the next opening finds no
    // text and has to restore the keyword.
    field()->clear();
    UiTestTools::tap(dimming, QPoint(160, 200));
    QTRY_COMPARE(bar->x(), 320);
    QVERIFY(dimming->isHidden());
    QCOMPARE(h_->pageRequests().size(), sent + 1);

    // Opened with an empty text, the bar gets the keyword in force back.
    ScreenTools::tap(mgr()->searchSummaryBtn());
    // Checked right after the tap, without waiting for the slide: the text must be back when the
    // bar starts to move.
    QCOMPARE(bar->text(), typed);
}

void TstRouteListSearch::keywordBarHiddenWhileNotOnTop()
{
    QVERIFY(openSearch(QStringLiteral("日游")));
    CustomSearchBar *bar = mgr()->searchBar();
    // The bar counts as visible although it rests outside the window, because Qt does not take
    // clipping into account. That is why it can be told apart from the hidden state below.
    QVERIFY(bar->isVisible());
    ScreenTools::tapRow(screen_->routeListView(), 0, 0);
    QTRY_VERIFY(qobject_cast<RouteDetailViewController *>(h_->navigation().topViewController()));
    QVERIFY(bar->isHidden());
    h_->navigation().popViewControllerAnimated(false);
    QTRY_VERIFY(!bar->isHidden());
    // The page begins once when it is opened and once more when the detail screen above it is
    // popped.
    QCOMPARE(countOf(Analytics::Instance().records(), "page_begin", "route_list_search_page"), 2);
}

void TstRouteListSearch::panelOpensAndCloses()
{
    QVERIFY(openSearch(QStringLiteral("日游")));
    const auto sent = h_->pageRequests().size();
    // Opening the panel takes the keyboard from the keyword bar.
    ScreenTools::tap(mgr()->searchSummaryBtn());
    QTRY_VERIFY(mgr()->searchBar()->isFirstResponder());
    pressFilter();
    QVERIFY(!mgr()->searchBar()->isFirstResponder());

    // The title strip runs from y 20 to 64 and the table from there to the bottom. Both slide in,
    // so their final places are polled.
    QTRY_COMPARE(inWindow("selectorTitleBgView")->geometry(), QRect(kPanelLeft, 20, kPanelWidth, 44));
    QTRY_COMPARE(inWindow("selectorView")->geometry(), QRect(kPanelLeft, 64, kPanelWidth, 480 - 64));
    QWidget *strip = inWindow("hideSelectorCtrl");
    QVERIFY(strip->isVisible());
    QCOMPARE(strip->geometry(), QRect(0, 0, kPanelLeft, 480));
    // childAt() gives the topmost visible child, so this proves that the strip lies above the
    // shifted navigation view and takes the taps there.
    QCOMPARE(h_->window().childAt(QPoint(30, 200)), strip);

    const QStringList titles{"出游范围: ", "行程天数: ", "价格预算: ", "出发方式: "};
    for (int tag = 0; tag < 4; ++tag) {
        QCOMPARE(group(tag)->groupTitleBtn()->title(), titles.at(tag));
        QCOMPARE(group(tag)->selectedParamView()->text(), QStringLiteral("不限"));
        QCOMPARE(mgr()->selectorView()->rectForRowAtIndexPath({0, tag}).height(), 40);
    }
    // The route types and kinds of the configuration; the day counts of its first type.
    QCOMPARE(group(0)->subCellBusiDataArray().size(), BusiDataDefine::Instance().routeTypeArr().size());
    QCOMPARE(group(1)->subCellBusiDataArray().size(), 11);
    QCOMPARE(group(3)->subCellBusiDataArray().size(), BusiDataDefine::Instance().routeType2Arr().size());

    // A group opens to its options, growing in the table's animation, and takes the room it needs.
    ScreenTools::tap(group(2)->groupTitleBtn());
    // Runs the queued calls now without turning the event loop, so the animation is caught at its
    // very start, while the row still has its closed height of 40.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);  // the panel's deferred update
    QVERIFY(mgr()->selectorView()->isAnimatingUpdates());
    QCOMPARE(mgr()->selectorView()->rectForRowAtIndexPath({0, 2}).height(), 40);
    QTRY_COMPARE(mgr()->selectorView()->rectForRowAtIndexPath({0, 2}).height(), 265);
    // The two closed groups above stay at 40 each, so the last one is pushed down to 345.
    QCOMPARE(mgr()->selectorView()->rectForRowAtIndexPath({0, 3}).top(), 40 + 40 + 265);

    // The strip on the left closes the panel; nothing is asked.
    QTest::mouseClick(strip, Qt::LeftButton, Qt::NoModifier, QPoint(30, 200));
    QVERIFY(!mgr()->isSelectorShown());
    QTRY_COMPARE(navView()->x(), 0);
    QTRY_COMPARE(inWindow("selectorView")->x(), 320);
    QCOMPARE(inWindow("selectorTitleBgView")->x(), 320);
    QVERIFY(strip->isHidden());
    QVERIFY(h_->waitUntilQuiet());
    QCOMPARE(h_->pageRequests().size(), sent);
    QVERIFY(group(2)->isExpanded());  // the groups keep their state
}

void TstRouteListSearch::confirmWithoutTouchingThePanel()
{
    // Opened with a type other than the first option of the panel, so that the type sent after
    // confirming shows whether it came from the panel or from the opening criteria.
    QVERIFY(openSearch(QStringLiteral("古镇"), QStringLiteral("guonei"), QStringLiteral("国内游")));
    pressAndWait(sortButton("orderByHotBtn"));
    // A text typed into the bar but not searched for.
    ScreenTools::tap(mgr()->searchSummaryBtn());
    QTRY_COMPARE(mgr()->searchBar()->x(), 0);
    typeText(field(), QStringLiteral(" 丽江"));
    // Taken after the sort request and before the panel opens, so opening it may not send anything
    // either.
    const auto sent = h_->pageRequests().size();

    pressFilter();
    confirm();
    QTRY_COMPARE(h_->pageRequests().size(), sent + 1);
    const StandInRequest r = h_->pageRequests().last();
    // The first option of every group and the bar's text; the sort stays.
    QCOMPARE(r.queryValue("type_en"), QStringLiteral("lvyou"));
    QCOMPARE(r.queryValue("q"), QStringLiteral("古镇 丽江"));
    QCOMPARE(r.queryValue("orderby"), QStringLiteral("3"));
    // The option "不限" in these groups is expressed by leaving the parameter out.
    for (const char *name : {"daynum", "pricenum", "typeid2"})
        QVERIFY2(!RouteListHarness::has(r, name), name);
    QCOMPARE(screen_->title(), QStringLiteral("\"古镇 丽江\""));
    QTRY_COMPARE(mgr()->searchBar()->x(), 320);
    QVERIFY(h_->waitForFirstPage(screen_));
    QVERIFY(RouteListHarness::rowCount(screen_) > 0);
}

void TstRouteListSearch::typeChangeKeepsOfferedChoices_data()
{
    // The type and option columns are row numbers within their groups. Row 0 is "不限", or the first
    // type, and leaves that group untouched.
    QTest::addColumn<int>("fromType");
    QTest::addColumn<int>("dayRow");
    QTest::addColumn<int>("priceRow");
    QTest::addColumn<int>("toType");
    QTest::addColumn<QString>("day");        // shown after the change
    QTest::addColumn<QString>("daynum");     // sent; empty: none
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("pricenum");
    // lvyou 3日游 (3) is offered by zhoubian too; 9日游 (9) is not. guonei's 1000-2000元 (5)
    // is chujing's 1000-2000元 (5); guonei's 500元以下 (3) has no chujing twin.
    QTest::newRow("same day count offered") << 0 << 3 << 0 << 2 << "3日游" << "3" << "不限" << "";
    QTest::newRow("day count not offered") << 0 << 9 << 0 << 2 << "不限" << "" << "不限" << "";
    // Price rows differ from the values sent: row 3 of guonei is its 1000-2000元 with value 5, and
    // row 1 is 500元以下 with value 3. After the change to chujing, 5 is found and kept, while 3 is
    // not and falls back to "不限".
    QTest::newRow("same price offered") << 3 << 0 << 3 << 4 << "不限" << "" << "1000-2000元" << "5";
    QTest::newRow("price not offered") << 3 << 0 << 1 << 4 << "不限" << "" << "不限" << "";
}

void TstRouteListSearch::typeChangeKeepsOfferedChoices()
{
    QFETCH(int, fromType);
    QFETCH(int, dayRow);
    QFETCH(int, priceRow);
    QFETCH(int, toType);
    QFETCH(QString, day);
    QFETCH(QString, daynum);
    QFETCH(QString, price);
    QFETCH(QString, pricenum);
    QVERIFY(openSearch(QStringLiteral("日游")));
    pressFilter();
    // The starting type goes first because the day and price options depend on it. Row 0 is
    // already in force and needs no tap.
    if (fromType != 0)
        choose(0, fromType);
    if (dayRow)
        choose(1, dayRow);
    if (priceRow)
        choose(2, priceRow);
    // The kind chosen here does not depend on the route type, so its value 1 must still be sent
    // after the change.
    choose(3, 1);
    choose(0, toType);

    const QList<BusiDataProperty> types = BusiDataDefine::Instance().routeTypeArr();
    const QString typeKey = types.at(toType).propertyValue;
    QCOMPARE(group(1)->subCellBusiDataArray().size(), BusiDataDefine::Instance().routeDayCountArr(typeKey).size());
    QCOMPARE(group(1)->selectedParamView()->text(), day);
    QCOMPARE(group(2)->selectedParamView()->text(), price);
    // The label and the selected index have to agree. The new type's list may hold a kept choice
    // at another row, so an index left from the old list could point at a different name.
    QCOMPARE(group(1)->subCellBusiDataArray().at(group(1)->currentSelectIndex()).propertyName, day);
    QCOMPARE(group(2)->subCellBusiDataArray().at(group(2)->currentSelectIndex()).propertyName, price);

    const auto sent = h_->pageRequests().size();
    confirm();
    QTRY_COMPARE(h_->pageRequests().size(), sent + 1);
    const StandInRequest r = h_->pageRequests().last();
    QCOMPARE(r.queryValue("type_en"), typeKey);
    // Where the expected value is empty, no choice survived and no parameter is sent.
    QCOMPARE(r.queryValue("daynum"), daynum);
    QCOMPARE(r.queryValue("pricenum"), pricenum);
    QCOMPARE(r.queryValue("typeid2"), QStringLiteral("1"));
    QVERIFY(h_->waitForFirstPage(screen_));
}

void TstRouteListSearch::pendingChoicesSurviveClosing()
{
    QVERIFY(openSearch(QStringLiteral("日游")));
    const auto sent = h_->pageRequests().size();
    pressFilter();
    // Chosen but not confirmed: it has to stay in the panel without reaching the list.
    choose(1, 2);
    QTest::mouseClick(inWindow("hideSelectorCtrl"), Qt::LeftButton, Qt::NoModifier, QPoint(30, 200));
    QTRY_COMPARE(navView()->x(), 0);
    QVERIFY(h_->waitUntilQuiet());
    QCOMPARE(h_->pageRequests().size(), sent);
    // The last request is still the one from opening the screen, so the pending day count is not
    // in it.
    QVERIFY(!RouteListHarness::has(h_->pageRequests().last(), "daynum"));

    pressFilter();
    QCOMPARE(group(1)->selectedParamView()->text(), QStringLiteral("2日游"));
    confirm();
    QTRY_COMPARE(h_->pageRequests().size(), sent + 1);
    QCOMPARE(h_->pageRequests().last().queryValue("daynum"), QStringLiteral("2"));
    QVERIFY(h_->waitForFirstPage(screen_));
}

void TstRouteListSearch::configurationWithMissingLists_data()
{
    QTest::addColumn<QString>("config");
    QTest::addColumn<QString>("sentType");
    // With no route type to choose, the type the screen was opened with is sent.
    QTest::newRow("no route types") << R"({"typeid": [], "typeid2": []})" << "guonei";
    // The route types are still there, so tapping the first one sends lvyou in place of the
    // opening type.
    QTest::newRow("no day or price lists")
        << QString::fromUtf8(QJsonDocument(configWithout({"daynumarr", "pricenumarr"})).toJson()) << "lvyou";
    // An entry can be tapped and still have no usable value. An empty or null "en" must not be
    // sent, so the opening type stays.
    QTest::newRow("a route type without value") << R"({"typeid": [{"id": 0, "en": "", "cn": "全部"}]})" << "guonei";
    QTest::newRow("a route type that is not text") << R"({"typeid": [{"id": 0, "en": null, "cn": "全部"}]})" << "guonei";
}

void TstRouteListSearch::configurationWithMissingLists()
{
    QFETCH(QString, config);
    QFETCH(QString, sentType);
    // Done before the screen opens, so the panel's groups are built from this configuration.
    BusiDataDefine::Instance().updateWithDictionary(QJsonDocument::fromJson(config.toUtf8()).object());
    QVERIFY(openSearch(QStringLiteral("日游"), QStringLiteral("guonei"), QStringLiteral("国内游")));
    pressFilter();
    for (int tag = 0; tag < 4; ++tag) {
        RouteListSelectorGroupCell *cell = group(tag);
        ScreenTools::tap(cell->groupTitleBtn());
        // A group without options has no row to tap, so a second tap on its title closes it.
        // Either way the group must end closed.
        if (!cell->subCellBusiDataArray().isEmpty())
            ScreenTools::tapRow(cell->subTable(), 0, 0);
        else
            ScreenTools::tap(cell->groupTitleBtn());
        QVERIFY(!cell->isExpanded());
    }
    const auto sent = h_->pageRequests().size();
    confirm();
    QTRY_COMPARE(h_->pageRequests().size(), sent + 1);
    const StandInRequest r = h_->pageRequests().last();
    QCOMPARE(r.queryValue("type_en"), sentType);
    QVERIFY(!RouteListHarness::has(r, "daynum"));
    QVERIFY(!RouteListHarness::has(r, "pricenum"));
    QVERIFY(h_->waitForFirstPage(screen_));
    QVERIFY(RouteListHarness::rowCount(screen_) > 0);
}

void TstRouteListSearch::panelLeavesTheWindowWithItsScreen_data()
{
    QTest::addColumn<bool>("openWhenGone");
    QTest::newRow("closed panel, back button") << false;
    QTest::newRow("open panel") << true;
}

void TstRouteListSearch::panelLeavesTheWindowWithItsScreen()
{
    QFETCH(bool, openWhenGone);
    QVERIFY(openSearch(QStringLiteral("日游")));
    // A QPointer turns null when its object is destroyed, which lets the test see that the screen
    // is really gone and not just popped.
    QPointer<RouteListViewController> screen = screen_;
    // Taken before the panel shifts the navigation view, as the place it must come back to.
    const QPoint rest = navView()->pos();
    pressFilter();
    QVERIFY(inWindow("selectorView") && inWindow("selectorTitleBgView") && inWindow("hideSelectorCtrl"));
    if (openWhenGone) {
        // The screen goes while its panel is still open, so nothing has closed the panel or moved
        // the navigation view back beforehand.
        h_->navigation().popViewControllerAnimated(false);
    } else {
        QTest::mouseClick(inWindow("hideSelectorCtrl"), Qt::LeftButton, Qt::NoModifier, QPoint(30, 200));
        QTRY_COMPARE(navView()->x(), 0);
        ScreenTools::tap(qobject_cast<Button *>(screen_->navigationItem().leftBarItem()));
    }
    // Polled because the screen may be destroyed some time after the pop or the tap.
    QTRY_VERIFY(!screen);
    screen_ = nullptr;
    // These views hang in the window and do not go with the screen's own view, so they have to be
    // removed separately.
    for (const char *name : {"selectorView", "selectorTitleBgView", "hideSelectorCtrl", "confirmBtn"})
        QVERIFY2(!inWindow(name), name);
    // With the panel left open, the view starts from x -254 and has to slide back by itself.
    QTRY_COMPARE(navView()->pos(), rest);
    QCOMPARE(h_->navigation().viewControllers().size(), 1);
    // The window answers taps on the left again.
    QVERIFY(h_->window().childAt(QPoint(30, 200)) != nullptr);
}

// Supplies a main() with a QApplication, which widgets need. The generated file is included below
// because the Q_OBJECT class is declared in a source file and not in a header.
QTEST_MAIN(TstRouteListSearch)
#include "tst_routelist_search.moc"
