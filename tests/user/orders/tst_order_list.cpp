// The order list against the stand-in service: pages of ten with the load-more footer, the
// first page's and later pages' reply codes, the rows' texts and colours, the way to an order's
// detail and back with a cancel, and the way to the route's detail.
#include "OrdersRig.h"
#include "StandInOrders.h"
#include "core/Config.h"
#include "core/NoticeRecorder.h"
#include "core/UserInfo.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Images.h"
#include "platform/ui/NavigationController.h"
#include "support/UiTestTools.h"
#include "uikit/LoadMoreTableFooterView.h"
#include "uikit/RouteDetailOpener.h"
#include "uikit/UINoticeView.h"
#include "model/WandeloInfo.h"
#include "user/orders/OrderDetailInfoCell.h"
#include "user/orders/OrderDetailInfoView.h"
#include "user/orders/OrderDetailViewController.h"
#include "user/orders/OrderListViewCell.h"
#include "user/orders/OrderManagerViewController.h"
#include "user/orders/OrderScreenKit.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QtTest>

namespace {

// Reads the colour from the palette role a QLabel paints its text in, so the tests can compare it
// exactly without grabbing pixels.
QColor colourOf(QLabel *label) { return label->palette().color(QPalette::WindowText); }

// isHidden() reports the footer's own hide state. A footer that is merely scrolled out of view, or
// whose window is not on screen, still counts as shown. The list view must already exist, so
// callers check orderListView() before they use this.
bool footerShown(OrderManagerViewController *screen) { return !screen->orderListView()->loadMoreFooterView()->isHidden(); }

}

// Qt Test runs init() and cleanup() around each test function and each data row, so every case
// gets its own service and a new login. The _data functions run before init(), so they must not
// touch rig_. Most tests change the service's state or set a fault first, then call open(),
// because the screen asks for page 1 as soon as it is opened.
class TstOrderList : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void pagesOfTen();
    void laterPageErrorKeepsTheRows();
    void hugePageGoesInAtOnce();
    void malformedRows();
    void firstPageCodes_data();
    void firstPageCodes();
    void lostLoginIsSentAgainWithOneToken();
    void rows_data();
    void rows();
    void cancelFromTheDetailReachesTheRow();
    void routeButtonOpensTheRoute();
    void routePicturesLoadInDataSavingMode();
    void dragFromACardButtonScrolls();

private:
    OrderManagerViewController *open();
    void seed(int count);

    std::unique_ptr<OrdersRig> rig_;
};

// A failed check here keeps the test body from running, so the tests can use rig_ without testing
// it again.
void TstOrderList::init()
{
    rig_ = std::make_unique<OrdersRig>();
    QVERIFY(rig_->ok());
    QVERIFY(rig_->logIn());
}

void TstOrderList::cleanup()
{
    // The opener is a singleton that outlives the test, and routeButtonOpensTheRoute() gives it a
    // lambda holding a reference to a local variable. Cleanup also runs after a check has ended
    // that test early, so the reference cannot be used by a later test.
    RouteDetailOpener::Instance().set({});
    rig_.reset();
}

// Returns null when neither the list nor a notice turns up within 10 seconds. A result that is not
// null therefore does not promise rows: the screen may be showing a notice instead, and tests that
// need the list check orderListView() as well.
OrderManagerViewController *TstOrderList::open()
{
    auto *screen = new OrderManagerViewController;
    rig_->push(screen);
    // Both outcomes end the wait, so tests of error replies do not sit out the full 10 seconds.
    const bool answered = QTest::qWaitFor([screen] { return screen->orderListView() || OrdersRig::noticeOver(screen->view()); }, 10000);
    rig_->settle();
    return answered ? screen : nullptr;
}

// count orders for the demo user, the newest (shown first) "WD-<count>", the oldest "WD-1".
void TstOrderList::seed(int count)
{
    auto &orders = rig_->service().state<StandInOrders>();
    // Removes the demo orders of this user first, so the row counts and the WD- numbers depend on
    // count alone.
    orders.clear(1001);
    for (int i = 1; i <= count; ++i) {
        StandInOrders::Order o;
        o.id = QStringLiteral("WD-%1").arg(i);
        o.routeId = 10002;
        o.agencyId = 3001;
        o.typeId = 1;
        o.adults = 1;
        // With one adult and no child set, price and total agree: order 3 costs 300 and totals
        // 300.
        o.adultPrice = o.total = 100 * i;
        // The time grows with i, which makes the highest number the newest. With 25 orders WD-25
        // comes first and WD-1 ends up on the last page.
        o.addTime = 1765000000 + i;
        orders.add(1001, o);
    }
}

