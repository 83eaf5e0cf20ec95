// Shots of the route list against the stand-in service on loopback: a list with its pictures,
// a drop-down filter open, a long filter title chosen, a keyword search with its filter panel open, and the empty and
// error notices.
#include "ScreenshotContext.h"
#include "ScreenshotRegistry.h"

#include "StandInService.h"
#include "browse/routelist/RouteListPickerManager.h"
#include "browse/routelist/RouteListSelectorGroupCell.h"
#include "browse/routelist/RouteListSelectorViewMgr.h"
#include "uikit/RouteListViewCell.h"
#include "browse/routelist/RouteListViewController.h"
#include "model/CityInfo.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/PhoneWindow.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/TableView.h"
#include "support/TestContext.h"
#include "platform/ui/Button.h"
#include "uikit/UINavigationBarCustom.h"
#include "uikit/UINoticeViewMgr.h"
#include "uikit/UITableViewWithLoadMoreFoot.h"

#include <QtTest>

namespace {

// The route list of these criteria pushed on a navigation stack with the program's bar.
RouteListViewController *showRouteList(ScreenshotContext &c, const QString &type, const QString &typeName,
                                       const QString &keyword, bool resultMode, int zone = 110100)
{
    NavigationController *nav = c.showStack();
    // The zone is the one part of the city that a shot can change. The empty list is reached by
    // passing 999999 in place of the default 110100.
    WandeloSearchInfo criteria(std::make_shared<CityInfo>(QStringLiteral("北京"), zone, 110000, 1));
    // The property takes the display name first and the value second, the reverse of this
    // function's parameters: typeName "国内游" goes in ahead of type "guonei".
    criteria.routeTypeProperty = BusiDataProperty(typeName, type);
    criteria.keyword = keyword;
    auto *screen = new RouteListViewController(criteria, resultMode);
    nav->pushViewController(screen, false);
    const bool answered = QTest::qWaitFor(
        [screen] {
            // The progress display must be gone and there must be a result, either routes or a
            // notice. Its absence alone would not do, as it is also absent before loading starts.
            // The notice lets an empty answer and an error end the wait as well, instead of
            // running into the 10 second limit.
            return !screen->findChild<ProgressHUD *>()
                && (!screen->routeList().routeList.isEmpty() || UINoticeViewMgr::findNoticeView(screen->routeListView()));
        },
        10000);
    c.check(answered, QStringLiteral("the first page arrives"));
    c.settle();
    return screen;
}

// Waits until every row on screen shows its thumbnail.
bool thumbnailsArrived(RouteListViewController *screen)
{
    // Looks at the rows on screen, so pictures further down do not hold it up, and a list without
    // rows passes at once. AspectFill is the mode of a thumbnail that has arrived. The result is
    // returned and not checked here: the plain list shot insists on it, the filter shots use the
    // call just as a pause.
    return QTest::qWaitFor(
        [screen] {
            for (TableViewCell *cell : screen->routeListView()->visibleCells())
                if (static_cast<RouteListViewCell *>(cell)->routeThumbImg()->contentMode() != ImageView::ContentMode::AspectFill)
                    return false;
            return true;
        },
        5000);
}


// All routes from Beijing with their filter options and pictures, the day-count button pressed.
RouteListPickerManager *openDayCountList(ScreenshotContext &c)
{
    RouteListViewController *screen = showRouteList(c, QStringLiteral("lvyou"), QStringLiteral("不限"), QString(), false);
    RouteListPickerManager *picker = screen->routePickerMgr();
    // A list with a single entry is not yet taken as the service's options. The wait ends when
    // there are at least two.
    c.check(QTest::qWaitFor([picker] { return picker->routePickInfo().routeDayCountList.size() > 1; }, 5000),
            QStringLiteral("the filter options arrive"));
    thumbnailsArrived(screen);
    Button *day = picker->button(RouteListPickerManager::Filter::DayCount);
    QTest::mouseClick(day, Qt::LeftButton, Qt::NoModifier, day->rect().center());
    return picker;
}

}

WANDELO_SCREENSHOT("routelist", [](ScreenshotContext &c) {
    RouteListViewController *screen = showRouteList(c, QStringLiteral("guonei"), QStringLiteral("国内游"), QString(), false);
    c.check(thumbnailsArrived(screen), QStringLiteral("the rows show their thumbnails"));
});

WANDELO_SCREENSHOT("routelist_dropdown", [](ScreenshotContext &c) {
    RouteListPickerManager *picker = openDayCountList(c);
    // The position is compared exactly, so a list still sliding does not pass: at y = 20 the poll
    // goes on, at 37 the list is at rest. A hidden list fails at once, without the 2 second wait.
    QWidget *list = picker->viewToHideSelectorList();
    c.check(!list->isHidden() && QTest::qWaitFor([list] { return list->y() == 37; }, 2000),
            QStringLiteral("the day-count list has come down"));
});

