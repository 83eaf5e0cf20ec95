// Image-format plugins load only when a picture of their format is first decoded: a search field
// with its clear button showing needs none (the button is drawn from the program's own picture),
// a PNG needs none either, and a JPEG loads the JPEG plugin alone.
#include "KitTestTools.h"

#include "StandInService.h"
#include "platform/ImageCache.h"
#include "platform/ui/Images.h"
#include "platform/ui/SearchBar.h"

#include <QFile>
#include <QLineEdit>
#include <QToolButton>

namespace {

// The image-format plugins mapped into this process, by file name ("libqjpeg.so", ...).
QStringList loadedImagePlugins()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return {QStringLiteral("(no /proc/self/maps)")};
    QStringList plugins;
    for (const QByteArray &line : maps.readAll().split('\n')) {
        const qsizetype at = line.indexOf("/imageformats/");
        if (at < 0)
            continue;
        const QString file = QString::fromLocal8Bit(line.mid(at + 14).trimmed());
        if (!plugins.contains(file))
            plugins << file;
    }
    plugins.sort();
    return plugins;
}

// A picture the stand-in service serves, as its bytes.
QByteArray standInPicture(const char *path)
{
    QFile file(StandInService::defaultDataDir() + QStringLiteral("/static/") + QLatin1String(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Puts the bytes on the image cache's disk under the address and decodes them from there.
QImage decodeFromDisk(const QString &address, const QByteArray &bytes)
{
    const QUrl url(address);
    const QString path = ImageCache::Instance().cachePathForUrl(url);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return {};
    file.close();
    return ImageCache::Instance().cachedImage(url);
}

}

class TestDecoderPlugins final : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { KitTestTools::prepareKit(); }

    void pluginsLoadWithTheFirstPictureOfTheirFormat()
    {
        TestContext context;
        QVERIFY2(loadedImagePlugins().isEmpty(), qPrintable(loadedImagePlugins().join(' ')));

        // A search field being edited, its clear button shown and painted.
        SearchBar bar(QRect(0, 0, 320, SearchBar::kHeight));
        bar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bar));
        bar.setText(QStringLiteral("bj"));
        auto *clear = bar.textField()->findChild<QToolButton *>();
        QVERIFY(clear);
        QTRY_VERIFY(clear->isVisible());
        QImage shown(clear->size(), QImage::Format_ARGB32_Premultiplied);  // the button paints its icon
        shown.fill(Qt::transparent);
        clear->render(&shown);
        const QImage picture = Images::named(QStringLiteral("lineedit_clear_button"), 1.0);
        QVERIFY(!picture.isNull());
        QCOMPARE(clear->icon().pixmap(picture.size()).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied),
                 picture);
        QVERIFY2(loadedImagePlugins().isEmpty(), qPrintable(loadedImagePlugins().join(' ')));

        // A PNG is read by Qt's own reader.
        QCOMPARE(decodeFromDisk(QStringLiteral("http://127.0.0.1/pic/desert-3.png"), standInPicture("pic/desert-3.png")).isNull(),
                 false);
        QVERIFY2(loadedImagePlugins().isEmpty(), qPrintable(loadedImagePlugins().join(' ')));

        // A JPEG loads its plugin and no other.
        QCOMPARE(decodeFromDisk(QStringLiteral("http://127.0.0.1/pic/310100.jpg"), standInPicture("wan/city/310100.jpg")).size(),
                 QSize(190, 184));
        QCOMPARE(loadedImagePlugins(), QStringList{QStringLiteral("libqjpeg.so")});
    }
};

QTEST_MAIN(TestDecoderPlugins)
#include "tst_decoder_plugins.moc"
