// The city picker driven through its widgets against the stand-in service and its map service
// over HTTP: the GPS row, the hot group and the letter groups with their index, the search
// field, choosing a city for the caller, the destination mode and small city tables.
#include "support/UiTestTools.h"
#include "PickerTestTools.h"
#include "support/CityDatabase.h"

#include "browse/citypicker/CityPickerController.h"
#include "browse/citypicker/CityPickerCoverView.h"
#include "browse/destinations/TravelDestinationViewController.h"
#include "core/Config.h"
#include "core/LocateCityTool.h"
#include "model/CityTable.h"
#include "platform/Analytics.h"
#include "platform/AppContext.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TableSectionIndex.h"
#include "platform/ui/Button.h"
#include "uikit/CustomSearchBar.h"
#include "uikit/UINavigationBarCustom.h"

#include <QLineEdit>
#include <QToolButton>
#include <QTemporaryDir>

using namespace PickerTestTools;

namespace {

// These two texts are compared with the GPS row as whole strings, so they must match the picker's
// wording character for character, punctuation included.
const QString kLocating = QStringLiteral("正在定位...");
const QString kNoCity = QStringLiteral("无法定位当前城市，请检查设置");

// A screen that needs a city and opens the picker the way its callers do: modally, as the root
// of a navigation stack of its own.
class Caller final : public ViewController, public CityPickerDelegate {
public:
    // Appends instead of keeping the latest city, so that a check for a size of 1 also catches a
    // second report.
    void CityPickerDidSelected(const CityInfoPtr &city) override { chosen.append(city); }
    // The caller has to be on screen already, because it presents the stack itself. The delegate
    // is set before the picker is shown, so no choice can come before there is someone to hear it.
    // The presentation is animated: let it settle before touching the returned picker's widgets.
    CityPickerController *open(const QString &title)
    {
        auto *picker = new CityPickerController(CityTable::Instance(), title);
        picker->setDelegate(this);
        auto *nav = new NavigationController(picker);
        UINavigationBarCustom::customNavigationCtrllerWithDefaultBackground(nav);
        presentViewController(nav, true);
        return picker;
    }
    QList<CityInfoPtr> chosen;
};

// Takes the first index group as the hot group. first() needs a list that is not empty, so the
// city table has to offer at least that group.
QStringList hotCityNames()
{
    QStringList names;
    for (const CityInfoPtr &c : CityTable::Instance().indexesList().first()->cityList)
        names << c->cityName;
    return names;
}

int geocoderRequests(const StandInService &service)
{
    int n = 0;
    // The comparison gives 0 or 1 and that is added to the count; the path must match as a whole.
    for (const auto &r : service.requests())
        n += r.path == QLatin1String("/geocoder/geocoder");
    return n;
}

}

// Qt Test calls init() and cleanup() around each test function and each of its data rows, so no
// row sees the city, the log file or the faults set up through another row's rig.
class TstCityPicker : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void titles_data();
    void titles();
    void groupsHeadersAndIndex();
    void search_data();
    void search();
    void editingCoverAndSearchKey();
    void clearButtonWhileEditing();
    void choosingReportsToTheCaller_data();
    void choosingReportsToTheCaller();
    void backLeavesEverythingAlone();
    void lateLocateAnswerAfterChoosing();
    void gpsRow_data();
    void gpsRow();
    void tappingTheGpsRowLocatesAgain();
    void deniedAccessShowsNoNotice();
    void destinationMode();
    void smallCityTable_data();
    void smallCityTable();

private:
    // Opens the picker from a caller screen and waits until it is on screen.
    CityPickerController *openFromCaller(const QString &title = QStringLiteral("选择所在城市"));
    // Section headers read "# title" and rows read as their text. While the list stands at its
    // top, entry 0 is the GPS header and entry 1 the GPS row; after scrolling, entry 0 is whatever
    // is topmost then.
    [[nodiscard]] QStringList lines() const { return screenLines(picker_->cityListView()); }
    void type(const QString &text);

    std::unique_ptr<Rig> rig_;
    // Guarded pointers: picker_ turns null when the picker is destroyed, which is how the tests
    // see that it has really gone and not merely been hidden.
    QPointer<Caller> caller_;
    QPointer<CityPickerController> picker_;
};