// Twenty-five orders make pages of 10, 10 and 5, so the last page is a short one and the end of
// the list can be checked too.
void TstOrderList::pagesOfTen()
{
    seed(25);
    OrderManagerViewController *screen = open();
    QVERIFY(screen && screen->orderListView());
    QCOMPARE(screen->title(), QStringLiteral("我的订单"));
    const StandInRequest first = rig_->requests("orderlist").first();
    QCOMPARE(first.queryValue(QStringLiteral("page")), QStringLiteral("1"));
    QCOMPARE(first.queryValue(QStringLiteral("perpage")), QStringLiteral("10"));
    QCOMPARE(screen->orderListView()->numberOfRowsInSection(0), 10);
    QVERIFY(footerShown(screen));

    // Page 2 brings the list to 20 rows and page 3 to 25. The row count is waited for before the
    // request is looked at, so last() is the request that delivered those rows.
    for (const auto &[rows, page] : QList<QPair<int, QString>>{{20, "2"}, {25, "3"}}) {
        ScreenTools::pullUp(screen->orderListView());
        QTRY_COMPARE(screen->orderListView()->numberOfRowsInSection(0), rows);
        QCOMPARE(rig_->requests("orderlist").last().queryValue(QStringLiteral("page")), page);
    }
    QCOMPARE(screen->orderList().orderList.last().orderID, QStringLiteral("WD-1"));
    // A nextPage of 0 means that nothing follows, and the footer goes away with it.
    QCOMPARE(screen->orderList().nextPage, 0);
    QVERIFY(!footerShown(screen));
    ScreenTools::pullUp(screen->orderListView());
    // A request that wrongly went out would need time to arrive. Waiting for quiet first is what
    // gives the count of 3 below its meaning.
    QVERIFY(rig_->waitUntilQuiet());
    QCOMPARE(rig_->requests("orderlist").size(), 3);
}

void TstOrderList::laterPageErrorKeepsTheRows()
{
    seed(25);
    OrderManagerViewController *screen = open();
    QVERIFY(screen && screen->orderListView());
    // Set after open(), so page 1 loads normally and the fault meets the next request. The final 1
    // limits it to one reply, which lets the second pull succeed.
    rig_->service().setFault(QStringLiteral("ios_account"), QStringLiteral("orderlist"), StandInFault::errorCode(503), 1);
    // Drops earlier notices, so the comparison below sees just those caused by the pull.
    NoticeRecorder::Instance().clear();
    ScreenTools::pullUp(screen->orderListView());
    QTRY_COMPARE(ScreenTools::notices(), QStringList{QStringLiteral("订单获取失败")});
    QCOMPARE(NoticeRecorder::Instance().entries().first().duration, 1.2);
    QCOMPARE(screen->orderListView()->numberOfRowsInSection(0), 10);
    QVERIFY(footerShown(screen));
    // The list must have left its loading state, otherwise the second pull below could not start a
    // request.
    QVERIFY(!screen->orderListView()->reloading());

    // The footer asks for page 2 again.
    ScreenTools::pullUp(screen->orderListView());
    // The count goes from 10 to 20, so the failed pull neither added rows nor moved the page
    // number on.
    QTRY_COMPARE(screen->orderListView()->numberOfRowsInSection(0), 20);
    QCOMPARE(rig_->requests("orderlist").last().queryValue(QStringLiteral("page")), QStringLiteral("2"));
}

void TstOrderList::hugePageGoesInAtOnce()
{
    rig_->service().setFault(QStringLiteral("ios_account"), QStringLiteral("orderlist"),
                             StandInFault::longList(30000, "list", {QStringLiteral("orderid")},
                                                            {QStringLiteral("title"), QStringLiteral("flag"), QStringLiteral("addtime")}),
                             1);
    QElapsedTimer timer;
    // Started before open(), so the figure covers pushing the screen, the reply and the settling.
    // It is printed and not compared; the limit in force is the 10-second wait inside open().
    timer.start();
    OrderManagerViewController *screen = open();
    QVERIFY(screen && screen->orderListView());
    qInfo("30000-row order page shown in %lld ms", timer.elapsed());
    // The screen asks for ten per page but takes as many rows as the reply holds.
    QCOMPARE(screen->orderListView()->numberOfRowsInSection(0), 30000);
    // The expected id fits a reply that repeats the five demo orders: 29999 = 5 × 5999 + 4, so the
    // last row is a copy of the order at index 4, WD2025001201, with the suffix 5999.
    QCOMPARE(screen->orderList().orderList.at(29999).orderID, QStringLiteral("WD2025001201-5999"));
}

