#include "platform/KeyedArchive.h"

#include <QCborMap>
#include <QCborValue>
#include <QFile>
#include <QSaveFile>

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
    if (error.error != QCborError::NoError || !root.isMap() || error.offset != bytes.size())
        return std::nullopt;
    const QCborValue entry = root.toMap().value(rootKey);
    if (entry.isUndefined())
        return std::nullopt;
    return entry.toVariant();
}

bool remove(const QString &path)
{
    return !QFile::exists(path) || QFile::remove(path);
}

}
