/*
 * Builds a shot in its own context, lets it settle and paints its window into an image of twice
 * the window's size, gathering failures from three places into one list.
 */
#include "ScreenshotRunner.h"

#include "ScreenshotContext.h"

#include "platform/ui/PhoneWindow.h"
#include "support/LogGuard.h"

#include <QImage>

namespace ScreenshotRunner {

QStringList renderShot(const ScreenshotRegistry::Shot &shot, const QString &outDir)
{
    QStringList failures;
    // The reporter writes to a local list, so it has to be cleared before the function returns;
    // the inner scope ends the context while it is still set.
    LogGuard::setReporter([&failures](const QString &find) { failures << find; });
    {
        ScreenshotContext context;
        shot.build(context);
        context.settle();
        PhoneWindow &window = context.window();
        QImage image(window.size() * 2, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(2.0);
        image.fill(Qt::white);
        window.render(&image);
        const QString path = QStringLiteral("%1/%2_%3.png").arg(outDir, shot.name, context.profile().name());
        if (!image.save(path))
            failures << QStringLiteral("cannot write %1").arg(path);
        failures += context.failures();
    }
    // Taking the context down checks the log once more.
    LogGuard::setReporter({});
    return failures;
}

}
