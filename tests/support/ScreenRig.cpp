#include "support/ScreenRig.h"

#include "platform/ui/NavigationController.h"
#include "platform/ui/PhoneWindow.h"
#include "platform/ui/TransitionQueue.h"
#include "platform/ui/UiStyle.h"
#include "platform/ui/ViewController.h"

#include <QApplication>
#include <QtTest>

bool settle(QWidget *window)
{
    const auto busy = [window] {
        if (TransitionQueue::isBusy())
            return true;
        const QList<QWidget *> tops = window ? QList<QWidget *>{window} : QApplication::topLevelWidgets();
        for (QWidget *top : tops)
            for (auto *nav : top->findChildren<NavigationController *>())
                if (nav->isAnimating())
                    return true;
        return false;
    };
    const bool calm = QTest::qWaitFor([&] { return !busy(); }, 5000);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return calm;
}

ScreenRig::ScreenRig(const QString &dataDir) : StandInFixture(dataDir) { UiStyle::apply(*qApp); }

ScreenRig::~ScreenRig()
{
    window.reset();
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
    nav = new NavigationController(bottom ? bottom : new ViewController);
    window->setRootViewController(nav);
    window->show();
    return QTest::qWaitForWindowExposed(window.get());
}

void ScreenRig::push(ViewController *screen)
{
    nav->pushViewController(screen, false);
    settle();
}

void ScreenRig::back()
{
    nav->popViewControllerAnimated(false);
    settle();
}

bool ScreenRig::settle() { return ::settle(window.get()); }
