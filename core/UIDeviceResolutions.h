#pragma once
#include <optional>

// The classification of the device's screen: 1 standard phone, 2 high-density phone (up to
// 960 pixels high), 3 tall high-density phone, 4 tablet without scale support, 5 tablet
// with scale support.
class UIDeviceResolutions final {
public:
    enum class Idiom { Unknown, Phone, Pad };

    // The class of the program's screen: a phone of the current device profile's height at
    // the primary screen's pixel ratio.
    [[nodiscard]] static int currentResolution();
    // The class of a device that reports this idiom, scale (none: cannot report one) and
    // main-screen height in points.
    [[nodiscard]] static int resolutionFor(Idiom idiom, std::optional<double> scale, double heightPoints);
};
