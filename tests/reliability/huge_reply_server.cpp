// A bare HTTP server in a process of its own that answers every request with a JSON body of the
// given size, streamed as the client reads it (gzip-encoded when asked; without a length, in
// chunks or until the connection closes, when asked), so that a test can measure its own memory
// against a huge reply. Prints "port N" once it listens.
// Usage: huge_reply_server BYTES [gzip|chunked|close]
#include "platform/Gzip.h"

#include <QCoreApplication>
#include <QTcpServer>
#include <QTcpSocket>
#include <cstdio>
#include <memory>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2)
        return 2;
    const qint64 size = QByteArray(argv[1]).toLongLong();
    const QByteArray mode = argc > 2 ? QByteArray(argv[2]) : QByteArray();
    const bool gzip = mode == "gzip";
    const bool chunked = mode == "chunked";
    const bool untilClose = mode == "close";
    const QByteArray head = "{\"error\":0,\"pad\":\"";
    const QByteArray tail = "\"}";
    QByteArray encoded;
    if (gzip)
        encoded = Gzip::deflate(head + QByteArray(size - head.size() - tail.size(), 'x') + tail);
    const qint64 length = gzip ? encoded.size() : size;

    QTcpServer server;
    if (!server.listen(QHostAddress::LocalHost, 0))
        return 1;
    std::printf("port %d\n", int(server.serverPort()));
    std::fflush(stdout);
    QObject::connect(&server, &QTcpServer::newConnection, [&] {
        while (QTcpSocket *socket = server.nextPendingConnection()) {
            auto sent = std::make_shared<qint64>(-1);  // -1: headers not yet written
            auto pump = [socket, sent, length, gzip, chunked, untilClose, &encoded, &head, &tail] {
                if (*sent < 0 || *sent > length)
                    return;
                while (*sent < length && socket->bytesToWrite() < 256 * 1024) {
                    QByteArray chunk;
                    const qint64 n = qMin<qint64>(64 * 1024, length - *sent);
                    if (gzip)
                        chunk = encoded.mid(*sent, n);
                    else
                        for (qint64 i = *sent; i < *sent + n; ++i)
                            chunk.append(i < head.size() ? head.at(i)
                                         : i >= length - tail.size() ? tail.at(i - (length - tail.size()))
                                                                     : 'x');
                    socket->write(chunked ? QByteArray::number(chunk.size(), 16) + "\r\n" + chunk + "\r\n" : chunk);
                    *sent += n;
                }
                if (*sent == length) {
                    *sent = length + 1;  // the end is told once
                    if (chunked)
                        socket->write("0\r\n\r\n");
                    if (untilClose)
                        socket->disconnectFromHost();
                }
            };
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket, sent, length, gzip, chunked, untilClose, pump] {
                if (*sent >= 0 || !socket->readAll().contains("\r\n\r\n"))
                    return;
                QByteArray headers = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n";
                if (chunked)
                    headers += "Transfer-Encoding: chunked\r\n";
                else if (untilClose)
                    headers += "Connection: close\r\n";
                else
                    headers += "Content-Length: " + QByteArray::number(length) + "\r\n";
                if (gzip)
                    headers += "Content-Encoding: gzip\r\n";
                socket->write(headers + "\r\n");
                *sent = 0;
                pump();
            });
            QObject::connect(socket, &QTcpSocket::bytesWritten, socket, pump);
            QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
    return app.exec();
}
