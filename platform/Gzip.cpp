#include "platform/Gzip.h"

#include <zlib.h>

namespace Gzip {

std::optional<QByteArray> inflate(const QByteArray &gz, qint64 maxBytes)
{
    z_stream s{};
    if (inflateInit2(&s, 15 + 16) != Z_OK)
        return std::nullopt;
    QByteArray out;
    // Room for the whole limit at once: growing step by step would hold every smaller copy
    // besides the last one for a while. Pages that are never written take no memory.
    if (maxBytes >= 0)
        out.reserve(qsizetype(maxBytes));
    char buf[16384];
    s.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(gz.constData()));
    s.avail_in = uInt(gz.size());
    int rc = Z_OK;
    do {
        s.next_out = reinterpret_cast<Bytef *>(buf);
        s.avail_out = sizeof buf;
        rc = ::inflate(&s, Z_NO_FLUSH);
        if (rc != Z_OK && rc != Z_STREAM_END) {
            inflateEnd(&s);
            return std::nullopt;
        }
        const qsizetype produced = qsizetype(sizeof buf - s.avail_out);
        // Checked before the text grows, so that it never holds more than the limit.
        if (maxBytes >= 0 && out.size() + produced > maxBytes) {
            inflateEnd(&s);
            return std::nullopt;
        }
        out.append(buf, produced);
    } while (rc != Z_STREAM_END && (s.avail_in > 0 || s.avail_out == 0));
    inflateEnd(&s);
    if (rc != Z_STREAM_END)
        return std::nullopt;  // the stream stopped before its end
    out.squeeze();
    return out;
}

QByteArray deflate(const QByteArray &plain)
{
    z_stream s{};
    if (deflateInit2(&s, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return {};
    QByteArray out;
    char buf[16384];
    s.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(plain.constData()));
    s.avail_in = uInt(plain.size());
    int rc = Z_OK;
    do {
        s.next_out = reinterpret_cast<Bytef *>(buf);
        s.avail_out = sizeof buf;
        // Z_FINISH gives Z_OK while output is still pending and Z_STREAM_END once the trailer is
        // written.
        rc = ::deflate(&s, Z_FINISH);
        out.append(buf, qsizetype(sizeof buf - s.avail_out));
    } while (rc == Z_OK);
    deflateEnd(&s);
    return out;
}

}
