/*
 * Lets the system pick a free loopback port for a short-lived listener, and formats loopback base
 * addresses for tests.
 */
#include "LoopbackPort.h"

#include <QHostAddress>
#include <QTcpServer>

#include <stdexcept>

int freeLoopbackPort() {
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0)) throw std::runtime_error("no free loopback port");
    // The probe closes on return, freeing the port again.
    return probe.serverPort();
}

QString loopbackAddress(int port) { return QStringLiteral("http://127.0.0.1:%1").arg(port); }

QString addressWithoutServer() { return loopbackAddress(freeLoopbackPort()); }
