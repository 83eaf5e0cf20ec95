#include "platform/ui/Images.h"

#include "platform/Log.h"

#include <QFile>
#include <QGuiApplication>
#include <QHash>
#include <QPainter>
#include <QSvgRenderer>

namespace {

const QString kFolder = QStringLiteral(":/images/");

struct Files {
    QString at1x;
    QString at2x;
};

// The pictures' index, when the resources carry one: name -> its files at 1x and 2x.
struct Index {
    bool present = false;
    QHash<QString, Files> files;
};

Index readIndex()
{
    Index index;
    QFile file(kFolder + QStringLiteral("pictures.index"));
    if (!file.open(QIODevice::ReadOnly))
        return index;
    index.present = true;
    const QList<QByteArray> lines = file.readAll().split('\n');
    for (const QByteArray &line : lines) {
        const QList<QByteArray> fields = line.split('\t');
        if (fields.size() == 3)
            index.files.insert(QString::fromUtf8(fields[0]), {QString::fromUtf8(fields[1]), QString::fromUtf8(fields[2])});
    }
    return index;
}

struct Store {
    bool indexRead = false;
    Index index;
    QHash<QString, QImage> images;
};

Store &store()
{
    static Store s;
    if (!s.indexRead) {
        s.index = readIndex();
        s.indexRead = true;
    }
    return s;
}

bool wants2x() { return qGuiApp && qGuiApp->devicePixelRatio() > 1.0; }

QImage loadFile(const QString &file, qreal ratio)
{
    QImage image;
    if (!file.isEmpty() && image.load(kFolder + file))
        image.setDevicePixelRatio(ratio);
    return image;
}

// From the index: the file for the screen's scale, else the other one.
QImage loadIndexed(const Files &files)
{
    if (wants2x() || files.at1x.isEmpty()) {
        QImage image = loadFile(files.at2x, 2.0);
        return image.isNull() ? loadFile(files.at1x, 1.0) : image;
    }
    QImage image = loadFile(files.at1x, 1.0);
    return image.isNull() ? loadFile(files.at2x, 2.0) : image;
}

// Without an index: "@2x.png", then ".png", then the drawing rendered at 2x.
QImage probe(const QString &name)
{
    const QString base = kFolder + name;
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
    Store &s = store();
    auto it = s.images.constFind(name);
    if (it != s.images.constEnd())
        return *it;
    QImage image;
    if (!s.index.present)
        image = probe(name);
    else if (auto files = s.index.files.constFind(name); files != s.index.files.constEnd())
        image = loadIndexed(*files);
    if (image.isNull())
        Log::write(QStringLiteral("missing picture: %1").arg(name));
    s.images.insert(name, image);
    return image;
}

bool Images::exists(const QString &name)
{
    Store &s = store();
    if (s.index.present)
        return s.index.files.contains(name);
    return !named(name).isNull();
}

QStringList Images::indexedNames()
{
    QStringList names = store().index.files.keys();
    names.sort();
    return names;
}

void Images::clearCache()
{
    store().images.clear();
    store().indexRead = false;
}
