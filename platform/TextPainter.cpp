#include "platform/TextPainter.h"

#include "platform/PaintConversions.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QPaintDevice>
#include <QPainter>
#include <QStaticText>

#include <unordered_map>

namespace ui {

namespace {

// Lines shaped once and drawn many times, by text, size, weight and device resolution.
class ShapedLines {
public:
    struct Shaped {
        QFont face;
        QStaticText text;
        double ascent = 0;  // of the face on the device, where the static text puts its baseline
    };

    static ShapedLines& shared() {
        static ShapedLines lines;
        return lines;
    }

    const Shaped& get(const QString& line, const Font& font, const QPaintDevice* device) {
        const int dpi = device ? device->logicalDpiY() : 72;
        Key key{line, font.pointSize(), font.isBold(), dpi};
        auto it = m_lines.find(key);
        if (it != m_lines.end()) return it->second;
        // Screens show a few hundred texts; a cache far past that holds texts no longer shown.
        if (m_lines.size() >= kCapacity) m_lines.clear();
        Shaped shaped;
        shaped.face = TextPainter::deviceFont(font, device);
        shaped.text = QStaticText(line);
        shaped.text.setTextFormat(Qt::PlainText);
        shaped.ascent = QFontMetricsF(shaped.face, const_cast<QPaintDevice*>(device)).ascent();
        return m_lines.emplace(std::move(key), std::move(shaped)).first->second;
    }

private:
    static constexpr size_t kCapacity = 4096;
    struct Key {
        QString text;
        double size;
        bool bold;
        int dpi;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& key) const {
            return qHash(key.text) ^ (qHash(key.size) * 31) ^ (size_t(key.bold) << 7) ^ (size_t(key.dpi) << 9);
        }
    };
    std::unordered_map<Key, Shaped, KeyHash> m_lines;
};

// Qt fills with AVX code that can leave the upper halves of the vector registers in use, and
// blends glyphs with SSE2 code, which then pays for a state transition on every instruction: text
// drawn after a fill takes about three times as long. Clearing the upper halves first (on a
// processor that has them) spares that; it changes no pixel.
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
__attribute__((target("avx"))) void clearUpperVectorHalves() { __builtin_ia32_vzeroupper(); }
void settleVectorState() {
    static const bool hasAvx = __builtin_cpu_supports("avx");
    if (hasAvx) clearUpperVectorHalves();
}
#else
void settleVectorState() {}
#endif

}  // namespace

std::vector<Point> TextPainter::lineOrigins(const QStringList& lines, const Font& font, TextAlignment alignment,
                                            const Rect& box, Placement placement, double lineSpacing) {
    std::vector<double> widths;
    widths.reserve(lines.size());
    for (const QString& line : lines) widths.push_back(font.widthOfText(line));
    return lineOrigins(widths, font, alignment, box, placement, lineSpacing);
}

std::vector<Point> TextPainter::lineOrigins(const std::vector<double>& widths, const Font& font,
                                            TextAlignment alignment, const Rect& box, Placement placement,
                                            double lineSpacing) {
    std::vector<Point> origins;
    if (widths.empty()) return origins;
    const double lineHeight = font.lineHeight();
    const auto count = static_cast<double>(widths.size());
    const double blockHeight = count * lineHeight + (count - 1) * lineSpacing;
    double y = placement == Placement::Middle ? box.midY() - blockHeight / 2 : box.minY();
    for (const double width : widths) {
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

std::vector<Point> TextPainter::drawLines(const QStringList& lines, const std::vector<double>& widths,
                                          const Font& font, const Color& color, TextAlignment alignment,
                                          const Rect& box, Placement placement, double lineSpacing) {
    auto origins = lineOrigins(widths, font, alignment, box, placement, lineSpacing);
    for (size_t i = 0; i < origins.size(); ++i) drawLine(lines[static_cast<int>(i)], font, color, origins[i]);
    return origins;
}

void TextPainter::drawLine(const QString& line, const Font& font, const Color& color, Point origin) {
    if (line.isEmpty() || color.isClear()) return;
    const auto& shaped = ShapedLines::shared().get(line, font, m_painter.device());
    m_painter.setFont(shaped.face);
    m_painter.setPen(toQColor(color));
    settleVectorState();
    m_painter.drawStaticText(QPointF(origin.x, origin.y + font.ascender() - shaped.ascent), shaped.text);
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
