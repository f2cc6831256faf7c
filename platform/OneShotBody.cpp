/*
 * Serves a fixed byte array to Qt as a read-only sequential device. readData copies the next
 * unread bytes and advances m_read past them.
 */
#include "platform/OneShotBody.h"

#include <algorithm>
#include <cstring>

namespace ui {

OneShotBody::OneShotBody(QByteArray bytes, QObject* parent) : QIODevice(parent), m_bytes(std::move(bytes)) {
    open(QIODevice::ReadOnly);
}

qint64 OneShotBody::readData(char* data, qint64 maxSize) {
    const qint64 count = std::min(maxSize, qint64(m_bytes.size()) - m_read);
    if (count <= 0) return -1;
    std::memcpy(data, m_bytes.constData() + m_read, size_t(count));
    m_read += count;
    return count;
}

}  // namespace ui
