// The hot destinations driven through their widgets against the stand-in service: the built-in
// tiles three to a row with their pictures, a tile opening the local tours of its city, and the
// button opening the city picker in its destination mode.
#include "browse/citypicker/PickerTestTools.h"
#include "support/UiTestTools.h"

#include "browse/citypicker/CityPickerController.h"
#include "browse/destinations/HotTravelDestinationCell.h"
#include "browse/destinations/HotTravelDestinationCellDelegate.h"
#include "browse/destinations/HotTravelDestinationImageView.h"
#include "browse/destinations/HotTravelDestinationPlaceView.h"
#include "browse/destinations/TravelDestinationViewController.h"
#include "core/Config.h"
#include "platform/Analytics.h"
#include "platform/AppContext.h"
#include "platform/ImageCache.h"
#include "platform/ui/Images.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Button.h"

using namespace PickerTestTools;

namespace {

// The order is what the tests check: the names are read row by row, so fifteen of them fill five
// rows of three. Slices depend on it, as mid(12) gives 济南, 张家界 and 北海, the last row.
const QStringList kNames = {"厦门", "西安", "北京", "杭州", "桂林", "昆明", "三亚", "成都",
                            "青岛", "郑州", "上海", "重庆", "济南", "张家界", "北海"};

// The tiles a table shows, top to bottom and left to right: their city names.
QStringList shownTiles(TableView *table)
{
    // The position is kept beside each title because findChildren follows the object tree, which
    // need not match the order on screen.
    QList<QPair<QPoint, QString>> tiles;
    for (auto *tile : table->viewport()->findChildren<HotTravelDestinationPlaceView *>()) {
        if (!tile->isVisible())
            continue;
        const QPoint at = tile->mapTo(table->viewport(), QPoint(0, 0));
        // A tile counts as shown as soon as one pixel row of it is in the viewport: 117 tall, it
        // is dropped at y = -117 but kept at y = -116.
        if (at.y() + tile->height() <= 0 || at.y() >= table->viewport()->height())
            continue;
        tiles.append({at, tile->cityBtn()->title()});
    }
    std::sort(tiles.begin(), tiles.end(), [](const auto &a, const auto &b) {
        return a.first.y() != b.first.y() ? a.first.y() < b.first.y() : a.first.x() < b.first.x();
    });
    QStringList out;
    for (const auto &t : tiles)
        out << t.second;
    return out;
}

// Finds a tile by its button's title. Qt's isVisible() stays true for a widget scrolled out of the
// viewport, so a hit need not be in view. Null when no visible tile bears the name.
HotTravelDestinationPlaceView *tileNamed(TableView *table, const QString &name)
{
    for (auto *tile : table->viewport()->findChildren<HotTravelDestinationPlaceView *>())
        if (tile->isVisible() && tile->cityBtn()->title() == name)
            return tile;
    return nullptr;
}

// Looks through the whole record list, so it tells that something was recorded at some point, not
// that it came last. A null label matches whatever label the record has, while an empty but
// non-null one matches only an empty label.
bool hasRecord(const QString &type, const QString &id, const QString &label = QString())
{
    const auto &records = Analytics::Instance().records();
    return std::any_of(records.begin(), records.end(), [&](const Analytics::Record &r) {
        return r.type == type && r.id == id && (label.isNull() || r.label == label);
    });
}

// The bottom of the navigation stack. With it below, the screen under test has something to go
// back to, and a pushed route list makes the stack three deep.
class Root final : public ViewController {};

// Records the pressed tiles' buttons.
class Presses final : public HotTravelDestinationCellDelegate {
public:
    void hotTravelDestinationCityPressed(Button *cityBtn) override { pressed.append(cityBtn); }
    QList<Button *> pressed;
};

}

class TstHotDestinations : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void tilesShowTheBuiltInDestinations();
    void pictureThatFailsKeepsThePlaceholder();
    void tileOpensTheLocalToursOfItsCity_data();
    void tileOpensTheLocalToursOfItsCity();
    void moreOpensThePickerInDestinationMode();
    void rowsOfThree_data();
    void rowsOfThree();