// The longest day-count title the service sends, chosen: it shows whole, with its arrow.
WANDELO_SCREENSHOT("routelist_long_filter_title", [](ScreenshotContext &c) {
    RouteListPickerManager *picker = openDayCountList(c);
    // Kept as a copy, so the indices and titles used below stay the same even if the click makes
    // the picker change its own list.
    const QList<BusiDataProperty> days = picker->routePickInfo().routeDayCountList;
    // Starts from entry 0 and moves on a strictly longer title, so the first of equals wins:
    // lengths 2, 3, 5, 5 give index 2. Length is counted in characters, not in drawn width.
    int longest = 0;
    for (int i = 1; i < days.size(); ++i)
        if (days.at(i).propertyName.size() > days.at(longest).propertyName.size())
            longest = i;
    Button *day = picker->button(RouteListPickerManager::Filter::DayCount);
    TableView *list = picker->routePickerSourceListView();
    // Scrolls without animation, because the next line reads the content offset and needs its
    // final value.
    list->scrollToRowAtIndexPath({0, longest}, TableView::ScrollPosition::None, false);
    // The row's rectangle is in content coordinates and the click needs viewport coordinates. A
    // row centre at y = 300 with the content scrolled by 120 is clicked at y = 180.
    const QPoint row = list->rectForRowAtIndexPath({0, longest}).center() - list->contentOffset();
    // QTest sends the click to the very widget it is given, so the one lying under the point is
    // looked up first. Where no child covers the point the viewport takes the click itself.
    // mapFrom() then turns the point into the target's own coordinates.
    QWidget *target = list->viewport()->childAt(row);
    if (!target)
        target = list->viewport();
    QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, target->mapFrom(list->viewport(), row));
    c.check(day->title() == days.at(longest).propertyName,
            QStringLiteral("the day-count button shows %1").arg(days.at(longest).propertyName));
});

WANDELO_SCREENSHOT("routelist_search_panel", [](ScreenshotContext &c) {
    RouteListViewController *screen =
        showRouteList(c, QStringLiteral("lvyou"), QStringLiteral("不限"), QStringLiteral("日游"), true);
    thumbnailsArrived(screen);
    // The cast gives null both for a missing bar item and for one that is not a Button, and the
    // return below keeps the click from using it.
    auto *filter = qobject_cast<Button *>(screen->navigationItem().rightBarItem());
    c.check(filter != nullptr, QStringLiteral("the navigation bar has 筛选"));
    if (!filter)
        return;
    QTest::mouseClick(filter, Qt::LeftButton, Qt::NoModifier, filter->rect().center());
    // The panel and its day-count group are looked up by object name from the window, not from the
    // route list screen.
    QWidget *panel = c.window().findChild<QWidget *>(QStringLiteral("selectorView"));
    // Waits for the panel to stand exactly at x = 66, its place when open, so that the click on
    // the group below does not meet it while it is still moving.
    c.check(panel && QTest::qWaitFor([panel] { return panel->x() == 66; }, 2000), QStringLiteral("the panel slides in"));
    auto *days = c.window().findChild<RouteListSelectorGroupCell *>(QStringLiteral("routeDayCountGroupCell"));
    c.check(days != nullptr, QStringLiteral("the panel has its day-count group"));
    if (!days)
        return;
    // Clicks near the top left corner of the group's title button, not in its middle.
    QTest::mouseClick(days->groupTitleBtn(), Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
    c.settle();
    // Both are asked for, since the click must open the group without closing the panel around it.
    c.check(screen->selectorMgr()->isSelectorShown() && days->isExpanded(),
            QStringLiteral("the panel is open with the day counts shown"));
});

WANDELO_SCREENSHOT("routelist_empty", [](ScreenshotContext &c) {
    RouteListViewController *screen =
        showRouteList(c, QStringLiteral("guonei"), QStringLiteral("国内游"), QString(), false, 999999);
    // showRouteList() also returns when routes arrive, so this check is what makes sure the list
    // really came back empty.
    c.check(UINoticeViewMgr::findNoticeView(screen->routeListView()) != nullptr, QStringLiteral("the empty notice shows"));
});

WANDELO_SCREENSHOT("routelist_error", [](ScreenshotContext &c) {
    // The fault has to be in place before the screen is created, because the request for the first
    // page is the one meant to meet it.
    c.service().setFault(QStringLiteral("ios_xianlu"), QStringLiteral("xianlu"), StandInFault::errorCode(500), 1);
    RouteListViewController *screen = showRouteList(c, QStringLiteral("guonei"), QStringLiteral("国内游"), QString(), false);
    c.check(UINoticeViewMgr::findNoticeView(screen->routeListView()) != nullptr, QStringLiteral("the error notice shows"));
});
