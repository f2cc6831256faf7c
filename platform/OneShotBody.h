#pragma once
// A request body that can be read once and never rewound. Qt's HTTP stack sends a request again
// by itself when a connection closes before any reply arrived (a kept-alive connection the
// server had just given up, say), and rewinds the body to do so. The server may well have read
// and acted on the first copy: a booking or a coach's decision would be made twice, and the
// second copy answered as a refusal. With a body that refuses the rewind, Qt reports the closed
// connection as the request's error instead; the app never sends a request again on its own.
#include <QByteArray>
#include <QIODevice>

namespace ui {

class OneShotBody final : public QIODevice {
public:
    OneShotBody(QByteArray bytes, QObject* parent);

    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override { return m_bytes.size() - m_read + QIODevice::bytesAvailable(); }
    // Qt asks for a rewind only to send the body again.
    bool reset() override { return false; }

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    const QByteArray m_bytes;
    qint64 m_read = 0;
};

}  // namespace ui
