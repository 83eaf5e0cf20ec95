#pragma once
#include "ScreenshotRegistry.h"

#include <QString>
#include <QStringList>

// One shot of the screenshot step at the current screen size: built in a fresh context and
// window, rendered at 2x to "<outDir>/<name>_<size>.png". The answer lists what went wrong: the
// shot's own checks, a picture that could not be written, and a secret that reached the log
// while the shot was built, shown or taken down.
namespace ScreenshotRunner {
[[nodiscard]] QStringList renderShot(const ScreenshotRegistry::Shot &shot, const QString &outDir);
}
