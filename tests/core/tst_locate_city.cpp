// Locating the departure city: one fix from an NMEA log, reverse geocoding by the stand-in's
// map service over HTTP, matching against the city table, and every way it can fail.
#include "StandInService.h"
#include "support/CityDatabase.h"
#include "core/Config.h"
#include "core/LocateCityTool.h"
#include "core/NoticeRecorder.h"
#include "model/CityTable.h"
#include "platform/AppContext.h"
#include "support/StandInFixture.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

// The macro must expand to a string literal, because QStringLiteral joins it with the text beside
// it at compile time. The name is read as Latin-1, so log files need plain ASCII names.
QString nmea(const char *name) { return QStringLiteral(WANDELO_TEST_DATA_DIR "/mainmodels/") + QLatin1String(name); }

// The screen that asked: what it was told.
class Caller final : public LocateCityToolDelegate {
public:
    void locateCityUpdatedWith(const CityInfoPtr &city) override { cities.append(city); }
    void locateCityFailed(const Error &error) override { errors.append(error); }
    // Counts both kinds of callback, so a test can wait for "one answer" without knowing which
    // kind comes. It then checks separately that the answer was a city or an error.
    [[nodiscard]] int answers() const { return int(cities.size() + errors.size()); }
    QList<CityInfoPtr> cities;
    QList<Error> errors;
};

// A location manager's delegate: the fixes and failures it was given.
class Fixes final : public LocationDelegate {
public:
    void locationManagerDidUpdateLocation(Location *, const QGeoPositionInfo &location) override
    {
        fixes.append(location.coordinate());
    }
    void locationManagerDidFailWithError(Location *, const Error &error) override
    {
        // On a mismatch QCOMPARE marks the running test as failed and returns from this callback,
        // so a code from another domain is not added to the list.
        QCOMPARE(error.domain, Location::kErrorDomain);
        failures.append(error.code);
    }
    QList<QGeoCoordinate> fixes;
    QList<int> failures;
};

}

// Qt Test calls init() and cleanup() around each test slot and around each data row. The tool and
// the tables are reached through Instance(), so the tests rely on the fixture and on init() for a
// known starting state.
class TstLocateCity : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void locatesTheCity_data();
    void locatesTheCity();
    void failures_data();
    void failures();
    void locationServicesOff();
    void offline();
    void locatesTwiceInOneRun();
    void fixWhileGeocodingIsNotGeocoded();
    void goneCallerIsNotCalled();
    void smallCityTable_data();
    void smallCityTable();
    void locationManagerFilterAndStop();

private:
    // Changes only the setting. The tests call it before the start whose fix should come from that
    // log, and locatesTwiceInOneRun() calls it again between two starts.
    void useNmea(const char *name) { f_->ctx->setSetting(QStringLiteral("location-nmea"), nmea(name)); }
    QList<StandInRequest> geocoderRequests() const;

    std::unique_ptr<StandInFixture> f_;
};

void TstLocateCity::init()
{
    f_ = std::make_unique<StandInFixture>();
    QVERIFY(f_->ok);
    f_->useMapService();
    // With 0.3 s the "no fix" row fails well inside the default five-second limit of QTRY_COMPARE.
    // failures() depends on this value too: its closing wait of 400 ms must stay longer than the
    // time-out.
    f_->ctx->setSetting(QStringLiteral("location-timeout"), QStringLiteral("0.3"));
    // The recorder is a singleton, so notices from an earlier test could still be in it, and
    // offline() compares the whole list of texts.
    NoticeRecorder::Instance().clear();
    TestContext::clearLog();
}

void TstLocateCity::cleanup()
{
    // Neither the map-service key nor the position ever reaches the log.
    const QString log = TestContext::logLines().join(QLatin1Char('\n'));
    // The second text searched for below is the start of the Xiamen longitude 118.089400, so a
    // position logged with fewer decimals is caught as well. On failure the whole log is printed.
    QVERIFY2(!log.contains(QStringLiteral("mapkey-demo")), qPrintable(log));
    QVERIFY2(!log.contains(QStringLiteral("118.08")), qPrintable(log));
    f_.reset();
}