// Entries that are no orders are left out; an order without "addtime" shows no date.
void TstOrderList::malformedRows()
{
    // The list holds a string, a number, null, an array and one object, while "total" says 4. One
    // row is expected, so the count follows the usable entries and neither the array's length nor
    // "total".
    const QByteArray body = R"({"error":0,"total":4,"nextpage":0,"list":["WD1",7,null,[],)"
                            R"({"orderid":"WD2","line_id":10002,"title":"无日期","flag":1,"status":"未处理"}]})";
    // Sent with status 200, so the entries are judged by the list's own parsing and not turned
    // away as a failed request.
    rig_->service().setFault(QStringLiteral("ios_account"), QStringLiteral("orderlist"), StandInFault::httpStatus(200, body), 1);
    OrderManagerViewController *screen = open();
    QVERIFY(screen && screen->orderListView());
    QCOMPARE(screen->orderListView()->numberOfRowsInSection(0), 1);
    auto *cell = qobject_cast<OrderListViewCell *>(screen->orderListView()->cellForRowAtIndexPath({0, 0}));
    QVERIFY(cell);
    QCOMPARE(cell->orderID()->text(), QStringLiteral("WD2"));
    // A missing time has to give an empty text, not the date that a timestamp of zero would give.
    QCOMPARE(cell->addDate()->text(), QString());
}

// An empty "text" means that the wording is not compared, as in the network row. An empty "button"
// is a real expectation: the notice must have no button.
void TstOrderList::firstPageCodes_data()
{
    QTest::addColumn<StandInFault>("fault");
    QTest::addColumn<bool>("noAutoLogin");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("button");
    // Having no orders is not treated as a failure: the notice has its own status, 11, and offers
    // no retry.
    QTest::newRow("501 no orders") << StandInFault::errorCode(501) << false << 11 << QStringLiteral("您还没有任何订单记录。") << QString();
    QTest::newRow("502") << StandInFault::errorCode(502) << false << 1 << QStringLiteral("订单列表页面不存在") << QStringLiteral("刷新重试");
    QTest::newRow("503") << StandInFault::errorCode(503) << false << 1 << QStringLiteral("订单获取失败") << QStringLiteral("刷新重试");
    QTest::newRow("504") << StandInFault::errorCode(504) << false << 1 << QStringLiteral("订单不存在") << QStringLiteral("刷新重试");
    QTest::newRow("other") << StandInFault::errorCode(777) << false << 1 << QStringLiteral("获取订单列表遇到未知错误(777)")
                           << QStringLiteral("刷新重试");
    QTest::newRow("network") << StandInFault::closeConnection() << false << 2 << QString() << QStringLiteral("刷新");
    // Without an auto-login code the lapsed login cannot be renewed, so the user sees the same
    // status and button as after a broken connection.
    QTest::newRow("102 without auto-login code") << StandInFault::errorCode(102) << true << 2 << QString() << QStringLiteral("刷新");
}

void TstOrderList::firstPageCodes()
{
    QFETCH(StandInFault, fault);
    QFETCH(QString, text);
    QFETCH(QString, button);
    QFETCH(bool, noAutoLogin);
    // Has to happen before open(). With the code in place a 102 would lead to an auto-login and a
    // second send, as lostLoginIsSentAgainWithOneToken() shows, and no notice would be left to
    // check.
    if (noAutoLogin)
        UserInfo::Instance().setAutoLoginAuth(QString());
    rig_->service().setFault(QStringLiteral("ios_account"), QStringLiteral("orderlist"), fault, 1);
    OrderManagerViewController *screen = open();
    QVERIFY(screen);
    UINoticeView *notice = OrdersRig::noticeOver(screen->view());
    QVERIFY(notice);
    QTEST(int(notice->status()), "status");
    if (!text.isEmpty())
        QCOMPARE(notice->textLabel()->text(), text);
    // A missing button is compared as an empty title, so one line covers the rows with and without
    // a button.
    QCOMPARE(notice->button() ? notice->button()->title() : QString(), button);
    if (!notice->button())
        return;
    // The fault was good for one reply, so the retry reaches the normal service and gets the five
    // demo orders. The notice must be gone once they are shown.
    ScreenTools::tap(notice->button());
    QTRY_VERIFY(screen->orderListView());
    QCOMPARE(screen->orderListView()->numberOfRowsInSection(0), 5);
    QVERIFY(!OrdersRig::noticeOver(screen->view()));
}