private:
    void open();
    void scrollToBottom();
    [[nodiscard]] TableView *table() const { return screen_->destinationMainView(); }

    // Made anew for each test and each data row. The screen is held by a QPointer, which turns
    // null when the screen is deleted; the test of the back button relies on that.
    std::unique_ptr<Rig> rig_;
    NavigationController *nav_ = nullptr;
    QPointer<TravelDestinationViewController> screen_;
};

void TstHotDestinations::init() { rig_ = std::make_unique<Rig>(); }

void TstHotDestinations::cleanup() { rig_.reset(); }

void TstHotDestinations::open()
{
    nav_ = new NavigationController(new Root);
    QVERIFY(rig_->show(nav_));
    screen_ = new TravelDestinationViewController;
    // The push is animated, so the screen must settle before a test reads positions or clicks.
    // table() reads through screen_ and may be called only after this point.
    nav_->pushViewController(screen_, true);
    QVERIFY(settle(rig_->window.get()));
}

// Turns the wheel one notch at a time until the table's offset reaches its maximum. The limit of
// 20 turns ends the loop when the offset stops moving, so a test then fails on its own checks and
// does not hang.
void TstHotDestinations::scrollToBottom()
{
    for (int i = 0; i < 20 && table()->contentOffset().y() < table()->maximumOffset().y(); ++i)
        UiTestTools::wheel(table()->viewport(), QPoint(160, 200), -120);
}

void TstHotDestinations::tilesShowTheBuiltInDestinations()
{
    open();
    QCOMPARE(nav_->navigationBar()->titleLabel()->text(), QStringLiteral("当地游"));
    QVERIFY(hasRecord(QStringLiteral("page_begin"), QStringLiteral("dest_city_page")));
    QCOMPARE(table()->numberOfSections(), 2);
    // Fifteen built-in destinations at three to a row.
    QCOMPARE(table()->numberOfRowsInSection(0), 5);

    // The first rows on screen, three to a row in the built-in order.
    const QStringList top = shownTiles(table());
    // At least three rows must be in view. The comparison then takes as many names as there are
    // tiles, so a fourth row that is partly visible does not break it.
    QVERIFY(top.size() >= 9);
    QCOMPARE(top, kNames.mid(0, top.size()));
    for (auto *tile : table()->viewport()->findChildren<HotTravelDestinationPlaceView *>()) {
        if (tile->isVisible())
            QCOMPARE(tile->size(), QSize(95, 117));
    }
    QCOMPARE(tileNamed(table(), QStringLiteral("西安"))->mapTo(table()->viewport(), QPoint(0, 0)).x(), 113);

    // Each picture comes from the image host below "wan/city/" and fills its tile.
    auto *xiamen = tileNamed(table(), QStringLiteral("厦门"));
    // The picture arrives later than the tile, so the check is repeated until the mode has
    // changed; while a tile still has its placeholder the mode is Center.
    QTRY_COMPARE(xiamen->cityImgView()->contentMode(), ImageView::ContentMode::AspectFill);
    QCOMPARE(xiamen->cityImgView()->image().isNull(), false);
    QTRY_VERIFY(!rig_->service->requests().isEmpty());
    QStringList paths;
    for (const auto &r : rig_->service->requests())
        paths << r.path;
    // 350200 is the zone id of 厦门, the same one its tile hands to the route search. On failure the
    // message lists the paths that were asked for.
    QVERIFY2(paths.contains(QStringLiteral("/wan/city/350200.jpg")), qPrintable(paths.join(' ')));
    // Showing the tiles must not start a route search; that waits for a press.
    QVERIFY(rig_->service->requests(QStringLiteral("ios_xianlu"), QStringLiteral("xianlu")).isEmpty());

    // At the bottom: the last row and the button for more destinations.
    scrollToBottom();
    const QStringList bottom = shownTiles(table());
    // Rows above the last one may still be in view, so only the final three tiles are compared.
    QCOMPARE(bottom.mid(bottom.size() - 3), kNames.mid(12));
    auto *more = screen_->findChild<Button *>(QStringLiteral("moreDestinationButton"));
    QVERIFY(more && more->isVisible());
    QCOMPARE(more->title(), QStringLiteral("更多旅游目的地>"));
    // On a 320 wide screen this leaves 15 on either side: 15 + 290 + 15.
    QCOMPARE(more->geometry(), QRect(15, 15, 290, 41));

    // Its back button returns to the screen below.
    auto *back = qobject_cast<Button *>(screen_->navigationItem().leftBarItem());
    QVERIFY(back);
    QCOMPARE(back->title(), QStringLiteral("返回"));
    QVERIFY(UiTestTools::click(back));
    QVERIFY(settle(rig_->window.get()));
    // Going back has deleted the screen, not just hidden it.
    QVERIFY(!screen_);
    QVERIFY(hasRecord(QStringLiteral("page_end"), QStringLiteral("dest_city_page")));
}

