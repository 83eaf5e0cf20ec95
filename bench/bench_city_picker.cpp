// The city picker as a user meets it: from the tap on the main page's departure city button to
// the first painted row of the picker's city list. The application is launched as on every
// start after the first (stored departure city, built-in banners) and its main page painted
// before the tap; only the tap and what follows are timed. The "cold" run comes first and runs
// once: it is the first opening in the process. The repeated runs, each in a fresh launch, are
// its baseline: what the cold run takes above them is the picker's one-time cost.
#include "bench/StartupBench.h"

#include "app/WandeloAppDelegate.h"
#include "browse/citypicker/CityPickerController.h"
#include "browse/mainpage/MainPageViewController.h"
#include "browse/mainpage/UIMainPageView.h"
#include "platform/AppContext.h"
#include "platform/ui/Button.h"
#include "platform/ui/TableViewCell.h"

#include <QTemporaryDir>
#include <QTest>

namespace {

StandInService *g_service = nullptr;

// Notes the first paint of a table cell inside a city picker.
class PickerRowPainted final : public QObject {
public:
    PickerRowPainted() { qApp->installEventFilter(this); }
    ~PickerRowPainted() override { qApp->removeEventFilter(this); }
    bool seen = false;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!seen && event->type() == QEvent::Paint && qobject_cast<TableViewCell *>(watched)) {
            for (QWidget *w = static_cast<QWidget *>(watched)->parentWidget(); w; w = w->parentWidget()) {
                if (qobject_cast<CityPickerController *>(w)) {
                    seen = true;
                    break;
                }
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

void waitFor(const bool &seen)
{
    QElapsedTimer guard;
    guard.start();
    while (!seen && guard.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

void BM_CityPickerPainted(benchmark::State &state)
{
    QTemporaryDir home;
    for (auto _ : state) {
        state.PauseTiming();
        if (!StartupBench::laterLaunchContext(home, *g_service)) {
            state.SkipWithError("no city table among the resources");
            break;
        }
        auto delegate = std::make_unique<WandeloAppDelegate>();
        {
            StartupBench::FirstPaint mainPage("MainPageAdView", false);
            delegate->didFinishLaunchingWithOptions();
            mainPage.wait();
        }
        MainPageViewController *page = delegate->mainPageViewController();
        Button *cityButton = page && page->mainPageView() ? page->mainPageView()->departingCityBtn() : nullptr;
        if (!cityButton || !cityButton->isVisible()) {
            state.SkipWithError("no departure city button on the main page");
            break;
        }
        QTest::qWait(50);  // the launch's own deferred steps go first
        PickerRowPainted row;
        state.ResumeTiming();

        QTest::mouseClick(cityButton, Qt::LeftButton, Qt::NoModifier, cityButton->rect().center());
        waitFor(row.seen);

        state.PauseTiming();
        if (!row.seen)
            state.SkipWithError("the picker painted no row");
        delegate.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        AppContext::shutdown();
        state.ResumeTiming();
    }
}

}

BENCHMARK(BM_CityPickerPainted)->Name("BM_CityPickerPainted/cold")->Iterations(1)->Repetitions(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CityPickerPainted)->Unit(benchmark::kMillisecond)->Iterations(20);

int main(int argc, char **argv) { return StartupBench::run(argc, argv, g_service, StartupBench::refuseAds); }
