#include "ServiceProcess.h"

#include "LoopbackPort.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QHostAddress>
#include <QProcess>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimeZone>

#include <stdexcept>

namespace {

QString serviceExecutable() {
#ifdef JIAXIAO_SERVICE_EXECUTABLE
    return QStringLiteral(JIAXIAO_SERVICE_EXECUTABLE);
#else
    return {};
#endif
}

bool acceptsConnections(int port) {
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, quint16(port));
    return socket.waitForConnected(1000);
}

}  // namespace

struct ServiceProcess::Impl {
    QTemporaryDir folder;
    QProcess process;
    int port = 0;

    QString path(const char* name) const { return folder.filePath(QString::fromLatin1(name)); }
};

bool ServiceProcess::isAvailable() { return !serviceExecutable().isEmpty(); }

ServiceProcess::ServiceProcess() : ServiceProcess(Options{}) {}

ServiceProcess::ServiceProcess(const Options& options) : d(std::make_unique<Impl>()) {
    if (!isAvailable()) throw std::runtime_error("ServiceProcess: this build has no jiaxiao-service");
    if (!d->folder.isValid()) throw std::runtime_error("ServiceProcess: no temporary folder");

    d->port = freeLoopbackPort();
    QStringList arguments{QStringLiteral("--host"), QStringLiteral("127.0.0.1"),
                          QStringLiteral("--port"), QString::number(d->port),
                          QStringLiteral("--db"), databasePath(),
                          QStringLiteral("--sms-outbox"), smsOutboxPath()};
    if (options.demo) arguments << QStringLiteral("--demo");
    // The phone under test sits in the schools' city: the service keeps the schools' clock in the
    // zone this process (the phone) runs in, so that "today" and an hour that has begun are one
    // and the same on both sides, whatever zone the host is set to.
    const QString zone = QString::fromUtf8(QTimeZone::systemTimeZoneId());
    if (QFile::exists(QStringLiteral("/usr/share/zoneinfo/") + zone))
        arguments << QStringLiteral("--time-zone") << zone;
    // Its log goes to a file, so that a chatty service never stalls on a full pipe.
    d->process.setStandardOutputFile(d->path("service.log"), QIODevice::Append);
    d->process.setStandardErrorFile(d->path("service.log"), QIODevice::Append);
    d->process.start(serviceExecutable(), arguments);
    if (!d->process.waitForStarted(10000))
        throw std::runtime_error("ServiceProcess: cannot run " + serviceExecutable().toStdString());

    // Ready once it accepts a connection; each refused attempt waits a moment on the process, so
    // that a service that exits early (bad option, port taken) is noticed at once.
    QDeadlineTimer deadline(20000);
    while (!acceptsConnections(d->port)) {
        if (d->process.waitForFinished(20) || d->process.state() == QProcess::NotRunning || deadline.hasExpired())
            throw std::runtime_error("ServiceProcess: the service did not start:\n" + log().toStdString());
    }
}

ServiceProcess::~ServiceProcess() {
    if (d->process.state() == QProcess::NotRunning) return;
    // The service stops at once when idle, but waits out an idle keep-alive connection (the app's
    // HTTP client keeps one open); its files are thrown away anyway, so that wait is cut short.
    d->process.terminate();
    if (!d->process.waitForFinished(1000)) {
        d->process.kill();
        d->process.waitForFinished(5000);
    }
}

int ServiceProcess::port() const { return d->port; }

QString ServiceProcess::baseAddress() const { return loopbackAddress(d->port); }

QString ServiceProcess::databasePath() const { return d->path("service.db"); }

QString ServiceProcess::smsOutboxPath() const { return d->path("sms-outbox.txt"); }

QString ServiceProcess::log() const {
    QFile file(d->path("service.log"));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll());
}
