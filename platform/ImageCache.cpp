/*
 * Loads pictures by address, looking in memory, then in a disk folder, then on the network, and
 * hands them to completions or straight to views. Loads for the same address share one job, and
 * each caller holds a ticket on it; the job ends when it has a result or its last ticket is
 * cancelled. File reads and decoding for these loads run on a small pool, which posts results back
 * under the job's id, so jobs, tickets, views and the memory cache are changed only on the
 * object's own thread. The view functions sit on top and keep at most one load per view.
 */
#include "platform/ImageCache.h"

#include "platform/AppContext.h"
#include "platform/Log.h"
#include "platform/StoreFile.h"
#include "platform/ui/ImageView.h"

#include <QAbstractButton>
#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QLabel>

namespace {
// Counted in bytes of decoded pixels, not of files: a 1000 x 1000 picture at 32 bits costs
// 4,000,000, so eight of them fit.
constexpr qint64 kDefaultMemoryCost = 32 * 1024 * 1024;

// The format a picture's first bytes name. A reader told the format, and not to detect one,
// loads only that format's decoder; one that detects asks every image-format plugin in turn,
// loading them all. Empty when unknown: the reader then detects.
QByteArray formatOf(const QByteArray &data)
{
    if (data.startsWith("\x89PNG"))
        return "png";
    if (data.startsWith("\xFF\xD8\xFF"))
        return "jpeg";
    if (data.startsWith("GIF87a") || data.startsWith("GIF89a"))
        return "gif";
    if (data.startsWith("BM"))
        return "bmp";
    // Data shorter than a mark does not match it, so an empty body ends here too.
    return {};
}

// Runs on the pool.
QImage decode(const QByteArray &data, QString *error)
{
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    const QByteArray format = formatOf(data);
    QImageReader reader(&buffer, format);
    reader.setAutoDetectImageFormat(format.isEmpty());
    // Applies the orientation stored in the picture, so a photo taken sideways comes out upright.
    reader.setAutoTransform(true);
    QImage image = reader.read();
    if (image.isNull()) {
        if (error)
            *error = QStringLiteral("The picture could not be decoded: %1").arg(reader.errorString());
        return {};
    }
    // Qt paints premultiplied pixels fastest, and converting here keeps that work off the main
    // thread. Opaque pictures stay as they are.
    if (image.format() != QImage::Format_ARGB32_Premultiplied && image.hasAlphaChannel())
        image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    return image;
}

// Whether the encoded picture ends where its format says it ends: a cut-off JPEG, PNG or GIF
// still decodes (its missing part grey), so decoding alone cannot tell. Other formats count as
// whole when they decode.
bool isWhole(const QByteArray &data)
{
    // Some files carry padding after their end mark: FF D9 0A 00 is cut back to FF D9 before the
    // test.
    QByteArrayView tail(data);
    while (!tail.isEmpty() && (tail.back() == '\0' || tail.back() == '\n' || tail.back() == '\r' || tail.back() == ' '))
        tail.chop(1);
    if (data.startsWith("\xFF\xD8"))
        return tail.endsWith("\xFF\xD9");
    // A PNG closes with a 12-byte chunk: four bytes of length, the name IEND and four of checksum,
    // so the name starts eight from the end. This looks at the untrimmed data, so a PNG with
    // padding does not count as whole.
    if (data.startsWith("\x89PNG\r\n\x1A\n"))
        return data.size() >= 12 && data.mid(data.size() - 8, 4) == "IEND";
    if (data.startsWith("GIF8"))
        return tail.endsWith(';');
    return true;
}

// A picture read back from the cache file: null when the file is missing, does not decode or is
// not whole; such a file is removed so that the picture is fetched again. Runs on the pool.
QImage readCached(const QString &path)
{
    // Whatever is not a plain file is left in place, not removed as a broken picture would be.
    if (StoreFile::kindOf(path) != StoreFile::Kind::File)
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray data = file.readAll();
    // Closed before the possible removal, since Windows refuses to delete an open file.
    file.close();
    const QImage image = isWhole(data) ? decode(data, nullptr) : QImage();
    if (image.isNull())
        QFile::remove(path);
    return image;
}

// Whole files or none; a picture that is not whole is not kept. Runs on the pool.
void writeFile(const QString &path, const QByteArray &data, const QString &home)
{
    // Such a picture may still have decoded and be shown from memory; without a file it is
    // downloaded again once memory has lost it.
    if (!isWhole(data))
        return;
    QString error;
    if (!StoreFile::ensureFolder(QFileInfo(path).absolutePath(), home) || !StoreFile::replace(path, data, home, &error))
        Log::write(QStringLiteral("picture cache: a picture not kept: %1").arg(error));
}

QPixmap pixmapFor(const QImage &image, const QSize &size, bool aspectFill, qreal ratio)
{
    if (!aspectFill || size.isEmpty())
        return QPixmap::fromImage(image);
    // Scaled in device pixels, then marked with the ratio: a 100 x 50 view at ratio 2 gets 200 x
    // 100 pixels that draw as 100 x 50.
    QPixmap pixmap = QPixmap::fromImage(ImageCache::aspectFilled(image, size * ratio));
    pixmap.setDevicePixelRatio(ratio);
    return pixmap;
}
}