// cleanup() has dropped the previous rig by now, so the new one does not share the process-wide
// objects with it.
void TstCityPicker::init() { rig_ = std::make_unique<Rig>(); }

void TstCityPicker::cleanup()
{
    // The map-service key never reaches the log.
    const QString log = TestContext::logLines().join(QLatin1Char('\n'));
    // Joining the log lets one search cover it, and a failure prints the whole log. The text is
    // the same key that smallCityTable() puts into its settings.
    QVERIFY2(!log.contains(QStringLiteral("mapkey-demo")), qPrintable(log));
    rig_.reset();
}

// Returns null when the window did not come up, which the tests turn into a failure with QVERIFY.
// The locate may still be running on return, so a test that needs the located city waits for row 1
// itself.
CityPickerController *TstCityPicker::openFromCaller(const QString &title)
{
    auto *caller = new Caller;
    caller_ = caller;
    // The caller goes on screen first: open() presents from it.
    if (!rig_->show(new NavigationController(caller)))
        return nullptr;
    picker_ = caller->open(title);
    settle(rig_->window.get());
    return picker_;
}

// Clicks the field only when it lacks the focus, then enters the text at the cursor. With an empty
// text the click is all that happens, which editingCoverAndSearchKey() uses to start editing again
// without changing the key.
void TstCityPicker::type(const QString &text)
{
    QLineEdit *field = picker_->searchBar()->textField();
    if (!field->hasFocus())
        QVERIFY(UiTestTools::click(field));
    // Letters come as key presses, Chinese characters as text committed by the input method.
    for (const QChar c : text) {
        // Below 0x80 toLatin1() loses nothing and a key exists for the character: "c" is 0x63. "庆"
        // is 0x5E86 and takes the other branch.
        if (c.unicode() < 0x80) {
            QTest::keyClick(field, c.toLatin1());
        } else {
            QInputMethodEvent commit;
            commit.setCommitString(QString(c));
            // sendEvent() delivers at once, so the character is in the field before the next one
            // is handled and mixed texts keep their order.
            QApplication::sendEvent(field, &commit);
        }
    }
}

void TstCityPicker::titles_data()
{
    QTest::addColumn<QString>("given");
    QTest::addColumn<QString>("shown");
    QTest::newRow("main page") << "选择出发城市" << "选择出发城市";
    QTest::newRow("profile") << "选择所在城市" << "选择所在城市";
    // A caller that gives no title gets the picker's own default.
    QTest::newRow("none") << QString() << "选择城市";
}

void TstCityPicker::titles()
{
    QFETCH(QString, given);
    QFETCH(QString, shown);
    QVERIFY(openFromCaller(given));
    NavigationController *nav = picker_->navigationController();
    QCOMPARE(nav->navigationBar()->titleLabel()->text(), shown);
    // The cast gives null for a bar item of another kind, hence the check before its title is
    // read.
    auto *back = qobject_cast<Button *>(picker_->navigationItem().leftBarItem());
    QVERIFY(back);
    QCOMPARE(back->title(), QStringLiteral("返回"));
    QCOMPARE(picker_->searchBar()->placeholder(), QStringLiteral("输入拼音缩写或城市包含文字"));
}

