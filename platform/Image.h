#pragma once
// A picture: pixels and the scale they were made for. Its size is in points, so a "@2x" file of
// 60x60 pixels is a 30x30-point image, as on a phone.
//
// A picture from a file keeps only its size until it is drawn: screens carry many pictures that
// are not on screen yet (the hub's other pages, a banner's later pictures), and a phone decodes
// none of them before they show. When drawn into fewer device pixels than the file holds, it is
// decoded at the size shown.
#include "platform/Geometry.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QImage>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <memory>

namespace ui {

class Image {
public:
    // An image of the main bundle, with or without its extension ("down.png", "select_up"); a
    // "name@2x" file is preferred. Throws ui::LoadError naming the image when there is none: a
    // missing picture is a fault of the shipped resources.
    static std::shared_ptr<Image> named(const QString& name);
    // An image file by path, its "@2x" sibling preferred; null when there is no readable image.
    static std::shared_ptr<Image> fromFile(const QString& path);
    // A file read as it stands (a download in the cache), decoded when first drawn; null when its
    // header tells no picture.
    static std::shared_ptr<Image> fromFileOnDemand(const QString& path, double scale = 1);
    // Decoded pixels (a download); null for a null image.
    static std::shared_ptr<Image> fromQImage(const QImage& image, double scale = 1);
    // The format the first bytes of a picture announce ("png", "jpeg", "gif"), or none.
    static QByteArray formatOf(QByteArrayView firstBytes);
    // The bytes decoded by the format they announce (with no image plugin loaded to guess it).
    static QImage decodeBytes(const QByteArray& bytes);

    Image(QImage pixels, double scale, QString path = {});
    // Pixels the file at `path` holds, `pixelSize` of them, read when first needed.
    Image(QString path, QSize pixelSize, double scale, QByteArray format = {});

    Size size() const;
    double scale() const { return m_scale; }
    // The whole picture, decoded now if it was not.
    const QImage& qimage() const;
    // What to draw into an area of `devicePixels` on the device: the picture decoded at that
    // size when the file holds more, else the whole picture.
    const QImage& pixelsFor(const QSizeF& devicePixels) const;
    // Whether pixels are held now (a file not yet drawn holds none).
    bool isDecoded() const { return !m_pixels.isNull(); }
    // The file it came from; empty for pixels made in memory.
    const QString& path() const { return m_path; }

private:
    const QImage& decode(const QSize& size) const;

    mutable QImage m_pixels;
    // Whether m_pixels is the whole picture rather than a smaller decoding of the file.
    mutable bool m_whole = false;
    // A file that failed to decode is not read again every frame.
    mutable bool m_unreadable = false;
    QSize m_pixelSize;
    double m_scale;
    QString m_path;
    QByteArray m_format;  // as the file's first bytes announce it; empty: Qt guesses
};

}  // namespace ui
