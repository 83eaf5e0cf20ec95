// The picture cache against pictures served by the stand-in service over HTTP on loopback.
#include "StandInService.h"
#include "platform/AppContext.h"
#include "platform/ImageCache.h"
#include "platform/ui/ImageView.h"
#include "support/FileSizeLimit.h"
#include "support/StandInFixture.h"
#include "support/TestContext.h"

#include <QBuffer>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include <memory>

namespace {

QByteArray pictureOf(const QSize &size, const QColor &colour, const char *format = "PNG")
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

QByteArray pngOf(const QSize &size, const QColor &colour) { return pictureOf(size, colour); }

// One completion call as seen by a test.
struct Outcome {
    // A count rather than a flag, so that a completion that runs twice is told from one that runs
    // once.
    int calls = 0;
    QImage image;
    QString error;
    bool fromCache = false;

    // The returned function writes through `this`, so the Outcome must stay at its address for as
    // long as the completion can still run. That is why tests declare it before the load, in a
    // scope that lasts past the wait.
    ImageCache::Completion recorder()
    {
        return [this](const QImage &i, const QString &e, bool c) {
            ++calls;
            image = i;
            error = e;
            fromCache = c;
        };
    }
};

// 10 by 10 is smaller than any served picture, so a size alone tells whether a view shows the
// placeholder or the loaded picture. It is a function and not a constant because a QPixmap needs
// the application object to exist first.
QPixmap placeholderPicture()
{
    QPixmap p(10, 10);
    p.fill(QColor(0xE9, 0xEB, 0xEE));
    return p;
}

}

// One service with fixed pictures runs for the whole suite, while each test, and each data row,
// gets an application context of its own. Tests therefore count on an empty cache and an empty
// request log when they start.
class TstImageCache : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void missThenMemoryThenDisk();
    void loadsOfOneAddressShareOneDownload();
    void failuresKeepThePlaceholder_data();
    void failuresKeepThePlaceholder();
    void newLoadForAViewCancelsTheEarlierOne();
    void destroyedViewGetsNoCallback();
    void cancelledTicketIsNeverCalled();
    void aspectFillOnArrival_data();
    void aspectFillOnArrival();
    void loadsIntoAButton();
    void sizeAndClearing();
    void memoryDropsTheLeastRecentlyUsed();
    void damagedCachedPictureIsFetchedAgain_data();
    void damagedCachedPictureIsFetchedAgain();
    void fullDiskKeepsNoPartOfAPicture();

private:
    // The base address ends in a slash, so the leading one of `path` is cut: "/pictures/red.png"
    // is appended as "pictures/red.png". Paths must start with a slash, or their first letter is
    // lost.
    QUrl url(const QString &path) const { return QUrl(service_->baseUrl() + path.mid(1)); }
    // Counts the requests logged for exactly this path since init() cleared the log. Requests
    // answered with a fault count too, which lets a test see that a failed load was tried again.
    int downloads(const QString &path) const
    {
        int n = 0;
        for (const StandInRequest &r : service_->requests())
            n += r.path == path ? 1 : 0;
        return n;
    }

    std::unique_ptr<TestContext> ctx_;
    std::unique_ptr<StandInService> service_;
    // Size and colour both differ between the pictures, so a mix-up shows in either. The JPEG
    // loses detail when encoded, so its test compares sizes and stored bytes, not pixels.
    QByteArray red_ = pngOf({80, 40}, Qt::red);
    QByteArray blue_ = pngOf({40, 80}, Qt::blue);
    QByteArray green_ = pictureOf({64, 48}, Qt::green, "JPEG");
};

void TstImageCache::initTestCase()
{
    service_ = std::make_unique<StandInService>(StandInService::defaultDataDir());
    QVERIFY(service_->listen());
    // The bytes are captured by value because the handler answers requests long after this call
    // has returned.
    auto picture = [](const QByteArray &bytes) {
        return [bytes](const StandInCall &) {
            StandInReply reply = StandInReply::raw(200, bytes, "image/png");
            reply.compressible = false;
            return reply;
        };
    };
    service_->registerPath(QStringLiteral("/pictures/red.png"), picture(red_));
    service_->registerPath(QStringLiteral("/pictures/blue.png"), picture(blue_));
    // The same picture as blue.png under a path of its own. It is not slow by itself: a test that
    // needs a delay sets one on this path.
    service_->registerPath(QStringLiteral("/pictures/slow.png"), picture(blue_));
    service_->registerPath(QStringLiteral("/pictures/green.jpg"), picture(green_));
    // Begins like a PNG and is sent with status 200 and a picture type, so only the attempt to
    // decode it can show that it is none.
    service_->registerPath(QStringLiteral("/pictures/broken.png"), picture("\x89PNG not really a picture"));
}

