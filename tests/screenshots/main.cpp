// The screenshot step: renders every registered shot at 320x480 and 320x568, at 2x, to
// "<name>_<size>.png" under the build folder's "screenshots". Arguments filter shots by name;
// "--part K/N" renders only the K-th of N equal shares of them (by name), so that the step can
// run as N processes side by side.
#include "ScreenshotRegistry.h"
#include "ScreenshotRunner.h"

#include "platform/ui/DeviceProfile.h"
#include "platform/ui/UiStyle.h"
#include "uikit/KitResources.h"

#include <QApplication>
#include <QDir>
#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    UiStyle::apply(app);
    KitResources::init();
    QStringList filters = app.arguments().mid(1);
    int part = 0, parts = 1;
    if (const qsizetype at = filters.indexOf(QStringLiteral("--part")); at >= 0 && at + 1 < filters.size()) {
        const QStringList kn = filters.at(at + 1).split(QLatin1Char('/'));
        part = kn.value(0).toInt() - 1;
        parts = kn.value(1).toInt();
        filters.remove(at, 2);
        if (parts < 1 || part < 0 || part >= parts) {
            std::fprintf(stderr, "--part wants K/N with 1 <= K <= N\n");
            return 2;
        }
    }
    QStringList names;
    for (const auto &shot : ScreenshotRegistry::all())
        names << shot.name;
    names.sort();
    const QString outDir = qEnvironmentVariable("WANDELO_SCREENSHOT_DIR", QStringLiteral(WANDELO_SCREENSHOT_DIR));
    QDir().mkpath(outDir);

    int failed = 0, written = 0;
    for (const DeviceProfile::Kind kind : {DeviceProfile::Kind::Phone480, DeviceProfile::Kind::Phone568}) {
        DeviceProfile::setCurrent(kind);
        const QString size = DeviceProfile::current().name();
        for (const auto &shot : ScreenshotRegistry::all()) {
            if (!filters.isEmpty() && !filters.contains(shot.name))
                continue;
            if (names.indexOf(shot.name) % parts != part)
                continue;
            const QStringList failures = ScreenshotRunner::renderShot(shot, outDir);
            for (const QString &f : failures)
                std::fprintf(stderr, "FAIL %s (%s): %s\n", qPrintable(shot.name), qPrintable(size), qPrintable(f));
            failed += int(failures.size());
            ++written;
            std::printf("wrote %s/%s_%s.png\n", qPrintable(outDir), qPrintable(shot.name), qPrintable(size));
        }
    }
    std::printf("%d pictures, %d failures\n", written, failed);
    return failed == 0 && written > 0 ? 0 : 1;
}