ImageCache &ImageCache::Instance() { return AppContext::instance().single<ImageCache>(); }

ImageCache::ImageCache()
    : diskPath_(QDir(AppContext::instance().paths().caches()).filePath(QStringLiteral("ImageCache"))),
      home_(AppContext::instance().paths().home())
{
    memory_.setMaxCost(kDefaultMemoryCost);
    pool_.setMaxThreadCount(2);
}

ImageCache::~ImageCache()
{
    // No pool task may post to this object once it is gone.
    pool_.clear();
    pool_.waitForDone();
    for (auto &job : jobs_)
        if (job.request)
            job.request->clearDelegatesAndCancel();
    // These connections run lambdas that use views_, which is destroyed before QObject's own
    // destructor would cut them.
    for (auto it = views_.cbegin(); it != views_.cend(); ++it)
        disconnect(it->destroyed);
}

// The one key for memory, jobs and file names. Changing its form would leave the files already on
// disk unfound.
QString ImageCache::keyFor(const QUrl &url) { return url.toString(QUrl::FullyEncoded); }

QString ImageCache::cachePathForUrl(const QUrl &url) const
{
    // The hash gives a name of 40 hex digits, free of separators however long or odd the address
    // is.
    const QByteArray hash = QCryptographicHash::hash(keyFor(url).toUtf8(), QCryptographicHash::Sha1).toHex();
    return QDir(diskPath_).filePath(QString::fromLatin1(hash));
}

// Returns 0 when the completion has already run inside the call, so there is nothing left to
// cancel; otherwise a ticket for cancel.
quint64 ImageCache::loadImage(const QUrl &url, Options options, Completion completed)
{
    if (!url.isValid() || url.isEmpty()) {
        if (completed)
            completed({}, QStringLiteral("No picture address"), false);
        return 0;
    }
    const QString key = keyFor(url);
    if (const QImage *hit = memory_.object(key)) {
        const QImage image = *hit;  // the completion may change the cache
        if (completed)
            completed(image, QString(), true);
        return 0;
    }
    // Tickets and jobs draw from one counter, so a ticket never equals a job's id.
    const quint64 ticket = nextId_++;
    tickets_.insert(ticket, {key, std::move(completed)});
    auto it = jobs_.find(key);
    if (it != jobs_.end()) {
        it->tickets.append(ticket);
        if (!options.testFlag(LowPriority))
            it->lowPriority = false;  // counts when the download has not started yet
        return ticket;
    }
    Job job;
    job.id = nextId_++;
    job.url = url;
    job.lowPriority = options.testFlag(LowPriority);
    job.tickets.append(ticket);
    it = jobs_.insert(key, job);
    // Passes the stored job, not the local one, because the stage must be written to the entry in
    // jobs_.
    startDiskQuery(*it);
    return ticket;
}

void ImageCache::startDiskQuery(Job &job)
{
    job.stage = Stage::Disk;
    const QString path = cachePathForUrl(job.url);
    const quint64 id = job.id;
    // The task takes the path and id, not the job, which may be erased while the task runs. The
    // queued call brings the result back to this object's thread.
    pool_.start([this, path, id] {
        const QImage image = readCached(path);
        QMetaObject::invokeMethod(this, [this, id, image] { diskQueried(id, image); }, Qt::QueuedConnection);
    });
}