// A reply that the login has lapsed is sent again once after auto-login, as the first send was
// built: one token, the same page.
void TstOrderList::lostLoginIsSentAgainWithOneToken()
{
    rig_->service().setFault(QStringLiteral("ios_account"), QStringLiteral("orderlist"), StandInFault::errorCode(102), 1);
    OrderManagerViewController *screen = open();
    QVERIFY(screen);
    QTRY_VERIFY(screen->orderListView());
    QCOMPARE(screen->orderListView()->numberOfRowsInSection(0), 5);
    const auto sent = rig_->requests("orderlist");
    // Exactly two sends: the one answered with 102 and its repeat. A third would mean that the
    // repeat is not limited to once.
    QCOMPARE(sent.size(), 2);
    QCOMPARE(sent.first().errorCode, 102);
    for (const StandInRequest &r : sent) {
        // A repeat that added its token to an already finished query would carry two, so the
        // number of "token" values is counted instead of just looking for one.
        QCOMPARE(r.count(QStringLiteral("token")), 1);
        QCOMPARE(r.queryValue(QStringLiteral("page")), QStringLiteral("1"));
    }
    QCOMPARE(rig_->service().requests(QStringLiteral("ios_account"), QStringLiteral("auto_login")).size(), 1);
}

void TstOrderList::rows_data()
{
    // The demo user's orders, newest first (data/orders.json).
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<QString>("people");
    QTest::addColumn<QString>("sum");
    QTest::newRow("cancelled while unhandled") << 0 << "WD2025001205" << "已取消" << OrderScreenKit::grey() << "3" << "5888";
    QTest::newRow("invalid") << 1 << "WD2025001204" << "无效订单" << OrderScreenKit::grey() << "1" << "10070";
    QTest::newRow("done") << 2 << "WD2025001203" << "完成交易" << OrderScreenKit::green() << "5" << "4600";
    QTest::newRow("confirmed") << 3 << "WD2025001202" << "已确定" << OrderScreenKit::green() << "2" << "3760";
    QTest::newRow("unhandled") << 4 << "WD2025001201" << "未处理" << OrderScreenKit::orange() << "3" << "10960";
}

void TstOrderList::rows()
{
    QFETCH(int, row);
    OrderManagerViewController *screen = open();
    QVERIFY(screen && screen->orderListView());
    QCOMPARE(screen->orderListView()->numberOfRowsInSection(0), 5);
    // At 191 a card, row 4 starts about 764 down the list and may be out of view. The scroll is
    // not animated, so the cell can be asked for on the next line.
    screen->orderListView()->scrollToRowAtIndexPath({0, row}, TableView::ScrollPosition::Top, false);
    auto *cell = qobject_cast<OrderListViewCell *>(screen->orderListView()->cellForRowAtIndexPath({0, row}));
    QVERIFY(cell);
    const OrderInfo &order = screen->orderList().orderList.at(row);
    QTEST(cell->orderID()->text(), "id");
    QTEST(cell->orderStatus()->text(), "status");
    QTEST(colourOf(cell->orderStatus()), "colour");
    QTEST(cell->peopleCount()->text(), "people");
    // The expected date is worked out from the model in local time, so the test holds in any time
    // zone, even where the order falls on another calendar day.
    QCOMPARE(cell->addDate()->text(), order.addTime.toLocalTime().toString(QStringLiteral("yyyy-MM-dd")));
    QTEST(cell->sumPrice()->text(), "sum");
    QCOMPARE(cell->orderTitle()->text(), order.orderTitle);
    QCOMPARE(cell->height(), 191);
}