// The service outlives the tests, so faults and logged requests of the previous one are dropped
// here. Otherwise a delay or an error set there would still apply, and downloads() would count too
// much.
void TstImageCache::init()
{
    ctx_ = std::make_unique<TestContext>();
    service_->clearFaults();
    service_->clearRequests();
}

// Ends the old context before the next init(). Left to the assignment there, the new context would
// be built while the old one still existed.
void TstImageCache::cleanup() { ctx_.reset(); }

void TstImageCache::missThenMemoryThenDisk()
{
    ImageCache &cache = ImageCache::Instance();
    QVERIFY(cache.cachedImage(url("/pictures/red.png")).isNull());  // a lookup never downloads
    QCOMPARE(downloads("/pictures/red.png"), 0);

    Outcome first;
    // A ticket other than 0 means the answer is still to come. A load answered at once from memory
    // returns 0, as checked further down.
    QVERIFY(cache.loadImage(url("/pictures/red.png"), {}, first.recorder()) != 0);
    QCOMPARE(first.calls, 0);  // not before the download
    QTRY_COMPARE(first.calls, 1);
    QVERIFY(first.error.isEmpty());
    QVERIFY(!first.fromCache);
    QCOMPARE(first.image.size(), QSize(80, 40));
    QCOMPARE(first.image.pixelColor(5, 5), QColor(Qt::red));
    QVERIFY(cache.diskHasImage(url("/pictures/red.png")));
    QFile stored(cache.cachePathForUrl(url("/pictures/red.png")));
    QVERIFY(stored.open(QIODevice::ReadOnly));
    // The file holds the bytes as they were received, not the picture encoded anew.
    QCOMPARE(stored.readAll(), red_);
    QVERIFY(cache.cachePathForUrl(url("/pictures/red.png")).startsWith(
        AppContext::instance().paths().caches() + QStringLiteral("/ImageCache/")));

    Outcome memory;  // answered before loadImage returns
    QCOMPARE(cache.loadImage(url("/pictures/red.png"), {}, memory.recorder()), quint64(0));
    QCOMPARE(memory.calls, 1);
    QVERIFY(memory.fromCache);
    QCOMPARE(memory.image, first.image);

    // With memory emptied only the disk can answer without a request. That answer may come after
    // loadImage returns, hence the wait; the download count of 1 then shows that the network was
    // not asked.
    cache.clearMemory();
    Outcome disk;
    cache.loadImage(url("/pictures/red.png"), {}, disk.recorder());
    QTRY_COMPARE(disk.calls, 1);
    QVERIFY(disk.fromCache);
    QCOMPARE(disk.image.size(), QSize(80, 40));
    QCOMPARE(downloads("/pictures/red.png"), 1);

    // The instance is fetched again after the rebuild instead of going on with `cache`, which was
    // obtained from the earlier context.
    ctx_->rebuild();  // a new run finds the disk cache
    QCOMPARE(ImageCache::Instance().cachedImage(url("/pictures/red.png")).size(), QSize(80, 40));
    QCOMPARE(downloads("/pictures/red.png"), 1);
}

void TstImageCache::loadsOfOneAddressShareOneDownload()
{
    ImageCache &cache = ImageCache::Instance();
    Outcome a, b;
    QLabel row;
    cache.loadImage(url("/pictures/blue.png"), ImageCache::LowPriority, a.recorder());
    cache.setImageWithUrl(&row, url("/pictures/blue.png"), placeholderPicture(), ImageCache::LowPriority, b.recorder());
    // Both loads start before the event loop runs, so the second finds the first still under way.
    // The sum alone could be one completion called twice; the sizes below show that each waiter
    // got the picture.
    QTRY_COMPARE(a.calls + b.calls, 2);
    QCOMPARE(downloads("/pictures/blue.png"), 1);
    QCOMPARE(a.image.size(), QSize(40, 80));
    QCOMPARE(row.pixmap().size(), QSize(40, 80));
}

