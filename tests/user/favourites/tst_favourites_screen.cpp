// The favourites screen driven through its widgets against the stand-in service over HTTP:
// the device tab, the online tab with its pages and reply codes, the operate button of a row,
// uploads accepted and refused, downloads read offline, deletes in edit mode on either side,
// the login form and the logged-out overlay, re-sending after a lost login, and results that
// come too late.
#include "StandInDeviceFav.h"
#include "StandInFavorites.h"
#include "StandInService.h"
#include "browse/detail/RouteDetailViewController.h"
#include "core/Config.h"
#include "core/NoticeRecorder.h"
#include "core/UserInfo.h"
#include "support/OnlineTestSupport.h"
#include "model/WandeloFavListLocal.h"
#include "model/WandeloInfoDetailCache.h"
#include "platform/Analytics.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Images.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/PhoneWindow.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/TransitionQueue.h"
#include "platform/ui/UiStyle.h"
#include "support/ScreenRig.h"
#include "support/ScreenTools.h"
#include "support/UiTestTools.h"
#include "platform/ui/Button.h"
#include "uikit/LoadMoreTableFooterView.h"
#include "uikit/RouteDetailOpener.h"
#include "uikit/UIElidedLabel.h"
#include "uikit/UINoticeView.h"
#include "uikit/UINoticeViewMgr.h"
#include "uikit/UITableViewPropertyCell.h"
#include "user/account/LoginViewController.h"
#include "user/favourites/FavListViewCell.h"
#include "user/favourites/FavoritesViewController.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QSet>
#include <QLineEdit>
#include <QtTest>

namespace {

constexpr int kUid = 1001;  // the demo user: online favourites 501, 502, 503 of routes 10002, 10005, 10011
// One text for two places: the overlay of the online tab after a cancelled login, and the passing
// notice after a cancelled login that an upload had asked for.
const QString kSyncText = QStringLiteral("登录后您可以将离线收藏同步到您的账号");

// The screen rig with route details opening as the program opens them.
struct Rig : ScreenRig {
    Rig()
    {
        Config::Instance().setNeedShowFavoriteIntro(false);
        // Supplies the screen that a tap on a row opens; the tests cast the top of the stack to
        // this type.
        RouteDetailOpener::Instance().set([](const WandeloInfo &route) { return new RouteDetailViewController(route); });
        // showStack() runs only if the base rig came up, and init() checks the combined result.
        ok = ok && showStack();
    }

    // The stack keeps the screen, and popping deletes it. The pointer must not be used after a
    // pop; lateResultsAreDropped() holds a QPointer for that reason.
    FavoritesViewController *open()
    {
        auto *screen = new FavoritesViewController;
        push(screen);
        return screen;
    }
    bool logIn() { return logInDemoUserOnDevice(); }

    [[nodiscard]] WandeloFavPtr deviceFav(int routeId) const { return standInDeviceFav(*service, routeId); }

