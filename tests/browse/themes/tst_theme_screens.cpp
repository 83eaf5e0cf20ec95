// The themed-trip screens against the stand-in service: the categories (stored, refreshed,
// failed, the panel and its tiles), a theme page (banners, routes, "更多", codes) and a special
// (introduction and sections, codes, its title).
#include "browse/agencies/BrowseRig.h"

#include "browse/detail/RouteDetailViewController.h"
#include "uikit/MainPageAdView.h"
#include "uikit/RouteListViewCell.h"
#include "browse/routelist/RouteListViewController.h"
#include "browse/themes/CateTableCell.h"
#include "browse/themes/CateViewController.h"
#include "browse/themes/SubCateViewController.h"
#include "browse/themes/ThemePageAdView.h"
#include "browse/themes/ThemeTripSpecialViewController.h"
#include "browse/themes/ThemeTripViewController.h"
#include "core/Config.h"
#include "core/ThemeTripBusi.h"
#include "model/CityInfo.h"
#include "platform/Analytics.h"
#include "platform/AppContext.h"
#include "platform/KeyedArchive.h"
#include "platform/ui/FoldingTableView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Button.h"
#include "uikit/UINoticeView.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QLabel>
#include <QPointer>
#include <QTextEdit>
#include <QtTest>
#include <algorithm>

namespace {
// These are the values of the "c" and "m" query parameters. The tests use the pairs to set faults
// for a request and to count the requests that arrived.
const QString kC = QStringLiteral("zhuti");
const QString kIndex = QStringLiteral("zhutiyou_index");
// Theme pages and specials both use this method, so counts for it include the requests of both
// screens.
const QString kDetail = QStringLiteral("zhutiyou_detail");

// The first number is the one the theme page request sends as zone_id, which
// panelTilesOpenThemePages checks as "110100".
CityInfoPtr beijing() { return std::make_shared<CityInfo>(QStringLiteral("北京"), 110100, 110000, 1); }

// A theme page reply with n made-up routes and one banner.
StandInReply pageWithRoutes(int n)
{
    // The ids run upwards from 10001, so nine routes have the ids 10001 to 10009 and no two are
    // alike.
    QJsonArray routes;
    for (int i = 0; i < n; ++i)
        routes.append(QJsonObject{{QStringLiteral("line_id"), 10001 + i}, {QStringLiteral("title"), QStringLiteral("线路%1").arg(i)}});
    const QJsonArray banners{QJsonObject{{QStringLiteral("title"), QStringLiteral("专题")}, {QStringLiteral("keyword"), QStringLiteral("hongye")}}};
    // Both keys are present for each n. With n = 0 the route list would be an empty array, not a
    // missing key.
    return StandInReply::json({{QStringLiteral("zhuanti_list"), banners}, {QStringLiteral("route_list"), routes}});
}

QStringList headerTexts(TableView *table)
{
    // The search goes through the whole widget tree by object name, so it can also find header
    // labels that are hidden at the moment.
    QList<QLabel *> labels = table->findChildren<QLabel *>(QStringLiteral("sectionHeaderLabel"));
    // isVisibleTo asks whether the label is hidden anywhere below its window, not whether it is
    // scrolled into view. A label outside the viewport can therefore still be in the result.
    labels.erase(std::remove_if(labels.begin(), labels.end(), [](QLabel *l) { return !l->isVisibleTo(l->window()); }),
                 labels.end());
    // The order of the widget tree need not be the order on screen, so the labels are sorted by
    // their global y position, from top to bottom.
    std::sort(labels.begin(), labels.end(),
              [](QLabel *a, QLabel *b) { return a->mapToGlobal(QPoint()).y() < b->mapToGlobal(QPoint()).y(); });
    QStringList out;
    for (QLabel *l : labels)
        out << l->text();
    return out;
}

int eventEnds(const QString &id, const QString &label)
{
    const auto &records = Analytics::Instance().records();
    // All three fields have to match. Counting, and not just looking for one, lets a test notice
    // an event that was recorded twice.
    return int(std::count_if(records.cbegin(), records.cend(), [&](const Analytics::Record &r) {
        return r.type == QLatin1String("event_end") && r.id == id && r.label == label;
    }));
}

// The notice overlay over the view as "status text [button]"; empty when there is none.
QString shownNotice(QWidget *view)
{
    UINoticeView *notice = ScreenTools::noticeIn(view);
    // The two texts go in through one arg call, which fills %2 and %3 in a single pass, so a
    // percent sign inside a notice is not taken for a placeholder. A notice without a button text
    // reads like "1 刷新重试 []".
    return notice ? QStringLiteral("%1 %2 [%3]").arg(notice->status()).arg(ScreenTools::noticeText(view), ScreenTools::noticeButton(view)) : QString();
}
}

