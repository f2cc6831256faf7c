// When the simulator takes its screenshot: not while a request of the app is still out; and the
// app's time stands still while one is, so that a slow service or a busy machine changes nothing
// in the picture.
#include "platform/HttpClient.h"
#include "platform/RunLoop.h"
#include "sim/SettleWatch.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <gtest/gtest.h>

using namespace ui;

namespace {

constexpr double kWallTimeout = 20;

TEST(RenderSimSettle, AnAppRequestInFlightKeepsTheScreenUnsettledUntilItIsAnswered) {
    RunLoop::main().useManualClock();
    // A server on loopback that takes the request and answers only when the test says so.
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost, 0));
    EXPECT_TRUE(SettleWatch::isQuiet());

    bool answered = false;
    HttpClient::shared().send({"GET", QStringLiteral("http://127.0.0.1:%1/news").arg(server.serverPort()), {}, {}},
                              [&](const HttpResponse&) { answered = true; });
    EXPECT_FALSE(SettleWatch::isQuiet());
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return server.hasPendingConnections(); }, kWallTimeout));
    QTcpSocket* connection = server.nextPendingConnection();
    EXPECT_FALSE(SettleWatch::isQuiet()) << "the request reached the server but has no answer yet";

    connection->write("HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\n{}");
    connection->flush();
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return answered; }, kWallTimeout));
    EXPECT_TRUE(SettleWatch::isQuiet());
}

// A slow service on loopback: it answers every request with "{}" half a second of real time
// after the request's head is in, as a service on a busy machine would.
class SlowServer {
public:
    static constexpr int kAnswerAfterMs = 500;

    SlowServer() {
        EXPECT_TRUE(m_server.listen(QHostAddress::LocalHost, 0));
        QObject::connect(&m_server, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* connection = m_server.nextPendingConnection()) {
                QObject::connect(connection, &QTcpSocket::readyRead, connection, [connection] {
                    if (!connection->peek(connection->bytesAvailable()).contains("\r\n\r\n")) return;
                    connection->readAll();
                    QTimer::singleShot(kAnswerAfterMs, connection, [connection] {
                        connection->write("HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\n{}");
                        connection->disconnectFromHost();
                    });
                });
            }
        });
    }
    QString address() const { return QStringLiteral("http://127.0.0.1:%1/news").arg(m_server.serverPort()); }

private:
    QTcpServer m_server;
};

TEST(RenderSimSettle, TheAppsTimeStandsStillWhileItsRequestsAreOut) {
    RunLoop::main().useManualClock();
    SlowServer server;
    // A little into its time (an animation's end, say; before the screen could count as settled)
    // the app asks; the reply starts the next request, as the banner's list starts the fetches of
    // its pictures.
    double askedAt = -1, firstAnsweredAt = -1, secondAnsweredAt = -1;
    RunLoop::main().after(SettleWatch::kQuietPeriod / 2, [&] {
        askedAt = RunLoop::main().now();
        HttpClient::shared().send({"GET", server.address(), {}, {}}, [&](const HttpResponse&) {
            firstAnsweredAt = RunLoop::main().now();
            HttpClient::shared().send({"GET", server.address(), {}, {}},
                                      [&](const HttpResponse&) { secondAnsweredAt = RunLoop::main().now(); });
        });
    });

    EXPECT_EQ(SettleWatch::run(5, [] { return false; }), SettleWatch::Outcome::Settled);
    // The step in which the app asked ends; no more of the app's time passes while it waits.
    ASSERT_GT(askedAt, 0);
    EXPECT_LT(firstAnsweredAt - askedAt, SettleWatch::kStep) << "the app's time moved on while its request was out";
    EXPECT_LT(secondAnsweredAt - askedAt, SettleWatch::kStep)
        << "the app's time moved on while its second request was out";
    EXPECT_TRUE(SettleWatch::isQuiet());
}

}  // namespace
