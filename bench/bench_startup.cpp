// Start-up to the first painted frame of the application's window (the application delegate's
// launch: window, navigation stack around the main page, bar styling, WeChat registration,
// analytics), against a bare QWidget window of the same size. Each iteration builds a fresh
// application context and waits until the window's first paint has finished. The "cold" runs
// come first and run once: they pay for loading the fonts and rendering the pictures, as a
// fresh process does; the repeated runs show the launch itself.
#include "StandInService.h"

#include "app/WandeloAppDelegate.h"
#include "platform/AppContext.h"
#include "platform/ui/PhoneWindow.h"
#include "platform/ui/UiStyle.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {
// Notes the first paint event of a top-level window of the given class (installed on the
// application, so that a paint during show() is seen too); the paint itself runs right after
// the filter.
class FirstPaint final : public QObject {
public:
    explicit FirstPaint(const char *windowClass) : windowClass_(windowClass) { qApp->installEventFilter(this); }
    ~FirstPaint() override { qApp->removeEventFilter(this); }
    bool seen = false;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType() && static_cast<QWidget *>(watched)->isWindow() &&
            watched->inherits(windowClass_))
            seen = true;
        return QObject::eventFilter(watched, event);
    }

private:
    const char *windowClass_;
};

void waitForPaint(const FirstPaint &paint)
{
    QElapsedTimer guard;
    guard.start();
    while (!paint.seen && guard.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

StandInService *g_service = nullptr;

StandInService &service() { return *g_service; }

void freshContext(const QTemporaryDir &home)
{
    AppContext::Options options;
    options.home = home.path();
    options.settings.insert(QStringLiteral("service-url"), service().baseUrl());
    AppContext::reset(options);
}

void BM_BareWindowFirstPaint(benchmark::State &state)
{
    for (auto _ : state) {
        FirstPaint paint("QWidget");
        auto window = std::make_unique<QWidget>();
        window->setFixedSize(320, 480);
        window->show();
        waitForPaint(paint);
        state.PauseTiming();
        if (!paint.seen)
            state.SkipWithError("no paint");
        window.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}

void BM_AppFirstPaint(benchmark::State &state)
{
    QTemporaryDir home;
    for (auto _ : state) {
        state.PauseTiming();
        freshContext(home);
        FirstPaint paint("PhoneWindow");
        auto delegate = std::make_unique<WandeloAppDelegate>();
        state.ResumeTiming();

        delegate->didFinishLaunchingWithOptions();
        waitForPaint(paint);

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

BENCHMARK(BM_AppFirstPaint)->Name("BM_AppFirstPaint/cold")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareWindowFirstPaint)->Name("BM_BareWindowFirstPaint/cold")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AppFirstPaint)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareWindowFirstPaint)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    UiStyle::apply(app);
    StandInService standIn(StandInService::defaultDataDir());
    standIn.listen();
    g_service = &standIn;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
