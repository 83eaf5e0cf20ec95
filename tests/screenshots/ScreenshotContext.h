#pragma once
#include "platform/ui/DeviceProfile.h"
#include "support/StandInFixture.h"

#include <QString>
#include <QStringList>
#include <memory>

class NavigationController;
class PhoneWindow;
class StandInService;
class TestContext;
class ViewController;

// What a shot builds in: the stand-in fixture (a fresh application context in its own home
// folder, its service address at the stand-in service on loopback) and a fresh phone window of
// the current screen size, shown offscreen. check() records a failure of the shot.
class ScreenshotContext final {
public:
    ScreenshotContext();
    ~ScreenshotContext();

    [[nodiscard]] PhoneWindow &window() { return *window_; }
    [[nodiscard]] const DeviceProfile &profile() const { return DeviceProfile::current(); }
    [[nodiscard]] TestContext &app() { return *standIn_.ctx; }
    [[nodiscard]] StandInFixture &standIn() { return standIn_; }
    [[nodiscard]] StandInService &service() { return *standIn_.service; }
    // Makes the controller the window's root (taken over).
    void setRoot(ViewController *controller);
    // Makes a navigation stack with the program's bar the window's root: over `bottom` (taken
    // over), or over a plain screen titled like the one that opens the shot's screen.
    NavigationController *showStack(ViewController *bottom);
    NavigationController *showStack(const QString &bottomTitle = {});
    // Runs the event loop until steps and animations have ended (at most timeoutMs).
    void settle(int timeoutMs = 3000);
    void check(bool condition, const QString &what);
    [[nodiscard]] const QStringList &failures() const { return failures_; }

private:
    StandInFixture standIn_;
    std::unique_ptr<PhoneWindow> window_;
    QStringList failures_;
};
