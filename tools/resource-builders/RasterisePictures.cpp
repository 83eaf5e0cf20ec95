// Turns the pictures of a resource file into the pictures the program loads: every SVG drawing
// rasterised at 1x and 2x ("<name>.px", "<name>@2x.px"), every PNG converted, other files copied
// as they are; then writes a resource file of the results and their index, "pictures.index",
// one line a picture:
//   name <TAB> file at 1x <TAB> file at 2x        (either file may be empty)
// A ".px" file holds the pixels as they sit in memory, so that no decoder (and no image format
// plugin) is needed to show them: "WPX1", then width, height and QImage format as 32-bit
// little-endian numbers, then the rows of premultiplied ARGB32 pixels, 4 bytes a pixel.
//   rasterise-pictures OUTDIR QRC
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QMap>
#include <QPainter>
#include <QSvgRenderer>
#include <QtEndian>
#include <QXmlStreamReader>

#include <cstdio>

namespace {

struct Picture {
    QString file1x;
    QString file2x;
};

bool fail(const QString &message)
{
    std::fprintf(stderr, "rasterise-pictures: %s\n", qPrintable(message));
    return false;
}

bool writePixels(const QImage &source, const QString &path)
{
    const QImage image = source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QByteArray bytes("WPX1");
    for (const quint32 v : {quint32(image.width()), quint32(image.height()), quint32(image.format())}) {
        const quint32 le = qToLittleEndian(v);
        bytes.append(reinterpret_cast<const char *>(&le), sizeof le);
    }
    for (int y = 0; y < image.height(); ++y)
        bytes.append(reinterpret_cast<const char *>(image.constScanLine(y)), qsizetype(image.width()) * 4);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        return fail(QStringLiteral("cannot write %1").arg(path));
    return true;
}

bool render(QSvgRenderer &svg, qreal scale, const QString &path)
{
    const QSize size = (QSizeF(svg.defaultSize()) * scale).toSize();
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    svg.render(&painter);
    painter.end();
    return writePixels(image, path);
}

// One entry of the resource file: its name under the prefix, and the file it comes from.
bool add(const QString &alias, const QString &source, const QDir &out, QMap<QString, Picture> &pictures,
         QStringList &files)
{
    const QFileInfo info(alias);
    if (info.suffix() == QLatin1String("svg")) {
        const QString name = info.completeBaseName();
        QSvgRenderer svg(source);
        if (!svg.isValid() || svg.defaultSize().isEmpty())
            return fail(QStringLiteral("not a drawing: %1").arg(source));
        Picture &p = pictures[name];
        p.file1x = name + QStringLiteral(".px");
        p.file2x = name + QStringLiteral("@2x.px");
        files << p.file1x << p.file2x;
        return render(svg, 1, out.filePath(p.file1x)) && render(svg, 2, out.filePath(p.file2x));
    }
    if (info.suffix() == QLatin1String("png")) {
        const QImage image(source);
        if (image.isNull())
            return fail(QStringLiteral("not a picture: %1").arg(source));
        QString name = info.completeBaseName();
        const bool at2x = name.endsWith(QLatin1String("@2x"));
        if (at2x)
            name.chop(3);
        QString &file = at2x ? pictures[name].file2x : pictures[name].file1x;
        file = name + (at2x ? QStringLiteral("@2x.px") : QStringLiteral(".px"));
        files << file;
        return writePixels(image, out.filePath(file));
    }
    QFile::remove(out.filePath(alias));
    if (!QFile::copy(source, out.filePath(alias)))
        return fail(QStringLiteral("cannot copy %1").arg(source));
    files << alias;
    return true;
}

bool writeText(const QString &path, const QString &text)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return fail(QStringLiteral("cannot write %1").arg(path));
    const QByteArray bytes = text.toUtf8();
    if (file.write(bytes) != bytes.size() || !file.flush())
        return fail(QStringLiteral("cannot write %1").arg(path));
    return true;
}

bool run(const QString &outDir, const QString &qrcPath)
{
    QFile qrc(qrcPath);
    if (!qrc.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("cannot read %1").arg(qrcPath));
    const QDir base = QFileInfo(qrcPath).absoluteDir();
    QDir out(outDir);
    if (!out.mkpath(QStringLiteral(".")))
        return fail(QStringLiteral("cannot make %1").arg(outDir));

    QString prefix = QStringLiteral("/");
    QMap<QString, Picture> pictures;
    QStringList files;
    QXmlStreamReader xml(&qrc);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("qresource")) {
            prefix = xml.attributes().value(QLatin1String("prefix")).toString();
        } else if (xml.name() == QLatin1String("file")) {
            const QString alias = xml.attributes().value(QLatin1String("alias")).toString();
            const QString path = xml.readElementText().trimmed();
            if (!add(alias.isEmpty() ? QFileInfo(path).fileName() : alias, base.filePath(path), out, pictures, files))
                return false;
        }
    }
    if (xml.hasError())
        return fail(QStringLiteral("%1: %2").arg(qrcPath, xml.errorString()));

    QString index;
    for (auto it = pictures.cbegin(); it != pictures.cend(); ++it)
        index += it.key() + QLatin1Char('\t') + it->file1x + QLatin1Char('\t') + it->file2x + QLatin1Char('\n');
    // Every file of the resource a multiple of 4 bytes long, so that each one's data (after its
    // 4-byte length) starts on 4 bytes and pictures are used in place.
    while (index.toUtf8().size() % 4 != 0)
        index += QLatin1Char('\n');
    QString listing = QStringLiteral("<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n  <qresource prefix=\"%1\">\n").arg(prefix);
    files << QStringLiteral("pictures.index");
    for (const QString &f : files)
        listing += QStringLiteral("    <file>%1</file>\n").arg(f);
    listing += QStringLiteral("  </qresource>\n</RCC>\n");
    return writeText(out.filePath(QStringLiteral("pictures.index")), index)
           && writeText(out.filePath(QStringLiteral("pictures.qrc")), listing);
}

}

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);  // the fonts of the drawings' text
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: rasterise-pictures OUTDIR QRC\n");
        return 2;
    }
    return run(args.at(1), args.at(2)) ? 0 : 1;
}
