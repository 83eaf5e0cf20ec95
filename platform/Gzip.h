#pragma once
#include <QByteArray>
#include <optional>

// gzip bodies through zlib; a truncated or corrupt body gives nothing, and so does one that would
// inflate to more than maxBytes (when maxBytes is not negative).
namespace Gzip {
[[nodiscard]] std::optional<QByteArray> inflate(const QByteArray &gz, qint64 maxBytes = -1);
[[nodiscard]] QByteArray deflate(const QByteArray &plain);
}
