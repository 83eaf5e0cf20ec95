#pragma once
#include "platform/ui/DeviceProfile.h"

#include <QString>
#include <QStringList>
#include <memory>

class PhoneWindow;
class TestContext;
class ViewController;

// What a shot builds in: a fresh application context (its own home folder) and a fresh phone
// window of the current screen size, shown offscreen. check() records a failure of the shot.
class ScreenshotContext final {
public:
    ScreenshotContext();
    ~ScreenshotContext();

    [[nodiscard]] PhoneWindow &window() { return *window_; }
    [[nodiscard]] const DeviceProfile &profile() const { return DeviceProfile::current(); }
    [[nodiscard]] TestContext &app() { return *app_; }
    // Makes the controller the window's root (taken over).
    void setRoot(ViewController *controller);
    // Runs the event loop until steps and animations have ended (at most timeoutMs).
    void settle(int timeoutMs = 3000);
    void check(bool condition, const QString &what);
    [[nodiscard]] const QStringList &failures() const { return failures_; }

private:
    std::unique_ptr<TestContext> app_;
    std::unique_ptr<PhoneWindow> window_;
    QStringList failures_;
};