// Each test, and each row of a data-driven one, gets its own BrowseRig, so faults, requests and
// navigation do not carry over through it.
class TstThemeScreens : public QObject {
    Q_OBJECT
private slots:
    // QtTest calls init before and cleanup after each test function and each data row.
    void init();
    void cleanup();

    void storedCategoriesShowAtOnce();
    void firstOpenFetches();
    void panelTilesOpenThemePages();
    void hugeSubCategoryListIsCut();
    void failedRefreshCoversStoredCategories();
    void noStoreAndNoNetwork();
    void newCategoriesCloseAnOpenPanel();
    void leavingBeforeTheReply();

    void themePage();
    void moreRowAfterNineRoutes_data();
    void moreRowAfterNineRoutes();
    void themeWithoutBanners();
    void themeWithoutRoutes();
    void themePageCodes_data();
    void themePageCodes();
    void noDepartureCityAndReservedCharacters();
    void replyForAGoneScreen();
    void bannerOpensSpecial();

    void specialSections();
    void specialWithoutSections();
    void specialCodes_data();
    void specialCodes();
    void specialTitle_data();
    void specialTitle();

private:
    // The categories of the stand-in's data stored as an earlier run left them (first `count`),
    // with the last refresh stamped at `stamp` (invalid: none).
    void storeCategories(const QDateTime &stamp, int count = 5);
    CateViewController *openCategories();
    ThemeTripViewController *openTheme(const QString &title, const QString &keyword);
    ThemeTripSpecialViewController *openSpecial(const QString &keyword, const QString &title);
    [[nodiscard]] FoldingTableView *table(CateViewController *screen) const { return screen->tableView(); }

    // Holds the service, the navigation and the request record that the helpers below work on. It
    // is set between init and cleanup only.
    std::unique_ptr<BrowseRig> rig_;
};

void TstThemeScreens::init()
{
    rig_ = std::make_unique<BrowseRig>();
    QVERIFY(rig_->ok());
    // Beijing is the departure city unless a test changes it. The zone_id and the city name in the
    // notices come from here.
    Config::Instance().setCurDepartingCity(beijing());
}

// The old rig goes here and not in the next init, because assigning a new one there would build it
// before destroying the old, and two rigs would exist at once.
void TstThemeScreens::cleanup() { rig_.reset(); }

void TstThemeScreens::storeCategories(const QDateTime &stamp, int count)
{
    // The store has to be in place before the ThemeTripBusi single exists, so a test calls this
    // before it creates a categories screen.
    QVERIFY(!AppContext::instance().hasSingle<ThemeTripBusi>());
    ThemeCategoryList list;
    list.updateListWithDictionary(rig_->service().readJson(QStringLiteral("themes.json")).object().value(QStringLiteral("categories")));
    // With count = 2 only the first two categories are stored, so a later reply with all five can
    // be told from the stored list by its number of rows.
    list.categoryList = list.categoryList.mid(0, count);
    // The path, the key and the encoding are the ones the categories are read back with in
    // hugeSubCategoryListIsCut.
    QVERIFY(KeyedArchive::write(ThemeTripBusi::storePath(), QStringLiteral("themeTripCategory"), list.encodeWithCoder()));
    // With an invalid stamp nothing is written, which leaves the store without a time of last
    // refresh.
    if (stamp.isValid())
        AppContext::instance().defaults().setValue(QString::fromLatin1(ThemeTripBusi::kLastFetchKey), stamp);
}

CateViewController *TstThemeScreens::openCategories()
{
    auto *screen = new CateViewController;
    rig_->push(screen);
    // A null result means the progress overlay did not go away in time, so callers check the
    // pointer before they use it. The notice, if one follows, may still be on its way at this
    // point.
    return waitWithoutProgress(screen) ? screen : nullptr;
}

ThemeTripViewController *TstThemeScreens::openTheme(const QString &title, const QString &keyword)
{
    // The title becomes the screen's name and the "keyword" parameter, while the keyword is sent
    // as "en". Swapping the two arguments would still compile but ask for another theme.
    auto *screen = new ThemeTripViewController(ThemeTripObject(title, keyword));
    rig_->push(screen);
    return waitWithoutProgress(screen) ? screen : nullptr;
}

ThemeTripSpecialViewController *TstThemeScreens::openSpecial(const QString &keyword, const QString &title)
{
    // The arguments of this helper are in the opposite order to openTheme: keyword first, then
    // title.
    auto *screen = new ThemeTripSpecialViewController(keyword);
    screen->setBackButtonTitle(QStringLiteral("森林"));
    // The title is given whole, with its tag in 【】. Notices quote it in that form, while the
    // screen's own title is shortened by screenTitleFor.
    screen->setThemeSpecialTitle(title);
    rig_->push(screen);
    return waitWithoutProgress(screen) ? screen : nullptr;
}