// Takes a new list from the service's record at each call. A request whose connection was closed
// by a fault is in it too, which is why the "geocoder unreachable" row of failures() can expect
// one.
QList<StandInRequest> TstLocateCity::geocoderRequests() const
{
    QList<StandInRequest> out;
    for (const auto &r : f_->service->requests())
        if (r.path == QLatin1String("/geocoder/geocoder"))
            out.append(r);
    return out;
}

void TstLocateCity::locatesTheCity_data()
{
    QTest::addColumn<QString>("log");
    // The exact text expected in the query: latitude first, then longitude, each with six
    // decimals.
    QTest::addColumn<QString>("location");
    QTest::addColumn<int>("zoneId");
    QTest::addColumn<QString>("name");
    QTest::newRow("厦门市") << "xiamen.nmea" << "24.479800,118.089400" << 350200 << "厦门";
    // "北京市" contains the province row's name first in the table; the city row wins.
    QTest::newRow("北京市") << "beijing.nmea" << "39.904200,116.407400" << 110100 << "北京";
}

void TstLocateCity::locatesTheCity()
{
    QFETCH(QString, log);
    QFETCH(QString, location);
    QFETCH(int, zoneId);
    QFETCH(QString, name);
    // The temporary byte array lives until the end of this statement, so the pointer is valid
    // while nmea() builds its own string from it.
    f_->ctx->setSetting(QStringLiteral("location-nmea"), nmea(log.toLatin1().constData()));
    // The user already picked a city: a locate answers its caller and leaves that city alone.
    const CityInfoPtr picked = CityTable::Instance().getCityByZoneID(310100);
    // Zone 310100 is the result of neither data row, so a locate that overwrote the chosen city
    // would show in the comparison further down.
    Config::Instance().setCurDepartingCity(picked);

    LocateCityTool &tool = LocateCityTool::Instance();
    Caller caller;
    tool.setDelegate(&caller);
    QVERIFY(LocateCityTool::locationServicesEnabled());
    QVERIFY(tool.startUpdatingLocation());
    // The tool is still busy when the start returns. The answer needs the event loop, which
    // QTRY_COMPARE runs on the next line.
    QVERIFY(tool.isLocating());
    QTRY_COMPARE(caller.answers(), 1);

    QCOMPARE(caller.errors.size(), 0);
    QCOMPARE(caller.cities.first()->zoneID, zoneId);
    QCOMPARE(caller.cities.first()->cityName, name);
    // For Beijing the rank confirms, together with zone 110100, that the city row was taken and
    // not the province row.
    QCOMPARE(caller.cities.first()->rank, 1);
    QCOMPARE(tool.locatedCity(), caller.cities.first());
    QVERIFY(!tool.isLocating());
    // The request object is let go once the answer is delivered. fixWhileGeocodingIsNotGeocoded()
    // uses the same accessor to see that geocoding has begun.
    QVERIFY(!tool.baiduMapReq());
    QCOMPARE(Config::Instance().curDepartingCity(), picked);

    const auto requests = geocoderRequests();
    QCOMPARE(requests.size(), 1);
    QCOMPARE(requests[0].queryValue(QStringLiteral("output")), QStringLiteral("json"));
    QCOMPARE(requests[0].queryValue(QStringLiteral("location")), location);
    QCOMPARE(requests[0].queryValue(QStringLiteral("key")), QStringLiteral("mapkey-demo"));
    // The API token that goes with business requests must not be sent to the map service.
    QVERIFY(requests[0].token.isEmpty());
}