    // Filled from the device favourite of the same route, so that the list entry and the favourite
    // agree in title, kind and agency.
    [[nodiscard]] WandeloInfo listItem(int routeId) const
    {
        const WandeloFavPtr fav = deviceFav(routeId);
        WandeloInfo item;
        item.routeID = routeId;
        item.travelAgencyID = fav->tAgencyID;
        item.title = fav->routeTitle;
        item.routeType2 = fav->routeType2;
        return item;
    }
    // Device favourites, the first given at the head.
    QList<WandeloFavPtr> keepOnDevice(const QList<int> &routeIds) const
    {
        QList<WandeloFavPtr> favs;
        // Walks backwards because each added favourite goes to the head. For {10004, 10002, 10007}
        // it adds 10007, 10002 and then 10004, which ends up first.
        for (auto it = routeIds.crbegin(); it != routeIds.crend(); ++it) {
            favs.prepend(deviceFav(*it));
            WandeloFavListLocal::Instance().addFavRoute(favs.first());
        }
        // In the order of the arguments, so device[0] belongs to the first id. The tests read and
        // change the kept favourites through these pointers.
        return favs;
    }
    // Gives the demo user `count` more online favourites (newer than the seeded ones).
    void addOnline(int count) const
    {
        // Both the route id and the time grow with i, so the last one added is the newest: after
        // addOnline(22) route 10122 heads the list.
        for (int i = 0; i < count; ++i)
            service->state<StandInFavorites>().add(kUid, 10101 + i, 2000000000 + i);
    }
    [[nodiscard]] QList<StandInRequest> calls(const QString &method) const
    {
        // Only "xianlu_show" belongs to "ios_xianlu"; any other name is looked up under
        // "ios_account". A method of another group would need its own case here, or the list would
        // come back empty.
        return service->requests(method == QLatin1String("xianlu_show") ? QStringLiteral("ios_xianlu")
                                                                          : QStringLiteral("ios_account"),
                                 method);
    }
};

using ScreenTools::notices;
using ScreenTools::pullUp;
using ScreenTools::tap;

// A notice view can be present but hidden, and it then counts as none. The helpers below turn that
// null into an empty string.
UINoticeView *notice(TableView *table)
{
    UINoticeView *view = UINoticeViewMgr::findNoticeView(table);
    return view && view->isVisible() ? view : nullptr;
}

QString noticeText(TableView *table)
{
    UINoticeView *view = notice(table);
    return view ? view->textLabel()->text() : QString();
}

// Empty both without a notice and with a notice that has no button; the 501 row of
// firstPageCodes_data() expects the second.
QString noticeButton(TableView *table)
{
    UINoticeView *view = notice(table);
    return view && view->button() ? view->button()->title() : QString();
}

// The row's cell, scrolled into view.
FavListViewCell *cellAt(TableView *table, int row)
{
    // Scrolling is a side effect: after this call the table stands at the row, not where it stood
    // before. Null comes back when the row cannot be reached.
    if (ScreenTools::scrollToRow(table, 0, row).isNull())
        return nullptr;
    return static_cast<FavListViewCell *>(table->cellForRowAtIndexPath({0, row}));
}

// The route ids of the rows a table shows, top to bottom.
QList<int> shownRoutes(TableView *table)
{
    QList<int> ids;
    for (int row = 0; row < table->numberOfRowsInSection(0); ++row)
        if (FavListViewCell *cell = cellAt(table, row))
            ids << cell->fav()->routeID;
    // Back to the top after the scrolling, so that the next step starts from the first row.
    table->setContentOffset(QPoint(0, 0));
    return ids;
}

// Returns -1 when no row shows the route. The table stays scrolled to the row that was found.
int rowOfRoute(TableView *table, int routeId)
{
    for (int row = 0; row < table->numberOfRowsInSection(0); ++row)
        if (FavListViewCell *cell = cellAt(table, row); cell && cell->fav()->routeID == routeId)
            return row;
    return -1;
}

// What the operate button of a row offers, as the user sees it.
QString operateShown(FavListViewCell *cell)
{
    // The order of the tests matters: a hidden button counts as hidden whatever it carries, and a
    // title such as "上传中" goes before the picture. Unknown contents give "?", which fails a
    // comparison with readable text.
    Button *b = cell->favOperateBtn();
    if (b->isHidden())
        return QStringLiteral("hidden");
    if (!b->title().isEmpty())
        return b->title();
    if (b->image() == Images::named(QStringLiteral("icon_upload")))
        return QStringLiteral("upload");
    if (b->image() == Images::named(QStringLiteral("icon_download")))
        return QStringLiteral("download");
    return QStringLiteral("?");
}

// A tap on the row, beside its operate button.
void tapRow(TableView *table, int row)
{
    FavListViewCell *cell = cellAt(table, row);
    QVERIFY(cell);
    // Rows are measured in the table's content and taps in its viewport, so the scroll offset is
    // taken off. A row that starts at y 300 in a table scrolled by 200 is tapped at y 160. The
    // offset is read after cellAt(), which may have scrolled.
    const QPoint inRow = table->rectForRowAtIndexPath({0, row}).topLeft() + QPoint(60, 60) - table->contentOffset();
    UiTestTools::tap(table->viewport(), inRow);
}

// Works only in edit mode and goes the user's way: the control at the row first, then the
// confirmation button it brings up.
void deleteRow(TableView *table, int row)
{
    FavListViewCell *cell = cellAt(table, row);
    QVERIFY(cell && cell->isEditing());
    tap(cell->editingControl());
    QVERIFY(cell->isShowingDeleteConfirmation());
    tap(cell->deleteConfirmationButton());
}

// Opens the online tab and waits for its first page (rows or a notice).
bool openOnlineTab(FavoritesViewController *screen)
{
    tap(screen->onlineFavBtn());
    UITableViewWithLoadMoreFoot *table = screen->onlineFavListView();
    // A notice ends the wait as well as rows do, so the tests of failing first pages can use this
    // too. The result is false after 10 s with neither.
    return QTest::qWaitFor([&] { return table->numberOfRowsInSection(0) > 0 || notice(table); }, 10000);
}

// The footer stands for "there are more pages", so the tests read it as the screen's idea of
// whether the list is complete.
bool footerShown(FavoritesViewController *screen) { return !screen->onlineFavListView()->loadMoreFooterView()->isHidden(); }

QString progressText(FavoritesViewController *screen)
{
    // Hidden HUDs and those in another mode are passed over, so an empty result means that no
    // spinner is showing.
    for (ProgressHUD *hud : screen->findChildren<ProgressHUD *>())
        if (hud->isVisible() && hud->mode() == ProgressHUD::Mode::Indeterminate)
            return hud->labelText();
    return QString();
}

LoginViewController *shownLoginForm()
{
    // Searches every top-level widget, so it does not matter which window holds the presented
    // form. A form that exists but is not visible does not count.
    for (QWidget *top : QApplication::topLevelWidgets())
        for (LoginViewController *form : top->findChildren<LoginViewController *>())
            if (form->isVisible())
                return form;
    return nullptr;
}

// Leaves the form with its back button.
void cancelLogin(LoginViewController *form)
{
    QVERIFY(form);
    // The back button is the left item of the navigation bar; an item of another type gives null
    // and fails the check.
    auto *back = qobject_cast<Button *>(form->navigationItem().leftBarItem());
    QVERIFY(back);
    tap(back);
}

void typeInto(UITableViewPropertyCell *cell, const QString &text)
{
    QLineEdit *field = cell->propertyValueField();
    // Cleared first, since the field may hold text already. The key clicks then go through the
    // field's own input handling, as typing would.
    field->setFocus();
    field->clear();
    QTest::keyClicks(field, text);
}

// Logs the demo user in through the form.
void logInWith(LoginViewController *form)
{
    QVERIFY(form);
    typeInto(form->usernameInputCell(), QStringLiteral("13800138000"));
    typeInto(form->passwordInputCell(), QStringLiteral("demo1234"));
    // Only presses the button. Callers wait for the outcome they expect: the online rows, or the
    // notice "登录成功".
    tap(form->loginButton());
}

int eventCount(const QString &label)
{
    int n = 0;
    // The comparison adds 1 or 0, so only "favorite" events with exactly this label are counted.
    for (const Analytics::Record &r : Analytics::Instance().records())
        n += r.type == QLatin1String("event") && r.id == QLatin1String("favorite") && r.label == label;
    return n;
}

}

class TstFavouritesScreen : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void deviceTab();
    void operateButton_data();
    void operateButton();
    void onlineTabPagesOnce();
    void hugeLaterPageMergesAtOnce();
    void firstPageCodes_data();
    void firstPageCodes();
    void laterPageFailuresKeepTheRows_data();
    void laterPageFailuresKeepTheRows();
    void lostLoginIsSentAgainOnce();
    void uploadAcceptedOrRefused_data();
    void uploadAcceptedOrRefused();
    void uploadBeforeTheFirstFetchListsTheRouteOnce();
    void downloadReadsOffline();
    void deletesOnEitherSide();
    void deletingTheLastLoadedRowFetchesAgain();
    void loggedOut();
    void routeRemovedOnItsDetailIsGoneOnReturn();
    void lateResultsAreDropped();

private:
    std::unique_ptr<Rig> rig_;
};

void TstFavouritesScreen::init()
{
    rig_ = std::make_unique<Rig>();
    // A failure here makes Qt Test skip the test function, so the tests go on without checking the
    // rig.
    QVERIFY(rig_->ok);
}

void TstFavouritesScreen::cleanup() { rig_.reset(); }