// A fresh stored list shows at once: no progress overlay, no request.
void TstThemeScreens::storedCategoriesShowAtOnce()
{
    // A refresh ten days ago still counts as fresh. The tests that need a refresh to be due use
    // 1001 days.
    storeCategories(AppContext::instance().clock().now().addDays(-10));
    // openCategories is not used here because it waits for the progress overlay to go. This test
    // must look straight after the push to show that there was none.
    auto *screen = new CateViewController;
    rig_->push(screen);
    QVERIFY(!screen->findChild<ProgressHUD *>());
    QCOMPARE(screen->title(), QStringLiteral("主题游"));
    QCOMPARE(table(screen)->numberOfRowsInSection(0), 5);
    auto *first = qobject_cast<CateTableCell *>(table(screen)->cellForRowAtIndexPath({0, 0}));
    QVERIFY(first);
    QCOMPARE(first->title()->text(), QStringLiteral("自然风光"));
    QCOMPARE(first->subTtile()->text(), QStringLiteral("山水/湖光山色/森林/雪山"));
    auto *outdoor = qobject_cast<CateTableCell *>(table(screen)->cellForRowAtIndexPath({0, 3}));
    QCOMPARE(outdoor->subTtile()->text(), QStringLiteral("登山/滑雪/冰雪"));
    // A request could still start after the rows are shown, so the count is taken only once
    // nothing is running any more.
    QVERIFY(rig_->waitUntilQuiet());
    QVERIFY(rig_->requests(kC, kIndex).isEmpty());
}

void TstThemeScreens::firstOpenFetches()
{
    // The delay keeps the request open long enough for the overlay to be seen below. The last
    // argument limits the fault to one request.
    rig_->service().setFault(kC, kIndex, StandInFault::delay(300), 1);
    auto *screen = new CateViewController;
    rig_->push(screen);
    // Without a stored list there is nothing to show yet, so the overlay must be there directly
    // after the push.
    QVERIFY(screen->findChild<ProgressHUD *>());
    QVERIFY(waitWithoutProgress(screen));
    QCOMPARE(rig_->requests(kC, kIndex).size(), 1);
    QCOMPARE(table(screen)->numberOfRowsInSection(0), 5);
    QVERIFY(!ScreenTools::noticeIn(screen->view()));
}

// A row opens its panel of tiles (two rows for six sub-categories, one for four); a tile opens
// the theme page of that sub-category; the panel stays open underneath.
void TstThemeScreens::panelTilesOpenThemePages()
{
    CateViewController *screen = openCategories();
    QVERIFY(screen);
    ScreenTools::tapRow(table(screen), 0, 1);  // 海滨海岛: four sub-categories
    // Opening and closing take time, so the state is polled and not checked at once.
    QTRY_VERIFY(table(screen)->isFolderOpen());
    // The height is 93 for each row of tiles plus 19 once. Four sub-categories fit in one row and
    // give 112; the six further down need two rows and give 205.
    QCOMPARE(table(screen)->folderPanel()->height(), 93 + 19);
    ScreenTools::tapRow(table(screen), 0, 1);
    QTRY_VERIFY(!table(screen)->isFolderOpen());

    ScreenTools::tapRow(table(screen), 0, 0);
    QTRY_VERIFY(table(screen)->isFolderOpen());
    QCOMPARE(table(screen)->pointerX(), CateViewController::kPointerX);
    // The table cannot be scrolled while a panel is open. The end of this test checks that closing
    // the panel gives scrolling back.
    QVERIFY(!table(screen)->isScrollEnabled());
    auto *panel = qobject_cast<SubCateViewController *>(table(screen)->folderPanel());
    QVERIFY(panel);
    QCOMPARE(panel->height(), 93 * 2 + 19);
    QCOMPARE(panel->tiles().size(), 6);
    // A tile tapped while the panel is still moving may not be where the tap lands, so the
    // animation has to finish first.
    QVERIFY(waitForAnimations(table(screen)));
    ScreenTools::tap(panel->tiles().at(2));

    auto *theme = rig_->waitForTop<ThemeTripViewController>();
    QVERIFY(theme);
    QCOMPARE(theme->title(), QStringLiteral("森林"));
    QCOMPARE(eventEnds(QStringLiteral("theme_trip"), QStringLiteral("森林")), 1);
    QTRY_COMPARE(rig_->requests(kC, kDetail).size(), 1);
    // "en" carries the keyword of the category and "keyword" the name of the sub-category, so the
    // pair identifies the tile that was tapped.
    const StandInRequest sent = rig_->requests(kC, kDetail).first();
    // The comparison covers the order of the parameters and also fails if one is added or missing.
    QCOMPARE(ScreenTools::queryNames(sent), (QStringList{"c", "m", "en", "keyword", "zone_id", "token"}));
    QCOMPARE(sent.queryValue(QStringLiteral("en")), QStringLiteral("ziran"));
    QCOMPARE(sent.queryValue(QStringLiteral("keyword")), QStringLiteral("森林"));
    QCOMPARE(sent.queryValue(QStringLiteral("zone_id")), QStringLiteral("110100"));

    QVERIFY(waitWithoutProgress(theme));
    // The pop is not animated, and settle lets the remaining events run before the state of the
    // categories screen is read.
    rig_->navigation().popViewControllerAnimated(false);
    QVERIFY(rig_->settle());
    QVERIFY(table(screen)->isFolderOpen());
    ScreenTools::tapRow(table(screen), 0, 0);
    QTRY_VERIFY(!table(screen)->isFolderOpen());
    QVERIFY(table(screen)->isScrollEnabled());
}

