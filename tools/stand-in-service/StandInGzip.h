#pragma once
#include <QByteArray>
#include <optional>

// gzip framing (RFC 1952) over zlib, for reply bodies and for tests that read them raw.
namespace StandInGzip {
[[nodiscard]] QByteArray compress(const QByteArray &data);
// The inflated data; nothing when the stream is corrupt or cut short.
[[nodiscard]] std::optional<QByteArray> decompress(const QByteArray &data);
}
