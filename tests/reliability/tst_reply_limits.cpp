// Replies the program cannot use never cost it its memory or hold a request for ever: a body past
// the reply limit (plain or once inflated) and a picture past the picture limit end as failures
// before they are held whole, and a reply that trickles in ends at the total deadline.
#include "StandInService.h"
#include "core/BusiManager.h"
#include "core/ServiceCall.h"
#include "platform/AppContext.h"
#include "platform/HttpRequest.h"
#include "platform/ImageCache.h"
#include "support/StandInFixture.h"
#include "support/TestContext.h"

#include <QBuffer>
#include <QProcess>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QtTest>

#include <cstdio>

namespace {

// Takes either outcome of a request, so a wait on answers() == 1 also ends when the outcome is the
// wrong one; the two lists then tell which it was.
class Recorder final : public HttpRequestDelegate {
public:
    void requestFinished(HttpRequest *request) override { finished.append(request->responseData().size()); }
    void requestFailed(HttpRequest *request) override { failures.append(request->errorCode()); }
    [[nodiscard]] int answers() const { return int(finished.size() + failures.size()); }
    QList<qsizetype> finished;
    QList<int> failures;
};

// The peak resident memory of this process so far, in MiB.
// Starts the peak over from the memory now in use, so that what earlier cases held (the
// stand-in's own huge bodies) does not hide what this one takes.
bool resetPeakResident()
{
    // On Linux, writing 5 to this file sets VmHWM back to the memory resident now. A failed open
    // or write gives false, and the measurement is not started.
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    return clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
}

double peakResidentMiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    // The line reads like "VmHWM:   20480 kB": dropping the six characters of the label and
    // trimming leaves "20480 kB", whose first word divided by 1024 gives 20 MiB.
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    return 0;
}

}  // namespace

class TstReplyLimits final : public QObject {
    Q_OBJECT
private slots:
    // init() and cleanup() run around each data row, so a fault set on one row's service is gone
    // with its fixture before the next.
    void init();
    void cleanup();
    void hugeRepliesFail_data();
    void hugeRepliesFail();
    void hugeReplyCostsNoMemory_data();
    void hugeReplyCostsNoMemory();
    void replyWithinTheLimitArrives_data();
    void replyWithinTheLimitArrives();
    void pictureOverTheLimitIsRefused();
    void tricklingReplyEndsAtTheDeadline();

private:
    std::unique_ptr<StandInFixture> f_;
};

void TstReplyLimits::init()
{
    f_ = std::make_unique<StandInFixture>();
    QVERIFY(f_->ok);
}

void TstReplyLimits::cleanup()
{
    f_.reset();
}

void TstReplyLimits::hugeRepliesFail_data()
{
    QTest::addColumn<StandInFault>("fault");
    QTest::addColumn<int>("expectedError");
    constexpr int kHuge = 50 * 1024 * 1024;
    QTest::newRow("50 MB plain") << StandInFault::hugeBody(kHuge) << int(HttpRequest::ReplyTooLarge);
    // Inflating is a step of its own, so going past the limit there is expected as a decoding
    // failure and not as ReplyTooLarge.
    QTest::newRow("50 MB once inflated") << StandInFault::hugeBody(kHuge, true) << int(HttpRequest::BodyDecodingFailure);
    // No length announced: only what arrives can tell.
    QTest::newRow("50 MB chunked") << StandInFault::hugeChunkedBody(kHuge) << int(HttpRequest::ReplyTooLarge);
    QTest::newRow("50 MB until closed") << StandInFault::hugeBodyUntilClose(kHuge) << int(HttpRequest::ReplyTooLarge);
}

void TstReplyLimits::hugeRepliesFail()
{
    QFETCH(StandInFault, fault);
    QFETCH(int, expectedError);
    f_->service->setFault(QStringLiteral("ios_config"), QStringLiteral("get_config"), fault);
    Recorder rec;
    auto request = ServiceCalls::request(ServiceCall::GetConfig);
    request->setDelegate(&rec);
    BusiManager::Instance().startHttpRequestWithAutoApiToken(request);
    QTRY_COMPARE_WITH_TIMEOUT(rec.answers(), 1, 30000);
    // With one answer in all, a failure list of exactly one entry also shows that
    // requestFinished() was never called.
    QCOMPARE(rec.failures, QList<int>{expectedError});
    QVERIFY(request->responseData().isEmpty());
}

void TstReplyLimits::hugeReplyCostsNoMemory_data()
{
    QTest::addColumn<QString>("encoding");
    QTest::newRow("plain") << QString();
    QTest::newRow("gzip") << QStringLiteral("gzip");
    QTest::newRow("chunked") << QStringLiteral("chunked");
    QTest::newRow("until closed") << QStringLiteral("close");
}