// An empty fault means that the path itself fails: none.png is not registered and broken.png does
// not decode. The other words are matched in the test, and a word not listed there would set no
// fault at all.
void TstImageCache::failuresKeepThePlaceholder_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("fault");
    QTest::newRow("not found") << "/pictures/none.png" << "";
    QTest::newRow("server error") << "/pictures/red.png" << "500";
    QTest::newRow("not a picture") << "/pictures/broken.png" << "";
    QTest::newRow("closed connection") << "/pictures/red.png" << "close";
    QTest::newRow("empty body") << "/pictures/red.png" << "empty";
}

void TstImageCache::failuresKeepThePlaceholder()
{
    QFETCH(QString, path);
    QFETCH(QString, fault);
    if (fault == QLatin1String("500"))
        service_->setPathFault(path, StandInFault::httpStatus(500, "oops"));
    else if (fault == QLatin1String("close"))
        service_->setPathFault(path, StandInFault::closeConnection());
    else if (fault == QLatin1String("empty"))
        service_->setPathFault(path, StandInFault::emptyBody());
    ImageCache &cache = ImageCache::Instance();
    QLabel tile;
    const QPixmap placeholder = placeholderPicture();
    Outcome outcome;
    cache.setImageWithUrl(&tile, url(path), placeholder, ImageCache::AspectFillOnArrival, outcome.recorder());
    // Compared as images because QPixmap has no equality operator.
    QCOMPARE(tile.pixmap().toImage(), placeholder.toImage());
    QTRY_COMPARE(outcome.calls, 1);
    QVERIFY(outcome.image.isNull());
    QVERIFY(!outcome.error.isEmpty());
    QVERIFY(!outcome.fromCache);
    QCOMPARE(tile.pixmap().toImage(), placeholder.toImage());
    QVERIFY(!cache.diskHasImage(url(path)));
    // Counts whatever the cache holds on disk, so a failed answer kept under another address would
    // show as well.
    QCOMPARE(cache.diskCount(), 0);

    service_->clearFaults();  // a later load tries again
    // Taken before the second load and compared as a difference, so the number of requests the
    // failed load needed does not matter. The second load succeeds where a fault was lifted and
    // fails again for none.png and broken.png, so only its call and its request are checked.
    const int before = downloads(path);
    Outcome again;
    cache.loadImage(url(path), {}, again.recorder());
    QTRY_COMPARE(again.calls, 1);
    QCOMPARE(downloads(path), before + 1);
}

void TstImageCache::newLoadForAViewCancelsTheEarlierOne()
{
    // The delay keeps the first load unanswered while the second one is started for the same view.
    service_->setPathFault(QStringLiteral("/pictures/slow.png"), StandInFault::delay(400));
    ImageCache &cache = ImageCache::Instance();
    ImageView reused;  // a table cell shown again for another row
    Outcome slow, fast;
    cache.setImageWithUrl(&reused, url("/pictures/slow.png"), placeholderPicture().toImage(), {}, slow.recorder());
    QVERIFY(cache.isLoading(&reused));
    cache.setImageWithUrl(&reused, url("/pictures/red.png"), placeholderPicture().toImage(), {}, fast.recorder());
    QTRY_COMPARE(fast.calls, 1);
    QCOMPARE(reused.image().pixelColor(1, 1), QColor(Qt::red));
    // Without this wait the zero below would prove nothing, as the slow answer might merely not
    // have come yet.
    QVERIFY(waitUntilQuiet(*service_));  // the slow picture's delay has passed
    QCOMPARE(slow.calls, 0);
    QCOMPARE(reused.image().pixelColor(1, 1), QColor(Qt::red));
    QVERIFY(!cache.isLoading(&reused));
    QVERIFY(!cache.diskHasImage(url("/pictures/slow.png")));  // nobody waited: the download stopped
}

