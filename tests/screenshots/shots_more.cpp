// Shots of the "more" area against the stand-in service on loopback: the menu with and without
// its rating row, the settings with a bound Sina Weibo account, feedback with its hint, about,
// the share sheet and the share editor, and the maker's microblog page in the in-app browser.
#include "ScreenshotContext.h"
#include "ScreenshotRegistry.h"

#include "StandInService.h"
#include "StandInWeibo.h"
#include "core/Config.h"
#include "core/ShareConfigBusi.h"
#include "core/SinaWeiboHelper.h"
#include "core/UpdateBusi.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PhoneWindow.h"
#include "platform/ui/WebBrowserViewController.h"
#include "support/TestContext.h"
#include "uikit/UINavigationBarCustom.h"
#include "uikit/WebBrowserBackButton.h"
#include "user/more/AboutViewController.h"
#include "user/more/FeedbackViewController.h"
#include "user/more/MoreViewController.h"
#include "user/more/SetViewController.h"
#include "user/share/ShareHelper.h"
#include "user/share/ShareTextEditViewController.h"

#include <QJsonObject>
#include <QSignalSpy>
#include <QToolButton>
#include <QtTest>

namespace {

// The Sina Weibo API and the maker's microblog page at the stand-in.
StandInService *serveWeibo(ScreenshotContext &c)
{
    StandInService *service = &c.service();
    c.app().setSetting(QStringLiteral("weibo-api-url"), service->baseUrl() + QStringLiteral("weibo/"));
    c.app().setSetting(QStringLiteral("microblog-url"), service->baseUrl() + QStringLiteral("weibo/pelm"));
    return service;
}

// A stack with the main page's place at its root and the screen pushed on it.
NavigationController *stackWith(ScreenshotContext &c, ViewController *screen)
{
    // The root stands in for the page the screen was opened from, so the screen is shot as a
    // pushed one, not as the bottom of its stack. The caller goes on using its own pointer to the
    // screen after this returns.
    NavigationController *nav = c.showStack(QStringLiteral("首页"));
    nav->pushViewController(screen, false);
    c.settle();
    return nav;
}

// Puts a known remote version into the shared update info in place of a real update check. The two
// menu shots differ only in the argument: with true the dictionary also carries latest_ver_link,
// with false it holds latest_version alone. The info belongs to a singleton, so both shots fill it
// before they create the menu.
void knownVersion(bool withStoreLink)
{
    QJsonObject version{{QStringLiteral("latest_version"), QStringLiteral("0.9")}};
    if (withStoreLink)
        version.insert(QStringLiteral("latest_ver_link"), QStringLiteral("https://apps.example.com/wandelo"));
    UpdateBusi::Instance().updateInfo().updateWithRemoteVersionInfoDict(version);
}

}

WANDELO_SCREENSHOT("more_with_rating", [](ScreenshotContext &c) {
    serveWeibo(c);
    knownVersion(true);
    stackWith(c, new MoreViewController);
});

WANDELO_SCREENSHOT("more_without_rating", [](ScreenshotContext &c) {
    serveWeibo(c);
    knownVersion(false);
    stackWith(c, new MoreViewController);
});

WANDELO_SCREENSHOT("more_settings_bound", [](ScreenshotContext &c) {
    StandInService *service = serveWeibo(c);
    const StandInWeibo &weibo = service->state<StandInWeibo>();
    // The binding is stored before the settings screen exists, because the switch is read as soon
    // as that screen has settled. The expiry is counted from the present moment, 30 days ahead, so
    // the token is still valid whenever the shot is taken.
    Config::storeSinaWeiboAuthData({{QStringLiteral("AccessTokenKey"), QStringLiteral("shot")},
                                    {QStringLiteral("ExpirationDateKey"), QDateTime::currentDateTime().addDays(30)},
                                    {QStringLiteral("UserIDKey"), weibo.uid}});
    Config::storeSinaWeiboUserData({{QStringLiteral("UserName"), weibo.screenName}});
    // Fixes the page size at 20, so the settings do not show whatever value the configuration held
    // before.
    Config::Instance().setRouteCountPerPage(20);
    auto *settings = new SetViewController;
    stackWith(c, settings);
    c.check(settings->bindSinaStatusSwitch()->isOn(), QStringLiteral("the binding shows bound"));
});

