#pragma once
#include <QRect>
#include <QSize>
#include <QString>

// The screen class the program runs on: 320x480 or 320x568 logical points with a 20-point
// status bar at the top. Every geometry rule of the window, the navigation stack and the
// overlays reads the current profile; tests pick one with setCurrent before building widgets.
class DeviceProfile final {
public:
    enum class Kind { Phone480, Phone568 };

    static constexpr int kWidth = 320;
    static constexpr int kStatusBarHeight = 20;
    static constexpr int kNavigationBarHeight = 44;

    [[nodiscard]] static const DeviceProfile &current();
    static void setCurrent(Kind kind);
    [[nodiscard]] static DeviceProfile forKind(Kind kind);

    [[nodiscard]] Kind kind() const { return kind_; }
    [[nodiscard]] QSize screenSize() const;  // the whole screen, status bar included
    [[nodiscard]] int screenWidth() const { return kWidth; }
    [[nodiscard]] int screenHeight() const;
    // The part of the screen below the status bar, in screen coordinates.
    [[nodiscard]] QRect applicationFrame() const;
    [[nodiscard]] QString name() const;  // "320x480" or "320x568"

private:
    explicit DeviceProfile(Kind kind) : kind_(kind) {}
    Kind kind_;
};