// The server runs in a process of its own, so the peak memory measured here is the program's.
void TstReplyLimits::hugeReplyCostsNoMemory()
{
    QFETCH(QString, encoding);
    // Should a check below return early, the QProcess destructor kills the server, so none is left
    // running.
    QProcess server;
    QStringList arguments{QString::number(50 * 1024 * 1024)};
    if (!encoding.isEmpty())
        arguments << encoding;
    server.start(QStringLiteral(HUGE_REPLY_SERVER), arguments);
    // The first line the server prints ends with its port. toInt() gives 0 for anything
    // unreadable, which the check after it catches.
    QVERIFY(server.waitForReadyRead(60000));
    const int port = server.readLine().trimmed().split(' ').last().toInt();
    QVERIFY(port > 0);

    // The peak is set back once the server has been started, and `before` is read after that, so
    // start-up costs are not counted as growth.
    QVERIFY(resetPeakResident());
    const double before = peakResidentMiB();
    Recorder rec;
    auto request = HttpRequest::create(QUrl(QStringLiteral("http://127.0.0.1:%1/app.php").arg(port)));
    request->setDelegate(&rec);
    request->startAsynchronous();
    QTRY_COMPARE_WITH_TIMEOUT(rec.answers(), 1, 60000);
    QCOMPARE(rec.failures.size(), 1);
    // The difference of two peaks also counts a buffer that was freed again before the failure was
    // reported, which the memory in use now would miss.
    const double grown = peakResidentMiB() - before;
    std::fprintf(stderr, "peak resident memory grew by %.1f MiB against a 50 MiB reply\n", grown);
    // Well below the 50 MiB the reply would take once held, let alone copied.
    QVERIFY2(grown < 24, qPrintable(QString::number(grown)));
    server.kill();
    server.waitForFinished();
}

void TstReplyLimits::replyWithinTheLimitArrives_data()
{
    // The counterpart of the huge replies: 2 MiB in the same three framings must pass, or a limit
    // that refuses everything would look right.
    QTest::addColumn<StandInFault>("fault");
    QTest::newRow("with a length") << StandInFault::hugeBody(2 * 1024 * 1024);
    QTest::newRow("chunked") << StandInFault::hugeChunkedBody(2 * 1024 * 1024);
    QTest::newRow("until closed") << StandInFault::hugeBodyUntilClose(2 * 1024 * 1024);
}

void TstReplyLimits::replyWithinTheLimitArrives()
{
    QFETCH(StandInFault, fault);
    f_->service->setFault(QStringLiteral("ios_config"), QStringLiteral("get_config"), fault);
    Recorder rec;
    auto request = ServiceCalls::request(ServiceCall::GetConfig);
    request->setDelegate(&rec);
    BusiManager::Instance().startHttpRequestWithAutoApiToken(request);
    QTRY_COMPARE_WITH_TIMEOUT(rec.answers(), 1, 30000);
    QCOMPARE(rec.finished, QList<qsizetype>{2 * 1024 * 1024});
}

void TstReplyLimits::pictureOverTheLimitIsRefused()
{
    // Noise hardly compresses, so the PNG stays large, and the formula gives the same picture on
    // each run: pixel (1, 0) is 7919 % 256 = 239 red, 0 green, 1 blue.
    QImage noise(400, 400, QImage::Format_RGB32);
    for (int y = 0; y < noise.height(); ++y)
        for (int x = 0; x < noise.width(); ++x)
            noise.setPixel(x, y, qRgb((x * 7919 + y * 104729) % 256, (x * y) % 256, (x + y * 31) % 256));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    noise.save(&buffer, "PNG");
    // The handler holds its own copy of png, as it stays registered with the service after this
    // function's locals are gone.
    f_->service->registerPath(QStringLiteral("/pictures/noise.png"), [png](const StandInCall &) {
        StandInReply reply = StandInReply::raw(200, png, "image/png");
        reply.compressible = false;
        return reply;
    });
    const QUrl address(f_->service->baseUrl() + QStringLiteral("pictures/noise.png"));

    ImageCache &cache = ImageCache::Instance();
    // The limit is tried at its edge: one byte short of the picture refuses it, and exactly its
    // size, further down, lets it through.
    cache.setMaxPictureBytes(png.size() - 1);
    QString error;
    bool done = false;
    QImage image;
    cache.loadImage(address, {}, [&](const QImage &i, const QString &e, bool) {
        image = i;
        error = e;
        done = true;
    });
    QTRY_VERIFY(done);
    QVERIFY(image.isNull());
    QVERIFY(!error.isEmpty());
    QVERIFY(!cache.diskHasImage(address));

    cache.setMaxPictureBytes(png.size());
    // Cleared before the second load; otherwise the wait below would pass at once on the first
    // load's answer.
    done = false;
    cache.loadImage(address, {}, [&](const QImage &i, const QString &e, bool) {
        image = i;
        error = e;
        done = true;
    });
    QTRY_VERIFY(done);
    QCOMPARE(image.size(), QSize(400, 400));
}

void TstReplyLimits::tricklingReplyEndsAtTheDeadline()
{
    // A byte every 200 ms keeps a 1 s time-out from ever firing; the total deadline ends it.
    f_->service->setFault(QStringLiteral("ios_config"), QStringLiteral("get_config"), StandInFault::trickle(200));
    Recorder rec;
    auto request = ServiceCalls::request(ServiceCall::GetConfig);
    request->setDelegate(&rec);
    request->setTimeOutSeconds(1.0);
    request->setTotalDeadlineMs(2500);
    QElapsedTimer clock;
    clock.start();
    BusiManager::Instance().startHttpRequestWithAutoApiToken(request);
    QTRY_COMPARE_WITH_TIMEOUT(rec.answers(), 1, 15000);
    QCOMPARE(rec.failures, QList<int>{int(HttpRequest::TimedOut)});
    // TimedOut alone does not tell the two timers apart, the elapsed time does: the 1 s time-out
    // would end near 1000 ms, the deadline at 2500 ms, and 100 ms are left for timer tolerance.
    QVERIFY2(clock.elapsed() >= 2400, qPrintable(QString::number(clock.elapsed())));
}

QTEST_GUILESS_MAIN(TstReplyLimits)
#include "tst_reply_limits.moc"