// A category with 100000 sub-categories keeps the first hundred, in the store as well: its
// panel opens at once, in this run and the next.
void TstThemeScreens::hugeSubCategoryListIsCut()
{
    // The path "0/subcategory" picks the sub-category list of the first category, which is why row
    // 0 is tapped below.
    rig_->service().setFault(kC, kIndex, StandInFault::longList(100000, "0/subcategory"), 1);
    CateViewController *screen = openCategories();
    QVERIFY(screen);
    QElapsedTimer timer;
    // The clock starts once the list has loaded, so the limit of 5000 ms covers the tap, the
    // opening of the panel and the building of its tiles, not the transfer.
    timer.start();
    ScreenTools::tapRow(table(screen), 0, 0);
    QTRY_VERIFY(table(screen)->isFolderOpen());
    auto *panel = qobject_cast<SubCateViewController *>(table(screen)->folderPanel());
    QVERIFY(panel);
    QCOMPARE(panel->tiles().size(), ThemeCategory::kMaxSubCategories);
    QVERIFY2(timer.elapsed() < 5000, qPrintable(QString::number(timer.elapsed())));

    const std::optional<QVariant> stored = KeyedArchive::read(ThemeTripBusi::storePath(), QStringLiteral("themeTripCategory"));
    QVERIFY(stored);
    const ThemeCategoryList list = ThemeCategoryList::initWithCoder(stored->toMap());
    QVERIFY(!list.categoryList.isEmpty());
    QCOMPARE(list.categoryList.first().subCategoryList.size(), ThemeCategory::kMaxSubCategories);
}

// A refresh that fails covers the stored categories with the network notice; "刷新" asks the
// service again, which has nothing due in this run and clears the notice.
void TstThemeScreens::failedRefreshCoversStoredCategories()
{
    // A stamp 1001 days old makes the refresh due, so the screen shows the stored list and sends a
    // request as well.
    storeCategories(AppContext::instance().clock().now().addDays(-1001));
    rig_->service().setFault(kC, kIndex, StandInFault::closeConnection(), 1);
    CateViewController *screen = openCategories();
    QVERIFY(screen);
    // The notice may come a little after the overlay has gone, so it is waited for.
    QTRY_VERIFY(ScreenTools::noticeIn(screen->view()));
    QCOMPARE(ScreenTools::noticeIn(screen->view())->status(), 2);
    // The stored rows are still in the table underneath. The failure adds a notice and does not
    // clear the list.
    QCOMPARE(table(screen)->numberOfRowsInSection(0), 5);
    // The count is taken after the failed request, so an equal count later means that the button
    // caused no further one.
    const qsizetype asked = rig_->requests(kC, kIndex).size();
    ScreenTools::tap(ScreenTools::noticeIn(screen->view())->button());
    QTRY_VERIFY(!ScreenTools::noticeIn(screen->view()));
    QCOMPARE(rig_->requests(kC, kIndex).size(), asked);
    QVERIFY(!screen->findChild<ProgressHUD *>());
}

// The counterpart of failedRefreshCoversStoredCategories: with nothing stored, the button does
// lead to a new request, and its reply fills the table.
void TstThemeScreens::noStoreAndNoNetwork()
{
    // Only the first request fails, so the one sent by the button gets the normal reply with five
    // categories.
    rig_->service().setFault(kC, kIndex, StandInFault::closeConnection(), 1);
    CateViewController *screen = openCategories();
    QVERIFY(screen);
    QTRY_VERIFY(ScreenTools::noticeIn(screen->view()));
    QCOMPARE(table(screen)->numberOfRowsInSection(0), 0);
    ScreenTools::tap(ScreenTools::noticeIn(screen->view())->button());
    QTRY_COMPARE(table(screen)->numberOfRowsInSection(0), 5);
    QVERIFY(!ScreenTools::noticeIn(screen->view()));
}

