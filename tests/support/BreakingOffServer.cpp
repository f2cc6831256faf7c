/*
 * Serves a scripted reply from the Qt event loop on loopback. Each accepted socket gathers bytes
 * until a whole request (headers plus any Content-Length body) is in. It then writes a 200 header
 * that promises 100 bytes more than the partial body it sends, and hangs up. Each socket's state
 * lives in a shared Connection held by its readyRead handler, and the socket deletes itself once
 * disconnected.
 */
#include "BreakingOffServer.h"

#include "LoopbackPort.h"

#include <QTcpServer>
#include <QTcpSocket>

namespace {

bool isWholeRequest(const QByteArray& received) {
    const qsizetype headersEnd = received.indexOf("\r\n\r\n");
    if (headersEnd < 0) return false;
    qsizetype bodyLength = 0;
    for (const QByteArray& line : received.left(headersEnd).split('\n')) {
        // "content-length:" is 15 characters, so mid(15) is the value. The '\r' left by splitting
        // on '\n' is trimmed, so "Content-Length: 42\r" gives 42.
        if (line.toLower().startsWith("content-length:")) bodyLength = line.mid(15).trimmed().toLongLong();
    }
    // Four bytes for the blank line. A request without Content-Length is whole as soon as the
    // headers end.
    return received.size() >= headersEnd + 4 + bodyLength;
}

}  // namespace

struct BreakingOffServer::Impl {
    QTcpServer server;
    QByteArray partialBody;
};

BreakingOffServer::BreakingOffServer(QByteArray partialBody) : d(std::make_unique<Impl>()) {
    d->partialBody = std::move(partialBody);
    d->server.listen(QHostAddress::LocalHost);
    QObject::connect(&d->server, &QTcpServer::newConnection, [impl = d.get()] {
        // One newConnection signal may stand for several sockets, so all pending ones are taken.
        while (QTcpSocket* socket = impl->server.nextPendingConnection()) {
            struct Connection {
                QByteArray received;
                bool answered = false;
            };
            auto connection = std::make_shared<Connection>();
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [impl, socket, connection] {
                // Answer once the whole request is in: hanging up while the client still sends
                // would break the request, not the reply.
                connection->received += socket->readAll();
                // Bytes arriving after the reply must not trigger a second write.
                if (connection->answered || !isWholeRequest(connection->received)) return;
                connection->answered = true;
                socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " +
                              QByteArray::number(impl->partialBody.size() + 100) + "\r\n\r\n" + impl->partialBody);
                socket->flush();
                socket->disconnectFromHost();
            });
            QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}

BreakingOffServer::~BreakingOffServer() = default;

bool BreakingOffServer::isListening() const { return d->server.isListening(); }

QString BreakingOffServer::baseAddress() const { return loopbackAddress(d->server.serverPort()); }