void ImageCache::diskQueried(quint64 jobId, const QImage &image)
{
    QString key;
    // Looked up by id because the address may by now belong to a newer job, started after this one
    // was cancelled.
    Job *job = jobById(jobId, &key);
    if (!job)
        return;
    if (!image.isNull()) {
        // The cache takes ownership and deletes at once a picture that costs more than its whole
        // limit, so the completions get the separate copy in image.
        memory_.insert(key, new QImage(image), image.sizeInBytes());
        finishJob(key, image, QString(), true);
        return;
    }
    startDownload(*job);
}

void ImageCache::startDownload(Job &job)
{
    job.stage = Stage::Network;
    job.request = HttpRequest::create(job.url);
    job.request->setMaxReplyBytes(maxPictureBytes_);
    // Priority is read only now, so a normal-priority caller that joined during the disk query
    // still speeds up the download.
    job.request->setPriority(job.lowPriority ? QNetworkRequest::LowPriority : QNetworkRequest::NormalPriority);
    job.request->setConnections(HttpRequest::Connections::Pictures);
    // The id travels with the request, so the callbacks can find the job without holding a pointer
    // to it.
    job.request->setUserInfo({{QStringLiteral("imageJob"), job.id}});
    job.request->setDelegate(this);
    job.request->startAsynchronous();
}

void ImageCache::requestFinished(HttpRequest *request)
{
    QString key;
    Job *job = jobById(request->userInfo().value(QStringLiteral("imageJob")).toULongLong(), &key);
    // Ignores a reply whose job is gone or no longer holds this very request.
    if (!job || job->request.get() != request)
        return;
    // Leaves the job without a request, so a cancel during decoding finds none to stop, while keep
    // holds the request until this returns.
    auto keep = std::move(job->request);
    const int status = request->responseStatusCode();
    const QByteArray body = request->responseData();
    // Any HTTP status arrives here, so a 404 page has to be turned away before it is decoded as a
    // picture.
    if (status < 200 || status >= 300 || body.isEmpty()) {
        Log::write(QStringLiteral("picture download failed (HTTP %1): %2").arg(status).arg(Log::safeUrl(job->url)));
        finishJob(key, {}, QStringLiteral("HTTP status %1").arg(status), false);
        return;
    }
    job->stage = Stage::Decoding;
    const quint64 id = job->id;
    const QString path = cachePathForUrl(job->url);
    // Takes copies of the body, path and home, so the task reads no members. The file gets the
    // bytes as received, not encoded again, and is written even if the job is cancelled meanwhile.
    pool_.start([this, id, body, path, home = home_] {
        QString error;
        const QImage image = decode(body, &error);
        if (!image.isNull())
            writeFile(path, body, home);
        QMetaObject::invokeMethod(this, [this, id, image, error] { decoded(id, image, error); }, Qt::QueuedConnection);
    });
}

void ImageCache::requestFailed(HttpRequest *request)
{
    QString key;
    Job *job = jobById(request->userInfo().value(QStringLiteral("imageJob")).toULongLong(), &key);
    if (!job || job->request.get() != request)
        return;
    auto keep = std::move(job->request);
    Log::write(QStringLiteral("picture download failed (%1): %2").arg(request->errorText(), Log::safeUrl(job->url)));
    // Nothing is remembered about a failure, so the next load of this address tries again.
    finishJob(key, {}, request->errorText(), false);
}

void ImageCache::decoded(quint64 jobId, const QImage &image, const QString &error)
{
    QString key;
    // The job was cancelled while its picture was decoded, so the result is dropped.
    if (!jobById(jobId, &key))
        return;
    if (!image.isNull())
        memory_.insert(key, new QImage(image), image.sizeInBytes());
    finishJob(key, image, error, false);
}

ImageCache::Job *ImageCache::jobById(quint64 jobId, QString *key)
{
    // Jobs are keyed by address, so finding one by id walks them all. The pointer returned holds
    // only until jobs_ next changes.
    for (auto it = jobs_.begin(); it != jobs_.end(); ++it) {
        if (it->id == jobId) {
            if (key)
                *key = it.key();
            return &it.value();
        }
    }
    return nullptr;
}

void ImageCache::finishJob(const QString &key, const QImage &image, const QString &error, bool fromCache)
{
    // Taken out before any completion runs, so that one which loads the same address again starts
    // a new job and does not join this finished one.
    const Job job = jobs_.take(key);
    for (quint64 ticket : job.tickets) {
        // An earlier completion may have cancelled this ticket.
        auto it = tickets_.find(ticket);
        if (it == tickets_.end())
            continue;
        // Moved out and erased before the call, since the completion may add or cancel tickets and
        // so invalidate the iterator.
        Completion completed = std::move(it->completed);
        tickets_.erase(it);
        if (completed)
            completed(image, error, fromCache);
    }
}

