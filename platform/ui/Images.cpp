/*
 * Finds a picture by name, loads it and keeps the result in one process-wide store. The store
 * reads the index on first use, and whether an index exists decides the route: named then goes
 * through loadIndexed and loadFile, otherwise through probe. Failed lookups are cached as null
 * images too, so a missing name is logged once per cache key until clearCache.
 */
#include "platform/ui/Images.h"

#include "platform/Log.h"

#include <QFile>
#include <QGuiApplication>
#include <QHash>
#include <QPainter>
#include <QResource>
#include <QSvgRenderer>
#include <QtEndian>

namespace {

const QString kFolder = QStringLiteral(":/images/");

struct Files {
    QString at1x;
    QString at2x;
};

// The pictures' index, when the resources carry one: name -> its files at 1x and 2x.
struct Index {
    // Tells a missing index from one that lists nothing; only a missing one leads to probing.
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
        // Skips lines without exactly three fields, such as the empty piece after a final newline.
        // A repeated name keeps its last entry.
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
    // clearCache lowers this flag, which makes the next call read the index again.
    if (!s.indexRead) {
        s.index = readIndex();
        s.indexRead = true;
    }
    return s;
}

// A picture's pixels as the build wrote them (see the index): "WPX1", width, height and format,
// then the rows. The image keeps the resource's bytes rather than a copy where they are aligned.
QImage loadFile(const QString &file, qreal ratio)
{
    if (file.isEmpty())
        return {};
    const QResource resource(kFolder + file);
    QByteArray bytes = resource.uncompressedData();
    constexpr qsizetype kHeader = 16;
    if (bytes.size() < kHeader || !bytes.startsWith("WPX1"))
        return {};
    // Little-endian numbers after the 4-byte mark: field 0 at byte 4, field 1 at 8, field 2 at 12,
    // with the pixels from 16.
    const auto field = [&bytes](int i) { return qFromLittleEndian<quint32>(bytes.constData() + 4 + 4 * i); };
    const quint32 width = field(0), height = field(1), format = field(2);
    // The size must match exactly: 10x5 needs 16 + 200 = 216 bytes. The format field is compared
    // with Qt's own enum number, so the writer of these files has to use the same one.
    if (format != QImage::Format_ARGB32_Premultiplied || width > 8192 || height > 8192
        || bytes.size() != kHeader + qsizetype(width) * height * 4)
        return {};
    if (quintptr(bytes.constData() + kHeader) % 4 != 0)
        bytes = QByteArray(bytes.constData(), bytes.size());  // rows must start on 4 bytes
    // QImage does not own a buffer passed to it. The array therefore lives on the heap and the
    // cleanup function deletes it once the last image sharing the pixels is gone.
    auto *held = new QByteArray(std::move(bytes));
    QImage image(reinterpret_cast<const uchar *>(held->constData() + kHeader), int(width), int(height),
                 qsizetype(width) * 4, QImage::Format_ARGB32_Premultiplied,
                 [](void *data) { delete static_cast<QByteArray *>(data); }, held);
    image.setDevicePixelRatio(ratio);
    return image;
}

// From the index: the file for the scale, else the other one.
QImage loadIndexed(const Files &files, bool at2x)
{
    // An entry without a 1x file goes straight to 2x, even on a 1x screen.
    if (at2x || files.at1x.isEmpty()) {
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
        // A drawing of 24x24 points becomes 48x48 pixels; the ratio set after painting brings it
        // back to 24 points.
        QImage rendered(points * 2, QImage::Format_ARGB32_Premultiplied);
        // A new QImage has undefined pixels, which would show through wherever the drawing leaves
        // gaps.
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

// Before the application object exists the scale is taken as 1.
QImage Images::named(const QString &name) { return named(name, qGuiApp ? qGuiApp->devicePixelRatio() : 1.0); }

QImage Images::named(const QString &name, qreal scale)
{
    if (name.isEmpty())
        return {};
    Store &s = store();
    if (!s.index.present) {
        // Probing ignores the scale, so the bare name is enough as a key.
        auto it = s.images.constFind(name);
        if (it != s.images.constEnd())
            return *it;
        const QImage image = probe(name);
        if (image.isNull())
            Log::write(QStringLiteral("missing picture: %1").arg(name));
        s.images.insert(name, image);
        return image;
    }
    // Any scale above 1 counts, so 1.25 asks for the 2x file as well. The key differs by scale,
    // which lets both versions stay cached.
    const bool at2x = scale > 1.0;
    const QString key = at2x ? name + QStringLiteral("@2x") : name;
    auto it = s.images.constFind(key);
    if (it != s.images.constEnd())
        return *it;
    QImage image;
    if (auto files = s.index.files.constFind(name); files != s.index.files.constEnd())
        image = loadIndexed(*files, at2x);
    if (image.isNull())
        Log::write(QStringLiteral("missing picture: %1").arg(name));
    s.images.insert(key, image);
    return image;
}

// With an index this checks the listing without loading pixels; without one it loads and caches
// the picture, and logs a missing one.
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
    // The images go first: store() reads the index whenever the flag is down, so lowering it
    // earlier would make this call read the index and raise it again.
    store().images.clear();
    store().indexRead = false;
}