// New categories while a panel is open: the panel closes before the table reloads, so no tile
// of the old list stays on screen.
void TstThemeScreens::newCategoriesCloseAnOpenPanel()
{
    storeCategories(AppContext::instance().clock().now().addDays(-1001), 2);
    // The reply is held back for 800 ms to leave time to open a panel on the stored rows before
    // the new list arrives.
    rig_->service().setFault(kC, kIndex, StandInFault::delay(800), 1);
    auto *screen = new CateViewController;
    rig_->push(screen);
    QCOMPARE(table(screen)->numberOfRowsInSection(0), 2);
    ScreenTools::tapRow(table(screen), 0, 1);
    QTRY_VERIFY(table(screen)->isFolderOpen());
    // A QPointer becomes null when its widget is destroyed. It has to be taken now, because after
    // the reload the table no longer gives access to the old panel.
    QPointer<QWidget> panel = table(screen)->folderPanel();
    QVERIFY(waitWithoutProgress(screen));
    QTRY_COMPARE(table(screen)->numberOfRowsInSection(0), 5);
    QVERIFY(!table(screen)->isFolderOpen());
    // The folder is closed at once, but the panel may be destroyed later by the event loop, so
    // this is polled.
    QTRY_VERIFY(!panel);
    // The lock on scrolling must also end when the panel is closed by new data and not by a tap.
    QVERIFY(table(screen)->isScrollEnabled());
}

void TstThemeScreens::leavingBeforeTheReply()
{
    rig_->service().setFault(kC, kIndex, StandInFault::delay(300), 1);
    // Popping the screen destroys it, which the QPointer shows by becoming null.
    QPointer<CateViewController> screen = new CateViewController;
    rig_->push(screen);
    rig_->navigation().popViewControllerAnimated(false);
    QTRY_VERIFY(!screen);
    // ThemeTripBusi outlives the screen. If its delegate still pointed to the destroyed screen,
    // the reply would be delivered to freed memory.
    QVERIFY(!ThemeTripBusi::Instance().delegate());
    QTRY_VERIFY(!ThemeTripBusi::Instance().isFetching());
    // The fetch is not cancelled with the screen: its result stays in ThemeTripBusi, ready for the
    // next time the categories are opened.
    QCOMPARE(ThemeTripBusi::Instance().themeCategoryList()->categoryList.size(), 5);
}

// Beijing's "亲子" routes: banners on top, 14 routes, "更多" opening the route search.
void TstThemeScreens::themePage()
{
    ThemeTripViewController *screen = openTheme(QStringLiteral("亲子"), QStringLiteral("xiuxian"));
    QVERIFY(screen);
    TableView *t = screen->tableView();
    // Section 0 holds the banner row, section 1 the routes and section 2 the "更多" row.
    QCOMPARE(t->numberOfSections(), 3);
    QCOMPARE(t->rectForRowAtIndexPath({0, 0}).height(), ThemeTripViewController::kBannerHeight);
    QCOMPARE(t->numberOfRowsInSection(1), 14);
    QCOMPARE(screen->adView()->adInfoList().size(), 2);
    // The strip shows the banner's title with its tag; only the title bar of the special leaves
    // the tag out.
    QCOMPARE(screen->adView()->strip()->adTitleView()->text(), QStringLiteral("【亲子】暑期研学营"));
    auto *row = qobject_cast<RouteListViewCell *>(t->cellForRowAtIndexPath({1, 0}));
    QVERIFY(row);
    QCOMPARE(row->routeInfo().routeID, screen->themeTrip().themeRouteList.first().routeID);

    ScreenTools::tapRow(t, 2, 0);
    auto *more = rig_->waitForTop<RouteListViewController>();
    QVERIFY(more);
    QVERIFY(more->isInResultMode());
    // The search uses the theme's title, not the keyword "xiuxian" that the page request sends as
    // "en".
    QCOMPARE(more->searchInfo().keyword, QStringLiteral("亲子"));
    QCOMPARE(more->searchInfo().routeTypeProperty.propertyValue, QStringLiteral("lvyou"));
    QCOMPARE(ScreenTools::eventLabels(QStringLiteral("theme_trip_more")), QStringList{"亲子"});

    // The search screen has to go first, because the route tapped next belongs to the theme page
    // below it.
    rig_->navigation().popViewControllerAnimated(false);
    QVERIFY(rig_->settle());
    ScreenTools::tapRow(t, 1, 0);
    auto *detail = rig_->waitForTop<RouteDetailViewController>();
    QVERIFY(detail);
}

void TstThemeScreens::moreRowAfterNineRoutes_data()
{
    QTest::addColumn<int>("routes");
    QTest::addColumn<int>("sections");
    // Nine routes give only the banner and route sections; the tenth brings the third section with
    // "更多".
    QTest::newRow("9") << 9 << 2;
    QTest::newRow("10") << 10 << 3;
}