// Drops one caller without calling its completion. With tickets 5 and 7 on a job, cancelling 5
// leaves the download running for 7; cancelling 7 as well stops it. An unknown or used ticket does
// nothing.
void ImageCache::cancel(quint64 ticket)
{
    auto it = tickets_.find(ticket);
    if (it == tickets_.end())
        return;
    const QString key = it->key;
    tickets_.erase(it);
    auto job = jobs_.find(key);
    // This happens when a completion cancels another ticket of the job being finished; erasing the
    // ticket is enough, as finishJob then skips it.
    if (job == jobs_.end())
        return;
    job->tickets.removeAll(ticket);
    if (!job->tickets.isEmpty())
        return;
    if (job->request)
        job->request->clearDelegatesAndCancel();
    jobs_.erase(job);  // a pool task still running for it finds no job and stops there
}

void ImageCache::setImageWithUrl(QObject *view, const QUrl &url, Options options, Setter setter, Completion completed)
{
    if (!view)
        return;
    // Otherwise a slow earlier load could put its picture over the newer one.
    cancelCurrentImageLoad(view);
    QPointer<QObject> guard(view);
    const bool aspectFill = options.testFlag(AspectFillOnArrival);
    auto done = [this, guard, setter = std::move(setter), completed = std::move(completed), aspectFill](
                    const QImage &image, const QString &error, bool fromCache) {
        if (!guard)
            return;
        // Comes before the callbacks, so that a new load which one of them starts for this view
        // keeps its entry in views_.
        forgetView(guard);
        if (!image.isNull() && setter)
            setter(image, aspectFill);
        if (completed)
            completed(image, error, fromCache);
    };
    const quint64 ticket = loadImage(url, options, std::move(done));
    // The completion has already run, and may have started another load for this view, so no entry
    // is written here.
    if (ticket == 0)
        return;
    ViewLoad load;
    load.ticket = ticket;
    // The view is being destroyed at this point, so its address serves only as a key. Its ticket
    // is cancelled, and the completion does not run.
    load.destroyed = connect(view, &QObject::destroyed, this, [this, view] {
        auto it = views_.find(view);
        if (it == views_.end())
            return;
        const quint64 t = it->ticket;
        views_.erase(it);
        cancel(t);
    });
    views_.insert(view, load);
}

void ImageCache::setImageWithUrl(ImageView *view, const QUrl &url, const QImage &placeholder, Options options,
                                 Completion completed)
{
    if (!view)
        return;
    // Keeps the placeholder unscaled; the setter switches to filling when the picture arrives, so
    // a failed load stays centred.
    if (options.testFlag(AspectFillOnArrival))
        view->setContentMode(ImageView::ContentMode::Center);
    // Must come before the load: a picture found in memory is set inside that call, and the
    // placeholder would cover it.
    view->setImage(placeholder);
    QPointer<ImageView> target(view);
    setImageWithUrl(
        view, url, options,
        [target](const QImage &image, bool aspectFill) {
            if (!target)
                return;
            if (aspectFill)
                target->setContentMode(ImageView::ContentMode::AspectFill);
            target->setImage(image);
        },
        std::move(completed));
}

void ImageCache::setImageWithUrl(QLabel *view, const QUrl &url, const QPixmap &placeholder, Options options,
                                 Completion completed)
{
    if (!view)
        return;
    view->setPixmap(placeholder);
    QPointer<QLabel> label(view);
    setImageWithUrl(
        view, url, options,
        [label](const QImage &image, bool aspectFill) {
            // The label's size is read on arrival and the result is fixed; a later resize does not
            // scale it again.
            if (label)
                label->setPixmap(pixmapFor(image, label->size(), aspectFill, label->devicePixelRatioF()));
        },
        std::move(completed));
}

