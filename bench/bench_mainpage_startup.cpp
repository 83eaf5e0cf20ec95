// Start-up to the painted main page: the application delegate's launch (window, navigation
// stack, main page with its first traffic, bar styling, WeChat registration, analytics) until
// the main page's banner has been painted with the built-in banners (no banners stored, the
// ads reply refused), against the bare window with its line of Chinese text. A departure city is
// stored, as on every start after the first, so no locate or picker runs. The "cold" runs come
// first and run once: they pay for loading the fonts and rendering the pictures.
#include "bench/StartupBench.h"

#include "app/WandeloAppDelegate.h"
#include "browse/mainpage/MainPageViewController.h"
#include "platform/AppContext.h"

#include <QTemporaryDir>

using StartupBench::BM_BareWindowFirstPaint;

namespace {

StandInService *g_service = nullptr;

void BM_MainPagePainted(benchmark::State &state)
{
    QTemporaryDir home;
    for (auto _ : state) {
        state.PauseTiming();
        if (!StartupBench::laterLaunchContext(home, *g_service)) {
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
    return StartupBench::run(argc, argv, g_service, StartupBench::refuseAds);
}