void TstThemeScreens::moreRowAfterNineRoutes()
{
    QFETCH(int, routes);
    QFETCH(int, sections);
    // The handler runs later, when the request arrives, so it captures the number by value. It
    // replaces the service's normal answer for theme pages in this test.
    rig_->service().registerMethod(kC, kDetail, [routes](const StandInCall &) { return pageWithRoutes(routes); });
    ThemeTripViewController *screen = openTheme(QStringLiteral("亲子"), QStringLiteral("xiuxian"));
    QVERIFY(screen);
    QCOMPARE(screen->tableView()->numberOfSections(), sections);
    QCOMPARE(screen->tableView()->numberOfRowsInSection(1), routes);
}

// Without banners the routes start at the top (the banner row is 0 high).
void TstThemeScreens::themeWithoutBanners()
{
    ThemeTripViewController *screen = openTheme(QStringLiteral("登山"), QStringLiteral("huwai"));
    QVERIFY(screen);
    QVERIFY(screen->themeTrip().themeBannerList.isEmpty());
    // The banner section stays with a row of no height, so the routes are in section 1 with or
    // without banners and no index has to be shifted.
    QCOMPARE(screen->tableView()->rectForRowAtIndexPath({0, 0}).height(), 0);
    QCOMPARE(screen->tableView()->rectForRowAtIndexPath({1, 0}).top(), 0);
    QCOMPARE(screen->tableView()->numberOfRowsInSection(1), 6);
}

// A good reply without routes: the notice with the city's and theme's names in the route
// section, no "更多".
void TstThemeScreens::themeWithoutRoutes()
{
    ThemeTripViewController *screen = openTheme(QStringLiteral("温泉"), QStringLiteral("xiuxian"));
    QVERIFY(screen);
    TableView *t = screen->tableView();
    QCOMPARE(t->numberOfSections(), 2);
    // This single row holds the notice, not a route, so a row count of 1 does not by itself mean
    // that there is a route to open.
    QCOMPARE(t->numberOfRowsInSection(1), 1);
    TableViewCell *cell = t->cellForRowAtIndexPath({1, 0});
    QVERIFY(cell);
    QCOMPARE(ScreenTools::noticeText(cell->contentView()), QStringLiteral("暂无从“北京”出发的“温泉”主题线路，试试其他出发城市吧"));
    QCOMPARE(t->rectForRowAtIndexPath({1, 0}).height(), UINoticeView::kHeight);
    // The notice sits inside the table cell. The overlay that covers the whole screen is kept for
    // replies with an error code and for network failures.
    QVERIFY(!ScreenTools::noticeIn(screen->view()));
}

void TstThemeScreens::themePageCodes_data()
{
    QTest::addColumn<StandInFault>("fault");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("button");
    // An empty button text marks the cases that offer no retry: the codes 103, 203 and 204.
    QTest::newRow("103") << StandInFault::errorCode(103) << 1 << "刷新重试" << "";
    QTest::newRow("203") << StandInFault::errorCode(203) << 1 << "刷新重试" << "";
    QTest::newRow("204") << StandInFault::errorCode(204) << 1 << "暂无从“北京”出发的“亲子”主题线路，试试其他的出发城市吧" << "";
    QTest::newRow("501") << StandInFault::errorCode(501) << 1 << "获取从“北京”出发的“亲子”主题线路失败 (501)" << "重试";
    // A reply that cannot be parsed is treated like a service error: its internal code -7771
    // appears in the same text, with the same button.
    QTest::newRow("not json") << StandInFault::notJson() << 1 << "获取从“北京”出发的“亲子”主题线路失败 (-7771)" << "重试";
    // A lost connection differs in status, text and button, and names neither the city nor the
    // theme.
    QTest::newRow("network") << StandInFault::closeConnection() << 2 << "网络不给力哦，请稍后重试。" << "刷新";
}

void TstThemeScreens::themePageCodes()
{
    QFETCH(StandInFault, fault);
    QFETCH(int, status);
    QFETCH(QString, text);
    QFETCH(QString, button);
    // The fault covers one request only, so the retry further down gets the normal page with its
    // 14 routes.
    rig_->service().setFault(kC, kDetail, fault, 1);
    ThemeTripViewController *screen = openTheme(QStringLiteral("亲子"), QStringLiteral("xiuxian"));
    QVERIFY(screen);
    QCOMPARE(shownNotice(screen->view()), QStringLiteral("%1 %2 [%3]").arg(status).arg(text, button));
    // Rows without a button end here, as there is nothing to tap.
    if (button.isEmpty())
        return;
    ScreenTools::tap(ScreenTools::noticeIn(screen->view())->button());
    QVERIFY(waitWithoutProgress(screen));
    QVERIFY(!ScreenTools::noticeIn(screen->view()));
    QCOMPARE(screen->tableView()->numberOfRowsInSection(1), 14);
}

