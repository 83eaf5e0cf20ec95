#pragma once
#include "platform/ui/NavigationController.h"
#include "platform/ui/PhoneWindow.h"
#include "support/StandInFixture.h"

#include <QPointer>
#include <QStringList>
#include <memory>

class QWidget;
class ViewController;

// Waits until every navigation step and animation of the window (of every window when none is
// given) has ended, then runs the deferred deletes; false when they were still busy after 5 s.
bool settle(QWidget *window = nullptr);

// Waits until no animation of the object or below it runs (endless ones aside); false when one
// still ran after 5 s. For the widgets' own movements: a panel folding, a picker sliding in.
bool waitForAnimations(const QObject *root);

// Waits until no progress overlay is over the widget (what it waited for has been answered).
bool waitWithoutProgress(const QWidget *place, int timeoutMs = 10000);

// A screen suite's rig: the stand-in fixture with the program's look applied and a phone window
// shown offscreen, holding either a navigation stack over a plain screen (`showStack`) or a root
// screen of the suite's choosing (`show`). Addresses the screens hand to the system are kept in
// `opened` instead. The window goes first when the rig goes, so that the screens leave before
// the service and the context.
class ScreenRig : public StandInFixture {
public:
    explicit ScreenRig(const QString &dataDir = StandInService::defaultDataDir());
    ~ScreenRig() override;

    // Shows the window with the root screen (taken over) and waits until it is active.
    bool show(ViewController *root);
    // Shows a navigation stack over `bottom` (a plain screen when none) and waits until the
    // window is exposed.
    bool showStack(ViewController *bottom = nullptr);
    // Pushes a screen onto the stack without animation and waits until it is on top.
    void push(ViewController *screen);
    // Pops the top screen without animation and waits until it has gone.
    void back();
    bool settle();

    std::unique_ptr<PhoneWindow> window;
    QPointer<NavigationController> nav;
    QStringList opened;
};
