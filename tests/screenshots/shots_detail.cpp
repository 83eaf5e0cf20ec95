// Shots of the route detail screen against the stand-in service on loopback: a route with its
// sections closed, with its itinerary, booking guide, price explanation or agency open, an
// expired route, the call sheet, a favourite that could not be saved and a route the service does
// not know.
#include "ScreenshotContext.h"
#include "ScreenshotRegistry.h"

#include "StandInService.h"
#include "browse/detail/RouteDetailGroupInfoCell.h"
#include "browse/detail/RouteDetailGroupMgr.h"
#include "browse/detail/RouteDetailGroupTitleView.h"
#include "browse/detail/RouteDetailViewController.h"
#include "browse/detail/RouteDetailViewTitleCell.h"
#include "core/Config.h"
#include "browse/detail/StandInListItem.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PhoneWindow.h"
#include "support/FileSizeLimit.h"
#include "support/TestContext.h"
#include "platform/ui/Button.h"
#include "uikit/UIImageViewWithCustomFrame.h"
#include "uikit/UINavigationBarCustom.h"
#include "uikit/UINoticeView.h"

#include <QtTest>

namespace {

// The detail screen of a route, pushed over a list screen the way the route list opens it,
// once its reply (or its notice) has come and its picture has arrived.
RouteDetailViewController *showDetail(ScreenshotContext &c, int routeId)
{
    Config::Instance().setNeedShowFavoriteIntro(false);
    NavigationController *nav = c.showStack(QStringLiteral("线路列表"));
    auto *screen = new RouteDetailViewController(standInListItem(c.service(), routeId));
    nav->pushViewController(screen, false);
    c.settle();
    const bool answered = QTest::qWaitFor(
        [screen] { return screen->telephoneBtn() || !screen->routeDetailView()->findChildren<UINoticeView *>().isEmpty(); },
        5000);
    c.check(answered, QStringLiteral("the detail or its notice shows"));
    if (screen->telephoneBtn()) {
        ImageView *picture = screen->routeDetailTitleCell()->routeImgView()->imageView();
        const bool arrived = QTest::qWaitFor(
            [picture] { return picture->contentMode() == ImageView::ContentMode::AspectFill; }, 5000);
        c.check(arrived, QStringLiteral("the route picture arrived"));
    }
    return screen;
}

void openSection(ScreenshotContext &c, RouteDetailViewController *screen, int code)
{
    RouteDetailGroupMgr *manager = screen->groupManager(code);
    c.check(manager != nullptr, QStringLiteral("the route has section %1").arg(code));
    if (!manager)
        return;
    QTest::mouseClick(manager->groupTitleView()->backgroundBtn(), Qt::LeftButton);
    c.settle();
}

}

WANDELO_SCREENSHOT("detail_sections_closed", [](ScreenshotContext &c) { showDetail(c, 10001); });

WANDELO_SCREENSHOT("detail_itinerary_open", [](ScreenshotContext &c) {
    RouteDetailViewController *screen = showDetail(c, 10001);
    openSection(c, screen, WandeloInfoDetail::GroupSchedule);
});

WANDELO_SCREENSHOT("detail_book_guide_open", [](ScreenshotContext &c) {
    RouteDetailViewController *screen = showDetail(c, 10001);
    openSection(c, screen, WandeloInfoDetail::GroupBookGuide);
});

WANDELO_SCREENSHOT("detail_price_detail_open", [](ScreenshotContext &c) {
    RouteDetailViewController *screen = showDetail(c, 10001);
    openSection(c, screen, WandeloInfoDetail::GroupPriceDetail);
});

// Agency 3024 sends an empty fax: its row shows with nothing after it.
WANDELO_SCREENSHOT("detail_agency_open", [](ScreenshotContext &c) {
    RouteDetailViewController *screen = showDetail(c, 10008);
    openSection(c, screen, WandeloInfoDetail::GroupTravelAgency);
});

WANDELO_SCREENSHOT("detail_expired", [](ScreenshotContext &c) {
    RouteDetailViewController *screen = showDetail(c, 10010);
    c.check(screen->bookingBtn() && screen->bookingBtn()->title() == QStringLiteral("该线路已过期"),
            QStringLiteral("the booking button reads expired"));
});

WANDELO_SCREENSHOT("detail_call_sheet", [](ScreenshotContext &c) {
    RouteDetailViewController *screen = showDetail(c, 10001);
    if (screen->telephoneBtn())
        QTest::mouseClick(screen->telephoneBtn(), Qt::LeftButton);
    c.check(ActionSheet::visibleSheets().size() == 1, QStringLiteral("the call sheet shows"));
});

// A favourite on a full disk: the notice that it was not saved.
WANDELO_SCREENSHOT("detail_favourite_not_saved", [](ScreenshotContext &c) {
    RouteDetailViewController *screen = showDetail(c, 10001);
    c.check(screen->addToFavBtn() != nullptr, QStringLiteral("the favourite button shows"));
    if (!screen->addToFavBtn())
        return;
    FileSizeLimit full(0);
    QTest::mouseClick(screen->addToFavBtn(), Qt::LeftButton);
    c.check(screen->routeFavStatus() == 0, QStringLiteral("the route is no favourite"));
});

WANDELO_SCREENSHOT("detail_unknown_route", [](ScreenshotContext &c) { showDetail(c, 999); });
