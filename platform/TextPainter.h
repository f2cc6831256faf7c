#pragma once
// Draws text where the platform measured it: the bundled CJK face at the font's size, placed by
// Font's own metrics, so that labels, titles and fields show their text exactly in the room they
// sized themselves for, on any paint device.
#include "platform/Color.h"
#include "platform/Font.h"
#include "platform/Geometry.h"
#include "platform/TextAlignment.h"

#include <QStringList>
#include <vector>

class QFont;
class QPaintDevice;
class QPainter;

namespace ui {

class TextPainter {
public:
    // Where a block of lines sits vertically in its box: a label centres its text, a text view
    // starts at the top.
    enum class Placement { Top, Middle };

    explicit TextPainter(QPainter& painter) : m_painter(painter) {}

    // The top-left corner of each line of a block laid into `box`: each line aligned within the
    // box's width, the block placed as asked, `lineSpacing` points between lines.
    static std::vector<Point> lineOrigins(const QStringList& lines, const Font& font, TextAlignment alignment,
                                          const Rect& box, Placement placement, double lineSpacing = 0);
    // The same for lines already measured: `widths` holds each line's width.
    static std::vector<Point> lineOrigins(const std::vector<double>& widths, const Font& font,
                                          TextAlignment alignment, const Rect& box, Placement placement,
                                          double lineSpacing = 0);

    // Draws the block as lineOrigins lays it out and hands back those origins (a caret goes after
    // the last line).
    std::vector<Point> drawLines(const QStringList& lines, const Font& font, const Color& color,
                                 TextAlignment alignment, const Rect& box, Placement placement,
                                 double lineSpacing = 0);
    // The same for lines already measured (a label keeps its lines and their widths).
    std::vector<Point> drawLines(const QStringList& lines, const std::vector<double>& widths, const Font& font,
                                 const Color& color, TextAlignment alignment, const Rect& box,
                                 Placement placement, double lineSpacing = 0);
    // One line, the top of its ascender at `origin.y`. A line is shaped once for a font and
    // device resolution and kept (a bounded cache), so that a frame that shows the same texts
    // again only draws glyphs.
    void drawLine(const QString& line, const Font& font, const Color& color, Point origin);

    // The face at the font's size for `device`: sizes are in points, one point per unit of the
    // painter's coordinates, whatever resolution the device reports.
    static QFont deviceFont(const Font& font, const QPaintDevice* device);

private:
    QPainter& m_painter;
};

}  // namespace ui