void TstLocateCity::failures_data()
{
    QTest::addColumn<QString>("log");
    QTest::addColumn<bool>("geocoderDown");
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    // Tells how far the locate got. Without a fix no request may leave, and the error code is 0.
    // The failures after a fix have code 404 and one request behind them.
    QTest::addColumn<bool>("geocoded");
    QTest::newRow("no fix") << "no-fix.nmea" << false << "mapkey-demo" << 0 << "暂时无法定位城市" << false;
    QTest::newRow("no such log") << "missing.nmea" << false << "mapkey-demo" << 0 << "暂时无法定位城市" << false;
    QTest::newRow("no city at sea") << "open-sea.nmea" << false << "mapkey-demo" << 404 << "中国区域外暂未提供定位服务" << true;
    // This key differs from the "mapkey-demo" used elsewhere. The refusal gives the caller the
    // same text as a position at sea.
    QTest::newRow("key refused") << "xiamen.nmea" << false << "0000" << 404 << "中国区域外暂未提供定位服务" << true;
    QTest::newRow("geocoder unreachable") << "xiamen.nmea" << true << "mapkey-demo" << 404 << "网络连接出错" << true;
    // "香港特别行政区" matches no row of the table.
    QTest::newRow("unknown city") << "hongkong.nmea" << false << "mapkey-demo" << 404 << "暂时无法定位城市" << true;
}

void TstLocateCity::failures()
{
    QFETCH(QString, log);
    QFETCH(bool, geocoderDown);
    QFETCH(QString, key);
    QFETCH(int, code);
    QFETCH(QString, text);
    QFETCH(bool, geocoded);
    f_->ctx->setSetting(QStringLiteral("location-nmea"), nmea(log.toLatin1().constData()));
    // Set for each row, before the start, even where the key is the usual one.
    f_->ctx->setSetting(QStringLiteral("map-service-key"), key);
    if (geocoderDown)
        f_->service->setPathFault(QStringLiteral("/geocoder/geocoder"), StandInFault::closeConnection());

    LocateCityTool &tool = LocateCityTool::Instance();
    Caller caller;
    tool.setDelegate(&caller);
    QVERIFY(tool.startUpdatingLocation());
    QTRY_COMPARE(caller.answers(), 1);
    QCOMPARE(caller.cities.size(), 0);
    QCOMPARE(caller.errors.first().code, code);
    QCOMPARE(caller.errors.first().text(), text);
    QVERIFY(!tool.isLocating());
    // A failure leaves no located city behind, and the next check shows that it sets no departing
    // city either.
    QVERIFY(!tool.locatedCity());
    QVERIFY(!Config::Instance().curDepartingCity());
    QCOMPARE(!geocoderRequests().isEmpty(), geocoded);
    QTest::qWait(400);  // past the fix time-out: still one answer
    QCOMPARE(caller.answers(), 1);
}

void TstLocateCity::locationServicesOff()
{
    useNmea("xiamen.nmea");
    f_->ctx->setSetting(QStringLiteral("location-services"), QStringLiteral("off"));
    QVERIFY(!LocateCityTool::locationServicesEnabled());
    // A caller that starts anyway is told that access is denied (code 1), and nothing is sent.
    Caller caller;
    LocateCityTool::Instance().setDelegate(&caller);
    // The start returns true although services are off, because the refusal comes through the
    // delegate. Compare offline(), where the start returns false and the delegate hears nothing.
    QVERIFY(LocateCityTool::Instance().startUpdatingLocation());
    QTRY_COMPARE(caller.answers(), 1);
    QCOMPARE(caller.errors.first().code, 1);
    QCOMPARE(caller.errors.first().text(), QStringLiteral("无法定位当前城市，请检查设置"));
    QVERIFY(!LocateCityTool::Instance().isLocating());
    QCOMPARE(geocoderRequests().size(), 0);
}

