/*
 * Turns each call into a Record and passes it to write, which keeps it in memory and appends it to
 * a file as one JSON line. Begin calls note the current moment in a table, and the matching end
 * call takes it out again to work out the duration. Records are taken whether or not
 * startWithAppkey has run. A failed file write is logged, and the caller is not told.
 */
#include "platform/Analytics.h"

#include "platform/AppContext.h"
#include "platform/Log.h"
#include "platform/StoreFile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>

#include <algorithm>

Analytics &Analytics::Instance() { return AppContext::instance().single<Analytics>(); }

QString Analytics::filePath()
{
    return QDir(AppContext::instance().paths().caches()).filePath(QStringLiteral("analytics.jsonl"));
}

QString Analytics::keyDigest(const QString &appKey)
{
    // Eight hex digits cover the first 4 bytes of the hash, and equal keys give equal digests.
    return QString::fromLatin1(QCryptographicHash::hash(appKey.toUtf8(), QCryptographicHash::Sha256).toHex().left(8));
}

void Analytics::startWithAppkey(const QString &appKey, int reportPolicy, const QString &channelId)
{
    started_ = true;
    channel_ = channelId;
    // A null channel is written as JSON null, while an empty one that is not null stays an empty
    // text.
    QJsonObject extra{{QStringLiteral("key_digest"), keyDigest(appKey)},
                      {QStringLiteral("policy"), reportPolicy},
                      {QStringLiteral("channel"), channelId.isNull() ? QJsonValue() : QJsonValue(channelId)}};
    write({QStringLiteral("start"), QString(), QString()}, extra);
    Log::write(QStringLiteral("analytics started, channel %1")
                   .arg(channelId.isNull() ? QStringLiteral("(none)") : channelId.trimmed()));
}

void Analytics::event(const QString &eventId) { event(eventId, QString()); }

void Analytics::event(const QString &eventId, const QString &label)
{
    write({QStringLiteral("event"), eventId, label});
}

void Analytics::beginEvent(const QString &eventId)
{
    // A second begin with the same id replaces the first moment, so the end measures from the
    // latest begin.
    events_.insert(eventId, AppContext::instance().clock().now());
    write({QStringLiteral("event_begin"), eventId, QString()});
}

void Analytics::endEvent(const QString &eventId) { endEvent(eventId, QString()); }

void Analytics::endEvent(const QString &eventId, const QString &label)
{
    // endOf also removes the entry, so a second end without a new begin has no duration.
    write({QStringLiteral("event_end"), eventId, label, endOf(events_, eventId)});
}

void Analytics::beginLogPageView(const QString &pageName)
{
    // Pages have their own table, so a page and an event of the same name do not disturb each
    // other.
    pages_.insert(pageName, AppContext::instance().clock().now());
    write({QStringLiteral("page_begin"), pageName, QString()});
}

void Analytics::endLogPageView(const QString &pageName)
{
    write({QStringLiteral("page_end"), pageName, QString(), endOf(pages_, pageName)});
}

double Analytics::endOf(QHash<QString, QDateTime> &running, const QString &id)
{
    const auto it = running.constFind(id);
    if (it == running.constEnd())
        return -1;
    // Milliseconds become seconds, so 1500 gives 1.5. The value is read before erase makes the
    // iterator invalid.
    const double seconds = it.value().msecsTo(AppContext::instance().clock().now()) / 1000.0;
    running.erase(it);
    // If the clock was moved back the difference is negative, which write would take for "no
    // duration"; it is recorded as 0 instead.
    return std::max(0.0, seconds);
}

void Analytics::write(const Record &record, QJsonObject extra)
{
    // Kept in memory first, so records() holds it even when the file cannot be written.
    records_.append(record);
    extra.insert(QStringLiteral("type"), record.type);
    if (!record.id.isEmpty())
        extra.insert(QStringLiteral("id"), record.id);
    if (!record.label.isEmpty())
        extra.insert(QStringLiteral("label"), record.label);
    if (record.duration >= 0)
        extra.insert(QStringLiteral("duration"), record.duration);
    extra.insert(QStringLiteral("time"), AppContext::instance().clock().now().toUTC().toString(Qt::ISODateWithMs));

    const QString path = filePath();
    const QString home = AppContext::instance().paths().home();
    QString error;
    // The append is tried only once the folder is there; when the folder step fails, error is
    // still empty in the log line.
    if (!StoreFile::ensureFolder(QFileInfo(path).absolutePath(), home) ||
        !StoreFile::append(path, QJsonDocument(extra).toJson(QJsonDocument::Compact) + '\n', home, &error))
        Log::write(QStringLiteral("analytics: cannot write %1 %2").arg(path, error));
}
