// Turns the pictures of a resource file into the pictures the program loads: every SVG drawing
// rasterised at 1x and 2x ("<name>.png", "<name>@2x.png"), other files copied as they are; then
// writes a resource file of the results and their index, "pictures.index", one line a picture:
//   name <TAB> file at 1x <TAB> file at 2x        (either file may be empty)
//   rasterise-pictures OUTDIR QRC
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QMap>
#include <QPainter>
#include <QSvgRenderer>
#include <QTextStream>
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

bool render(QSvgRenderer &svg, qreal scale, const QString &path)
{
    const QSize size = (QSizeF(svg.defaultSize()) * scale).toSize();
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    svg.render(&painter);
    painter.end();
    return image.save(path, "PNG") || fail(QStringLiteral("cannot write %1").arg(path));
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
        p.file1x = name + QStringLiteral(".png");
        p.file2x = name + QStringLiteral("@2x.png");
        files << p.file1x << p.file2x;
        return render(svg, 1, out.filePath(p.file1x)) && render(svg, 2, out.filePath(p.file2x));
    }
    QFile::remove(out.filePath(alias));
    if (!QFile::copy(source, out.filePath(alias)))
        return fail(QStringLiteral("cannot copy %1").arg(source));
    files << alias;
    QString name = info.completeBaseName();
    if (info.suffix() == QLatin1String("png") && name.endsWith(QLatin1String("@2x")))
        pictures[name.chopped(3)].file2x = alias;
    else if (info.suffix() == QLatin1String("png"))
        pictures[name].file1x = alias;
    return true;
}

bool writeText(const QString &path, const QString &text)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return fail(QStringLiteral("cannot write %1").arg(path));
    file.write(text.toUtf8());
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
