// Start-up to the painted main page: the application delegate's launch (window, navigation
// stack, main page with its first traffic, bar styling, WeChat registration, analytics) until
// the main page's banner has been painted with the built-in banners (no banners stored, the
// ads reply refused), against a bare QWidget window of the same size. A departure city is
// stored, as on every start after the first, so no locate or picker runs. The "cold" runs come
// first and run once: they pay for loading the fonts and rendering the pictures.
#include "bench/StartupBench.h"

#include "app/WandeloAppDelegate.h"
#include "browse/mainpage/MainPageViewController.h"
#include "core/Config.h"
#include "model/CityTable.h"
#include "platform/AppContext.h"

#include <QDir>
#include <QTemporaryDir>

using StartupBench::BM_BareWindowFirstPaint;

namespace {

StandInService *g_service = nullptr;

void freshContext(const QTemporaryDir &home)
{
    QDir(home.path()).removeRecursively();
    QDir().mkpath(home.path());
    AppContext::Options options;
    options.home = home.path();
    options.settings.insert(QStringLiteral("service-url"), g_service->baseUrl());
    options.settings.insert(QStringLiteral("version-file-url"),
                            g_service->baseUrl() + QStringLiteral("ios_update/wandelo/version"));
    AppContext::reset(options);
    Config::Instance().setCurDepartingCity(CityTable::Instance().getCityByZoneID(350200));
    Config::Instance().saveCurDepartingCityToLocal();
}

void BM_MainPagePainted(benchmark::State &state)
{
    QTemporaryDir home;
    for (auto _ : state) {
        state.PauseTiming();
        freshContext(home);
        if (!Config::Instance().curDepartingCity()) {
            state.SkipWithError("no city table among the resources");
            break;
        }
        StartupBench::FirstPaint paint("MainPageAdView", false);
        auto delegate = std::make_unique<WandeloAppDelegate>();
        state.ResumeTiming();

        delegate->didFinishLaunchingWithOptions();
        paint.wait();

        state.PauseTiming();
        MainPageViewController *page = delegate->mainPageViewController();
        if (!paint.seen || !page || page->mainPageAdList().adList().size() != 3)
            state.SkipWithError("no main page with the built-in banners");
        delegate.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        AppContext::shutdown();
        state.ResumeTiming();
    }
}

}

BENCHMARK(BM_MainPagePainted)->Name("BM_MainPagePainted/cold")->Iterations(1)->Repetitions(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareWindowFirstPaint)->Name("BM_BareWindowFirstPaint/cold")->Iterations(1)->Repetitions(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MainPagePainted)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareWindowFirstPaint)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    // The built-in banners stay: the ads reply is refused.
    return StartupBench::run(argc, argv, g_service, [](StandInService &service) {
        service.setFault(QStringLiteral("ios_config"), QStringLiteral("recommend_photots"), StandInFault::errorCode(5));
    });
}
