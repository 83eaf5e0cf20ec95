#include "support/StandInFixture.h"

#include "core/NoticeRecorder.h"
#include "platform/AppContext.h"

#include <QCoreApplication>
#include <QtTest>

StandInFixture::StandInFixture(const QString &dataDir)
{
    ctx = std::make_unique<TestContext>();
    service = std::make_unique<StandInService>(dataDir);
    // A failure to listen is kept in ok for the test to look at; the constructor goes on.
    ok = service->listen(0);
    ctx->setSetting(QStringLiteral("service-url"), service->baseUrl());
    NoticeRecorder::Instance().clear();
    TestContext::clearLog();
}

StandInFixture::~StandInFixture()
{
    // Objects waiting for deletion go first, while the service and context they may use still
    // exist.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // LogGuard checks the context's log as a service goes, so the context has to outlast it.
    service.reset();
    ctx.reset();
}

void StandInFixture::useMapService()
{
    // The path is joined on without a slash of its own.
    ctx->setSetting(QStringLiteral("map-service-url"), service->baseUrl() + QStringLiteral("geocoder/"));
    ctx->setSetting(QStringLiteral("map-service-key"), QStringLiteral("mapkey-demo"));
}

QString StandInFixture::nmeaPath(const QString &name)
{
    return QStringLiteral(WANDELO_TEST_DATA_DIR "/mainmodels/") + name;
}

void StandInFixture::useNmea(const QString &name) { ctx->setSetting(QStringLiteral("location-nmea"), nmeaPath(name)); }

QList<StandInRequest> StandInFixture::requests(const QString &controller, const QString &method) const
{
    return service->requests(controller, method);
}

int StandInFixture::count(const QString &controller, const QString &method) const
{
    return int(service->requests(controller, method).size());
}

bool StandInFixture::waitForCount(const QString &controller, const QString &method, int n, int timeoutMs)
{
    // More than n requests will do as well; n is the total, not the number still to come.
    return QTest::qWaitFor([&] { return count(controller, method) >= n; }, timeoutMs);
}

bool waitUntilQuiet(const StandInService &service, int timeoutMs)
{
    // Asking also runs the posted and pending events, so replies make progress with each call.
    const auto quiet = [&service] {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        return AppContext::instance().network().runningCount() == 0 && service.pendingReplyCount() == 0;
    };
    // Two quiet turns in a row: a reply handled in the first may start the next request.
    return QTest::qWaitFor([&] { return quiet() && quiet(); }, timeoutMs);
}
