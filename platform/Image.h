#pragma once
// A picture: pixels and the scale they were made for. Its size is in points, so a "@2x" file of
// 60x60 pixels is a 30x30-point image, as on a phone.
#include "platform/Geometry.h"

#include <QImage>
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
    // Decoded pixels (a download); null for a null image.
    static std::shared_ptr<Image> fromQImage(const QImage& image, double scale = 1);

    Image(QImage pixels, double scale, QString path = {});

    Size size() const;
    double scale() const { return m_scale; }
    const QImage& qimage() const { return m_pixels; }
    // The file it came from; empty for pixels made in memory.
    const QString& path() const { return m_path; }

private:
    QImage m_pixels;
    double m_scale;
    QString m_path;
};

}  // namespace ui
