#pragma once
#include "StandInService.h"
#include "support/ScreenRig.h"
#include "support/ScreenTools.h"

#include <QStringList>
#include <QtTest>

class NavigationController;
class ViewController;

// The agency and theme screens' rig: the screen rig with a navigation stack over a plain screen.
class BrowseRig final {
public:
    BrowseRig();

    [[nodiscard]] bool ok() const { return rig_.ok; }
    [[nodiscard]] StandInService &service() { return *rig_.service; }
    [[nodiscard]] NavigationController &navigation() { return *rig_.nav; }
    [[nodiscard]] ViewController *top() const;
    // Waits until a screen of that kind is on top and the steps have ended; null when none came.
    template <class Screen>
    [[nodiscard]] Screen *waitForTop(int timeoutMs = 5000)
    {
        Screen *screen = nullptr;
        (void)QTest::qWaitFor([&] { return (screen = qobject_cast<Screen *>(top())) != nullptr; }, timeoutMs);
        return settle() ? screen : nullptr;
    }
    [[nodiscard]] QStringList &opened() { return rig_.opened; }  // addresses given to the URL opener

    // Pushes the screen without animation and lets it settle.
    void push(ViewController *screen) { rig_.push(screen); }
    // Until the navigation steps and animations have ended.
    bool settle() { return rig_.settle(); }
    [[nodiscard]] bool waitUntilQuiet() { return rig_.waitUntilQuiet(); }
    [[nodiscard]] QList<StandInRequest> requests(const QString &c, const QString &m) const { return rig_.requests(c, m); }

private:
    ScreenRig rig_;
};
