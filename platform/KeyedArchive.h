#pragma once
#include <QString>
#include <QVariant>
#include <optional>

// Keyed archives: one file holding a CBOR map with one root key, written atomically.
// A missing, truncated, corrupt or wrong-shaped file reads as absent.
namespace KeyedArchive {
bool write(const QString &path, const QString &rootKey, const QVariant &value);
[[nodiscard]] std::optional<QVariant> read(const QString &path, const QString &rootKey);
bool remove(const QString &path);
}
