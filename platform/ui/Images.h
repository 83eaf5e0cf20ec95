#pragma once
#include <QImage>
#include <QString>

// Pictures by name from the program's resources under ":/images/": "<name>@2x.png" is preferred
// (it gives crisp pictures at 2x), then "<name>.png", then "<name>.svg" (rendered at 2x). The
// result carries its device pixel ratio, so deviceIndependentSize() is its size in points. A
// missing picture gives a null image. Main thread only; results are cached.
class Images final {
public:
    [[nodiscard]] static QImage named(const QString &name);
    [[nodiscard]] static bool exists(const QString &name);
    static void clearCache();
};
