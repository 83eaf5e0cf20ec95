#include "platform/ui/Images.h"

#include "platform/Log.h"

#include <QFile>
#include <QHash>
#include <QPainter>
#include <QSvgRenderer>

namespace {
QHash<QString, QImage> &cache()
{
    static QHash<QString, QImage> images;
    return images;
}

QImage load(const QString &name)
{
    const QString base = QStringLiteral(":/images/") + name;
    QImage image;
    if (image.load(base + QStringLiteral("@2x.png"))) {
        image.setDevicePixelRatio(2.0);
        return image;
    }
    if (image.load(base + QStringLiteral(".png")))
        return image;
    QSvgRenderer svg(base + QStringLiteral(".svg"));
    if (svg.isValid()) {
        const QSize points = svg.defaultSize();
        QImage rendered(points * 2, QImage::Format_ARGB32_Premultiplied);
        rendered.fill(Qt::transparent);
        QPainter painter(&rendered);
        svg.render(&painter);
        painter.end();
        rendered.setDevicePixelRatio(2.0);
        return rendered;
    }
    return {};
}
}

QImage Images::named(const QString &name)
{
    if (name.isEmpty())
        return {};
    auto it = cache().constFind(name);
    if (it != cache().constEnd())
        return *it;
    QImage image = load(name);
    if (image.isNull())
        Log::write(QStringLiteral("missing picture: %1").arg(name));
    cache().insert(name, image);
    return image;
}

bool Images::exists(const QString &name) { return !named(name).isNull(); }

void Images::clearCache() { cache().clear(); }
