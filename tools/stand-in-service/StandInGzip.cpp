/*
 * Compresses and inflates whole byte arrays in memory, pumping zlib through a fixed 16 KiB buffer
 * and appending each filled part to the result. Both directions share one window setting, so
 * decompress() reads what compress() writes.
 */
#include "StandInGzip.h"

#include <zlib.h>

namespace StandInGzip {

namespace {
// 15 is zlib's largest window; adding 16 selects the gzip header and trailer instead of zlib's
// own.
constexpr int kGzipWindowBits = 15 + 16;
constexpr int kChunk = 16384;
}

QByteArray compress(const QByteArray &data)
{
    z_stream zs{};
    if (deflateInit2(&zs, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kGzipWindowBits, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return {};
    QByteArray out;
    zs.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.constData()));
    zs.avail_in = static_cast<uInt>(data.size());
    char buffer[kChunk];
    int rc = Z_OK;
    do {
        zs.next_out = reinterpret_cast<Bytef *>(buffer);
        zs.avail_out = kChunk;
        // With Z_FINISH, Z_OK means that the output buffer was too small for the rest, so the loop
        // goes on with an emptied buffer until Z_STREAM_END.
        rc = deflate(&zs, Z_FINISH);
        out.append(buffer, kChunk - static_cast<int>(zs.avail_out));
    } while (rc == Z_OK);
    deflateEnd(&zs);
    return rc == Z_STREAM_END ? out : QByteArray();
}

std::optional<QByteArray> decompress(const QByteArray &data)
{
    z_stream zs{};
    if (inflateInit2(&zs, kGzipWindowBits) != Z_OK)
        return std::nullopt;
    QByteArray out;
    zs.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.constData()));
    zs.avail_in = static_cast<uInt>(data.size());
    char buffer[kChunk];
    int rc = Z_OK;
    do {
        zs.next_out = reinterpret_cast<Bytef *>(buffer);
        zs.avail_out = kChunk;
        rc = inflate(&zs, Z_NO_FLUSH);
        if (rc != Z_OK && rc != Z_STREAM_END)
            break;
        out.append(buffer, kChunk - static_cast<int>(zs.avail_out));
    } while (rc == Z_OK && (zs.avail_in > 0 || zs.avail_out == 0));
    inflateEnd(&zs);
    // Input that runs out early leaves Z_OK or Z_BUF_ERROR here. Z_STREAM_END means that the
    // trailer was reached and its checksum matched.
    if (rc != Z_STREAM_END)
        return std::nullopt;
    return out;
}

}
