/*
 * Sorts a screen by idiom, scale and pixel height; currentResolution passes the phone idiom, so it
 * yields only 1, 2 or 3.
 */
#include "core/UIDeviceResolutions.h"

#include "platform/ui/DeviceProfile.h"

#include <QGuiApplication>
#include <QScreen>

int UIDeviceResolutions::currentResolution()
{
    std::optional<double> scale;
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        scale = screen->devicePixelRatio();
    return resolutionFor(Idiom::Phone, scale, DeviceProfile::current().screenHeight());
}

int UIDeviceResolutions::resolutionFor(Idiom idiom, std::optional<double> scale, double heightPoints)
{
    if (idiom == Idiom::Pad)
        return scale ? 5 : 4;
    if (!scale)
        return 1;
    // 480 points at scale 2 give 960 pixels, still 2; 568 points give 1136, so 3.
    const double pixels = heightPoints * *scale;
    if (pixels <= 480)
        return 1;
    return pixels <= 960 ? 2 : 3;
}
