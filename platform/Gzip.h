#pragma once
#include <QByteArray>
#include <optional>

// gzip bodies through zlib; a truncated or corrupt body gives nothing.
namespace Gzip {
[[nodiscard]] std::optional<QByteArray> inflate(const QByteArray &gz);
[[nodiscard]] QByteArray deflate(const QByteArray &plain);
}