void TstCityPicker::groupsHeadersAndIndex()
{
    QVERIFY(openFromCaller());
    // The located city comes over HTTP some time after opening, so this waits. value(1) yields an
    // empty string while there are fewer than two lines, where at(1) would assert.
    QTRY_COMPARE(lines().value(1), QStringLiteral("厦门"));
    const QStringList hot = hotCityNames();
    // Counted in the table, not on the screen, which has room for just the first few of the 21.
    QCOMPARE(hot.size(), 21);
    const QStringList shown = lines();
    QCOMPARE(shown.mid(0, 3), (QStringList{"# GPS定位", "厦门", "# 热门城市"}));
    QCOMPARE(shown.mid(3, 5), hot.mid(0, 5));  // 北京 上海 广州 深圳 天津 ...

    // The index: the hot group, then the letters A to Z that have cities.
    const auto &groups = CityTable::Instance().indexesList();
    TableSectionIndex *index = picker_->cityListView()->sectionIndex();
    QVERIFY(index->isVisible());
    QStringList expected;
    for (const auto &g : groups)
        expected << g->cityInfoGroupTitle;
    QCOMPARE(index->titles(), expected);
    QCOMPARE(expected.first(), QStringLiteral("热"));
    // The hot title is dropped first, since it stands at the front whatever its sort order.
    // Letters without cities are left out of the index, so the test asks for at least 20, not 26.
    QStringList letters = expected.mid(1);
    QStringList sorted = letters;
    sorted.sort();
    QCOMPARE(letters, sorted);
    QVERIFY(letters.size() >= 20);

    // "A" leads to the A section, not to the hot group; "热" back to the hot group.
    QTest::mouseClick(index, Qt::LeftButton, Qt::NoModifier, index->entryCenter(1));
    QCOMPARE(lines().value(0), QStringLiteral("# A"));
    QCOMPARE(lines().value(1), groups.at(1)->cityList.first()->cityName);
    const int last = int(expected.size()) - 1;
    QTest::mouseClick(index, Qt::LeftButton, Qt::NoModifier, index->entryCenter(last));
    // The last group may be too short to be scrolled up to the top, so its header just has to be
    // somewhere on the screen.
    QVERIFY(lines().contains(QStringLiteral("# ") + expected.last()));
    QTest::mouseClick(index, Qt::LeftButton, Qt::NoModifier, index->entryCenter(0));
    QCOMPARE(lines().mid(0, 2), (QStringList{"# 热门城市", hot.first()}));
    // Jumping through the index scrolls and chooses nothing.
    QVERIFY(caller_->chosen.isEmpty());
}

void TstCityPicker::search_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QStringList>("result");  // below the GPS section, as far as the screen shows
    // The key is compared in upper case, so "cq" and "CQ" both find the initials CQ of 重庆.
    QTest::newRow("initials cq") << "cq" << QStringList{"# C", "重庆"};
    QTest::newRow("initials CQ upper case") << "CQ" << QStringList{"# C", "重庆"};
    // A part of the full pinyin is enough: XIAM is contained in XIAMEN.
    QTest::newRow("full pinyin xiam") << "xiam" << QStringList{"# X", "厦门"};
    // The character may stand anywhere in the name: last in 安庆, first in 庆阳. Groups without a
    // match vanish, so "# A" is followed directly by "# C", and one group can hold two matches, as
    // "# D" does.
    QTest::newRow("name 庆") << "庆" << QStringList{"# A", "安庆", "# C", "重庆", "# D", "大庆", "迪庆", "# Q", "庆阳"};
    QTest::newRow("nothing") << "qqq" << QStringList{};
}

void TstCityPicker::search()
{
    QFETCH(QString, key);
    QFETCH(QStringList, result);
    QVERIFY(openFromCaller());
    QTRY_COMPARE(lines().value(1), QStringLiteral("厦门"));
    type(key);
    // The GPS section stays above the results, whatever the key is.
    const QStringList expected = QStringList({"# GPS定位", "厦门"}) + result;
    // Only the top lines are compared, because further matches may follow them. For an empty
    // result the whole screen is compared further down.
    QCOMPARE(lines().mid(0, expected.size()), expected);
    // The index lists the letters of the result only: never the hot group.
    QStringList letters;
    // This walks the result list itself, so it also checks the matches that lie below the edge of
    // the screen.
    for (const auto &group : picker_->cityListResult()) {
        letters << group->cityInfoGroupTitle;
        for (const auto &city : group->cityList)
            QVERIFY(city->cityName.contains(key) || city->pinyinFull.contains(key.toUpper())
                    || city->pinyinAbbr.contains(key.toUpper()));
    }
    QCOMPARE(picker_->cityListView()->sectionIndex()->titles(), letters);
    for (const QString &line : result)
        if (line.startsWith(QLatin1String("# ")))
            QVERIFY(letters.contains(line.mid(2)));
    if (result.isEmpty())
        QCOMPARE(lines(), expected);

    // Emptying the field brings every group back.
    QLineEdit *field = picker_->searchBar()->textField();
    // One backspace for each character typed: four for "xiam", one for "庆".
    for (qsizetype i = 0; i < key.size(); ++i)
        QTest::keyClick(field, Qt::Key_Backspace);
    QCOMPARE(lines().mid(0, 4), (QStringList{"# GPS定位", "厦门", "# 热门城市", "北京"}));
    QCOMPARE(picker_->cityListView()->sectionIndex()->titles().value(0), QStringLiteral("热"));
}

