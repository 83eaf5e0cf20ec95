#pragma once
#include "StandInService.h"
#include "support/TestContext.h"

#include <QList>
#include <QString>
#include <memory>

// Waits until what the program was about to ask has been asked and answered: no request of it
// runs, the service has no delayed reply pending and the posted events have run. What the
// service saw then is all it will see of the steps so far. For "nothing more was asked".
[[nodiscard]] bool waitUntilQuiet(const StandInService &service, int timeoutMs = 10000);

// What every suite that talks to the service stands on: a fresh application context whose
// service address is the stand-in service on loopback (its own data folder unless another is
// given), with the notice recorder and the log emptied. Goes before its context is rebuilt by
// the next test case: make one per case.
class StandInFixture {
public:
    explicit StandInFixture(const QString &dataDir = StandInService::defaultDataDir());
    virtual ~StandInFixture();
    StandInFixture(const StandInFixture &) = delete;
    StandInFixture &operator=(const StandInFixture &) = delete;

    // The map service at the stand-in ("geocoder/", key "mapkey-demo").
    void useMapService();
    // Positions from the NMEA log tests/data/mainmodels/<name>.
    void useNmea(const QString &name);
    [[nodiscard]] static QString nmeaPath(const QString &name);

    // The calls of one controller and method the service saw, in arrival order.
    [[nodiscard]] QList<StandInRequest> requests(const QString &controller, const QString &method) const;
    [[nodiscard]] int count(const QString &controller, const QString &method) const;
    // Waits until the service has seen `n` calls of the method (true) or the time is up.
    [[nodiscard]] bool waitForCount(const QString &controller, const QString &method, int n, int timeoutMs = 10000);
    [[nodiscard]] bool waitUntilQuiet(int timeoutMs = 10000) { return ::waitUntilQuiet(*service, timeoutMs); }

    std::unique_ptr<TestContext> ctx;
    std::unique_ptr<StandInService> service;
    bool ok = false;  // the service listens
};