void TstImageCache::destroyedViewGetsNoCallback()
{
    service_->setPathFault(QStringLiteral("/pictures/slow.png"), StandInFault::delay(300));
    ImageCache &cache = ImageCache::Instance();
    Outcome outcome;
    auto cell = std::make_unique<QLabel>();
    cache.setImageWithUrl(cell.get(), url("/pictures/slow.png"), placeholderPicture(), {}, outcome.recorder());
    // Only the address is kept. The label is gone when isLoading() gets it, so the lookup must go
    // by the pointer's value and not read through it.
    QLabel *gone = cell.get();
    cell.reset();
    QVERIFY(!cache.isLoading(gone));
    // Waits past the delay, so that a completion wrongly left behind would have had its chance to
    // run.
    QVERIFY(waitUntilQuiet(*service_));
    QCOMPARE(outcome.calls, 0);
}

void TstImageCache::cancelledTicketIsNeverCalled()
{
    service_->setPathFault(QStringLiteral("/pictures/slow.png"), StandInFault::delay(300));
    ImageCache &cache = ImageCache::Instance();
    Outcome dropped, kept;
    // Two waiters on one address. The ticket names the first waiter, not the download, so
    // cancelling it must leave the second one untouched.
    const quint64 ticket = cache.loadImage(url("/pictures/slow.png"), {}, dropped.recorder());
    cache.loadImage(url("/pictures/slow.png"), {}, kept.recorder());
    cache.cancel(ticket);
    QTRY_COMPARE(kept.calls, 1);  // the other waiter keeps the download going
    QCOMPARE(dropped.calls, 0);
    QCOMPARE(kept.image.size(), QSize(40, 80));
}

void TstImageCache::aspectFillOnArrival_data()
{
    QTest::addColumn<bool>("fill");
    QTest::addColumn<QSize>("labelShows");
    // The picture is 80 by 40 and the label 30 by 30. Filling scales by the larger ratio, 30/40 =
    // 0.75, to 60 by 30, of which 30 by 30 is shown; without filling the label gets all 80 by 40.
    QTest::newRow("aspect fill") << true << QSize(30, 30);
    QTest::newRow("as it is") << false << QSize(80, 40);
}

void TstImageCache::aspectFillOnArrival()
{
    QFETCH(bool, fill);
    QFETCH(QSize, labelShows);
    ImageCache &cache = ImageCache::Instance();
    // LowPriority is set in both rows, so the fill option is the only difference between them.
    const ImageCache::Options options = fill ? ImageCache::Options(ImageCache::AspectFillOnArrival | ImageCache::LowPriority)
                                             : ImageCache::Options(ImageCache::LowPriority);
    ImageView row;
    row.resize(30, 30);
    const QImage placeholder = placeholderPicture().toImage();
    Outcome outcome;
    cache.setImageWithUrl(&row, url("/pictures/red.png"), placeholder, options, outcome.recorder());
    QCOMPARE(row.image(), placeholder);
    QCOMPARE(row.contentMode(), fill ? ImageView::ContentMode::Center  // the placeholder, unscaled
                                     : ImageView::ContentMode::ScaleToFill);
    QTRY_COMPARE(outcome.calls, 1);
    QCOMPARE(row.contentMode(), fill ? ImageView::ContentMode::AspectFill : ImageView::ContentMode::ScaleToFill);
    // An ImageView keeps the whole picture and fills through its content mode, whereas the label
    // below receives a pixmap already brought to its size.
    QCOMPARE(row.image().size(), QSize(80, 40));
    QCOMPARE(outcome.image.size(), QSize(80, 40));  // the completion gets the picture itself

    QLabel label;  // from memory now, at once
    label.resize(30, 30);
    cache.setImageWithUrl(&label, url("/pictures/red.png"), placeholderPicture(), options);
    // Checked straight after the call, since memory answers at once. The size is taken in
    // device-independent units so that it also holds on a screen with a pixel ratio above 1.
    QCOMPARE(label.pixmap().deviceIndependentSize().toSize(), labelShows);
}