WANDELO_SCREENSHOT("more_feedback_hint", [](ScreenshotContext &c) {
    serveWeibo(c);
    auto *feedback = new FeedbackViewController;
    stackWith(c, feedback);
    c.check(feedback->showPlachHolder(), QStringLiteral("the hint shows"));
});

WANDELO_SCREENSHOT("more_about", [](ScreenshotContext &c) {
    serveWeibo(c);
    stackWith(c, new AboutViewController);
});

WANDELO_SCREENSHOT("more_share_sheet", [](ScreenshotContext &c) {
    serveWeibo(c);
    auto *more = new MoreViewController;
    stackWith(c, more);
    // The sheet is requested with the menu as its host, so the menu has to be on the stack and
    // settled by then.
    ShareHelper::Instance().showActionSheetInViewCtrllerToShareApp(more);
    c.settle();
});

WANDELO_SCREENSHOT("more_share_editor", [](ScreenshotContext &c) {
    serveWeibo(c);
    auto *more = new MoreViewController;
    stackWith(c, more);
    // The editor is opened directly with the text that the share configuration gives for Weibo,
    // skipping the share sheet. The empty string leaves the second argument without content.
    auto *editor = new ShareTextEditViewController(ShareConfigBusi::Instance().contentForShareAppToWeibo(), QString(),
                                                   ShareHelper::SinaWeiboType);
    // The editor becomes the root of a navigation controller of its own, which gets the program's
    // bar before it is presented over the menu.
    auto *nav = new NavigationController(editor);
    UINavigationBarCustom::customNavigationCtrllerWithDefaultBackground(nav);
    more->presentViewController(nav, false);
    c.settle();
});

namespace {
// The maker's microblog page in the in-app browser; with `actions`, its page actions open.
void microblogPage(ScreenshotContext &c, bool actions)
{
    // Has to run before microblogUrl() is asked for below, since it sets the address that the page
    // is to be loaded from.
    serveWeibo(c);
    WebBrowserBackButton::install();
    auto *more = new MoreViewController;
    stackWith(c, more);
    more->presentWebViewWithUrl(MoreViewController::microblogUrl());
    // The menu presents a navigation controller with the browser on top. A missing or different
    // controller at either level turns browser into null, which the check then reports.
    auto *stack = qobject_cast<NavigationController *>(more->presentedViewController());
    auto *browser = stack ? qobject_cast<WebBrowserViewController *>(stack->topViewController()) : nullptr;
    c.check(browser != nullptr, QStringLiteral("the browser is presented"));
    if (!browser)
        return;
    // The spy is attached before settle() because the load may finish while the screen settles.
    // The check then accepts a signal already recorded and waits up to 15 seconds only if there is
    // none.
    QSignalSpy loaded(browser, &WebBrowserViewController::loadFinished);
    c.settle();
    c.check(!loaded.isEmpty() || loaded.wait(15000), QStringLiteral("the microblog page loads"));
    // Leaves the page another 300 ms of running event loop after its load signal before the
    // picture is taken.
    QTest::qWait(300);
    c.settle();
    if (!actions)
        return;
    // The button is found by its object name. If it is absent the check reports that, and the
    // return keeps the click from using a null pointer.
    auto *button = browser->findChild<QToolButton *>(QStringLiteral("browserActions"));
    c.check(button && button->isVisible(), QStringLiteral("the page actions are offered"));
    if (!button)
        return;
    QTest::mouseClick(button, Qt::LeftButton);
    c.settle();
    // Exactly one sheet must be up: a click without effect gives 0 and fails just as two sheets
    // would.
    c.check(ActionSheet::visibleSheets().size() == 1, QStringLiteral("the page actions show"));
}
}

WANDELO_SCREENSHOT("more_microblog_page", [](ScreenshotContext &c) { microblogPage(c, false); });
WANDELO_SCREENSHOT("more_microblog_actions", [](ScreenshotContext &c) { microblogPage(c, true); });
