/*
 * Keeps the chosen screen kind in one global and derives the sizes from it.
 */
#include "platform/ui/DeviceProfile.h"

namespace {
DeviceProfile::Kind g_kind = DeviceProfile::Kind::Phone480;
}

const DeviceProfile &DeviceProfile::current()
{
    static DeviceProfile profiles[] = {DeviceProfile(Kind::Phone480), DeviceProfile(Kind::Phone568)};
    // The index follows the order of the array above. A reference obtained earlier keeps
    // describing its own kind after setCurrent.
    return profiles[g_kind == Kind::Phone480 ? 0 : 1];
}

void DeviceProfile::setCurrent(Kind kind) { g_kind = kind; }

DeviceProfile DeviceProfile::forKind(Kind kind) { return DeviceProfile(kind); }

int DeviceProfile::screenHeight() const { return kind_ == Kind::Phone480 ? 480 : 568; }

QSize DeviceProfile::screenSize() const { return {kWidth, screenHeight()}; }

QRect DeviceProfile::applicationFrame() const
{
    // For the 480-point screen this is y 20 and height 460.
    return {0, kStatusBarHeight, kWidth, screenHeight() - kStatusBarHeight};
}

QString DeviceProfile::name() const { return QStringLiteral("%1x%2").arg(kWidth).arg(screenHeight()); }
