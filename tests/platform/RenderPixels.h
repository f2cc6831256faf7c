#pragma once
// What the rendering tests ask of a rendered image: how much of a rectangle is ink, and whether an
// image shows anything at all. Rectangles are in points; images are `scale` pixels per point.
#include "platform/Geometry.h"

#include <QImage>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <functional>

namespace render_test {

inline QColor pixelAt(const QImage& image, ui::Point point, double scale) {
    return image.pixelColor(static_cast<int>(point.x * scale), static_cast<int>(point.y * scale));
}

// Pixels of `rect` that `matches` accepts; the rectangle is cut to the image.
inline int countPixels(const QImage& image, const ui::Rect& rect, double scale,
                       const std::function<bool(const QColor&)>& matches) {
    const int x0 = std::max(0, static_cast<int>(std::floor(rect.minX() * scale)));
    const int y0 = std::max(0, static_cast<int>(std::floor(rect.minY() * scale)));
    const int x1 = std::min(image.width(), static_cast<int>(std::ceil(rect.maxX() * scale)));
    const int y1 = std::min(image.height(), static_cast<int>(std::ceil(rect.maxY() * scale)));
    int count = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (matches(image.pixelColor(x, y))) ++count;
    return count;
}

inline bool isDark(const QColor& color) { return color.alpha() > 128 && color.lightness() < 128; }
inline bool isRed(const QColor& c) { return c.red() > 200 && c.green() < 60 && c.blue() < 60 && c.alpha() > 200; }
inline bool isOpaque(const QColor& color) { return color.alpha() > 0; }

// Pixels of `rect` that differ clearly from `ground`.
inline int inkPixels(const QImage& image, const ui::Rect& rect, double scale, const QColor& ground) {
    return countPixels(image, rect, scale, [&](const QColor& c) {
        return std::abs(c.red() - ground.red()) + std::abs(c.green() - ground.green()) +
                   std::abs(c.blue() - ground.blue()) + std::abs(c.alpha() - ground.alpha()) > 60;
    });
}

// How many different colours the image holds: a blank image holds one.
inline int distinctColours(const QImage& image, int enough = 1000) {
    QSet<QRgb> seen;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            seen.insert(image.pixel(x, y));
            if (seen.size() >= enough) return enough;
        }
    return static_cast<int>(seen.size());
}

}  // namespace render_test