void TstCityPicker::editingCoverAndSearchKey()
{
    QVERIFY(openFromCaller());
    // The cover does not exist until the field is edited for the first time.
    QVERIFY(!picker_->findChild<CityPickerCoverView *>());
    type(QStringLiteral("bj"));
    auto *cover = picker_->findChild<CityPickerCoverView *>();
    QVERIFY(cover && cover->isVisible());
    QCOMPARE(cover->geometry(), picker_->cityListView()->geometry());  // the list, not the field
    QVERIFY(picker_->searchBar()->isFirstResponder());
    const QStringList result = lines();
    QVERIFY(result.contains(QStringLiteral("北京")));
    QVERIFY(!result.contains(QStringLiteral("# 热门城市")));
    // Every city shown holds bj in its pinyin, initials or name, under its own initial.
    QString letter;
    // The first two lines are the GPS header and its row, which are not part of the result.
    for (const QString &line : result.mid(2)) {
        if (line.startsWith(QLatin1String("# "))) {
            letter = line.mid(2);
            continue;
        }
        CityInfoPtr city;
        // The rank narrows the lookup to the city's own row, since a name alone need not be unique
        // in the table.
        for (const auto &c : CityTable::Instance().cityInfoTable())
            if (c->rank == 1 && c->cityName == line)
                city = c;
        QVERIFY2(city, qPrintable(line));
        QVERIFY(city->pinyinFull.contains(QLatin1String("BJ")) || city->pinyinAbbr.contains(QLatin1String("BJ")));
        // The header above a city is the first letter of its initials: BJ stands under "# B".
        QCOMPARE(city->pinyinAbbr.left(1), letter);
    }

    // The search key ends editing and keeps the result.
    QTest::keyClick(picker_->searchBar()->textField(), Qt::Key_Return);
    QVERIFY(!picker_->searchBar()->isFirstResponder());
    QVERIFY(!cover->isVisible());
    QCOMPARE(lines(), result);

    // So does a touch on the cover, and the touch goes on to the row under it: one tap
    // chooses a result.
    type(QString());
    // The search key took the focus away, so type() with an empty text clicked the field again;
    // "bj" is still in it and the result is unchanged.
    QVERIFY(cover->isVisible());
    QVERIFY(picker_->searchBar()->isFirstResponder());
    QVERIFY(tapRow(picker_->cityListView(), QStringLiteral("北京")));
    QVERIFY(!cover || !cover->isVisible());
    // Checked without waiting: the report is there as soon as the tap returns.
    QCOMPARE(caller_->chosen.size(), 1);
    QCOMPARE(caller_->chosen.first()->cityName, QStringLiteral("北京"));
}

// While the field is being edited the cover lies over the list only: a tap on the field's
// clear button, where a finger would press it in the window, reaches the button and empties the
// field, which brings every group back; editing goes on.
void TstCityPicker::clearButtonWhileEditing()
{
    QVERIFY(openFromCaller());
    type(QStringLiteral("bj"));
    QLineEdit *field = picker_->searchBar()->textField();
    // QLineEdit builds its clear button as a QToolButton child of its own, which is why it is
    // looked up inside the field.
    QToolButton *clear = field->findChild<QToolButton *>();
    QVERIFY(clear);
    QTRY_VERIFY(clear->isVisible());
    QWidget *window = rig_->window.get();
    const QPoint at = clear->mapTo(window, clear->rect().center());
    // childAt() names the topmost widget at that point. This is the real proof that the cover
    // leaves the button free, since the simulated click below goes straight to the button and
    // would work even under a cover.
    QCOMPARE(window->childAt(at), clear);
    QTest::mouseClick(clear, Qt::LeftButton, Qt::NoModifier, clear->rect().center());
    QCOMPARE(field->text(), QString());
    QCOMPARE(lines().mid(0, 4), (QStringList{"# GPS定位", "厦门", "# 热门城市", "北京"}));
    QVERIFY(picker_->searchBar()->isFirstResponder());
    auto *cover = picker_->findChild<CityPickerCoverView *>();
    QVERIFY(cover && cover->isVisible());
}

