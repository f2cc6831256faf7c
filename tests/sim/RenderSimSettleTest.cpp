// When the simulator takes its screenshot: not while a request of the app is still out.
#include "platform/HttpClient.h"
#include "platform/RunLoop.h"
#include "sim/SettleWatch.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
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

}  // namespace