// The device's favourites need neither network nor account.
void TstFavouritesScreen::deviceTab()
{
    FavoritesViewController *screen = rig_->open();
    QCOMPARE(screen->title(), QStringLiteral("收藏夹"));
    QVERIFY(screen->localFavBtn()->isSelected() && !screen->onlineFavBtn()->isSelected());
    QCOMPARE(screen->localFavBtn()->title(), QStringLiteral("离线收藏"));
    QCOMPARE(screen->onlineFavBtn()->title(), QStringLiteral("网络收藏"));
    TableView *local = screen->localFavListView();
    QVERIFY(local->isVisible() && !screen->onlineFavListView()->isVisible());
    QCOMPARE(noticeText(local), QStringLiteral("您暂时没有收藏任何线路。"));
    // With nothing to delete there is no edit button; the online tab follows the same rule.
    QVERIFY(!screen->navBarEditBtn()->isVisible());
    // The empty screen is popped and a new one opened after the favourites are kept, so the rows
    // below come from a fresh load.
    rig_->nav->popViewControllerAnimated(false);
    rig_->settle();

    // A title longer than two lines ends the second with "…" and keeps its text whole.
    rig_->keepOnDevice({10004, 10002, 10007});
    screen = rig_->open();
    local = screen->localFavListView();
    QVERIFY(!notice(local));
    QCOMPARE(shownRoutes(local), (QList<int>{10004, 10002, 10007}));
    QVERIFY(screen->navBarEditBtn()->isVisible());
    QCOMPARE(screen->navBarEditBtn()->title(), QStringLiteral("编辑"));
    const StandInRoute *route = rig_->service->state<RouteCatalog>().route(10004);
    FavListViewCell *cell = cellAt(local, 0);
    QCOMPARE(cell->height(), FavListViewCell::kHeight);
    QCOMPARE(cell->favTitleLabel()->text(), route->title);
    // text() is the whole title and shownText() what is drawn, with its line breaks. This title
    // fits, so without the breaks the two are equal.
    QCOMPARE(qobject_cast<UIElidedLabel *>(cell->favTitleLabel())->shownText().remove(QLatin1Char('\n')), route->title);
    QCOMPARE(cell->departCityLabel()->text(), route->fromCity + QStringLiteral("出发"));
    QCOMPARE(cell->hitsLabel()->text(), QStringLiteral("浏览 %1").arg(route->hits));
    QCOMPARE(cell->priceLabel()->text(), QString::number(route->pelmPrice, 'f', 0));
    // Only the kinds 1 to 5 have a picture; for any other kind the image must stay hidden.
    QCOMPARE(cell->routeType2Img()->isVisible(), route->kind >= 1 && route->kind <= 5);
    QCOMPARE(operateShown(cell), QStringLiteral("upload"));
    auto *longTitle = qobject_cast<UIElidedLabel *>(cellAt(local, 1)->favTitleLabel());
    QCOMPARE(longTitle->text(), rig_->service->state<RouteCatalog>().route(10002)->title);
    // One line break means two lines, the most a title gets.
    QCOMPARE(longTitle->shownText().count(QLatin1Char('\n')), 1);
    QVERIFY2(longTitle->shownText().endsWith(QStringLiteral("…")), qPrintable(longTitle->shownText()));
    // Neither visit to the device tab asked the service for the list.
    QVERIFY(rig_->calls(QStringLiteral("favorites")).isEmpty());
}

// What a row's operate button offers, by the favourite's status and accounts and the login.
void TstFavouritesScreen::operateButton_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QList<int>>("related");
    QTest::addColumn<bool>("loggedIn");
    QTest::addColumn<QString>("shown");
    // An upload counts per account. With status 3 the button is hidden only if the list holds the
    // current user's id: {1001} hides it for user 1001, while {1002} offers the upload again.
    const QList<int> none, mine{kUid}, others{1002};
    QTest::newRow("device only, logged in") << 1 << none << true << "upload";
    QTest::newRow("device only, logged out") << 1 << none << false << "upload";
    QTest::newRow("uploaded for this user") << 3 << mine << true << "hidden";
    QTest::newRow("uploaded for another user") << 3 << others << true << "upload";
    QTest::newRow("uploaded, logged out") << 3 << mine << false << "upload";
    QTest::newRow("online only, logged in") << 2 << none << true << "download";
    // Without a login every status offers "upload", since nothing can be said about an account
    // that is not known.
    QTest::newRow("online only, logged out") << 2 << none << false << "upload";
    QTest::newRow("online and on the device") << 4 << none << true << "hidden";
    QTest::newRow("online and on the device, logged out") << 4 << none << false << "upload";
}

void TstFavouritesScreen::operateButton()
{
    QFETCH(int, status);
    QFETCH(QList<int>, related);
    QFETCH(bool, loggedIn);
    QFETCH(QString, shown);
    // The login comes before the screen opens, so the row is built with the account already known.
    if (loggedIn)
        QVERIFY(rig_->logIn());
    const WandeloFavPtr fav = rig_->keepOnDevice({10004}).first();
    // Changed after the favourite was kept: the screen reads the same object, so any status can be
    // tried without going through the service.
    fav->favStatus = status;
    fav->relatedUIDs = related;
    FavoritesViewController *screen = rig_->open();
    QCOMPARE(operateShown(cellAt(screen->localFavListView(), 0)), shown);
}

// The first visit of the online tab asks for 20 rows without a page number; the footer asks for
// the next page; switching tabs later asks for nothing.
void TstFavouritesScreen::onlineTabPagesOnce()
{
    QVERIFY(rig_->logIn());
    rig_->addOnline(22);  // 25 in all
    // The delay leaves time to see the spinner before the first page arrives.
    rig_->service->setFault(QStringLiteral("ios_account"), QStringLiteral("favorites"), StandInFault::delay(200), 1);
    FavoritesViewController *screen = rig_->open();
    tap(screen->onlineFavBtn());
    QVERIFY(screen->onlineFavBtn()->isSelected());
    QCOMPARE(progressText(screen), QStringLiteral("加载中..."));
    UITableViewWithLoadMoreFoot *online = screen->onlineFavListView();
    QTRY_COMPARE(online->numberOfRowsInSection(0), 20);
    QVERIFY(progressText(screen).isEmpty());
    const QList<StandInRequest> first = rig_->calls(QStringLiteral("favorites"));
    QCOMPARE(first.size(), 1);
    // The parameter is missing altogether, not sent as 1; only later pages carry a number.
    QCOMPARE(first[0].count(QStringLiteral("page")), 0);
    QCOMPARE(first[0].queryValue(QStringLiteral("perPage")), QStringLiteral("20"));
    QVERIFY(!notice(online));
    QVERIFY(footerShown(screen));
    QVERIFY(screen->navBarEditBtn()->isVisible());
    QCOMPARE(screen->onlineFavListData().favList.first()->routeID, 10101 + 21);  // newest first
    QCOMPARE(operateShown(cellAt(online, 0)), QStringLiteral("download"));

    pullUp(online);
    QTRY_COMPARE(online->numberOfRowsInSection(0), 25);
    const QList<StandInRequest> pages = rig_->calls(QStringLiteral("favorites"));
    QCOMPARE(pages.size(), 2);
    QCOMPARE(pages[1].queryValue(QStringLiteral("page")), QStringLiteral("2"));
    QCOMPARE(pages[1].queryValue(QStringLiteral("perPage")), QStringLiteral("20"));
    // The rows can be there before the footer has finished loading, so this is waited for before
    // the footer is checked.
    QTRY_VERIFY(!online->reloading());
    QVERIFY(!footerShown(screen));
    // The 22 added routes fill rows 0 to 21, and the seeded ones follow with the newest first:
    // favourites 503, 502 and 501.
    QCOMPARE(shownRoutes(online).mid(22), (QList<int>{10011, 10005, 10002}));

    tap(screen->localFavBtn());
    QVERIFY(!screen->navBarEditBtn()->isVisible());  // no device favourites
    tap(screen->onlineFavBtn());
    QVERIFY(screen->navBarEditBtn()->isVisible());
    // A request caused by switching tabs would need a moment to arrive, so the count is taken only
    // after things are quiet.
    QVERIFY(rig_->waitUntilQuiet());
    QCOMPARE(rig_->calls(QStringLiteral("favorites")).size(), 2);
}

