#pragma once
#include <QString>
#include <QVariant>
#include <optional>

// Keyed archives: one file holding a CBOR map with one root key. A write replaces the whole file
// or leaves the old one (see StoreFile), logs a failure and says which; files are kept inside the
// program's home. A missing, truncated, corrupt or wrong-shaped file, a link or anything but a
// regular file reads as absent.
namespace KeyedArchive {
[[nodiscard]] bool write(const QString &path, const QString &rootKey, const QVariant &value);
[[nodiscard]] std::optional<QVariant> read(const QString &path, const QString &rootKey);
bool remove(const QString &path);
// For a store that a user would miss: when the file at path is there but could not be read,
// moves it aside (one copy, named path + ".damaged") and logs it, so that the next write does
// not destroy it.
void keepAsideUnreadable(const QString &path);
}
