// Shots of the favourites screen against the stand-in service on loopback: device favourites,
// online favourites, both empty, edit mode with a delete button out, the online tab logged out
// and a row whose upload is on its way.
#include "ScreenshotContext.h"
#include "ScreenshotRegistry.h"

#include "user/favourites/StandInDeviceFav.h"
#include "StandInService.h"
#include "core/Config.h"
#include "support/OnlineTestSupport.h"
#include "model/WandeloFavListLocal.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/PhoneWindow.h"
#include "platform/ui/ProgressHUD.h"
#include "support/TestContext.h"
#include "platform/ui/Button.h"
#include "uikit/UINavigationBarCustom.h"
#include "uikit/UINoticeView.h"
#include "uikit/UINoticeViewMgr.h"
#include "user/account/LoginViewController.h"
#include "user/favourites/FavListViewCell.h"
#include "user/favourites/FavoritesViewController.h"

#include <QtTest>

namespace {

// The stand-in service, the given device favourites (the first at the head), a login when
// asked, and the screen pushed over the main page's place.
FavoritesViewController *showFavourites(ScreenshotContext &c, const QList<int> &deviceRoutes, bool loggedIn)
{
    // Walks the list from the back, because the route added last ends up at the head: {10004,
    // 10013, 10027} is added as 10027, 10013, 10004 and so shows 10004 in the first row.
    for (auto it = deviceRoutes.crbegin(); it != deviceRoutes.crend(); ++it)
        WandeloFavListLocal::Instance().addFavRoute(standInDeviceFav(c.service(), *it));
    // The login comes before the screen is made, so that the screen starts out with a logged-in
    // user.
    if (loggedIn)
        c.check(logInDemoUserOnDevice(), QStringLiteral("the demo user logs in"));
    NavigationController *nav = c.showStack(QStringLiteral("首页"));
    auto *screen = new FavoritesViewController;
    nav->pushViewController(screen, false);
    c.settle();
    return screen;
}

// Waits until the rows in view show their pictures.
void waitForPictures(ScreenshotContext &c, TableView *table)
{
    // AspectFill marks a thumbnail whose picture has arrived. A table without visible rows passes
    // at once, so this wait does not prove that there are rows. The cast is unchecked and needs a
    // table that holds FavListViewCell rows only.
    const bool arrived = QTest::qWaitFor(
        [table] {
            for (TableViewCell *cell : table->visibleCells())
                if (static_cast<FavListViewCell *>(cell)->thumbImgView()->contentMode() != ImageView::ContentMode::AspectFill)
                    return false;
            return true;
        },
        5000);
    c.check(arrived, QStringLiteral("the row pictures arrived"));
    c.settle();
}

// Opens the online tab and waits until it holds rows or a notice. Either one counts as an answer,
// so this serves the filled and the empty list alike; a caller that needs one of them has to check
// for it.
void openOnlineTab(ScreenshotContext &c, FavoritesViewController *screen)
{
    QTest::mouseClick(screen->onlineFavBtn(), Qt::LeftButton);
    TableView *online = screen->onlineFavListView();
    const bool answered = QTest::qWaitFor(
        [online] { return online->numberOfRowsInSection(0) > 0 || UINoticeViewMgr::findNoticeView(online); }, 5000);
    c.check(answered, QStringLiteral("the online tab has its answer"));
    c.settle();
}

}

WANDELO_SCREENSHOT("favourites_device_rows", [](ScreenshotContext &c) {
    FavoritesViewController *screen = showFavourites(c, {10004, 10013, 10027}, false);
    waitForPictures(c, screen->localFavListView());
});

WANDELO_SCREENSHOT("favourites_device_empty", [](ScreenshotContext &c) {
    FavoritesViewController *screen = showFavourites(c, {}, false);
    // Checked without a wait of its own: the settle() at the end of showFavourites() is enough for
    // the device list, which does not depend on an answer to a tab click.
    c.check(UINoticeViewMgr::findNoticeView(screen->localFavListView()) != nullptr,
            QStringLiteral("the empty notice shows"));
});