// Without a departure city the zone is 0 and the city's name empty; every value is escaped.
void TstThemeScreens::noDepartureCityAndReservedCharacters()
{
    Config::Instance().setCurDepartingCity(nullptr);
    // Sent unescaped, "&zone_id=9" would become a parameter of its own and "#" would cut off the
    // rest of the query.
    const QString title = QStringLiteral("亲子&zone_id=9#+");
    ThemeTripViewController *screen = openTheme(title, QStringLiteral("xiu xian&m=x"));
    QVERIFY(screen);
    const StandInRequest sent = rig_->requests(kC, kDetail).first();
    // The same six names as for a plain title show that nothing inside the values was split into
    // extra parameters.
    QCOMPARE(ScreenTools::queryNames(sent), (QStringList{"c", "m", "en", "keyword", "zone_id", "token"}));
    QCOMPARE(sent.queryValue(QStringLiteral("en")), QStringLiteral("xiu xian&m=x"));
    QCOMPARE(sent.queryValue(QStringLiteral("keyword")), title);
    QCOMPARE(sent.queryValue(QStringLiteral("zone_id")), QStringLiteral("0"));
    // The notice shows the title as it was given, without the escaping used in the query.
    QCOMPARE(ScreenTools::noticeText(screen->view()), QStringLiteral("暂无从“”出发的“%1”主题线路，试试其他的出发城市吧").arg(title));
}

// A theme page or special that goes while its request runs hears nothing of it.
void TstThemeScreens::replyForAGoneScreen()
{
    // Two requests have to be slow here, one for each screen, so the fault is set with -1 and not
    // for a single request.
    rig_->service().setFault(kC, kDetail, StandInFault::delay(300), -1);
    QPointer<ThemeTripViewController> theme = new ThemeTripViewController(ThemeTripObject(QStringLiteral("亲子"), QStringLiteral("xiuxian")));
    rig_->push(theme);
    QPointer<ThemeTripSpecialViewController> special = new ThemeTripSpecialViewController(QStringLiteral("hongye"));
    rig_->push(special);
    // Both requests must have reached the service before the screens go. Otherwise the test could
    // pass without any reply being outstanding.
    QTRY_COMPARE(rig_->requests(kC, kDetail).size(), 2);
    rig_->navigation().popToRootViewControllerAnimated(false);
    QTRY_VERIFY(!theme && !special);
    // The delayed replies arrive during this wait, when both screens are already destroyed. The
    // test passes if nothing is touched or pushed because of them.
    QVERIFY(rig_->waitUntilQuiet());
    QVERIFY(rig_->settle());
    QCOMPARE(rig_->top(), rig_->navigation().viewControllers().first());
}

// A banner opens its special: the keyword as "en", the theme's name on the back button.
void TstThemeScreens::bannerOpensSpecial()
{
    ThemeTripViewController *screen = openTheme(QStringLiteral("森林"), QStringLiteral("ziran"));
    QVERIFY(screen);
    // The tap goes to the viewport because that is the child widget of a Qt scroll area that
    // receives mouse events.
    ScreenTools::tap(screen->adView()->strip()->ADScrollView()->viewport());
    auto *special = rig_->waitForTop<ThemeTripSpecialViewController>();
    QVERIFY(special);
    QCOMPARE(special->keyword(), QStringLiteral("hongye"));
    // The banner's tag is missing from the screen title, following the rule that specialTitle
    // checks.
    QCOMPARE(special->title(), QStringLiteral("京郊红叶季"));
    auto *back = qobject_cast<Button *>(special->navigationItem().leftBarItem());
    QVERIFY(back);
    QCOMPARE(back->title(), QStringLiteral("森林"));
    // The first request is the theme page's own and the second the special's, so last() below is
    // the one to look at.
    QTRY_COMPARE(rig_->requests(kC, kDetail).size(), 2);
    // A special is asked for by "en" alone: the theme's "keyword" and the "zone_id" are not sent.
    QCOMPARE(ScreenTools::queryNames(rig_->requests(kC, kDetail).last()), (QStringList{"c", "m", "en", "token"}));
    QCOMPARE(ScreenTools::eventLabels(QStringLiteral("theme_trip_special")), QStringList{"京郊红叶季"});
}