void TstCityPicker::choosingReportsToTheCaller_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("row");
    QTest::addColumn<int>("zoneId");
    QTest::addColumn<int>("rank");
    // The hot group reports its entry with rank 2, the searched and the located city come with
    // rank 1, so the rank also tells that the tapped row's own entry was reported.
    QTest::newRow("hot city") << QString() << "上海" << 310100 << 2;
    QTest::newRow("searched city") << "cq" << "重庆" << 500100 << 1;
    QTest::newRow("located city") << QString() << "厦门" << 350200 << 1;
}

void TstCityPicker::choosingReportsToTheCaller()
{
    QFETCH(QString, key);
    QFETCH(QString, row);
    QFETCH(int, zoneId);
    QFETCH(int, rank);
    QVERIFY(openFromCaller());
    QTRY_COMPARE(lines().value(1), QStringLiteral("厦门"));
    // type() would click the field even for an empty key and start editing, which the two rows
    // without a key are meant to do without.
    if (!key.isEmpty())
        type(key);
    QVERIFY(tapRow(picker_->cityListView(), row));
    QCOMPARE(caller_->chosen.size(), 1);
    QCOMPARE(caller_->chosen.first()->cityName, row);
    QCOMPARE(caller_->chosen.first()->zoneID, zoneId);
    QCOMPARE(caller_->chosen.first()->rank, rank);

    // The picker closes itself and leaves the departure city to its caller.
    settle(rig_->window.get());
    // The caller never closes the picker in this test, so a null pointer here shows that the
    // picker dismissed itself and was destroyed.
    QVERIFY(!picker_);
    QVERIFY(!caller_->presentedViewController());
    QVERIFY(!Config::Instance().curDepartingCity());
    QVERIFY(!AppContext::instance().defaults().contains(QStringLiteral("keyDefaultDepartingCityZoneId")));
    // The locate tool outlives the picker. If it kept the picker as its delegate, a later answer
    // would go to a destroyed screen.
    QVERIFY(!LocateCityTool::Instance().delegate());
    // Counted again after the closing transition, in case that reported a second time.
    QCOMPARE(caller_->chosen.size(), 1);
}

void TstCityPicker::backLeavesEverythingAlone()
{
    // A city other than the located 厦门, so a locate that overwrote the departure city would show
    // in the last comparison.
    const CityInfoPtr current = CityTable::Instance().getCityByZoneID(370200);
    Config::Instance().setCurDepartingCity(current);
    QVERIFY(openFromCaller());
    QTRY_COMPARE(lines().value(1), QStringLiteral("厦门"));
    auto *back = qobject_cast<Button *>(picker_->navigationItem().leftBarItem());
    QVERIFY(back);
    QVERIFY(UiTestTools::click(back));
    settle(rig_->window.get());
    QVERIFY(!picker_);
    QVERIFY(caller_->chosen.isEmpty());
    QCOMPARE(Config::Instance().curDepartingCity(), current);
}

void TstCityPicker::lateLocateAnswerAfterChoosing()
{
    // Set before opening, because opening starts the locate. The 400 ms leave time to choose a
    // city while the row still says that it is locating.
    rig_->service->setPathFault(QStringLiteral("/geocoder/geocoder"), StandInFault::delay(400), 1);
    QVERIFY(openFromCaller());
    QCOMPARE(lines().value(1), kLocating);
    QVERIFY(tapRow(picker_->cityListView(), QStringLiteral("上海")));
    settle(rig_->window.get());
    QVERIFY(!picker_);
    QTRY_VERIFY(!LocateCityTool::Instance().isLocating());
    // The tool itself finishes the locate and keeps its result, although the picker that started
    // it is gone.
    QCOMPARE(LocateCityTool::Instance().locatedCity()->zoneID, 350200);
    // The answer that came afterwards went nowhere.
    QCOMPARE(caller_->chosen.size(), 1);
    QCOMPARE(caller_->chosen.first()->zoneID, 310100);
    QVERIFY(!Config::Instance().curDepartingCity());
    QVERIFY(NoticeRecorder::Instance().texts().isEmpty());
}

