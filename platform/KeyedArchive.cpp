/*
 * Stores one QVariant under a root key as CBOR and reads it back. write encodes the whole map in
 * memory and swaps the file in at the end; read accepts a file only if all its bytes form one map
 * holding that key, then converts the entry with toVariant.
 */
#include "platform/KeyedArchive.h"

#include <QCborArray>
#include <QCborMap>
#include <QCborValue>
#include <QFile>
#include <QSaveFile>

namespace {

// Like QCborValue::toVariant, but an empty text comes back empty, not null, so a reader can
// tell an empty member from one the writer left out.
QVariant toVariant(const QCborValue &v)
{
    if (v.isString()) {
        const QString s = v.toString();
        return s.isNull() ? QString(QLatin1String("")) : s;
    }
    // Members go through this function again, not Qt's own conversion, so the rule for empty texts
    // also holds at depth.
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
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = root.toCborValue().toCbor();
    if (file.write(bytes) != bytes.size()) {
        // A short write must not replace the old file; QSaveFile puts the new one in place only in
        // commit().
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

std::optional<QVariant> read(const QString &path, const QString &rootKey)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    QCborParserError error;
    const QCborValue root = QCborValue::fromCbor(bytes, &error);
    // The parser stops after the first complete value, so an offset short of the end means
    // trailing bytes, and the file is refused.
    if (error.error != QCborError::NoError || !root.isMap() || error.offset != bytes.size())
        return std::nullopt;
    const QCborValue entry = root.toMap().value(rootKey);
    if (entry.isUndefined())
        return std::nullopt;
    return toVariant(entry);
}

bool remove(const QString &path)
{
    // A file that is already gone counts as removed.
    return !QFile::exists(path) || QFile::remove(path);
}

}
