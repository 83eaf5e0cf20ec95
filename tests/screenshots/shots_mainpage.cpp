// Shots of the main page: the banners from the stand-in service with their pictures and the
// channel buttons, the version badge on "更多", a banner paged on, and the search box with its
// keyword history open and with text typed.
#include "ScreenshotContext.h"
#include "ScreenshotRegistry.h"

#include "StandInService.h"
#include "uikit/AdPageControl.h"
#include "uikit/MainPageAdView.h"
#include "browse/mainpage/MainPageViewController.h"
#include "browse/mainpage/UIMainPageView.h"
#include "browse/search/WandeloSearchMgr.h"
#include "core/Config.h"
#include "model/CityTable.h"
#include "model/WandeloSearchHistory.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PhoneWindow.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "support/TestContext.h"
#include "support/UiTestTools.h"
#include "uikit/CustomSearchBar.h"

#include <QLineEdit>
#include <QtTest>

namespace {

// The main page over the stand-in service, departing from 厦门, with every banner picture in.
MainPageViewController *showMainPage(ScreenshotContext &c)
{
    // The address and the city are set before the page is created, so its first requests already
    // use them. The path is appended as it stands, so baseUrl() has to end in a slash.
    c.app().setSetting(QStringLiteral("version-file-url"), c.service().baseUrl() + QStringLiteral("ios_update/wandelo/version"));
    Config::Instance().setCurDepartingCity(CityTable::Instance().getCityByZoneID(350200));
    auto *page = new MainPageViewController;
    auto *nav = new NavigationController(page);
    nav->setNavigationBarHidden(true, false);
    c.setRoot(nav);
    c.settle();
    MainPageAdView *ads = page->mainPageView()->adView();
    // One wait covers the banner request, its pictures and the version badge, which may come in
    // any order. The request is tested for null before it is asked whether it has finished. The
    // test for an empty list matters because the loop below would pass with no pictures at all. A
    // picture counts as arrived once its content mode is AspectFill.
    const bool arrived = QTest::qWaitFor(
        [page, ads] {
            if (!page->mainAdRequest() || !page->mainAdRequest()->isFinished() || ads->pageImageViews().isEmpty())
                return false;
            for (ImageView *picture : ads->pageImageViews())
                if (picture->contentMode() != ImageView::ContentMode::AspectFill)
                    return false;
            return page->newVersionBadge() != nullptr;
        },
        5000);
    c.check(arrived, QStringLiteral("the banners show their pictures and the version badge is on"));
    return page;
}

MainPageViewController *showSearching(ScreenshotContext &c)
{
    // Searched before, newest last.
    for (const char *keyword : {"鼓浪屿", "长城", "漓江竹筏", "亚龙湾潜水", "黄山"})
        WandeloSearchHistory::Instance().addKeyword(QString::fromUtf8(keyword));
    // The keywords are stored before the page is built, and the search manager is then told to
    // take up the history before the click opens the list.
    MainPageViewController *page = showMainPage(c);
    page->searchMgr()->updateAsHistoryMayChanged();
    QLineEdit *field = page->mainPageView()->searchBar()->textField();
    QTest::mouseClick(field, Qt::LeftButton);
    c.settle();
    return page;
}

}

WANDELO_SCREENSHOT("main_page", [](ScreenshotContext &c) { showMainPage(c); });

WANDELO_SCREENSHOT("main_page_banner_paged", [](ScreenshotContext &c) {
    MainPageViewController *page = showMainPage(c);
    MainPageAdView *ads = page->mainPageView()->adView();
    // Dragging 180 pixels to the left brings in the next banner. Pages count from 0, so the second
    // one is page 1.
    UiTestTools::drag(ads->ADScrollView()->viewport(), QPoint(240, 60), QPoint(60, 60));
    c.settle();
    c.check(ads->pageControl()->currentPage() == 1, QStringLiteral("the second banner shows"));
});

WANDELO_SCREENSHOT("main_page_history", [](ScreenshotContext &c) {
    MainPageViewController *page = showSearching(c);
    TableView *history = page->searchMgr()->historyTable();
    c.check(history && history->isVisible(), QStringLiteral("the keyword history is open under the bar"));
});

WANDELO_SCREENSHOT("main_page_search_typed", [](ScreenshotContext &c) {
    MainPageViewController *page = showSearching(c);
    QLineEdit *field = page->mainPageView()->searchBar()->textField();
    // The text arrives as an input method would commit it, since Chinese characters have no keys
    // to click. sendEvent delivers it before returning, so the event may live on the stack.
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("厦门"));
    QApplication::sendEvent(field, &commit);
    c.settle();
    // value(0) gives a default entry when the list is empty, so the check fails cleanly instead of
    // reading out of range.
    c.check(page->searchMgr()->searchKeyObjList().value(0).keyword == QStringLiteral("厦门"),
            QStringLiteral("the typed text leads the list"));
});