void TstCityPicker::gpsRow_data()
{
    QTest::addColumn<QString>("log");
    QTest::addColumn<QString>("condition");
    QTest::addColumn<QString>("row");
    QTest::addColumn<QStringList>("notices");
    // Used as a yes or no: 1 means that at least one geocoder request went out, 0 that there was
    // none.
    QTest::addColumn<int>("geocoded");
    QTest::newRow("located") << "xiamen.nmea" << "" << "厦门" << QStringList{} << 1;
    // Without a fix there is no position to look up, so the geocoder is not asked.
    QTest::newRow("no fix") << "no-fix.nmea" << "" << kNoCity << QStringList{"暂时无法定位城市"} << 0;
    QTest::newRow("geocoder down") << "xiamen.nmea" << "geocoder down" << kNoCity << QStringList{"网络连接出错"} << 1;
    QTest::newRow("out of the country") << "open-sea.nmea" << "" << kNoCity
                                        << QStringList{"中国区域外暂未提供定位服务"} << 1;
    // "香港特别行政区" matches no row of the city table.
    QTest::newRow("unknown city") << "hongkong.nmea" << "" << kNoCity << QStringList{"暂时无法定位城市"} << 1;
    // The one case that ends without a city and without a notice; the row's own text already sends
    // the user to the settings.
    QTest::newRow("location services off") << "xiamen.nmea" << "services off" << kNoCity << QStringList{} << 0;
    // The missing network is noticed before the geocoder is asked, hence 0 requests, while
    // "geocoder down" does send one and loses its answer.
    QTest::newRow("offline") << "xiamen.nmea" << "offline" << kNoCity << QStringList{"无可用网络连接，请检查后重试"} << 0;
}

void TstCityPicker::gpsRow()
{
    QFETCH(QString, log);
    QFETCH(QString, condition);
    QFETCH(QString, row);
    QFETCH(QStringList, notices);
    QFETCH(int, geocoded);
    // The log and the conditions must be in place before the picker opens, since opening starts
    // the locate.
    rig_->useNmea(log.toLatin1().constData());
    if (condition == QLatin1String("geocoder down"))
        rig_->service->setPathFault(QStringLiteral("/geocoder/geocoder"), StandInFault::closeConnection());
    if (condition == QLatin1String("services off"))
        rig_->locationServicesOff();
    if (condition == QLatin1String("offline"))
        AppContext::instance().reachability().setForced(false);

    QVERIFY(openFromCaller());
    QTRY_VERIFY(!LocateCityTool::Instance().isLocating());
    QTRY_COMPARE(lines().value(1), row);
    QTest::qWait(400);  // past the fix time-out: nothing more
    QCOMPARE(lines().mid(0, 3), (QStringList{"# GPS定位", row, "# 热门城市"}));
    QCOMPARE(NoticeRecorder::Instance().texts(), notices);
    // The notice about the missing network stays for 1 second, the others for 1.5.
    for (const auto &e : NoticeRecorder::Instance().entries())
        QCOMPARE(e.duration, e.text.startsWith(QStringLiteral("无可用")) ? 1.0 : 1.5);
    QCOMPARE(geocoderRequests(*rig_->service) > 0, geocoded > 0);
    QVERIFY(caller_->chosen.isEmpty());
}

void TstCityPicker::tappingTheGpsRowLocatesAgain()
{
    rig_->useNmea("no-fix.nmea");
    QVERIFY(openFromCaller());
    QTRY_COMPARE(lines().value(1), kNoCity);

    // Without a located city the row starts a new locate and selects nothing.
    rig_->useNmea("xiamen.nmea");
    QVERIFY(tapRow(picker_->cityListView(), kNoCity));
    // Compared without waiting: the row changes during the tap, before an answer can be there.
    QCOMPARE(lines().value(1), kLocating);
    QTRY_COMPARE(lines().value(1), QStringLiteral("厦门"));
    QVERIFY(caller_->chosen.isEmpty());
    QVERIFY(picker_);

    // With one, it reports that city.
    QVERIFY(tapRow(picker_->cityListView(), QStringLiteral("厦门")));
    QCOMPARE(caller_->chosen.size(), 1);
    QCOMPARE(caller_->chosen.first()->zoneID, 350200);
}

