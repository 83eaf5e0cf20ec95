/*
 * Shows screens in a phone window for tests and waits until they are at rest. The waits poll while
 * events run and give up after a limit, returning false. ScreenRig builds on them: show or
 * showStack makes the window, then push and back change the stack and settle it.
 */
#include "support/ScreenRig.h"

#include "platform/UrlOpener.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PhoneWindow.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/TransitionQueue.h"
#include "platform/ui/UiStyle.h"
#include "platform/ui/ViewController.h"

#include <QAbstractAnimation>
#include <QApplication>
#include <QtTest>

bool settle(QWidget *window)
{
    const auto busy = [window] {
        if (TransitionQueue::isBusy())
            return true;
        // With no window given, every top-level widget is searched for navigation controllers.
        const QList<QWidget *> tops = window ? QList<QWidget *>{window} : QApplication::topLevelWidgets();
        for (QWidget *top : tops)
            for (auto *nav : top->findChildren<NavigationController *>())
                if (nav->isAnimating())
                    return true;
        return false;
    };
    const bool calm = QTest::qWaitFor([&] { return !busy(); }, 5000);
    // Screens that were popped and left to deleteLater are destroyed here, also when the wait ran
    // out.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return calm;
}

bool waitForAnimations(const QObject *root)
{
    return QTest::qWaitFor(
        [root] {
            // A loop count of -1 means an endless animation, such as a spinner, which would
            // otherwise hold the wait until its limit.
            for (const QAbstractAnimation *a : root->findChildren<QAbstractAnimation *>())
                if (a->state() == QAbstractAnimation::Running && a->loopCount() >= 0)
                    return false;
            return true;
        },
        5000);
}

bool waitWithoutProgress(const QWidget *place, int timeoutMs)
{
    return QTest::qWaitFor([place] { return !place->findChild<ProgressHUD *>(); }, timeoutMs);
}

ScreenRig::ScreenRig(const QString &dataDir) : StandInFixture(dataDir)
{
    UiStyle::apply(*qApp);
    // The handler captures this rig, so the destructor has to take it out again.
    UrlOpener::Instance().setBackend([this](const QUrl &url) {
        opened << url.toString();
        return true;
    });
}

ScreenRig::~ScreenRig()
{
    UrlOpener::Instance().setBackend({});
    window.reset();
    // Deletions queued while the window went are run before the base class takes down the service
    // and context.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

bool ScreenRig::show(ViewController *root)
{
    window = std::make_unique<PhoneWindow>();
    window->setRootViewController(root);
    window->show();
    window->activateWindow();
    return QTest::qWaitForWindowActive(window.get());
}

bool ScreenRig::showStack(ViewController *bottom)
{
    window = std::make_unique<PhoneWindow>();
    // The window takes over the stack; nav is a QPointer and turns null when the stack is
    // destroyed.
    nav = new NavigationController(bottom ? bottom : new ViewController);
    window->setRootViewController(nav);
    window->show();
    return QTest::qWaitForWindowExposed(window.get());
}

void ScreenRig::push(ViewController *screen)
{
    // Needs showStack first, as show leaves nav unset.
    nav->pushViewController(screen, false);
    settle();
}

void ScreenRig::back()
{
    nav->popViewControllerAnimated(false);
    settle();
}

// The member hides the free function of the same name, hence the leading colons.
bool ScreenRig::settle() { return ::settle(window.get()); }