WANDELO_SCREENSHOT("favourites_online_rows", [](ScreenshotContext &c) {
    FavoritesViewController *screen = showFavourites(c, {10005}, true);
    openOnlineTab(c, screen);
    c.check(screen->onlineFavListView()->numberOfRowsInSection(0) == 3, QStringLiteral("three online rows"));
    waitForPictures(c, screen->onlineFavListView());
});

WANDELO_SCREENSHOT("favourites_online_empty", [](ScreenshotContext &c) {
    FavoritesViewController *screen = showFavourites(c, {}, true);
    // Set before the tab is opened, so that the request behind the tab meets it. The answer is an
    // error code and not an empty list, and openOnlineTab() accepts the notice that follows.
    c.service().setFault(QStringLiteral("ios_account"), QStringLiteral("favorites"), StandInFault::errorCode(501));
    openOnlineTab(c, screen);
});

WANDELO_SCREENSHOT("favourites_edit_mode", [](ScreenshotContext &c) {
    FavoritesViewController *screen = showFavourites(c, {10004, 10013, 10027}, false);
    TableView *local = screen->localFavListView();
    waitForPictures(c, local);
    QTest::mouseClick(screen->navBarEditBtn(), Qt::LeftButton);
    TableViewCell *first = local->cellForRowAtIndexPath({0, 0});
    // The control is tested before it is used, since a table without a first row gives no cell and
    // a cell outside edit mode need not have the control. Clicking it brings out the delete button
    // and leaves the row in place.
    c.check(first && first->editingControl(), QStringLiteral("the first row shows its delete control"));
    if (first && first->editingControl())
        QTest::mouseClick(first->editingControl(), Qt::LeftButton);
    c.settle();
});

WANDELO_SCREENSHOT("favourites_logged_out", [](ScreenshotContext &c) {
    FavoritesViewController *screen = showFavourites(c, {10004}, false);
    QTest::mouseClick(screen->onlineFavBtn(), Qt::LeftButton);
    c.settle();
    // The login form opens; the user goes back from it.
    LoginViewController *form = c.window().findChild<LoginViewController *>();
    // A missing form and a left item that is not a Button both leave this null, which ends in a
    // recorded failure instead of a crash.
    auto *back = form ? qobject_cast<Button *>(form->navigationItem().leftBarItem()) : nullptr;
    c.check(back != nullptr, QStringLiteral("the login form opens"));
    if (back)
        QTest::mouseClick(back, Qt::LeftButton);
    // The form's own notice fades first.
    const bool faded = QTest::qWaitFor(
        [&c] {
            // Progress notices may stay in the window's tree after they have faded, so only
            // visible ones keep the wait going.
            for (ProgressHUD *hud : c.window().findChildren<ProgressHUD *>())
                if (hud->isVisible())
                    return false;
            return true;
        },
        4000);
    c.check(faded, QStringLiteral("the login form's notice fades"));
    c.settle();
    UINoticeView *notice = UINoticeViewMgr::findNoticeView(screen->onlineFavListView());
    c.check(notice && notice->button() && notice->button()->title() == QStringLiteral("登录"),
            QStringLiteral("the login notice shows"));
});

WANDELO_SCREENSHOT("favourites_uploading", [](ScreenshotContext &c) {
    FavoritesViewController *screen = showFavourites(c, {10004, 10013}, true);
    TableView *local = screen->localFavListView();
    waitForPictures(c, local);
    // The long delay holds add_fav open, so that the row still reads as uploading when the picture
    // is taken. It has to be set before the click that starts the upload.
    c.service().setFault(QStringLiteral("ios_account"), QStringLiteral("add_fav"), StandInFault::delay(60000));
    auto *cell = static_cast<FavListViewCell *>(local->cellForRowAtIndexPath({0, 0}));
    if (cell)
        QTest::mouseClick(cell->favOperateBtn(), Qt::LeftButton);
    // Tested right after the click and before settle(), so the title has to change in the click's
    // own handling and not on a reply.
    c.check(cell && cell->favOperateBtn()->title() == QStringLiteral("上传中"), QStringLiteral("the row is uploading"));
    c.settle();
});
