#pragma once
// What the start-up benchmarks share: noting the first paint of a widget, the bare-window
// baseline, and a main that runs the benchmarks offscreen beside the stand-in service.
#include "StandInService.h"

#include "bench/BenchHarness.h"

#include "platform/ui/UiStyle.h"

#include <QApplication>
#include <QElapsedTimer>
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

// The baseline: a bare QWidget window of the phone's size, shown until its first paint.
inline void BM_BareWindowFirstPaint(benchmark::State &state)
{
    for (auto _ : state) {
        FirstPaint paint("QWidget");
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