// A later page of 30000 rows goes in at once and lists every route once.
void TstFavouritesScreen::hugeLaterPageMergesAtOnce()
{
    QVERIFY(rig_->logIn());
    rig_->addOnline(22);  // 25 in all: the second page holds 5
    FavoritesViewController *screen = rig_->open();
    QVERIFY(openOnlineTab(screen));
    UITableViewWithLoadMoreFoot *online = screen->onlineFavListView();
    QCOMPARE(online->numberOfRowsInSection(0), 20);
    // Taken before the big page comes, to show afterwards that the rows already on screen kept
    // their places.
    const QList<int> firstPage = shownRoutes(online);
    rig_->service->setFault(QStringLiteral("ios_account"), QStringLiteral("favorites"),
                            StandInFault::longList(30000, "list", {QStringLiteral("id"), QStringLiteral("line_id")},
                                                           {QStringLiteral("title"), QStringLiteral("addtime")}),
                            1);
    QElapsedTimer timer;
    timer.start();
    pullUp(online);
    // Ends as soon as there are more than 20 rows. The next count must then already be 30020, so a
    // page put in piece by piece would fail. The time is logged, not limited.
    QVERIFY(QTest::qWaitFor([online] { return online->numberOfRowsInSection(0) > 20; }, 60000));
    qInfo("30000-row page merged and shown in %lld ms", timer.elapsed());
    QCOMPARE(online->numberOfRowsInSection(0), 20 + 30000);
    // Read from the list data, because shownRoutes() would scroll through all 30020 rows.
    QList<int> routes;
    for (const WandeloFavPtr &fav : screen->onlineFavListData().favList)
        routes << fav->routeID;
    QCOMPARE(routes.mid(0, 20), firstPage);
    // A set keeps each id once, so equal sizes mean that no route is listed twice.
    QCOMPARE(QSet<int>(routes.cbegin(), routes.cend()).size(), routes.size());
    QVERIFY(rig_->waitUntilQuiet());
}

void TstFavouritesScreen::firstPageCodes_data()
{
    QTest::addColumn<StandInFault>("fault");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("button");
    QTest::newRow("501: no favourites") << StandInFault::errorCode(501) << "您暂时没有收藏任何线路。" << "";
    QTest::newRow("503") << StandInFault::errorCode(503) << "收藏列表获取失败" << "刷新重试";
    // A code without a text of its own is shown in brackets, so 207 stands for any such code.
    QTest::newRow("another code") << StandInFault::errorCode(207) << "收藏夹数据解析失败(207)" << "刷新重试";
    // This reply and the next carry no numeric error code, so the number in brackets comes from
    // the program and not from the service.
    QTest::newRow("not JSON") << StandInFault::notJson() << "收藏夹数据解析失败(-7771)" << "刷新重试";
    QTest::newRow("error a text") << StandInFault::httpStatus(200, R"({"error":"none","list":[]})") << "收藏夹数据解析失败(-7772)"
                                  << "刷新重试";
    QTest::newRow("connection closed") << StandInFault::closeConnection() << "网络不给力哦，请稍后重试。" << "刷新";
}

// A first page that fails shows the overlay on the online tab; its button asks again. A 501
// counts as an answer: the tab does not ask again.
void TstFavouritesScreen::firstPageCodes()
{
    QFETCH(StandInFault, fault);
    QFETCH(QString, text);
    QFETCH(QString, button);
    QVERIFY(rig_->logIn());
    rig_->service->setFault(QStringLiteral("ios_account"), QStringLiteral("favorites"), fault, 1);
    FavoritesViewController *screen = rig_->open();
    QVERIFY(openOnlineTab(screen));
    UITableViewWithLoadMoreFoot *online = screen->onlineFavListView();
    QCOMPARE(noticeText(online), text);
    QCOMPARE(noticeButton(online), button);
    QCOMPARE(online->numberOfRowsInSection(0), 0);
    QVERIFY(!screen->navBarEditBtn()->isVisible());
    // The 501 row. An empty list is a valid answer, so there is no retry button, and going to the
    // device tab and back must leave the number of calls at 1.
    if (button.isEmpty()) {
        QVERIFY(screen->firstFetchSuccessed());
        tap(screen->localFavBtn());
        tap(screen->onlineFavBtn());
        QVERIFY(rig_->waitUntilQuiet());
        QCOMPARE(rig_->calls(QStringLiteral("favorites")).size(), 1);
        QCOMPARE(noticeText(online), text);
        return;
    }
    QVERIFY(!screen->firstFetchSuccessed());
    tap(notice(online)->button());
    QTRY_COMPARE(online->numberOfRowsInSection(0), 3);
    QVERIFY(!notice(online));
    // The retry is a first page again, without a page number.
    QCOMPARE(rig_->calls(QStringLiteral("favorites")).last().count(QStringLiteral("page")), 0);
    QVERIFY(screen->navBarEditBtn()->isVisible());
}

// Unlike the first page, a failing later page is reported by a passing notice, so the texts differ
// slightly from those of the overlay.
void TstFavouritesScreen::laterPageFailuresKeepTheRows_data()
{
    QTest::addColumn<StandInFault>("fault");
    QTest::addColumn<QString>("text");
    QTest::newRow("502") << StandInFault::errorCode(502) << "请求的收藏列表页面不存在";
    QTest::newRow("another code") << StandInFault::errorCode(207) << "收藏夹列表数据解析失败(207)";
    QTest::newRow("connection closed") << StandInFault::closeConnection() << "网络不给力哦，请稍后重试";
}

