/*
 * Encodes a value to CBOR in memory and hands the bytes to StoreFile, and reads it back as nested
 * QVariant maps and lists. Reading gives nothing at the first check that fails and otherwise
 * converts the entry through toVariant. A caller that gets nothing can have the file kept aside
 * before its next write, which would replace it.
 */
#include "platform/KeyedArchive.h"

#include "platform/AppContext.h"
#include "platform/Log.h"
#include "platform/StoreFile.h"

#include <QCborArray>
#include <QCborMap>
#include <QCborValue>
#include <QFile>
#include <QFileInfo>

namespace {

// Like QCborValue::toVariant, but an empty text comes back empty, not null, so a reader can
// tell an empty member from one the writer left out.
QVariant toVariant(const QCborValue &v)
{
    if (v.isString()) {
        const QString s = v.toString();
        return s.isNull() ? QString(QLatin1String("")) : s;
    }
    // Maps and arrays are walked here, not left to QCborValue::toVariant, so that the rule for
    // empty texts holds at every depth.
    if (v.isMap()) {
        QVariantMap m;
        const QCborMap map = v.toMap();
        for (auto it = map.begin(); it != map.end(); ++it)
            m.insert(it.key().toString(), toVariant(it.value()));
        return m;
    }
    if (v.isArray()) {
        QVariantList l;
        for (const QCborValue &e : v.toArray())
            l.append(toVariant(e));
        return l;
    }
    return v.toVariant();
}

}

namespace KeyedArchive {

bool write(const QString &path, const QString &rootKey, const QVariant &value)
{
    QCborMap root;
    root.insert(rootKey, QCborValue::fromVariant(value));
    const QString home = AppContext::exists() ? AppContext::instance().paths().home() : QString();
    QString error;
    if (StoreFile::replace(path, root.toCborValue().toCbor(), home, &error))
        return true;
    Log::write(QStringLiteral("store %1 not saved (the old one is kept): %2").arg(QFileInfo(path).fileName(), error));
    return false;
}

std::optional<QVariant> read(const QString &path, const QString &rootKey)
{
    if (StoreFile::kindOf(path) != StoreFile::Kind::File)
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    QCborParserError error;
    const QCborValue root = QCborValue::fromCbor(bytes, &error);
    // The offset is where parsing stopped: a 40-byte map in a 41-byte file parses without error
    // but is still refused.
    if (error.error != QCborError::NoError || !root.isMap() || error.offset != bytes.size())
        return std::nullopt;
    const QCborValue entry = root.toMap().value(rootKey);
    // Undefined means the key is not in the map. A stored null is a different value and is
    // returned.
    if (entry.isUndefined())
        return std::nullopt;
    return toVariant(entry);
}

bool remove(const QString &path)
{
    // A missing file counts as removed, so a second call also gives true.
    return StoreFile::kindOf(path) == StoreFile::Kind::Missing || QFile::remove(path);
}

void keepAsideUnreadable(const QString &path)
{
    // The content is not tested here: call this only after read gave nothing, or a good store is
    // moved away.
    if (StoreFile::kindOf(path) != StoreFile::Kind::File)
        return;
    const QString name = QFileInfo(path).fileName();
    if (StoreFile::keepAside(path))
        Log::write(QStringLiteral("store %1 could not be read; kept aside as %1.damaged").arg(name));
    else
        Log::write(QStringLiteral("store %1 could not be read, nor kept aside").arg(name));
}

}