void TstCityPicker::deniedAccessShowsNoNotice()
{
    rig_->useNmea("no-fix.nmea");
    // A longer time-out than the usual fraction of a second. Otherwise the fix could time out
    // before the refusal below, and that path does show a notice.
    rig_->ctx->setSetting(QStringLiteral("location-timeout"), QStringLiteral("5"));
    QVERIFY(openFromCaller());
    QCOMPARE(lines().value(1), kLocating);
    // The platform refuses access while the fix is awaited.
    LocateCityTool &tool = LocateCityTool::Instance();
    QVERIFY(tool.locationManager());
    // Calls the tool's handler directly with the error that the location manager would report, so
    // the refusal comes at a known moment.
    tool.locationManagerDidFailWithError(tool.locationManager(), Error{Location::kErrorDomain, Location::Denied, {}});
    QCOMPARE(lines().value(1), kNoCity);
    QVERIFY(rig_->waitUntilQuiet());
    QVERIFY(NoticeRecorder::Instance().texts().isEmpty());
}

void TstCityPicker::destinationMode()
{
    auto *hot = new TravelDestinationViewController;
    auto *nav = new NavigationController(hot);
    QVERIFY(rig_->show(nav));
    settle(rig_->window.get());
    auto *more = hot->findChild<Button *>(QStringLiteral("moreDestinationButton"));
    QVERIFY(more);
    TableView *tiles = hot->destinationMainView();
    // Scrolls until the table reaches its end, where the button is. The limit of 20 steps keeps
    // the test from hanging if the offset stops changing.
    for (int i = 0; i < 20 && tiles->contentOffset().y() < tiles->maximumOffset().y(); ++i)
        UiTestTools::wheel(tiles->viewport(), QPoint(160, 200), -120);
    QVERIFY(more->isVisible());
    QVERIFY(UiTestTools::click(more));
    settle(rig_->window.get());
    // In this mode the picker is pushed on the existing stack and not presented, so it is found as
    // that stack's top screen.
    picker_ = qobject_cast<CityPickerController *>(nav->topViewController());
    QVERIFY(picker_);
    QVERIFY(picker_->bDestinationCityListMode());
    QCOMPARE(nav->navigationBar()->titleLabel()->text(), QStringLiteral("当地游"));
    auto *back = qobject_cast<Button *>(picker_->navigationItem().leftBarItem());
    QVERIFY(back);
    QCOMPARE(back->title(), QStringLiteral("热门"));
    QTRY_COMPARE(lines().value(1), QStringLiteral("厦门"));

    // The GPS row selects nothing here.
    QVERIFY(tapRow(picker_->cityListView(), QStringLiteral("厦门")));
    settle(rig_->window.get());
    // Still the hot destinations and the picker; a selection would have pushed a third screen.
    QCOMPARE(nav->viewControllers().size(), 2);

    // A city opens its local tours; the picker stays below them.
    rig_->service->clearRequests();
    type(QStringLiteral("qingdao"));
    QVERIFY(tapRow(picker_->cityListView(), QStringLiteral("青岛")));
    settle(rig_->window.get());
    QCOMPARE(nav->viewControllers().size(), 3);
    QCOMPARE(nav->viewControllers().at(1), picker_.data());
    // QCOMPARE compares two C strings by their text, not by address, and the class name spares the
    // test the screen's header.
    QCOMPARE(nav->topViewController()->metaObject()->className(), "RouteListViewController");
    QTRY_VERIFY(!rig_->service->requests(QStringLiteral("ios_xianlu"), QStringLiteral("xianlu")).isEmpty());
    const StandInRequest list = rig_->service->requests(QStringLiteral("ios_xianlu"), QStringLiteral("xianlu")).first();
    QCOMPARE(list.queryValue(QStringLiteral("zone_id")), QStringLiteral("370200"));
    QCOMPARE(list.queryValue(QStringLiteral("type_en")), QStringLiteral("bendi"));
    // The row was released again, so it is not still marked when the user comes back.
    QVERIFY(!picker_->cityListView()->indexPathForSelectedRow());
    const auto &records = Analytics::Instance().records();
    QVERIFY(std::any_of(records.begin(), records.end(), [](const Analytics::Record &r) {
        return r.id == QLatin1String("hot_dest_city") && r.label == QStringLiteral("青岛");
    }));
    QVERIFY(!Config::Instance().curDepartingCity());

    // Coming back on screen locates again; its own back button returns to the hot destinations.
    nav->popViewControllerAnimated(false);
    settle(rig_->window.get());
    QCOMPARE(nav->topViewController(), picker_.data());
    QTRY_COMPARE(geocoderRequests(*rig_->service), 1);
    QVERIFY(UiTestTools::click(back));
    settle(rig_->window.get());
    QCOMPARE(nav->topViewController(), hot);
    QVERIFY(!picker_);
    // Going back has to detach the picker from the shared locate tool too, just as choosing does.
    QVERIFY(!LocateCityTool::Instance().delegate());
}