void TstThemeScreens::specialSections()
{
    ThemeTripSpecialViewController *screen = openSpecial(QStringLiteral("hongye"), QStringLiteral("【秋色】京郊红叶季"));
    QVERIFY(screen);
    TableView *t = screen->tableView();
    // The introduction is section 0 and the two route sections follow, so route section n of the
    // model is table section n + 1.
    QCOMPARE(t->numberOfSections(), 3);
    QVERIFY(screen->descriptionView()->toPlainText().startsWith(QStringLiteral("金秋十月")));
    QCOMPARE(t->rectForRowAtIndexPath({0, 0}).height(), screen->descriptionView()->height());
    // Without this lower bound the comparison above would also pass if the row and the text view
    // both had no height.
    QVERIFY(screen->descriptionView()->height() > 20);
    // Only the first two headers are compared, since the third depends on how far the table is
    // scrolled. It is checked after scrolling, below.
    QCOMPARE(headerTexts(t).mid(0, 2), (QStringList{"简介", "森林探秘"}));
    QVERIFY(t->numberOfRowsInSection(1) > 0);
    const int routes = t->numberOfRowsInSection(1);
    ScreenTools::tapRow(t, 0, 0);  // the introduction does nothing
    QVERIFY(rig_->settle());
    // The special is still on top, so the tap on the introduction pushed no other screen.
    QCOMPARE(rig_->top(), screen);
    t->scrollToRowAtIndexPath({2, 0}, TableView::ScrollPosition::Top, false);
    QVERIFY(rig_->settle());
    QVERIFY(headerTexts(t).contains(QStringLiteral("山水之间")));
    ScreenTools::tapRow(t, 1, routes - 1);
    QVERIFY(rig_->waitForTop<RouteDetailViewController>());
}

void TstThemeScreens::specialWithoutSections()
{
    ThemeTripSpecialViewController *screen = openSpecial(QStringLiteral("yanxue"), QStringLiteral("【亲子】暑期研学营"));
    QVERIFY(screen);
    // Status 3 is used when the reply is good but has no sections; the error codes in
    // specialCodes_data give 1 and a lost connection gives 2.
    QCOMPARE(ScreenTools::noticeIn(screen->view())->status(), 3);
    QCOMPARE(ScreenTools::noticeText(screen->view()), QStringLiteral("暂无 \"【亲子】暑期研学营\" 相关线路,敬请期待~"));
    QVERIFY(screen->descriptionView()->toPlainText().isEmpty());
    // Only the introduction's section is left, and its text is empty as well.
    QCOMPARE(screen->tableView()->numberOfSections(), 1);
}

void TstThemeScreens::specialCodes_data()
{
    QTest::addColumn<QString>("keyword");
    QTest::addColumn<StandInFault>("fault");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("button");
    // A delay of 0 stands for "no fault", so the table can use the same column type for the row in
    // which the service answers normally.
    const StandInFault none = StandInFault::delay(0);
    // The unknown keyword itself brings about this notice, without a fault being set up for it.
    QTest::newRow("unknown special") << "nothing" << none << 1 << "暂无“【秋色】京郊红叶季”相关线路，敬请期待" << "";
    QTest::newRow("busy") << "hongye" << StandInFault::errorCode(203) << 1 << "刷新重试" << "";
    QTest::newRow("error") << "hongye" << StandInFault::errorCode(501) << 1 << "获取“【秋色】京郊红叶季”线路列表失败 (501)" << "重试";
    QTest::newRow("network") << "hongye" << StandInFault::closeConnection() << 2 << "网络不给力哦，请稍后重试。" << "刷新";
}

void TstThemeScreens::specialCodes()
{
    QFETCH(QString, keyword);
    QFETCH(StandInFault, fault);
    QFETCH(int, status);
    QFETCH(QString, text);
    QFETCH(QString, button);
    rig_->service().setFault(kC, kDetail, fault, 1);
    ThemeTripSpecialViewController *screen = openSpecial(keyword, QStringLiteral("【秋色】京郊红叶季"));
    QVERIFY(screen);
    QCOMPARE(shownNotice(screen->view()), QStringLiteral("%1 %2 [%3]").arg(status).arg(text, button));
    if (button.isEmpty())
        return;
    ScreenTools::tap(ScreenTools::noticeIn(screen->view())->button());
    QVERIFY(waitWithoutProgress(screen));
    // Rows that get this far use "hongye", whose normal reply gives the introduction and two route
    // sections.
    QCOMPARE(screen->tableView()->numberOfSections(), 3);
}

void TstThemeScreens::specialTitle_data()
{
    QTest::addColumn<QString>("special");
    QTest::addColumn<QString>("title");
    QTest::newRow("tag and name") << "【秋色】京郊红叶季" << "京郊红叶季";
    QTest::newRow("no tag") << "千年古都慢游记" << "千年古都慢游记";
    // The mark is cut off together with what precedes it, even when nothing precedes it.
    QTest::newRow("leading mark") << "】温泉养生季" << "温泉养生季";
    // The cut is made after the first "】", so a later one stays in the title: "【a】b】c" becomes
    // "b】c".
    QTest::newRow("two marks") << "【a】b】c" << "b】c";
    QTest::newRow("none") << "" << "";
}

void TstThemeScreens::specialTitle()
{
    QFETCH(QString, special);
    QFETCH(QString, title);
    // The rule is a static function of the text alone, so it can be checked without opening a
    // screen or sending a request.
    QCOMPARE(ThemeTripSpecialViewController::screenTitleFor(special), title);
}

QTEST_MAIN(TstThemeScreens)
#include "tst_theme_screens.moc"
