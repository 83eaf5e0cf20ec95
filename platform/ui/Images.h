#pragma once
#include <QImage>
#include <QString>
#include <QStringList>

// Pictures by name from the program's resources under ":/images/". The program's pictures are
// rasterised when it is built, at 1x and 2x, into files of ready pixels (no decoder runs to
// show them) listed in ":/images/pictures.index": a picture comes from its file for the
// screen's scale (2x above a device pixel ratio of 1), and a name the index lacks is missing,
// with no file looked for. Resources without an index are looked
// up file by file: "<name>@2x.png", then "<name>.png", then "<name>.svg" (rendered at 2x).
// The result carries its device pixel ratio, so deviceIndependentSize() is its size in points.
// A missing picture gives a null image. Main thread only; results are cached.
class Images final {
public:
    [[nodiscard]] static QImage named(const QString &name);
    [[nodiscard]] static QImage named(const QString &name, qreal scale);  // an indexed picture at 1x or 2x
    [[nodiscard]] static bool exists(const QString &name);
    [[nodiscard]] static QStringList indexedNames();  // the index's pictures, sorted
    static void clearCache();
};
