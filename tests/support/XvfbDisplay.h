#pragma once
// A virtual X display of its own (Xvfb), for running a program in a real X window on a machine
// without a screen: started on a display number that is free (Xvfb picks it and tells it), and
// stopped on destruction. Programs run on it with DISPLAY=name() and QT_QPA_PLATFORM=xcb.
#include <QProcess>
#include <QString>

class XvfbDisplay {
public:
    // Starts Xvfb with one screen of the given size at 24 bits and waits until it takes clients.
    // When it cannot start (not installed, or it failed), isRunning() is false and failure() says
    // why.
    explicit XvfbDisplay(int width = 1024, int height = 768);
    ~XvfbDisplay();
    XvfbDisplay(const XvfbDisplay&) = delete;
    XvfbDisplay& operator=(const XvfbDisplay&) = delete;

    bool isRunning() const { return !m_name.isEmpty(); }
    // ":N", the value for DISPLAY; empty when it did not start.
    const QString& name() const { return m_name; }
    const QString& failure() const { return m_failure; }

    // `environment` with this display as the X display and Qt's xcb platform chosen.
    QProcessEnvironment onThisDisplay(QProcessEnvironment environment) const;

private:
    QProcess m_server;
    QString m_name;
    QString m_failure;
};
