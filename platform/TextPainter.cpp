#include "platform/TextPainter.h"

#include "platform/PaintConversions.h"

#include <QFont>
#include <QPaintDevice>
#include <QPainter>

namespace ui {

std::vector<Point> TextPainter::lineOrigins(const QStringList& lines, const Font& font, TextAlignment alignment,
                                            const Rect& box, Placement placement, double lineSpacing) {
    std::vector<Point> origins;
    if (lines.isEmpty()) return origins;
    const double lineHeight = font.lineHeight();
    const auto count = static_cast<double>(lines.size());
    const double blockHeight = count * lineHeight + (count - 1) * lineSpacing;
    double y = placement == Placement::Middle ? box.midY() - blockHeight / 2 : box.minY();
    for (const QString& line : lines) {
        const double width = font.widthOfText(line);
        double x = box.minX();
        if (alignment == TextAlignment::Center) x = box.midX() - width / 2;
        else if (alignment == TextAlignment::Right) x = box.maxX() - width;
        origins.push_back({x, y});
        y += lineHeight + lineSpacing;
    }
    return origins;
}

std::vector<Point> TextPainter::drawLines(const QStringList& lines, const Font& font, const Color& color,
                                          TextAlignment alignment, const Rect& box, Placement placement,
                                          double lineSpacing) {
    auto origins = lineOrigins(lines, font, alignment, box, placement, lineSpacing);
    for (size_t i = 0; i < origins.size(); ++i) drawLine(lines[static_cast<int>(i)], font, color, origins[i]);
    return origins;
}

void TextPainter::drawLine(const QString& line, const Font& font, const Color& color, Point origin) {
    if (line.isEmpty() || color.isClear()) return;
    m_painter.setFont(deviceFont(font, m_painter.device()));
    m_painter.setPen(toQColor(color));
    m_painter.drawText(QPointF(origin.x, origin.y + font.ascender()), line);
}

QFont TextPainter::deviceFont(const Font& font, const QPaintDevice* device) {
    QFont face = font.qfont();
    // Font gives the face in points at 72 dots per inch (a point per pixel); a device of another
    // resolution would grow or shrink every glyph against the measured layout.
    const int dpi = device ? device->logicalDpiY() : 72;
    face.setPointSizeF(font.pointSize() * 72.0 / dpi);
    return face;
}

}  // namespace ui
