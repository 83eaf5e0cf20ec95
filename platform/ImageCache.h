#pragma once
#include "platform/HttpRequest.h"

#include <QCache>
#include <QHash>
#include <QImage>
#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QThreadPool>
#include <QUrl>
#include <functional>
#include <memory>

class ImageView;
class QAbstractButton;
class QLabel;

// Pictures by address: a size-bounded memory cache (least recently used first out), a disk
// cache under Caches ("ImageCache/", one file per address named by a hash of it) and
// downloads through HttpRequest. Reading the disk and decoding run on a small thread pool;
// results arrive on the main thread. Several loads of one address share one download.
//
// Views are loaded by address with a placeholder: a new load for a view cancels its earlier
// one, and a view that is destroyed cancels its load, so its completion is never called.
class ImageCache final : public QObject, public HttpRequestDelegate {
    Q_OBJECT
public:
    enum Option {
        LowPriority = 0x2,            // download after others (list rows and tiles)
        // A loaded view shows the placeholder centred at its own size, then the picture
        // filling the view, cropped (image views and buttons; labels get a cropped copy).
        AspectFillOnArrival = 0x100,
    };
    Q_DECLARE_FLAGS(Options, Option)

    // image is null and error set on failure; fromCache: found in memory or on disk.
    using Completion = std::function<void(const QImage &image, const QString &error, bool fromCache)>;
    // Puts a loaded picture into a view.
    using Setter = std::function<void(const QImage &image, bool aspectFill)>;

    static ImageCache &Instance();
    ImageCache();
    ~ImageCache() override;

    // Loads the picture; a memory hit completes before this returns (and gives 0). Otherwise
    // returns a ticket for cancel().
    quint64 loadImage(const QUrl &url, Options options, Completion completed);
    // Drops the ticket: its completion is not called; a download nobody waits for stops.
    void cancel(quint64 ticket);

    // Shows the placeholder in the view, then the picture when it arrives.
    void setImageWithUrl(ImageView *view, const QUrl &url, const QImage &placeholder = QImage(),
                         Options options = {}, Completion completed = {});
    void setImageWithUrl(QLabel *view, const QUrl &url, const QPixmap &placeholder = QPixmap(),
                         Options options = {}, Completion completed = {});
    void setImageWithUrl(QAbstractButton *button, const QUrl &url, const QPixmap &placeholder = QPixmap(),
                         Options options = {}, Completion completed = {});
    // The same for any view, with the setter that puts the picture in it (the placeholder is
    // the caller's to show).
    void setImageWithUrl(QObject *view, const QUrl &url, Options options, Setter setter, Completion completed = {});
    void cancelCurrentImageLoad(QObject *view);
    [[nodiscard]] bool isLoading(QObject *view) const { return views_.contains(view); }

    // Looks up an already cached picture: memory, then disk. Null when neither has it.
    [[nodiscard]] QImage cachedImage(const QUrl &url);
    [[nodiscard]] QImage imageFromMemory(const QUrl &url) const;
    [[nodiscard]] bool diskHasImage(const QUrl &url) const;

    [[nodiscard]] QString diskCachePath() const { return diskPath_; }
    [[nodiscard]] QString cachePathForUrl(const QUrl &url) const;
    [[nodiscard]] qint64 diskSize() const;   // bytes of every file on disk
    [[nodiscard]] int diskCount() const;
    void clearMemory();
    void clearDisk();
    void cleanDisk();  // removes disk entries older than maxAgeSeconds()

    void setMaxMemoryCost(qint64 bytes) { memory_.setMaxCost(bytes); }
    [[nodiscard]] qint64 maxMemoryCost() const { return memory_.maxCost(); }
    [[nodiscard]] qint64 memoryCost() const { return memory_.totalCost(); }
    void setMaxAgeSeconds(qint64 seconds) { maxAgeSeconds_ = seconds; }
    // A picture whose download is larger than this is refused as a failed load.
    static constexpr qint64 kDefaultMaxPictureBytes = 4 * 1024 * 1024;
    void setMaxPictureBytes(qint64 bytes) { maxPictureBytes_ = bytes; }
    [[nodiscard]] qint64 maxPictureBytes() const { return maxPictureBytes_; }
    [[nodiscard]] qint64 maxAgeSeconds() const { return maxAgeSeconds_; }

    // Puts a picture into the memory cache (and its encoded form on disk when given).
    void storeImage(const QUrl &url, const QImage &image, const QByteArray &encoded = QByteArray());

    void requestFinished(HttpRequest *request) override;
    void requestFailed(HttpRequest *request) override;

    // Scales and crops the picture so that it covers `size` (aspect fill).
    [[nodiscard]] static QImage aspectFilled(const QImage &image, const QSize &size);

private:
    enum class Stage { Disk, Network, Decoding };
    struct Job {
        quint64 id = 0;
        QUrl url;
        Stage stage = Stage::Disk;
        bool lowPriority = true;
        QList<quint64> tickets;
        std::shared_ptr<HttpRequest> request;
    };
    struct Ticket {
        QString key;
        Completion completed;
    };
    struct ViewLoad {
        quint64 ticket = 0;
        QMetaObject::Connection destroyed;
    };

    [[nodiscard]] static QString keyFor(const QUrl &url);
    void startDiskQuery(Job &job);
    void startDownload(Job &job);
    void diskQueried(quint64 jobId, const QImage &image);
    void decoded(quint64 jobId, const QImage &image, const QString &error);
    void finishJob(const QString &key, const QImage &image, const QString &error, bool fromCache);
    Job *jobById(quint64 jobId, QString *key = nullptr);
    void forgetView(QObject *view);

    QString diskPath_;
    QString home_;  // no file is written outside it
    QCache<QString, QImage> memory_;
    qint64 maxAgeSeconds_ = 7 * 24 * 3600;
    qint64 maxPictureBytes_ = kDefaultMaxPictureBytes;
    QHash<QString, Job> jobs_;          // by key
    QHash<quint64, Ticket> tickets_;
    QHash<QObject *, ViewLoad> views_;
    quint64 nextId_ = 1;
    QThreadPool pool_;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(ImageCache::Options)