void TstImageCache::loadsIntoAButton()
{
    ImageCache &cache = ImageCache::Instance();
    QPushButton tile;
    tile.resize(60, 60);
    Outcome outcome;
    cache.setImageWithUrl(&tile, url("/pictures/blue.png"), placeholderPicture(), ImageCache::AspectFillOnArrival,
                          outcome.recorder());
    QCOMPARE(tile.iconSize(), QSize(10, 10));  // the placeholder at its own size
    QTRY_COMPARE(outcome.calls, 1);
    // The arrived picture is 40 by 80; filling 60 by 60 scales it by 1.5 to 60 by 120 and shows a
    // 60 by 60 part. The icon size has to grow along with it, or the button would go on drawing at
    // the placeholder's 10 by 10.
    QCOMPARE(tile.iconSize(), QSize(60, 60));
    const QImage shown = tile.icon().pixmap(QSize(60, 60)).toImage();
    QCOMPARE(shown.pixelColor(30, 30), QColor(Qt::blue));
}

void TstImageCache::sizeAndClearing()
{
    ImageCache &cache = ImageCache::Instance();
    QCOMPARE(cache.diskSize(), qint64(0));
    Outcome red, blue;
    cache.loadImage(url("/pictures/red.png"), {}, red.recorder());
    cache.loadImage(url("/pictures/blue.png"), {}, blue.recorder());
    QTRY_COMPARE(red.calls + blue.calls, 2);
    QCOMPARE(cache.diskCount(), 2);
    // The disk size is the sum of the encoded files, unlike the memory cost, which goes by decoded
    // pixels.
    QCOMPARE(cache.diskSize(), qint64(red_.size() + blue_.size()));

    cache.clearMemory();
    QVERIFY(cache.imageFromMemory(url("/pictures/red.png")).isNull());
    // This lookup also changes state: red returns to memory, while blue stays on disk only. The
    // reload further down relies on that.
    QVERIFY(!cache.cachedImage(url("/pictures/red.png")).isNull());  // from disk, back in memory
    QVERIFY(!cache.imageFromMemory(url("/pictures/red.png")).isNull());

    Clock &clock = AppContext::instance().clock();
    // The clock is stopped at the present, so the pictures just stored are fresh, and advance()
    // then moves it by an exact amount.
    clock.setFixed(QDateTime::currentDateTime());
    cache.cleanDisk();  // nothing has expired yet
    QCOMPARE(cache.diskCount(), 2);
    // A minute beyond the maximum age, so that the result does not hang on the exact limit.
    clock.advance(cache.maxAgeSeconds() + 60);
    cache.cleanDisk();
    QCOMPARE(cache.diskCount(), 0);

    Outcome again;
    // Blue and not red: red is still in memory from the lookup above and would be answered from
    // there, whereas blue is now in neither place and has to be downloaded and stored again.
    cache.loadImage(url("/pictures/blue.png"), {}, again.recorder());
    QTRY_COMPARE(again.calls, 1);
    QCOMPARE(cache.diskCount(), 1);
    // Both stores are emptied because cachedImage() looks in memory as well as on disk; clearing
    // the disk alone could leave red to be found.
    cache.clearMemory();
    cache.clearDisk();
    QCOMPARE(cache.diskSize(), qint64(0));
    QVERIFY(cache.cachedImage(url("/pictures/blue.png")).isNull());
    QVERIFY(cache.cachedImage(url("/pictures/red.png")).isNull());
}

void TstImageCache::memoryDropsTheLeastRecentlyUsed()
{
    ImageCache &cache = ImageCache::Instance();
    QImage picture(50, 50, QImage::Format_RGB32);
    picture.fill(Qt::green);
    // Room for exactly two: 50 × 50 pixels of 4 bytes are 10000 bytes, so the limit is 20000 and a
    // third picture forces one out.
    cache.setMaxMemoryCost(2 * picture.sizeInBytes());
    const QUrl a(QStringLiteral("http://example.com/a.png"));
    const QUrl b(QStringLiteral("http://example.com/b.png"));
    const QUrl c(QStringLiteral("http://example.com/c.png"));
    cache.storeImage(a, picture);
    cache.storeImage(b, picture);
    // More than a check: the lookup renews a. Without it a would be the oldest entry and would be
    // dropped for c in place of b.
    QVERIFY(!cache.imageFromMemory(a).isNull());  // a is now the most recently used
    cache.storeImage(c, picture);
    QVERIFY(!cache.imageFromMemory(a).isNull());
    QVERIFY(cache.imageFromMemory(b).isNull());
    QVERIFY(!cache.imageFromMemory(c).isNull());
    QVERIFY(cache.memoryCost() <= cache.maxMemoryCost());
}

