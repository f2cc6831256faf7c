#include "XvfbDisplay.h"

#include <QDeadlineTimer>
#include <QStandardPaths>

#include <algorithm>

XvfbDisplay::XvfbDisplay(int width, int height) {
    const QString program = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (program.isEmpty()) {
        m_failure = QStringLiteral("Xvfb is not installed (tools/setup.sh installs it)");
        return;
    }
    // -displayfd: Xvfb takes the first free display number itself and writes it to that file
    // descriptor (its standard output here) once it takes clients, so two runs side by side never
    // race for a number, and no poll for the socket is needed.
    m_server.setProcessChannelMode(QProcess::SeparateChannels);
    m_server.start(program, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                             QStringLiteral("0"), QStringLiteral("%1x%2x24").arg(width).arg(height),
                             QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    if (!m_server.waitForStarted(10000)) {
        m_failure = QStringLiteral("Xvfb did not start: ") + m_server.errorString();
        return;
    }
    QByteArray said;
    const QDeadlineTimer deadline(20000);
    while (!said.contains('\n') && !deadline.hasExpired() && m_server.state() == QProcess::Running) {
        m_server.waitForReadyRead(int(std::max<qint64>(1, deadline.remainingTime())));
        said += m_server.readAllStandardOutput();
    }
    bool isNumber = false;
    const int number = said.trimmed().toInt(&isNumber);
    if (said.contains('\n') && isNumber) {
        m_name = QStringLiteral(":%1").arg(number);
        return;
    }
    m_failure = QStringLiteral("Xvfb did not come up: ") + QString::fromLocal8Bit(m_server.readAllStandardError()).trimmed();
    m_server.kill();
    m_server.waitForFinished(5000);
}

XvfbDisplay::~XvfbDisplay() {
    if (m_server.state() == QProcess::NotRunning) return;
    m_server.terminate();
    if (!m_server.waitForFinished(5000)) {
        m_server.kill();
        m_server.waitForFinished(5000);
    }
}

QProcessEnvironment XvfbDisplay::onThisDisplay(QProcessEnvironment environment) const {
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.insert(QStringLiteral("DISPLAY"), m_name);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    return environment;
}