void ImageCache::setImageWithUrl(QAbstractButton *button, const QUrl &url, const QPixmap &placeholder,
                                 Options options, Completion completed)
{
    if (!button)
        return;
    button->setIcon(QIcon(placeholder));
    if (!placeholder.isNull())
        button->setIconSize(placeholder.deviceIndependentSize().toSize());
    QPointer<QAbstractButton> target(button);
    setImageWithUrl(
        button, url, options,
        [target](const QImage &image, bool aspectFill) {
            if (!target)
                return;
            const QPixmap pixmap = pixmapFor(image, target->size(), aspectFill, target->devicePixelRatioF());
            target->setIcon(QIcon(pixmap));
            // A filled picture covers the whole button; otherwise the icon area takes the
            // picture's own size, so it is not shrunk to the placeholder's.
            target->setIconSize(aspectFill ? target->size() : pixmap.deviceIndependentSize().toSize());
        },
        std::move(completed));
}

void ImageCache::cancelCurrentImageLoad(QObject *view)
{
    auto it = views_.find(view);
    if (it == views_.end())
        return;
    const quint64 ticket = it->ticket;
    disconnect(it->destroyed);
    views_.erase(it);
    cancel(ticket);
}

// Unlike cancelCurrentImageLoad, this leaves the ticket alone, because it runs from the
// completion, when the ticket is already used up.
void ImageCache::forgetView(QObject *view)
{
    auto it = views_.find(view);
    if (it == views_.end())
        return;
    disconnect(it->destroyed);
    views_.erase(it);
}

// Never touches the disk; a null image means the picture is not in memory.
QImage ImageCache::imageFromMemory(const QUrl &url) const
{
    const QImage *hit = memory_.object(keyFor(url));
    return hit ? *hit : QImage();
}

QImage ImageCache::cachedImage(const QUrl &url)
{
    if (url.isEmpty())
        return {};
    const QString key = keyFor(url);
    if (const QImage *hit = memory_.object(key))
        return *hit;
    // Reads and decodes on the calling thread, so the caller waits, and a broken file is removed
    // on the way.
    const QImage image = readCached(cachePathForUrl(url));
    if (!image.isNull())
        memory_.insert(key, new QImage(image), image.sizeInBytes());
    return image;
}

// Tells only that a file exists; readCached may still reject it.
bool ImageCache::diskHasImage(const QUrl &url) const { return QFileInfo::exists(cachePathForUrl(url)); }

void ImageCache::storeImage(const QUrl &url, const QImage &image, const QByteArray &encoded)
{
    if (image.isNull())
        return;
    memory_.insert(keyFor(url), new QImage(image), image.sizeInBytes());
    // Without the encoded bytes the picture lives in memory only. With them, the file is written
    // on the calling thread.
    if (!encoded.isEmpty())
        writeFile(cachePathForUrl(url), encoded, home_);
}

qint64 ImageCache::diskSize() const
{
    qint64 total = 0;
    QDirIterator it(diskPath_, QDir::Files | QDir::Hidden);
    while (it.hasNext()) {
        it.next();
        total += it.fileInfo().size();
    }
    return total;
}

int ImageCache::diskCount() const
{
    return int(QDir(diskPath_).entryList(QDir::Files | QDir::Hidden).size());
}

void ImageCache::clearMemory() { memory_.clear(); }

void ImageCache::clearDisk()
{
    // Blocks the caller until queued and running tasks are done. Their posted results still arrive
    // afterwards and may fill the memory cache.
    pool_.waitForDone();  // no write lands after the folder is emptied
    QDir dir(diskPath_);
    for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden))
        dir.remove(name);
}

void ImageCache::cleanDisk()
{
    pool_.waitForDone();
    // Reading a file does not renew its date, so age counts from when it was written. One dated
    // exactly at the limit stays.
    const QDateTime oldest = AppContext::instance().clock().now().addSecs(-maxAgeSeconds_);
    QDir dir(diskPath_);
    for (const QFileInfo &info : dir.entryInfoList(QDir::Files | QDir::Hidden))
        if (info.lastModified() < oldest)
            dir.remove(info.fileName());
}

QImage ImageCache::aspectFilled(const QImage &image, const QSize &size)
{
    if (image.isNull() || size.isEmpty())
        return image;
    // Scales until both sides cover the target, then cuts out the middle: 400 x 200 into 100 x 100
    // becomes 200 x 100, and the copy starts at x = 50, y = 0.
    const QImage scaled = image.scaled(size, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    return scaled.copy((scaled.width() - size.width()) / 2, (scaled.height() - size.height()) / 2, size.width(),
                       size.height());
}