void TstOrderList::cancelFromTheDetailReachesTheRow()
{
    OrderManagerViewController *screen = open();
    QVERIFY(screen && screen->orderListView());
    // Row 4 is the unhandled demo order, for which the detail screen offers the cancel button.
    screen->orderListView()->scrollToRowAtIndexPath({0, 4}, TableView::ScrollPosition::Top, false);
    auto *cell = qobject_cast<OrderListViewCell *>(screen->orderListView()->cellForRowAtIndexPath({0, 4}));
    QVERIFY(cell);
    ScreenTools::tap(cell->gotoOrderDetailBtn());
    rig_->settle();
    auto *detail = qobject_cast<OrderDetailViewController *>(rig_->root()->topViewController());
    QVERIFY(detail);
    QCOMPARE(detail->orderID(), QStringLiteral("WD2025001201"));
    QTRY_VERIFY(detail->orderDetailView());
    QVERIFY(detail->showCancelOrderBtn());
    // Remembers the number of list requests before the cancel, to show afterwards that the row
    // changed without the list being loaded again.
    const qsizetype pages = rig_->requests("orderlist").size();

    NoticeRecorder::Instance().clear();
    // Scrolls the detail to its end first, so that the cancel button is in view when it is tapped.
    detail->orderDetailView()->setContentOffset(detail->orderDetailView()->maximumOffset());
    ScreenTools::tap(detail->changeOrderBtn());
    QCOMPARE(ScreenTools::shownAlert()->title(), QStringLiteral("是否要取消订单"));
    QVERIFY(ScreenTools::pressAlertButton(QStringLiteral("取消订单")));
    // The detail screen leaves by itself after a successful cancel, and the list must be on top
    // again before its model and row are read.
    QTRY_COMPARE(rig_->root()->topViewController(), screen);
    QCOMPARE(ScreenTools::notices(), QStringList{QStringLiteral("取消成功")});
    const OrderInfo &order = screen->orderList().orderList.at(4);
    QVERIFY(order.canceled);
    QCOMPARE(order.statusText, QStringLiteral("已取消"));
    // Asks for the cell again, because the pointer from before the cancel need not be the cell
    // that now shows this row.
    cell = qobject_cast<OrderListViewCell *>(screen->orderListView()->cellForRowAtIndexPath({0, 4}));
    QCOMPARE(cell->orderStatus()->text(), QStringLiteral("已取消"));
    QCOMPARE(colourOf(cell->orderStatus()), OrderScreenKit::grey());
    QCOMPARE(rig_->requests("orderlist").size(), pages);  // not asked for again
    // Looks at the service's own record as well, so a row that was merely repainted on the client
    // would not pass.
    QVERIFY(rig_->service().state<StandInOrders>().find(1001, QStringLiteral("WD2025001201"))->cancelled);
}

// The order list and the order detail show the route's picture whatever the data-saving mode.
void TstOrderList::routePicturesLoadInDataSavingMode()
{
    // Switched on before open(), so both the list and the detail load their pictures under this
    // mode.
    Config::Instance().setSavingNetworkTraficMode(true);
    const QImage placeholder = Images::named(QStringLiteral("common_img_place_holder"));
    const auto pictures = [this] {
        QStringList paths;
        for (const StandInRequest &r : rig_->service().requests())
            if (r.path.startsWith(QLatin1String("/pic/")))
                paths << r.path;
        return paths;
    };
    OrderManagerViewController *screen = open();
    QVERIFY(screen && screen->orderListView());
    auto *cell = qobject_cast<OrderListViewCell *>(screen->orderListView()->cellForRowAtIndexPath({0, 0}));
    QVERIFY(cell);
    // Copies of one QImage share a cacheKey, so a different key means that the placeholder has
    // been replaced. A null image has a different key as well, hence the second condition.
    QTRY_VERIFY(cell->orderImg()->image().cacheKey() != placeholder.cacheKey() && !cell->orderImg()->image().isNull());
    QVERIFY(!pictures().isEmpty());

    rig_->service().clearRequests();
    ScreenTools::tap(cell->gotoOrderDetailBtn());
    rig_->settle();
    auto *detail = qobject_cast<OrderDetailViewController *>(rig_->root()->topViewController());
    QVERIFY(detail);
    QTRY_VERIFY(detail->orderDetailView());
    ImageView *picture = detail->infoCell()->infoView()->routeThumImgView();
    QTRY_VERIFY(picture->image().cacheKey() != placeholder.cacheKey() && !picture->image().isNull());
    // The route button over the picture and title answers nothing: the screen stays.
    Button *route = detail->infoCell()->infoView()->routDetailBtn();
    QVERIFY(route->isVisibleTo(detail->view()));
    // geometry() is relative to the parent widget, so this comparison relies on button and picture
    // having the same parent. It shows that the button covers the middle of the picture.
    QVERIFY(route->geometry().contains(picture->geometry().center()));
    ScreenTools::tap(route);
    rig_->settle();
    QCOMPARE(rig_->root()->topViewController(), detail);
}