void TstFavouritesScreen::laterPageFailuresKeepTheRows()
{
    QFETCH(StandInFault, fault);
    QFETCH(QString, text);
    QVERIFY(rig_->logIn());
    rig_->addOnline(22);
    FavoritesViewController *screen = rig_->open();
    QVERIFY(openOnlineTab(screen));
    UITableViewWithLoadMoreFoot *online = screen->onlineFavListView();
    QCOMPARE(online->numberOfRowsInSection(0), 20);
    // Set only after the first page has arrived, so that it hits the second.
    rig_->service->setFault(QStringLiteral("ios_account"), QStringLiteral("favorites"), fault, 1);
    NoticeRecorder::Instance().clear();
    pullUp(online);
    // The recorder was cleared just before, so this also proves that the failure was reported
    // once.
    QTRY_COMPARE(notices(), QStringList{text});
    QTRY_VERIFY(!online->reloading());
    QCOMPARE(online->numberOfRowsInSection(0), 20);
    QVERIFY(!notice(online));
    // The footer must stay, since it is the way to ask again. The second pull then brings the 5
    // missing rows.
    QVERIFY(footerShown(screen));
    // The same page can be asked for again.
    pullUp(online);
    QTRY_COMPARE(online->numberOfRowsInSection(0), 25);
}

// A reply that the login has lapsed is sent again once, after auto-login; when that does not
// help either, the tab shows its error with a retry.
void TstFavouritesScreen::lostLoginIsSentAgainOnce()
{
    QVERIFY(rig_->logIn());
    // The service forgets the session while the program goes on believing that it is logged in.
    rig_->service->endSessions();
    FavoritesViewController *screen = rig_->open();
    QVERIFY(openOnlineTab(screen));
    UITableViewWithLoadMoreFoot *online = screen->onlineFavListView();
    QTRY_COMPARE(online->numberOfRowsInSection(0), 3);
    // The first call was refused with 102; the second is its copy, sent after the auto-login.
    QCOMPARE(rig_->calls(QStringLiteral("favorites")).size(), 2);
    QCOMPARE(rig_->calls(QStringLiteral("favorites")).first().errorCode, 102);
    // The copy must carry the new token in place of the old one; adding it beside the old one
    // would give a count of 2.
    for (const StandInRequest &r : rig_->calls(QStringLiteral("favorites")))
        QCOMPARE(r.count(QStringLiteral("token")), 1);
    QCOMPARE(rig_->calls(QStringLiteral("auto_login")).size(), 1);
    QVERIFY(!notice(online));
    rig_->nav->popViewControllerAnimated(false);
    rig_->settle();

    // The auto-login code is refused too: the copy gets 102 again and is not sent a third time.
    rig_->service->clearRequests();
    rig_->service->endSessions();
    // Now auto-login fails as well, so the copy meets the same 102. The code then shows up in the
    // overlay, and the spinner must be gone.
    rig_->service->revokeAutoLoginCodes(kUid);
    screen = rig_->open();
    QVERIFY(openOnlineTab(screen));
    online = screen->onlineFavListView();
    QTRY_COMPARE(noticeText(online), QStringLiteral("收藏夹数据解析失败(102)"));
    QCOMPARE(noticeButton(online), QStringLiteral("刷新重试"));
    QVERIFY(progressText(screen).isEmpty());
    QCOMPARE(rig_->calls(QStringLiteral("favorites")).size(), 2);
    QCOMPARE(rig_->calls(QStringLiteral("auto_login")).size(), 1);

    // A later page is sent again the same way.
    QVERIFY(rig_->logIn());
    rig_->addOnline(22);
    tap(notice(online)->button());
    QTRY_COMPARE(online->numberOfRowsInSection(0), 20);
    rig_->service->endSessions();
    pullUp(online);
    QTRY_COMPARE(online->numberOfRowsInSection(0), 25);
    // Counted since clearRequests(): one auto-login that was refused, and one for the later page.
    QCOMPARE(rig_->calls(QStringLiteral("auto_login")).size(), 2);
    const auto pages = rig_->calls(QStringLiteral("favorites"));
    // The copy of a later page must keep its page number; without it the first page would come
    // again.
    QCOMPARE(pages.last().queryValue(QStringLiteral("page")), QStringLiteral("2"));
    QCOMPARE(pages.last().count(QStringLiteral("token")), 1);
}

void TstFavouritesScreen::uploadAcceptedOrRefused_data()
{
    QTest::addColumn<bool>("accepted");
    QTest::newRow("accepted") << true;
    QTest::newRow("refused") << false;
}

// An upload counts only when the service accepts it: then the device favourite is marked for
// this user, carries the service's favourite id and heads the online list.
void TstFavouritesScreen::uploadAcceptedOrRefused()
{
    QFETCH(bool, accepted);
    QVERIFY(rig_->logIn());
    const WandeloFavPtr fav = rig_->keepOnDevice({10004}).first();
    FavoritesViewController *screen = rig_->open();
    // The online list is loaded beforehand, so that an accepted upload has a list to go into.
    QVERIFY(openOnlineTab(screen));
    QCOMPARE(screen->onlineFavListView()->numberOfRowsInSection(0), 3);
    tap(screen->localFavBtn());
    TableView *local = screen->localFavListView();
    // The delay keeps the upload running long enough for the second press. A refusal uses 207,
    // which must leave everything as it was.
    rig_->service->setFault(QStringLiteral("ios_account"), QStringLiteral("add_fav"),
                            accepted ? StandInFault::delay(150) : StandInFault::errorCode(207), 1);
    NoticeRecorder::Instance().clear();
    tap(cellAt(local, 0)->favOperateBtn());
    QCOMPARE(operateShown(cellAt(local, 0)), QStringLiteral("上传中"));
    // Counted at the tap, before the service has answered.
    QCOMPARE(eventCount(QStringLiteral("上传")), 1);
    // Pressed again while it runs: nothing more is sent.
    tap(cellAt(local, 0)->favOperateBtn());
    // Waits for the notice and not for the call, because the favourite changes only when the
    // screen has handled the result.
    QTRY_VERIFY(!notices().isEmpty());
    const QList<StandInRequest> adds = rig_->calls(QStringLiteral("add_fav"));
    QCOMPARE(adds.size(), 1);
    QCOMPARE(adds[0].queryValue(QStringLiteral("line_id")), QStringLiteral("10004"));
    // A reference to the screen's own list, so the sizes below are the current ones.
    const QList<WandeloFavPtr> &online = screen->onlineFavListData().favList;
    if (accepted) {
        QCOMPARE(notices(), QStringList{QStringLiteral("已保存至网络收藏")});
        QCOMPARE(fav->favStatus, int(WandeloFav::StatusUploaded));
        QCOMPARE(fav->relatedUIDs, QList<int>{kUid});
        const int favId = rig_->service->state<StandInFavorites>().favIdOf(kUid, 10004);
        QVERIFY(favId > 0);
        QCOMPARE(fav->favID, favId);
        QCOMPARE(online.size(), 4);
        // Compares pointers: the device list and the online list share one object for an uploaded
        // favourite, so a change of its status shows on both tabs.
        QCOMPARE(online.first(), fav);
        QCOMPARE(operateShown(cellAt(local, 0)), QStringLiteral("hidden"));
        // Kept so on the device.
        WandeloFavListLocal stored;
        // A newly built list reads what was stored, so this shows that the change was saved and
        // not only made in memory.
        QCOMPARE(stored.favoriteByRouteID(10004)->favID, favId);
        QCOMPARE(stored.favoriteByRouteID(10004)->favStatus, int(WandeloFav::StatusUploaded));
    } else {
        QCOMPARE(notices(), QStringList{QStringLiteral("上传失败，请稍后重试")});
        QCOMPARE(fav->favStatus, int(WandeloFav::StatusLocal));
        QVERIFY(fav->relatedUIDs.isEmpty());
        QCOMPARE(online.size(), 3);
        QCOMPARE(operateShown(cellAt(local, 0)), QStringLiteral("upload"));
    }
}