void TstHotDestinations::pictureThatFailsKeepsThePlaceholder()
{
    // The fault has to be in place before open(), as showing the tiles is what sends the picture
    // requests.
    rig_->service->setPathFault(QStringLiteral("/wan/city/610100.jpg"), StandInFault::httpStatus(404));
    open();
    auto *xian = tileNamed(table(), QStringLiteral("西安"));
    auto *beijing = tileNamed(table(), QStringLiteral("北京"));
    // The neighbour's picture proves that loading works in this run, so the placeholder next to it
    // is due to the 404 and not to pictures failing altogether.
    QTRY_COMPARE(beijing->cityImgView()->contentMode(), ImageView::ContentMode::AspectFill);
    // Waits until the failed load is over. Without this the two checks below would also pass while
    // the reply was still on its way.
    QTRY_VERIFY(!ImageCache::Instance().isLoading(xian->cityImgView()));
    QCOMPARE(xian->cityImgView()->contentMode(), ImageView::ContentMode::Center);
    QCOMPARE(xian->cityImgView()->image(), Images::named(QStringLiteral("common_img_place_holder")));
}

void TstHotDestinations::tileOpensTheLocalToursOfItsCity_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("zoneId");
    QTest::addColumn<bool>("scroll");
    QTest::newRow("厦门") << "厦门" << "350200" << false;
    // 张家界 is the fourteenth name, in the fifth row, so the test scrolls down before it looks for
    // the tile.
    QTest::newRow("张家界, in the last row") << "张家界" << "430800" << true;
}

void TstHotDestinations::tileOpensTheLocalToursOfItsCity()
{
    QFETCH(QString, name);
    QFETCH(QString, zoneId);
    QFETCH(bool, scroll);
    open();
    if (scroll)
        scrollToBottom();
    auto *tile = tileNamed(table(), name);
    QVERIFY(tile);
    QVERIFY(UiTestTools::click(tile->cityBtn()));
    QVERIFY(settle(rig_->window.get()));
    // The root, the hot destinations and the route list.
    QCOMPARE(nav_->viewControllers().size(), 3);
    // The class is compared by its name from the meta-object, so the test does not depend on that
    // screen's header.
    QCOMPARE(nav_->topViewController()->metaObject()->className(), "RouteListViewController");
    QVERIFY(hasRecord(QStringLiteral("event"), QStringLiteral("hot_dest_city"), name));
    // The search goes out after the screen opens. Waiting for it also keeps first() below from
    // being called on an empty list.
    QTRY_VERIFY(!rig_->service->requests(QStringLiteral("ios_xianlu"), QStringLiteral("xianlu")).isEmpty());
    const StandInRequest list = rig_->service->requests(QStringLiteral("ios_xianlu"), QStringLiteral("xianlu")).first();
    QCOMPARE(list.queryValue(QStringLiteral("zone_id")), zoneId);
    QCOMPARE(list.queryValue(QStringLiteral("type_en")), QStringLiteral("bendi"));
    // The destination is the search's departure city only: the user's own stays as it was.
    QVERIFY(!Config::Instance().curDepartingCity());
}

