// Start-up to the painted main page: the application delegate's launch (window, navigation
// stack, main page with its first traffic, bar styling, WeChat registration, analytics) until
// the main page's banner has been painted with the built-in banners (no banners stored, the
// ads reply refused), against a bare QWidget window of the same size. A departure city is
// stored, as on every start after the first, so no locate or picker runs. The "cold" runs come
// first and run once: they pay for loading the fonts and rendering the pictures.
#include "StandInService.h"

#include "app/WandeloAppDelegate.h"
#include "browse/MainPageAdView.h"
#include "browse/MainPageViewController.h"
#include "core/Config.h"
#include "model/CityTable.h"
#include "platform/AppContext.h"
#include "platform/ui/UiStyle.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// Notes the first paint of a widget of the given class, window or not (installed on the
// application, so a paint during show() is seen too).
class PaintWatch final : public QObject {
public:
    explicit PaintWatch(const char *widgetClass) : widgetClass_(widgetClass) { qApp->installEventFilter(this); }
    ~PaintWatch() override { qApp->removeEventFilter(this); }
    bool seen = false;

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
        if (event->type() == QEvent::Paint && watched->inherits(widgetClass_))
            seen = true;
        return QObject::eventFilter(watched, event);
    }

private:
    const char *widgetClass_;
};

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

void BM_BareWindowFirstPaint(benchmark::State &state)
{
    for (auto _ : state) {
        PaintWatch paint("QWidget");
        auto window = std::make_unique<QWidget>();
        window->setFixedSize(320, 480);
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
        PaintWatch paint("MainPageAdView");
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

BENCHMARK(BM_MainPagePainted)->Name("BM_MainPagePainted/cold")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareWindowFirstPaint)->Name("BM_BareWindowFirstPaint/cold")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MainPagePainted)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareWindowFirstPaint)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    UiStyle::apply(app);
    StandInService standIn(StandInService::defaultDataDir());
    standIn.listen();
    // The built-in banners stay: the ads reply is refused.
    standIn.setFault(QStringLiteral("ios_config"), QStringLiteral("recommend_photots"), StandInFault::errorCode(5));
    g_service = &standIn;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