// An upload before the online tab was ever shown: the first page brings the route, once, and
// deleting that row online cancels the favourite the add made.
void TstFavouritesScreen::uploadBeforeTheFirstFetchListsTheRouteOnce()
{
    QVERIFY(rig_->logIn());
    const WandeloFavPtr fav = rig_->keepOnDevice({10004}).first();
    FavoritesViewController *screen = rig_->open();
    // The online list has never been fetched at this point, so the route can reach it in two ways:
    // by this upload and by the first page.
    tap(cellAt(screen->localFavListView(), 0)->favOperateBtn());
    QTRY_COMPARE(notices(), QStringList{QStringLiteral("已保存至网络收藏")});
    const int favId = rig_->service->state<StandInFavorites>().favIdOf(kUid, 10004);
    QCOMPARE(fav->favID, favId);

    QVERIFY(openOnlineTab(screen));
    UITableViewWithLoadMoreFoot *online = screen->onlineFavListView();
    QTRY_VERIFY(screen->firstFetchSuccessed());
    // The new favourite is the newest and comes first. Listed by both ways, 10004 would appear
    // twice.
    QCOMPARE(shownRoutes(online), (QList<int>{10004, 10011, 10005, 10002}));

    tap(screen->navBarEditBtn());
    QCOMPARE(screen->navBarEditBtn()->title(), QStringLiteral("完成"));
    deleteRow(online, 0);
    QTRY_COMPARE(rig_->calls(QStringLiteral("cancel_fav")).size(), 1);
    // The id must be the one the service gave for the add; a row without it could not be
    // cancelled.
    QCOMPARE(rig_->calls(QStringLiteral("cancel_fav"))[0].queryValue(QStringLiteral("fav_id")), QString::number(favId));
    QCOMPARE(shownRoutes(online), (QList<int>{10011, 10005, 10002}));
    QTRY_COMPARE(rig_->calls(QStringLiteral("cancel_fav"))[0].errorCode, 0);
    QCOMPARE(rig_->service->state<StandInFavorites>().favIdOf(kUid, 10004), 0);
    // The device favourite stays and goes back to its state before the upload, with no account
    // attached.
    QCOMPARE(fav->favStatus, int(WandeloFav::StatusLocal));
    QVERIFY(fav->relatedUIDs.isEmpty());
}

// A downloaded favourite is on the device at once, and its detail follows so that it opens
// with the service stopped.
void TstFavouritesScreen::downloadReadsOffline()
{
    QVERIFY(rig_->logIn());
    FavoritesViewController *screen = rig_->open();
    QVERIFY(openOnlineTab(screen));
    UITableViewWithLoadMoreFoot *online = screen->onlineFavListView();
    const int row = rowOfRoute(online, 10005);
    QCOMPARE(operateShown(cellAt(online, row)), QStringLiteral("download"));
    // Only the detail is held back, so that the checks below run before it can arrive.
    rig_->service->setFault(QStringLiteral("ios_xianlu"), QStringLiteral("xianlu_show"), StandInFault::delay(200), 1);
    NoticeRecorder::Instance().clear();
    tap(cellAt(online, row)->favOperateBtn());
    // Said at once, before the detail has come.
    QCOMPARE(notices(), QStringList{QStringLiteral("已下载至离线收藏")});
    QVERIFY(!WandeloInfoDetailCache::Instance().routeDetailFromKey(10005));
    QCOMPARE(eventCount(QStringLiteral("下载")), 1);
    QCOMPARE(operateShown(cellAt(online, row)), QStringLiteral("hidden"));
    const WandeloFavPtr fav = screen->onlineFavListData().favList.at(row);
    QCOMPARE(fav->favStatus, int(WandeloFav::StatusOnlineAndLocal));
    // value(0) gives a null pointer for an empty list where at(0) would assert. The online row and
    // the new device favourite are one object.
    QCOMPARE(WandeloFavListLocal::Instance().favList().value(0), fav);
    QCOMPARE(WandeloFavListLocal().favoriteByRouteID(10005)->favStatus, int(WandeloFav::StatusOnlineAndLocal));
    // The detail has to be stored before the service is stopped, or the offline part would have
    // nothing to read.
    QTRY_VERIFY(WandeloInfoDetailCache::Instance().routeDetailFromKey(10005));

    // From here on, whatever is shown must come from the device.
    rig_->service.reset();  // the service stops
    tap(screen->localFavBtn());
    TableView *local = screen->localFavListView();
    QCOMPARE(shownRoutes(local), QList<int>{10005});
    QCOMPARE(operateShown(cellAt(local, 0)), QStringLiteral("hidden"));
    tapRow(local, 0);
    rig_->settle();
    auto *detail = qobject_cast<RouteDetailViewController *>(rig_->nav->topViewController());
    QVERIFY(detail);
    // The screen says itself that the detail came from the disk, and the checks after it show that
    // the content is complete and no error notice covers it.
    QVERIFY(detail->loadFromDiskCache());
    QVERIFY(detail->telephoneBtn());
    QCOMPARE(detail->routeInfoDetail().routeId, 10005);
    QCOMPARE(detail->routeInfoDetail().routeTitle, fav->routeTitle);
    QVERIFY(!UINoticeViewMgr::findNoticeView(detail->routeDetailView()));
}