void TstLocateCity::offline()
{
    useNmea("xiamen.nmea");
    AppContext::instance().reachability().setForced(false);
    Caller caller;
    LocateCityTool::Instance().setDelegate(&caller);
    QVERIFY(!LocateCityTool::Instance().startUpdatingLocation());
    QVERIFY(!LocateCityTool::Instance().isLocating());
    // Without a network the user is told by a notice instead of a delegate call, so a caller that
    // gets false has no answer to wait for.
    QCOMPARE(NoticeRecorder::Instance().texts(), QStringList{QStringLiteral("无可用网络连接，请检查后重试")});
    // Gives a request sent by mistake time to arrive before the counts are checked.
    QVERIFY(f_->waitUntilQuiet());
    QCOMPARE(caller.answers(), 0);
    QCOMPARE(f_->service->requests().size(), 0);
}

void TstLocateCity::locatesTwiceInOneRun()
{
    useNmea("xiamen.nmea");
    Caller caller;
    LocateCityTool::Instance().setDelegate(&caller);
    QVERIFY(LocateCityTool::Instance().startUpdatingLocation());
    QTRY_COMPARE(caller.answers(), 1);
    useNmea("beijing.nmea");
    QVERIFY(LocateCityTool::Instance().startUpdatingLocation());
    QTRY_COMPARE(caller.answers(), 2);
    QCOMPARE(caller.cities.size(), 2);
    QCOMPARE(caller.cities[0]->zoneID, 350200);
    QCOMPARE(caller.cities[1]->zoneID, 110100);
    QCOMPARE(LocateCityTool::Instance().locatedCity()->zoneID, 110100);
    // The second locate makes its own geocoder request; the first result is not used again.
    QCOMPARE(geocoderRequests().size(), 2);
}

void TstLocateCity::fixWhileGeocodingIsNotGeocoded()
{
    useNmea("xiamen.nmea");
    // The delay keeps the first geocoder request open long enough for a second start to bring in
    // another fix.
    f_->service->setPathFault(QStringLiteral("/geocoder/geocoder"), StandInFault::delay(300), 1);
    Caller caller;
    LocateCityTool &tool = LocateCityTool::Instance();
    tool.setDelegate(&caller);
    QVERIFY(tool.startUpdatingLocation());
    // The second start must come after the first fix has become a request. Started sooner, it
    // would test two starts before geocoding and not a fix during it.
    QTRY_VERIFY(tool.baiduMapReq());
    useNmea("beijing.nmea");
    QVERIFY(tool.startUpdatingLocation());  // its fix comes while the first is being geocoded
    QTRY_COMPARE(caller.answers(), 1);
    QCOMPARE(caller.cities.first()->zoneID, 350200);
    QVERIFY(!tool.isLocating());
    // Leaves time for a late second answer. The count of one request then shows that the Beijing
    // fix was dropped and not queued.
    QTest::qWait(400);
    QCOMPARE(caller.answers(), 1);
    QCOMPARE(geocoderRequests().size(), 1);
}

void TstLocateCity::goneCallerIsNotCalled()
{
    useNmea("xiamen.nmea");
    f_->service->setPathFault(QStringLiteral("/geocoder/geocoder"), StandInFault::delay(100), 1);
    {
        // The caller goes out of scope without unsetting itself as delegate. The event loop does
        // not run inside this block, so the delayed reply can only arrive after the caller is
        // destroyed.
        Caller caller;
        LocateCityTool::Instance().setDelegate(&caller);
        QVERIFY(LocateCityTool::Instance().startUpdatingLocation());
    }
    // There is no caller left to count answers, so the tool's own state is the signal. The locate
    // still completes and keeps its city.
    QTRY_VERIFY(!LocateCityTool::Instance().isLocating());
    QCOMPARE(LocateCityTool::Instance().locatedCity()->zoneID, 350200);
    QVERIFY(!LocateCityTool::Instance().delegate());
}

void TstLocateCity::smallCityTable_data()
{
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<bool>("database");
    QTest::addColumn<int>("zoneId");  // 0: a failure is reported
    QTest::newRow("no database") << QStringList{} << false << 0;
    QTest::newRow("empty table") << QStringList{} << true << 0;
    QTest::newRow("one province row") << QStringList{"福建,350000,0,0"} << true << 0;
    // Only a row of another rank matches: it is taken.
    QTest::newRow("one region row named 厦门") << QStringList{"厦门,350299,0,0"} << true << 350299;
}