void TstHotDestinations::moreOpensThePickerInDestinationMode()
{
    open();
    scrollToBottom();
    auto *more = screen_->findChild<Button *>(QStringLiteral("moreDestinationButton"));
    QVERIFY(more);
    QVERIFY(UiTestTools::click(more));
    QVERIFY(settle(rig_->window.get()));
    auto *picker = qobject_cast<CityPickerController *>(nav_->topViewController());
    QVERIFY(picker);
    QVERIFY(picker->bDestinationCityListMode());
    QCOMPARE(picker->title(), QStringLiteral("当地游"));
    QVERIFY(hasRecord(QStringLiteral("event"), QStringLiteral("hot_dest_city"), QStringLiteral("更多")));
    QVERIFY(hasRecord(QStringLiteral("page_end"), QStringLiteral("dest_city_page")));
}

// Row r starts at index 3r: row 4 shows 12 to 14. With sixteen records row 5 holds index 15 and
// two hidden tiles; with fifteen it starts past the last index, 14, and all three are hidden.
void TstHotDestinations::rowsOfThree_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("row");
    QTest::addColumn<QStringList>("shown");  // tiles left to right; "" for a hidden one
    QTest::newRow("first row") << 15 << 0 << QStringList{"d0", "d1", "d2"};
    QTest::newRow("last full row") << 15 << 4 << QStringList{"d12", "d13", "d14"};
    QTest::newRow("sixth row of sixteen") << 16 << 5 << QStringList{"d15", "", ""};
    QTest::newRow("past the end") << 15 << 5 << QStringList{"", "", ""};
}

void TstHotDestinations::rowsOfThree()
{
    QFETCH(int, count);
    QFETCH(int, row);
    QFETCH(QStringList, shown);
    QJsonArray records;
    // Title and zone id are both made from the index, d7 with 100007, so a tile that mixes up two
    // records is noticed. The picture address points at the test's own service, which keeps the
    // test off the network.
    for (int i = 0; i < count; ++i)
        records.append(QJsonObject{{QStringLiteral("zone_cn"), QStringLiteral("d%1").arg(i)},
                                   {QStringLiteral("fileurl"), rig_->service->baseUrl() + QStringLiteral("none.jpg")},
                                   {QStringLiteral("zone_id"), QString::number(100000 + i)}});
    TravelDestination destinations;
    destinations.updateHotDestinationListWithDictionary(records);

    HotTravelDestinationCell cell(TableViewCell::Style::Default, QStringLiteral("hotDest"));
    Presses presses;
    cell.setDelegate(&presses);
    cell.resize(320, HotTravelDestinationCell::kHeight);
    // A child widget reports isVisible() only once its window is shown, so without this each tile
    // would look hidden.
    cell.show();
    // A cell used for a full row first, as a reused one would be.
    cell.updateWithList(destinations.hotDestinationList(), 0);
    // The first fill showed all three tiles, so this one has to hide those it has no record for
    // and replace what the others held.
    cell.updateWithList(destinations.hotDestinationList(), row);
    const HotTravelDestinationPlaceView *tiles[] = {cell.leftPlaceView(), cell.midPlaceView(), cell.rightPlaceView()};
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(tiles[i]->isVisible(), !shown[i].isEmpty());
        if (shown[i].isEmpty())
            continue;
        QCOMPARE(tiles[i]->cityBtn()->title(), shown[i]);
        // The number behind the "d" gives the id: "d15" leads to 100015.
        QCOMPARE(tiles[i]->destination()->destinationZoneID, 100000 + shown[i].mid(1).toInt());
        QVERIFY(UiTestTools::click(tiles[i]->cityBtn()));
        // The delegate must get the button of the tile that was pressed, so the pointers are
        // compared and not the titles.
        QCOMPARE(presses.pressed.last(), tiles[i]->cityBtn());
    }
}

QTEST_MAIN(TstHotDestinations)
#include "tst_hot_destinations.moc"
