/*
 * Checks that ui::log writes each message to standard error as one UTF-8 line. A carriage return
 * or line feed inside a message is written as a backslash escape, and an empty message still gives
 * an empty line. StandardErrorCapture points descriptor 2 at a temporary file until restore.
 */
#include "platform/Log.h"

#include <QFile>
#include <QString>
#include <QTemporaryFile>
#include <gtest/gtest.h>

#include <cstdio>
#include <unistd.h>

namespace {

// Catches what is written to standard error while it lives.
class StandardErrorCapture {
public:
    StandardErrorCapture() {
        m_file.open();
        // Flushing first keeps output already buffered for stderr out of the capture.
        std::fflush(stderr);
        m_saved = ::dup(STDERR_FILENO);
        ::dup2(m_file.handle(), STDERR_FILENO);
    }
    ~StandardErrorCapture() { restore(); }

    QByteArray finish() {
        restore();
        QFile written(m_file.fileName());
        return written.open(QIODevice::ReadOnly) ? written.readAll() : QByteArray();
    }

private:
    void restore() {
        if (m_saved < 0) return;
        // Flushes the log output into the file before finish reads it back.
        std::fflush(stderr);
        ::dup2(m_saved, STDERR_FILENO);
        ::close(m_saved);
        m_saved = -1;
    }

    QTemporaryFile m_file;
    int m_saved = -1;
};

TEST(RuntimeLog, WritesOneLinePerCallToStandardError) {
    StandardErrorCapture capture;
    ui::log(QStringLiteral("manager start failed!"));
    ui::log(QString::fromUtf8("截取的值为：8:05:00"));
    ui::log(QStringLiteral("{\n    \"err\": \"300\"\r\n}"));  // a multi-line text from a server
    ui::log(QString());
    EXPECT_EQ(capture.finish(), QByteArray("manager start failed!\n") + QString::fromUtf8("截取的值为：8:05:00\n").toUtf8() +
                                    "{\\n    \"err\": \"300\"\\r\\n}\n"
                                    "\n");
}

}  // namespace
