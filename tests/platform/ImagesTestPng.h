#pragma once
// PNG bytes of a plain picture, for test servers to hand out.
#include <QBuffer>
#include <QColor>
#include <QImage>

#include <string>

inline std::string pngBytes(QSize size, QColor colour) {
    QImage image(size, QImage::Format_ARGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes.toStdString();
}
