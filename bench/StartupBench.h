#pragma once
// What the start-up benchmarks share: noting the first paint of a widget, the bare-window
// baseline (the one the launch benchmark starts as a process), and a main that runs the
// benchmarks offscreen beside the stand-in service.
#include "StandInService.h"

#include "bench/BareWindow.h"
#include "bench/BenchHarness.h"

#include "core/Config.h"
#include "model/CityTable.h"
#include "platform/AppContext.h"
#include "platform/ui/UiStyle.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QWidget>
#include <benchmark/benchmark.h>
#include <functional>
#include <memory>

namespace StartupBench {

// Notes the first paint event of a widget of the given class (of a top-level window only, when
// asked); installed on the application, so that a paint during show() is seen too.
class FirstPaint final : public QObject {
public:
    explicit FirstPaint(const char *widgetClass, bool windowsOnly = true)
        : widgetClass_(widgetClass), windowsOnly_(windowsOnly)
    {
        qApp->installEventFilter(this);
    }
    ~FirstPaint() override { qApp->removeEventFilter(this); }
    bool seen = false;

    // Runs the event loop until the paint has been seen (at most 5 s).
    void wait() const
    {
        QElapsedTimer guard;
        guard.start();
        while (!seen && guard.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType() && watched->inherits(widgetClass_)
            && (!windowsOnly_ || static_cast<QWidget *>(watched)->isWindow()))
            seen = true;
        return QObject::eventFilter(watched, event);
    }

private:
    const char *widgetClass_;
    bool windowsOnly_;
};

// The baseline: the bare window with its line of Chinese text, shown until its first paint.
inline void BM_BareWindowFirstPaint(benchmark::State &state)
{
    for (auto _ : state) {
        FirstPaint paint("QLabel");
        auto window = BareWindow::make();
        window->show();
        paint.wait();
        state.PauseTiming();
        if (!paint.seen)
            state.SkipWithError("no paint");
        window.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}

// A fresh application context under `home` as on every start after the first: a departure city
// is stored (so no locate or picker runs at launch) and the version file is the service's.
// False when the resources hold no city table.
inline bool laterLaunchContext(const QTemporaryDir &home, const StandInService &service)
{
    QDir(home.path()).removeRecursively();
    QDir().mkpath(home.path());
    AppContext::Options options;
    options.home = home.path();
    options.settings.insert(QStringLiteral("service-url"), service.baseUrl());
    options.settings.insert(QStringLiteral("version-file-url"),
                            service.baseUrl() + QStringLiteral("ios_update/wandelo/version"));
    AppContext::reset(options);
    Config::Instance().setCurDepartingCity(CityTable::Instance().getCityByZoneID(350200));
    Config::Instance().saveCurDepartingCityToLocal();
    return Config::Instance().curDepartingCity() != nullptr;
}

// The service refuses the ads reply, so the main page keeps its built-in banners.
inline void refuseAds(StandInService &service)
{
    service.setFault(QStringLiteral("ios_config"), QStringLiteral("recommend_photots"), StandInFault::errorCode(5));
}

// Runs the registered benchmarks offscreen with the stand-in service listening; `prepare` may
// set the service up first.
inline int run(int argc, char **argv, StandInService *&service,
               const std::function<void(StandInService &)> &prepare = {})
{
    BenchHarness::preferOffscreen();
    QApplication app(argc, argv);
    UiStyle::apply(app);
    StandInService standIn(StandInService::defaultDataDir());
    standIn.listen();
    if (prepare)
        prepare(standIn);
    service = &standIn;
    const int rc = BenchHarness::runRegistered(argc, argv);
    service = nullptr;
    return rc;
}

}