// Deleting a device favourite makes its online row downloadable again and drops its cached
// detail; deleting an online row cancels it and leaves the device favourite not uploaded.
void TstFavouritesScreen::deletesOnEitherSide()
{
    QVERIFY(rig_->logIn());
    // 10002 and 10005 are also online, as favourites 501 and 502, while 10004 exists on the device
    // only.
    const QList<WandeloFavPtr> device = rig_->keepOnDevice({10002, 10004, 10005});
    // Stored by hand, so that there is a cached detail whose removal can be seen.
    WandeloInfoDetailCache::Instance().storeRouteDetail(WandeloInfoDetail(rig_->listItem(10002)), 10002);
    FavoritesViewController *screen = rig_->open();
    QVERIFY(openOnlineTab(screen));
    UITableViewWithLoadMoreFoot *online = screen->onlineFavListView();
    // Before an upload or download links them, one route has two objects: the device one counts as
    // uploaded, the online one as also on the device. Fetching the list updates both.
    QCOMPARE(device[0]->favStatus, int(WandeloFav::StatusUploaded));  // found among the online rows
    QCOMPARE(screen->onlineFavListData().favList.at(rowOfRoute(online, 10002))->favStatus,
             int(WandeloFav::StatusOnlineAndLocal));

    tap(screen->localFavBtn());
    TableView *local = screen->localFavListView();
    tap(screen->navBarEditBtn());
    QVERIFY(local->isEditing());
    QCOMPARE(screen->navBarEditBtn()->title(), QStringLiteral("完成"));
    QCOMPARE(operateShown(cellAt(local, 1)), QStringLiteral("hidden"));  // edit mode only deletes
    tapRow(local, 1);  // and opens nothing
    rig_->settle();
    QCOMPARE(rig_->nav->topViewController(), screen);
    deleteRow(local, 0);
    QCOMPARE(shownRoutes(local), (QList<int>{10004, 10005}));
    // The detail was cached for offline reading, so it goes with the device favourite.
    QVERIFY(!WandeloInfoDetailCache::Instance().routeDetailFromKey(10002));
    QCOMPARE(WandeloFavListLocal().favList().size(), 2);
    // The online object is the one left, and it must forget its device copy, or its row would go
    // on hiding the download button.
    QCOMPARE(screen->onlineFavListData().favList.at(rowOfRoute(online, 10002))->favStatus, int(WandeloFav::StatusOnline));
    // Deleting on the device is local: the favourite in the account stays.
    QVERIFY(rig_->calls(QStringLiteral("cancel_fav")).isEmpty());

    // Switching tabs leaves edit mode; the online row of the deleted route can be downloaded.
    tap(screen->onlineFavBtn());
    QVERIFY(!local->isEditing());
    QCOMPARE(screen->navBarEditBtn()->title(), QStringLiteral("编辑"));
    QCOMPARE(operateShown(cellAt(online, rowOfRoute(online, 10002))), QStringLiteral("download"));
    tap(screen->navBarEditBtn());
    QVERIFY(online->isEditing());
    deleteRow(online, rowOfRoute(online, 10005));
    QTRY_COMPARE(rig_->calls(QStringLiteral("cancel_fav")).size(), 1);
    QCOMPARE(rig_->calls(QStringLiteral("cancel_fav"))[0].queryValue(QStringLiteral("fav_id")), QStringLiteral("502"));
    // Newest first among what is left: 10011, then 10002.
    QCOMPARE(shownRoutes(online), (QList<int>{10011, 10002}));
    QCOMPARE(device[2]->favStatus, int(WandeloFav::StatusLocal));
    // The other direction is local too: cancelling online keeps the route on the device.
    QVERIFY(WandeloFavListLocal::Instance().isRouteInLocalFav(10005));
    // The rows move up after each delete, so row 0 twice removes 10011 and then 10002.
    deleteRow(online, 0);
    deleteRow(online, 0);
    QCOMPARE(noticeText(online), QStringLiteral("您暂时没有收藏任何线路。"));
    QVERIFY(!screen->navBarEditBtn()->isVisible());
    // Losing the last row also ends edit mode, since the button that would end it is gone.
    QVERIFY(!online->isEditing());
    QTRY_COMPARE(rig_->calls(QStringLiteral("cancel_fav")).size(), 3);
    QTRY_VERIFY(rig_->service->state<StandInFavorites>().list(kUid).isEmpty());

    // The last device favourite deleted: the empty notice, no edit button.
    tap(screen->localFavBtn());
    tap(screen->navBarEditBtn());
    deleteRow(local, 0);
    deleteRow(local, 0);
    QCOMPARE(noticeText(local), QStringLiteral("您暂时没有收藏任何线路。"));
    QVERIFY(!screen->navBarEditBtn()->isVisible());
    QVERIFY(!local->isEditing());
    QVERIFY(WandeloFavListLocal().favList().isEmpty());
}

void TstFavouritesScreen::deletingTheLastLoadedRowFetchesAgain()
{
    QVERIFY(rig_->logIn());
    rig_->addOnline(22);
    FavoritesViewController *screen = rig_->open();
    QVERIFY(openOnlineTab(screen));
    UITableViewWithLoadMoreFoot *online = screen->onlineFavListView();
    tap(screen->navBarEditBtn());
    // Of the 20 loaded rows one is left, and a list with rows in it does not fetch again.
    for (int i = 0; i < 19; ++i)
        deleteRow(online, 0);
    QTRY_COMPARE(rig_->calls(QStringLiteral("cancel_fav")).size(), 19);
    QCOMPARE(rig_->calls(QStringLiteral("favorites")).size(), 1);
    deleteRow(online, 0);
    QTRY_COMPARE(rig_->calls(QStringLiteral("favorites")).size(), 2);
    // Asked for without a page number: with its earlier rows cancelled the service's list has
    // moved up, so page 2 would skip what is left.
    QCOMPARE(rig_->calls(QStringLiteral("favorites"))[1].count(QStringLiteral("page")), 0);
    QTRY_VERIFY(online->numberOfRowsInSection(0) >= 5);
    // The rows after the deleted ones (the last cancel may reach the service after the list call).
    QCOMPARE(shownRoutes(online).mid(online->numberOfRowsInSection(0) - 5),
             (QList<int>{10102, 10101, 10011, 10005, 10002}));
    QVERIFY(!footerShown(screen));
    QVERIFY(!notice(online));
}