void TstImageCache::damagedCachedPictureIsFetchedAgain_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("keep");  // bytes of the stored picture left; -1: garbage instead
    QTest::newRow("cut-off PNG") << QStringLiteral("/pictures/red.png") << int(red_.size() / 2);
    // The last 12 bytes of a PNG are its closing IEND chunk. All pixel data is still there, so
    // this row fails only if the cache insists on a complete file.
    QTest::newRow("PNG without its end") << QStringLiteral("/pictures/red.png") << int(red_.size() - 12);
    // JPEG decoders can deliver an image from cut-off data, so getting some picture back is not
    // enough to call the file whole.
    QTest::newRow("cut-off JPEG") << QStringLiteral("/pictures/green.jpg") << int(green_.size() * 2 / 3);
    QTest::newRow("empty file") << QStringLiteral("/pictures/red.png") << 0;
    QTest::newRow("not a picture") << QStringLiteral("/pictures/red.png") << -1;
}

// A cached picture that does not decode whole counts as absent: removed, fetched and stored again.
void TstImageCache::damagedCachedPictureIsFetchedAgain()
{
    QFETCH(QString, path);
    QFETCH(int, keep);
    Outcome first;
    ImageCache::Instance().loadImage(url(path), {}, first.recorder());
    QTRY_COMPARE(first.calls, 1);
    const QString file = ImageCache::Instance().cachePathForUrl(url(path));
    QFile stored(file);
    QVERIFY(stored.open(QIODevice::ReadOnly));
    // Read from the disk and not from a member, so the same steps serve the PNG and the JPEG rows.
    const QByteArray whole = stored.readAll();
    stored.close();
    QVERIFY(stored.open(QIODevice::WriteOnly | QIODevice::Truncate));
    stored.write(keep < 0 ? QByteArray(300, 'x') : whole.left(keep));
    stored.close();

    // Drops the copy in memory. With it the lookup below would be answered without ever reading
    // the damaged file.
    ctx_->rebuild();
    ImageCache &cache = ImageCache::Instance();
    QVERIFY(cache.cachedImage(url(path)).isNull());
    QVERIFY(!cache.diskHasImage(url(path)));
    // The lookup has just removed the file, so it is created again with the same damage. This time
    // loadImage() meets it first and must notice it without help from cachedImage().
    QVERIFY(stored.open(QIODevice::WriteOnly | QIODevice::Truncate));  // damaged once more
    stored.write(keep < 0 ? QByteArray(300, 'x') : whole.left(keep));
    stored.close();
    Outcome again;
    cache.loadImage(url(path), {}, again.recorder());
    QTRY_COMPARE(again.calls, 1);
    QVERIFY(!again.fromCache);
    QCOMPARE(again.image.size(), first.image.size());
    // One download for the first load and one for the repair; the failed lookup in between made
    // none.
    QCOMPARE(downloads(path), 2);
    QVERIFY(stored.open(QIODevice::ReadOnly));
    QCOMPARE(stored.readAll(), whole);
}

// With no room the picture is still shown, and no part of it is left in the cache.
void TstImageCache::fullDiskKeepsNoPartOfAPicture()
{
    Outcome shown;
    {
        // Half the size of the file lets writing begin but not finish. The block keeps the limit
        // in force until the completion has run, and the checks after it work without the limit.
        FileSizeLimit full(red_.size() / 2);
        ImageCache::Instance().loadImage(url("/pictures/red.png"), {}, shown.recorder());
        QTRY_COMPARE(shown.calls, 1);
    }
    QCOMPARE(shown.image.size(), QSize(80, 40));
    QVERIFY(!ImageCache::Instance().diskHasImage(url("/pictures/red.png")));
    const QDir folder(AppContext::instance().paths().caches() + QStringLiteral("/ImageCache"));
    // Lists the folder itself, hidden files included, because a partial file under a temporary
    // name would escape diskHasImage().
    QCOMPARE(folder.entryList(QDir::Files | QDir::Hidden), QStringList());
}

// The tests create widgets and pixmaps, so they need the full application object that this macro
// sets up.
QTEST_MAIN(TstImageCache)
#include "tst_imagecache.moc"
