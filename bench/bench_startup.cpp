// Start-up to the first painted frame of the application's window (the application delegate's
// launch: window, navigation stack around the main page, bar styling, WeChat registration,
// analytics), against the bare window with its line of Chinese text. Each iteration builds a fresh
// application context and waits until the window's first paint has finished. The "cold" runs
// come first and run once: they pay for loading the fonts and rendering the pictures, as a
// fresh process does; the repeated runs show the launch itself.
#include "bench/StartupBench.h"

#include "app/WandeloAppDelegate.h"
#include "platform/AppContext.h"
#include "platform/ui/PhoneWindow.h"

#include <QTemporaryDir>

using StartupBench::BM_BareWindowFirstPaint;

namespace {
StandInService *g_service = nullptr;

StandInService &service() { return *g_service; }

void freshContext(const QTemporaryDir &home)
{
    AppContext::Options options;
    options.home = home.path();
    options.settings.insert(QStringLiteral("service-url"), service().baseUrl());
    AppContext::reset(options);
}

void BM_AppFirstPaint(benchmark::State &state)
{
    QTemporaryDir home;
    for (auto _ : state) {
        state.PauseTiming();
        freshContext(home);
        StartupBench::FirstPaint paint("PhoneWindow");
        auto delegate = std::make_unique<WandeloAppDelegate>();
        state.ResumeTiming();

        delegate->didFinishLaunchingWithOptions();
        paint.wait();

        state.PauseTiming();
        if (!paint.seen)
            state.SkipWithError("no paint");
        delegate.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        AppContext::shutdown();
        state.ResumeTiming();
    }
}
}

BENCHMARK(BM_AppFirstPaint)->Name("BM_AppFirstPaint/cold")->Iterations(1)->Repetitions(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareWindowFirstPaint)->Name("BM_BareWindowFirstPaint/cold")->Iterations(1)->Repetitions(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AppFirstPaint)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareWindowFirstPaint)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv) { return StartupBench::run(argc, argv, g_service); }
