/*
 * Holds the shots in a function-local static, so that registrations from other files' static
 * initialisers find the list already built.
 */
#include "ScreenshotRegistry.h"

namespace {
std::vector<ScreenshotRegistry::Shot> &shots()
{
    static std::vector<ScreenshotRegistry::Shot> list;
    return list;
}
}

bool ScreenshotRegistry::add(const char *name, Build build)
{
    shots().push_back({QString::fromUtf8(name), std::move(build)});
    return true;
}

const std::vector<ScreenshotRegistry::Shot> &ScreenshotRegistry::all() { return shots(); }