// Logged out, the online tab and uploads open the login form first. Cancelled from the online
// tab, the tab shows why with a "登录" button that opens the form again; a login then fetches
// the first page. Asked for by an upload, a login only says so and uploads nothing.
void TstFavouritesScreen::loggedOut()
{
    rig_->keepOnDevice({10004});
    FavoritesViewController *screen = rig_->open();
    tap(screen->onlineFavBtn());
    rig_->settle();
    LoginViewController *form = shownLoginForm();
    QVERIFY(form);
    // The tag tells the screen which action asked for the login: this one leads to the first page,
    // the upload's only to a notice.
    QCOMPARE(form->userTag(), int(FavoritesViewController::kLoginTagOnline));
    QCOMPARE(form->noticeText(), QStringLiteral("请登录后操作"));
    cancelLogin(form);
    rig_->settle();
    UITableViewWithLoadMoreFoot *online = screen->onlineFavListView();
    QCOMPARE(noticeText(online), kSyncText);
    QCOMPARE(noticeButton(online), QStringLiteral("登录"));
    QVERIFY(!screen->navBarEditBtn()->isVisible());
    tap(notice(online)->button());
    rig_->settle();
    form = shownLoginForm();
    QVERIFY(form);
    logInWith(form);
    // The login alone starts the fetch; nothing is tapped after it.
    QTRY_COMPARE(online->numberOfRowsInSection(0), 3);
    rig_->settle();
    QVERIFY(!shownLoginForm());
    QVERIFY(!notice(online));
    QVERIFY(screen->navBarEditBtn()->isVisible());
    // One call in all: nothing was asked of the service while logged out.
    QCOMPARE(rig_->calls(QStringLiteral("favorites")).size(), 1);
    rig_->nav->popViewControllerAnimated(false);
    rig_->settle();

    // Logged out again, without logging in by the auto-login code.
    Config::Instance().setLogined(false);
    // Left on, auto-login could log the user in again at the tap, and the form would not open.
    Config::Instance().setEnableAutoLogin(false);
    screen = rig_->open();
    TableView *local = screen->localFavListView();
    NoticeRecorder::Instance().clear();
    tap(cellAt(local, 0)->favOperateBtn());
    rig_->settle();
    form = shownLoginForm();
    QVERIFY(form);
    QCOMPARE(form->userTag(), int(FavoritesViewController::kLoginTagUpload));
    cancelLogin(form);
    rig_->settle();
    QCOMPARE(notices().last(), kSyncText);
    // The longer text stays for 2.2 s, the short "登录成功" below for 0.7 s.
    QCOMPARE(NoticeRecorder::Instance().entries().last().duration, 2.2);
    QCOMPARE(operateShown(cellAt(local, 0)), QStringLiteral("upload"));

    tap(cellAt(local, 0)->favOperateBtn());
    rig_->settle();
    logInWith(shownLoginForm());
    QTRY_VERIFY(notices().contains(QStringLiteral("登录成功")));
    rig_->settle();
    QCOMPARE(NoticeRecorder::Instance().entries().last().duration, 0.7);
    // The login must not carry on with the upload by itself; the user has to tap again.
    QVERIFY(rig_->calls(QStringLiteral("add_fav")).isEmpty());
    QCOMPARE(operateShown(cellAt(local, 0)), QStringLiteral("upload"));  // now the user's to upload
    // Each of the two taps was counted, though neither led to an upload.
    QCOMPARE(eventCount(QStringLiteral("上传")), 2);
}

void TstFavouritesScreen::routeRemovedOnItsDetailIsGoneOnReturn()
{
    QVERIFY(rig_->logIn());
    FavoritesViewController *screen = rig_->open();
    QVERIFY(openOnlineTab(screen));
    UITableViewWithLoadMoreFoot *online = screen->onlineFavListView();
    tapRow(online, rowOfRoute(online, 10005));
    rig_->settle();
    auto *detail = qobject_cast<RouteDetailViewController *>(rig_->nav->topViewController());
    QVERIFY(detail);
    QCOMPARE(detail->routeInfo().routeID, 10005);
    // The button appears only once the detail has loaded, so it is waited for.
    QTRY_VERIFY(detail->addToFavBtn());
    QCOMPARE(detail->routeFavStatus(), int(RouteDetailViewController::FavOnline));
    // The route is already a favourite online, so the tap cancels it.
    tap(detail->addToFavBtn());
    QTRY_COMPARE(rig_->calls(QStringLiteral("cancel_fav")).size(), 1);
    rig_->nav->popViewControllerAnimated(false);
    rig_->settle();
    // The row goes on return, without a new fetch being asked for by the test.
    QCOMPARE(shownRoutes(online), (QList<int>{10011, 10002}));
    // The detail screen leaves the route id for the list to remove later; 0 means that the list
    // has taken it up.
    QCOMPARE(WandeloFavListLocal::Instance().favNeedToRemoveDelay(), 0);
}

// Results of favourite operations that come while the screen is covered, or gone, change
// nothing and harm nothing.
void TstFavouritesScreen::lateResultsAreDropped()
{
    QVERIFY(rig_->logIn());
    const WandeloFavPtr fav = rig_->keepOnDevice({10004}).first();
    FavoritesViewController *screen = rig_->open();
    // Long enough to cover the screen while the upload is still running.
    rig_->service->setFault(QStringLiteral("ios_account"), QStringLiteral("add_fav"), StandInFault::delay(300), 1);
    TableView *local = screen->localFavListView();
    tap(cellAt(local, 0)->favOperateBtn());
    QCOMPARE(operateShown(cellAt(local, 0)), QStringLiteral("上传中"));
    // Covered by the route's detail (which handles favourite results itself) until it is answered.
    tapRow(local, 0);
    rig_->settle();
    QVERIFY(qobject_cast<RouteDetailViewController *>(rig_->nav->topViewController()));
    QTRY_COMPARE(rig_->calls(QStringLiteral("add_fav")).value(0).errorCode, 0);
    QVERIFY(rig_->waitUntilQuiet());
    rig_->nav->popViewControllerAnimated(false);
    rig_->settle();
    QVERIFY(!notices().contains(QStringLiteral("已保存至网络收藏")));
    // The busy title has to go even though the result was not taken up, or the row could not be
    // used again.
    QCOMPARE(operateShown(cellAt(local, 0)), QStringLiteral("upload"));

    // Gone before the answers: the upload and the first page.
    rig_->service->setFault(QStringLiteral("ios_account"), QStringLiteral("*"), StandInFault::delay(300), 2);
    // The two delayed answers belong to this upload and to the first page that the next tap asks
    // for; the screen is popped before either arrives.
    tap(cellAt(local, 0)->favOperateBtn());
    tap(screen->onlineFavBtn());
    QPointer<FavoritesViewController> gone = screen;
    rig_->nav->popViewControllerAnimated(false);
    rig_->settle();
    QTRY_VERIFY(!gone);
    // One add from the first part and one from this, so the upload did reach the service although
    // its screen was closed.
    QTRY_COMPARE(rig_->calls(QStringLiteral("add_fav")).size(), 2);
    QVERIFY(rig_->waitUntilQuiet());
    QVERIFY(!notices().contains(QStringLiteral("已保存至网络收藏")));
    // The service accepted the upload, but with the screen gone the device favourite keeps its old
    // status.
    QCOMPARE(fav->favStatus, int(WandeloFav::StatusLocal));
}

QTEST_MAIN(TstFavouritesScreen)
#include "tst_favourites_screen.moc"
