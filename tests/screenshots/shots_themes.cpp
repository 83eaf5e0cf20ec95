// Shots of the themed trips against the stand-in service on loopback: the categories with a
// panel of sub-categories open, the stored categories under the notice of a failed refresh, a theme page with its banner, a theme special.
#include "ScreenshotContext.h"
#include "ScreenshotRegistry.h"

#include "StandInService.h"
#include "uikit/MainPageAdView.h"
#include "browse/themes/CateViewController.h"
#include "browse/themes/ThemePageAdView.h"
#include "browse/themes/ThemeTripSpecialViewController.h"
#include "browse/themes/ThemeTripViewController.h"
#include "core/Config.h"
#include "core/ThemeTripBusi.h"
#include "model/ThemeCategoryList.h"
#include "platform/AppContext.h"
#include "platform/Clock.h"
#include "platform/KeyedArchive.h"
#include "uikit/UINoticeView.h"
#include "model/CityInfo.h"
#include "platform/ImageCache.h"
#include "platform/ui/FoldingTableView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PhoneWindow.h"
#include "platform/ui/ProgressHUD.h"
#include "support/ScreenRig.h"
#include "uikit/UINavigationBarCustom.h"

#include <QtTest>

namespace {

// Sets the departing city in the shared configuration before a screen is built, so each themed
// shot starts from Beijing whatever city was set before.
NavigationController *stack(ScreenshotContext &c)
{
    Config::Instance().setCurDepartingCity(std::make_shared<CityInfo>(QStringLiteral("北京"), 110100, 110000, 1));
    return c.showStack();
}

// Until no picture of the window is still on its way.
bool picturesArrived(ScreenshotContext &c)
{
    // Asks the image cache about each image view in the window, hidden ones included. A view
    // counts as done when nothing is being loaded for it, so this shows that loading has ended,
    // not that a picture was received.
    return QTest::qWaitFor(
        [&c] {
            for (ImageView *view : c.window().findChildren<ImageView *>())
                if (ImageCache::Instance().isLoading(view))
                    return false;
            return true;
        },
        5000);
}

}

WANDELO_SCREENSHOT("theme_categories_panel", [](ScreenshotContext &c) {
    NavigationController *nav = stack(c);
    auto *screen = new CateViewController;
    nav->pushViewController(screen, false);
    // The row count is tested after the progress display has gone. The step below selects row 0
    // and needs at least one category.
    c.check(waitWithoutProgress(screen) && screen->tableView()->numberOfRowsInSection(0) > 0, QStringLiteral("the categories arrive"));
    // Calls the selection handler directly with section 0, row 0, in place of a simulated click.
    screen->didSelectRowAtIndexPath(screen->tableView(), {0, 0});
    c.settle();
    c.check(screen->tableView()->isFolderOpen(), QStringLiteral("the first category's panel is open"));
    // Asked after the panel has opened, so the pictures of its sub-categories are waited for too.
    c.check(picturesArrived(c), QStringLiteral("the pictures arrive"));
    c.settle();
});

WANDELO_SCREENSHOT("theme_categories_refresh_failed", [](ScreenshotContext &c) {
    NavigationController *nav = stack(c);
    ThemeCategoryList stored;
    stored.updateListWithDictionary(c.service().readJson(QStringLiteral("themes.json")).object().value(QStringLiteral("categories")));
    c.check(KeyedArchive::write(ThemeTripBusi::storePath(), QStringLiteral("themeTripCategory"), stored.encodeWithCoder()),
            QStringLiteral("the categories are stored"));
    // Dates the last fetch 1001 days back by the application's own clock, so that the stored list
    // counts as outdated and the screen asks the service again. With a recent date there might be
    // no request, and so no failure to show.
    AppContext::instance().defaults().setValue(QString::fromLatin1(ThemeTripBusi::kLastFetchKey),
                                               AppContext::instance().clock().now().addDays(-1001));
    // The connection is closed in place of an answer, which gives the network notice, not one for
    // an error sent by the service.
    c.service().setFault(QStringLiteral("zhuti"), QStringLiteral("zhutiyou_index"), StandInFault::closeConnection(), 1);
    auto *screen = new CateViewController;
    nav->pushViewController(screen, false);
    // The notice is the sign that the refresh has failed, so it is awaited by itself and the end
    // of the progress display is not used.
    c.check(QTest::qWaitFor([screen] { return screen->view()->findChild<UINoticeView *>() != nullptr; }, 10000),
            QStringLiteral("the network notice covers the stored categories"));
    c.check(picturesArrived(c), QStringLiteral("the pictures arrive"));
    c.settle();
});

WANDELO_SCREENSHOT("theme_page_banner", [](ScreenshotContext &c) {
    NavigationController *nav = stack(c);
    auto *screen = new ThemeTripViewController(ThemeTripObject(QStringLiteral("森林"), QStringLiteral("ziran")));
    nav->pushViewController(screen, false);
    // The order of the conditions matters: the banner view may still be null after loading, so it
    // is tested before its list is read.
    c.check(waitWithoutProgress(screen) && screen->adView() && !screen->adView()->adInfoList().isEmpty(),
            QStringLiteral("the theme page arrives with its banners"));
    c.check(picturesArrived(c), QStringLiteral("the pictures arrive"));
    c.settle();
});

WANDELO_SCREENSHOT("theme_special", [](ScreenshotContext &c) {
    NavigationController *nav = stack(c);
    auto *screen = new ThemeTripSpecialViewController(QStringLiteral("hongye"));
    // Both titles are set before the push, so the navigation bar has them when the screen first
    // shows.
    screen->setBackButtonTitle(QStringLiteral("森林"));
    screen->setThemeSpecialTitle(QStringLiteral("【秋色】京郊红叶季"));
    nav->pushViewController(screen, false);
    // An answer without sections would also end the progress display, so the section list is
    // checked separately.
    c.check(waitWithoutProgress(screen) && !screen->themeTripSpecial().themeRouteSectionList.isEmpty(),
            QStringLiteral("the special arrives with its sections"));
    c.check(picturesArrived(c), QStringLiteral("the pictures arrive"));
    c.settle();
});
