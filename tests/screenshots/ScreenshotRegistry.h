#pragma once
#include <QString>
#include <functional>
#include <vector>

class ScreenshotContext;

// The shots the screenshot step renders: each area's file registers its own with
// WANDELO_SCREENSHOT("name", [](ScreenshotContext &c) { ... }). A shot builds what the user
// would see in c's fresh window; the step then renders it at both screen sizes.
class ScreenshotRegistry final {
public:
    using Build = std::function<void(ScreenshotContext &)>;
    struct Shot {
        QString name;
        Build build;
    };
    static bool add(const char *name, Build build);
    [[nodiscard]] static const std::vector<Shot> &all();
};

#define WANDELO_SCREENSHOT_JOIN2(a, b) a##b
#define WANDELO_SCREENSHOT_JOIN(a, b) WANDELO_SCREENSHOT_JOIN2(a, b)
#define WANDELO_SCREENSHOT(name, ...) \
    static const bool WANDELO_SCREENSHOT_JOIN(wandeloShot_, __LINE__) = ScreenshotRegistry::add(name, __VA_ARGS__)
