// Shots of the city picker (hot group with the located city, the letter groups reached through
// the index, a search) and of the hot destinations (tiles with their pictures, and the button
// for more destinations), against the stand-in service and its map service on loopback.
#include "ScreenshotContext.h"
#include "ScreenshotRegistry.h"

#include "StandInService.h"
#include "browse/citypicker/CityPickerController.h"
#include "browse/destinations/HotTravelDestinationImageView.h"
#include "browse/destinations/HotTravelDestinationPlaceView.h"
#include "browse/destinations/TravelDestinationViewController.h"
#include "core/LocateCityTool.h"
#include "model/CityTable.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PhoneWindow.h"
#include "platform/ui/TableSectionIndex.h"
#include "platform/ui/TableView.h"
#include "support/TestContext.h"
#include "platform/ui/Button.h"
#include "uikit/CustomSearchBar.h"
#include "uikit/UINavigationBarCustom.h"

#include <QLineEdit>
#include <QtTest>

namespace {

// The map service at the stand-in, and a position feed over 厦门.
void serveShot(ScreenshotContext &c)
{
    c.standIn().useMapService();
    c.standIn().useNmea(QStringLiteral("xiamen.nmea"));
}

// The picker as a caller presents it, located in 厦门.
CityPickerController *presentPicker(ScreenshotContext &c)
{
    // Sets up the feeds, gives the window a plain root, and presents the picker in its own styled
    // stack. The root goes into the window first, because it is the controller that presents. The
    // picker is returned after the wait for a located city.
    serveShot(c);
    auto *root = new ViewController;
    c.setRoot(new NavigationController(root));
    auto *picker = new CityPickerController(CityTable::Instance(), QStringLiteral("选择出发城市"));
    auto *nav = new NavigationController(picker);
    UINavigationBarCustom::customNavigationCtrllerWithDefaultBackground(nav);
    root->presentViewController(nav, false);
    c.settle();
    // Locating takes a position and a map service answer, which settling alone need not cover, so
    // the tool is polled for up to 5 seconds.
    const bool located = QTest::qWaitFor([] { return LocateCityTool::Instance().locatedCity() != nullptr; }, 5000);
    c.check(located, QStringLiteral("the GPS row shows the located city"));
    return picker;
}

// Returns once the layout is settled, without waiting for pictures. That wait is left to the
// callers because one of them scrolls first and needs the tiles visible afterwards.
TravelDestinationViewController *showHotDestinations(ScreenshotContext &c)
{
    serveShot(c);
    NavigationController *nav = c.showStack();
    auto *screen = new TravelDestinationViewController;
    nav->pushViewController(screen, false);
    c.settle();
    return screen;
}

// Waits until every tile on screen shows its picture.
bool picturesArrived(TravelDestinationViewController *screen)
{
    return QTest::qWaitFor(
        [screen] {
            // Tiles are looked up again on each poll, so those created by scrolling or loading are
            // included. Invisible ones are skipped, as their pictures do not appear in the shot.
            // AspectFill marks a tile whose picture has arrived.
            for (auto *tile : screen->destinationMainView()->viewport()->findChildren<HotTravelDestinationPlaceView *>())
                if (tile->isVisible() && tile->cityImgView()->contentMode() != ImageView::ContentMode::AspectFill)
                    return false;
            return true;
        },
        5000);
}

}

WANDELO_SCREENSHOT("picker_hot", [](ScreenshotContext &c) { presentPicker(c); });

WANDELO_SCREENSHOT("picker_index", [](ScreenshotContext &c) {
    CityPickerController *picker = presentPicker(c);
    TableSectionIndex *index = picker->cityListView()->sectionIndex();
    // indexOf gives -1 when the letter is missing. The check also rejects 0, because the hot group
    // comes before the letters. The same position then yields the point to click, so the titles
    // and the index entries must be in the same order.
    const int c1 = int(picker->cityListIndexTitleResult().indexOf(QStringLiteral("C")));
    c.check(c1 > 0, QStringLiteral("the index has C"));
    QTest::mouseClick(index, Qt::LeftButton, Qt::NoModifier, index->entryCenter(c1));
});

WANDELO_SCREENSHOT("picker_search", [](ScreenshotContext &c) {
    CityPickerController *picker = presentPicker(c);
    QLineEdit *field = picker->searchBar()->textField();
    QTest::mouseClick(field, Qt::LeftButton);
    // Plain Latin letters can be typed key by key. The result is read right after the last key
    // with no wait between, so filtering has to be finished by the time keyClicks returns.
    QTest::keyClicks(field, QStringLiteral("zhou"));
    c.check(picker->cityListResult().size() >= 2, QStringLiteral("zhou finds cities under several letters"));
});

WANDELO_SCREENSHOT("hot_destinations", [](ScreenshotContext &c) {
    TravelDestinationViewController *screen = showHotDestinations(c);
    c.check(picturesArrived(screen), QStringLiteral("the tiles show their pictures"));
});

WANDELO_SCREENSHOT("hot_destinations_more", [](ScreenshotContext &c) {
    TravelDestinationViewController *screen = showHotDestinations(c);
    TableView *table = screen->destinationMainView();
    // Scrolling to the maximum offset comes before the picture wait, so the wait covers the tiles
    // visible at the bottom. The button is then found by its object name, and a null result fails
    // the check without being dereferenced.
    table->setContentOffset(table->maximumOffset());
    c.check(picturesArrived(screen), QStringLiteral("the tiles show their pictures"));
    auto *more = screen->findChild<Button *>(QStringLiteral("moreDestinationButton"));
    c.check(more && more->isVisible(), QStringLiteral("the button for more destinations shows"));
});