void TstOrderList::routeButtonOpensTheRoute()
{
    WandeloInfo opened;
    // Stands in for the real route screen: it keeps the route it was given and returns a plain
    // screen whose title the test can recognise on top of the stack.
    RouteDetailOpener::Instance().set([&opened](const WandeloInfo &route) {
        opened = route;
        auto *screen = new ViewController;
        screen->setTitle(QStringLiteral("线路详情"));
        return screen;
    });
    OrderManagerViewController *screen = open();
    QVERIFY(screen && screen->orderListView());
    auto *cell = qobject_cast<OrderListViewCell *>(screen->orderListView()->cellForRowAtIndexPath({0, 0}));
    ScreenTools::tap(cell->gotoRouteDetailBtn());
    rig_->settle();
    QCOMPARE(rig_->root()->topViewController()->title(), QStringLiteral("线路详情"));
    // Route and agency id belong to the first demo order, so the button passed on its own row's
    // data.
    QCOMPARE(opened.routeID, 10023);
    QCOMPARE(opened.travelAgencyID, 3038);
    QCOMPARE(opened.title, screen->orderList().orderList.first().orderTitle);
}

// The cards are mostly buttons: a drag that starts on one scrolls the list and the button
// neither stays pressed nor clicks; a press that moves a little is still a tap.
void TstOrderList::dragFromACardButtonScrolls()
{
    seed(10);
    OrderManagerViewController *screen = open();
    QVERIFY(screen && screen->orderListView());
    TableView *list = screen->orderListView();
    auto *cell = qobject_cast<OrderListViewCell *>(list->cellForRowAtIndexPath({0, 0}));
    QVERIFY(cell);
    Button *button = cell->gotoOrderDetailBtn();
    QWidget *area = list->viewport();
    // The drag is sent in viewport coordinates, so the button's centre is converted to them.
    const QPoint from = button->mapTo(area, button->rect().center());
    // Makes sure that the press will land on the button itself. If something covered it, the drag
    // would prove nothing about buttons.
    QCOMPARE(UiTestTools::deepestAt(area, from), button);

    // The final false leaves the mouse button down, so the state in the middle of the drag can be
    // checked before the release is sent by hand below.
    UiTestTools::drag(area, from, from - QPoint(0, 150), 15, false);
    // Moving up by 150 scrolls by the full 150, so no part of the way is lost before the list
    // recognises the drag.
    QCOMPARE(list->contentOffset().y(), 150);
    QVERIFY(list->isDragging());
    QVERIFY(!button->isDown());
    UiTestTools::send(area, button, QEvent::MouseButtonRelease, from - QPoint(0, 150), Qt::LeftButton, Qt::NoButton);
    QVERIFY(!list->isDragging());
    // Settling gives a late click or further scrolling time to show. The same screen and an
    // unchanged offset of 150 rule out both.
    rig_->settle();
    QCOMPARE(rig_->root()->topViewController(), screen);
    QCOMPARE(list->contentOffset().y(), 150);

    // Back down by a drag from the route button of a card now in view.
    auto *lower = qobject_cast<OrderListViewCell *>(list->cellForRowAtIndexPath({0, 1}));
    QVERIFY(lower);
    const QPoint start = lower->gotoRouteDetailBtn()->mapTo(area, lower->gotoRouteDetailBtn()->rect().center());
    UiTestTools::drag(area, start, start + QPoint(0, 100), 10);
    rig_->settle();
    // The offset was 150 and the drag went 100 down, which leaves 50.
    QCOMPARE(list->contentOffset().y(), 50);
    QCOMPARE(rig_->root()->topViewController(), screen);

    cell = qobject_cast<OrderListViewCell *>(list->cellForRowAtIndexPath({0, 0}));
    button = cell->gotoOrderDetailBtn();
    // Worked out anew, because the button has moved in the viewport since the first drag.
    const QPoint tap = button->mapTo(area, button->rect().center());
    // The pointer moves 2 across and 3 up before the release. That must still count as a tap and
    // open the order's detail.
    UiTestTools::drag(area, tap, tap + QPoint(2, -3), 3);
    rig_->settle();
    QVERIFY(qobject_cast<OrderDetailViewController *>(rig_->root()->topViewController()));
}

// The Q_OBJECT class is declared in this source file, so the code moc generates for it has to be
// included here, after the class.
QTEST_MAIN(TstOrderList)
#include "tst_order_list.moc"