void TstLocateCity::smallCityTable()
{
    QFETCH(QStringList, rows);
    QFETCH(bool, database);
    QFETCH(int, zoneId);
    QTemporaryDir resources;
    if (database)
        QVERIFY(CityDatabase::write(resources.filePath(QStringLiteral("departureCities.db")), rows));
    // The new context takes its settings from these options, so the map service and the log are
    // named again here. The home directory is read from the old context before the reset.
    AppContext::Options options;
    options.home = f_->ctx->home();
    options.resourceDir = resources.path();
    options.settings = {{QStringLiteral("map-service-url"), f_->service->baseUrl() + QStringLiteral("geocoder/")},
                        {QStringLiteral("map-service-key"), QStringLiteral("mapkey-demo")},
                        {QStringLiteral("location-nmea"), nmea("xiamen.nmea")}};
    AppContext::reset(options);
    // Shows that the table was loaded from the temporary directory and not from the usual
    // database. A missing file must give an empty table, like a file without rows.
    QCOMPARE(CityTable::Instance().cityInfoTable().size(), rows.size());

    Caller caller;
    LocateCityTool::Instance().setDelegate(&caller);
    QVERIFY(LocateCityTool::Instance().startUpdatingLocation());
    QTRY_COMPARE(caller.answers(), 1);
    if (zoneId) {
        QCOMPARE(caller.cities.first()->zoneID, zoneId);
    } else {
        QCOMPARE(caller.errors.first().code, 404);
        QCOMPARE(caller.errors.first().text(), QStringLiteral("暂时无法定位城市"));
    }
}

void TstLocateCity::locationManagerFilterAndStop()
{
    // Four fixes 0.2 s apart going north: 0 m, 100 m, 1 km, 1.1 km.
    useNmea("walk-north.nmea");
    // Longer than the 0.6 s walk, so a time-out cannot interfere with the distance filter.
    f_->ctx->setSetting(QStringLiteral("location-timeout"), QStringLiteral("5"));
    Location manager;
    Fixes d;
    manager.setDelegate(&d);
    // The distance is measured from the last delivered fix: 100 m from the start is dropped, 1 km
    // is delivered, and 1.1 km is only 100 m further, so it is dropped.
    manager.setDistanceFilter(500);
    manager.startUpdatingLocation();
    QCOMPARE(d.fixes.size(), 1);  // the first one arrives inside the start
    QTRY_COMPARE(d.fixes.size(), 2);
    // The fourth fix is due 0.2 s after the third, so 400 ms is enough for it to show up if the
    // filter let it through.
    QTest::qWait(400);
    QCOMPARE(d.fixes.size(), 2);  // the 1.1 km fix was within 500 m of the last one delivered
    // Proves that the second delivery is the 1 km fix and not the 100 m one, with some room for
    // rounding in the log.
    QVERIFY(d.fixes[1].distanceTo(d.fixes[0]) > 900);
    manager.stopUpdatingLocation();

    // Stopped right after the first fix: nothing more, and no time-out failure either.
    f_->ctx->setSetting(QStringLiteral("location-timeout"), QStringLiteral("0.2"));
    Fixes once;
    manager.setDelegate(&once);
    manager.startUpdatingLocation();
    QCOMPARE(once.fixes.size(), 1);
    manager.stopUpdatingLocation();
    // Covers both the 0.2 s time-out and the 1 km fix due at 0.4 s, which would pass the 500 m
    // filter if the manager were still running.
    QTest::qWait(500);
    QCOMPARE(once.fixes.size(), 1);
    QCOMPARE(once.failures, QList<int>{});
}

// The test class is declared in this source file, so the generated moc file has to be included
// below it.
QTEST_MAIN(TstLocateCity)
#include "tst_locate_city.moc"
