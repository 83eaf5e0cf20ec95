/*
 * Gives a shot its window and the means to drive it. A shot installs a root controller through
 * setRoot() or showStack(), lets the event loop run with settle() and records broken expectations
 * with check(). A failed check only adds a line to failures_, so the shot runs on after it.
 */
#include "ScreenshotContext.h"

#include "platform/ui/NavigationController.h"
#include "platform/ui/PhoneWindow.h"
#include "platform/ui/TransitionQueue.h"
#include "support/TestContext.h"
#include "uikit/UINavigationBarCustom.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QVariantAnimation>
#include <QtTest>

ScreenshotContext::ScreenshotContext() : window_(std::make_unique<PhoneWindow>())
{
    check(standIn_.ok, QStringLiteral("the stand-in service listens"));
    window_->show();
    window_->activateWindow();
    [[maybe_unused]] const bool exposed = QTest::qWaitForWindowExposed(window_.get());
}

ScreenshotContext::~ScreenshotContext()
{
    // Reset by hand, so that the deletions the window's controllers leave pending run while
    // standIn_ still exists.
    window_.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void ScreenshotContext::setRoot(ViewController *controller) { window_->setRootViewController(controller); }

NavigationController *ScreenshotContext::showStack(ViewController *bottom)
{
    auto *nav = new NavigationController(bottom);
    UINavigationBarCustom::customNavigationCtrllerWithDefaultBackground(nav);
    setRoot(nav);
    return nav;
}

NavigationController *ScreenshotContext::showStack(const QString &bottomTitle)
{
    auto *bottom = new ViewController;
    bottom->setTitle(bottomTitle);
    return showStack(bottom);
}

void ScreenshotContext::settle(int timeoutMs)
{
    auto busy = [this] {
        if (TransitionQueue::isBusy())
            return true;
        for (auto *animation : window_->findChildren<QAbstractAnimation *>())
            if (animation->state() == QAbstractAnimation::Running)
                return true;
        return false;
    };
    QElapsedTimer timer;
    timer.start();
    // Waits once before the first busy() test, giving queued work time to start. Reaching the
    // timeout ends the loop without a recorded failure.
    do {
        QTest::qWait(20);
    } while (busy() && timer.elapsed() < timeoutMs);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QTest::qWait(20);
}

void ScreenshotContext::check(bool condition, const QString &what)
{
    if (!condition)
        failures_ << what;
}