void TstCityPicker::smallCityTable_data()
{
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<bool>("database");
    // Here the file itself is missing, whereas the next row has a database with nothing in it.
    // Both have to end in the same screen.
    QTest::newRow("no database") << QStringList{} << false;
    QTest::newRow("empty table") << QStringList{} << true;
    QTest::newRow("one province row") << QStringList{"福建,350000,0,0"} << true;
    // The fields include the name first, the zone id second and the rank last; 350200 with rank 1
    // is the city that the locate is expected to find.
    QTest::newRow("one city") << QStringList{"厦门,350200,350000,1"} << true;
}

void TstCityPicker::smallCityTable()
{
    QFETCH(QStringList, rows);
    QFETCH(bool, database);
    // Must live until the end of the test, since the directory and the database in it are deleted
    // with this object.
    QTemporaryDir resources;
    if (database)
        QVERIFY(CityDatabase::write(resources.filePath(QStringLiteral("departureCities.db")), rows));
    AppContext::Options options;
    options.home = rig_->ctx->home();
    // With the temporary directory as the resource directory, the city table comes from the rows
    // above or from nothing.
    options.resourceDir = resources.path();
    options.settings = {{QStringLiteral("service-url"), rig_->service->baseUrl()},
                        {QStringLiteral("map-service-url"), rig_->service->baseUrl() + QStringLiteral("geocoder/")},
                        {QStringLiteral("map-service-key"), QStringLiteral("mapkey-demo")},
                        {QStringLiteral("location-timeout"), QStringLiteral("0.3")},
                        {QStringLiteral("location-nmea"), nmea("xiamen.nmea")}};
    // Comes after the database is written and before the table is first used, so the table is
    // built from the new resources. The options repeat the service addresses because they replace
    // the rig's own.
    AppContext::reset(options);
    QCOMPARE(CityTable::Instance().cityInfoTable().size(), rows.size());

    QVERIFY(openFromCaller());
    QTRY_VERIFY(!LocateCityTool::Instance().isLocating());
    // The position lies in 厦门 in all four cases, but it counts as located only if the table has
    // that city.
    const bool hasXiamen = rows.size() == 1 && rows.first().startsWith(QStringLiteral("厦门"));
    QCOMPARE(lines().value(1), hasXiamen ? QStringLiteral("厦门") : kNoCity);
    // The hot group does not depend on the database: its header is there even without a single
    // row.
    QCOMPARE(lines().value(2), QStringLiteral("# 热门城市"));
    type(QStringLiteral("x"));
    // The search covers the table's cities and not the hot group, so an empty table gives an empty
    // result for "x" too.
    QCOMPARE(lines(), hasXiamen ? (QStringList{"# GPS定位", "厦门", "# X", "厦门"}) : (QStringList{"# GPS定位", kNoCity}));
    // Ends the search, because 北京 can be tapped only while the hot group is shown.
    QTest::keyClick(picker_->searchBar()->textField(), Qt::Key_Backspace);
    QVERIFY(tapRow(picker_->cityListView(), QStringLiteral("北京")));
    QCOMPARE(caller_->chosen.size(), 1);
    QCOMPARE(caller_->chosen.first()->zoneID, 110100);
    settle(rig_->window.get());
    QVERIFY(!picker_);
    QVERIFY(!Config::Instance().curDepartingCity());
}

// The test class is declared in this source file, so the code that moc generates for it has to be
// included at the end.
QTEST_MAIN(TstCityPicker)
#include "tst_city_picker.moc"
