/*
 * Draws a PickerView's wheels on a QPainter, reading every count, width, height, title and
 * selection from the picker and the drag state from its touch handling. Each wheel paints only the
 * rows near its selected one, offset by the live drag and faded by distance from the middle. Two
 * hairlines then mark the middle band across the whole picker. All drawing is clipped to the given
 * bounds, and the painter's state is restored at the end.
 */
#include "platform/PickerPainter.h"

#include "platform/Font.h"
#include "platform/PaintConversions.h"
#include "platform/PickerView.h"
#include "platform/TextPainter.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace ui {

namespace {

const Color kBandLine = Color::rgb(200, 199, 204);
constexpr double kMaximumTitleSize = 21;

}  // namespace

void PickerPainter::paintContent(const View& view, const Rect& bounds) {
    if (auto* picker = dynamic_cast<const PickerView*>(&view)) paintWheels(*picker, bounds);
}

void PickerPainter::paintWheels(const PickerView& picker, const Rect& bounds) {
    const int components = picker.numberOfComponents();
    if (components <= 0) return;
    // Wheels stand side by side, centred as a group in the model bounds (where the picker hit
    // tests them), moved along with the presented bounds.
    const Point shift = bounds.origin - picker.bounds().origin;
    // Total width of all wheels, so the group can be centred exactly as
    // PickerView::componentAtPoint centres it for hit testing.
    double total = 0;
    for (int c = 0; c < components; ++c) total += picker.widthForComponent(c);
    double left = picker.bounds().midX() - total / 2 + shift.x;
    const double middle = picker.bounds().midY() + shift.y;

    m_painter.save();
    m_painter.setClipRect(toQRectF(bounds), Qt::IntersectClip);
    TextPainter text(m_painter);
    // The band is as tall as the tallest row of any wheel, including wheels skipped below.
    double bandHeight = 0;
    for (int c = 0; c < components; ++c) {
        const double width = picker.widthForComponent(c);
        const double rowHeight = picker.rowHeightForComponent(c);
        const int rows = picker.numberOfRowsInComponent(c);
        const int selected = picker.selectedRowInComponent(c);
        bandHeight = std::max(bandHeight, rowHeight);
        // A wheel with no rows, no selection (-1) or no row height still takes its width, so the
        // wheels after it stay in place.
        if (rowHeight <= 0 || rows <= 0 || selected < 0) {
            left += width;
            continue;
        }
        const double drag = picker.draggedComponent() == c ? picker.dragOffset() : 0;
        // Titles scale with the row: a 32-point row gives 19.84, and taller rows are capped at 21.
        const Font font = Font::systemFont(std::min(kMaximumTitleSize, rowHeight * 0.62));
        // Rows to paint on each side of the selection: enough to cover half the height plus the
        // drag, plus one. With a height of 216, no drag and 32-point rows, that is ceil(108 / 32)
        // + 1 = 5.
        const int reach = static_cast<int>(std::ceil((bounds.height() / 2 + std::abs(drag)) / rowHeight)) + 1;
        const Rect wheel(left, bounds.minY(), width, bounds.height());
        for (int row = std::max(0, selected - reach); row <= std::min(rows - 1, selected + reach); ++row) {
            const double centre = middle + (row - selected) * rowHeight + drag;
            // 0 at the middle, 1 at the top or bottom edge; rows at or beyond it are not drawn.
            const double distance = std::abs(centre - middle) / (bounds.height() / 2);
            if (distance >= 1) continue;
            // Rows fade towards the wheel's rims, as a turning drum's do.
            const bool inBand = std::abs(centre - middle) < rowHeight / 2;
            // A row one step from the middle of a 216-high picker with 32-point rows has distance
            // 32 / 108 ≈ 0.3, so its alpha is about 0.7. The alpha never falls below 0.15.
            const Color color = inBand ? Color::black() : Color::gray().withAlpha(std::max(0.15, 1 - distance));
            // Titles are elided to the wheel's width less a 4-point inset on each side, the same
            // inset the text rectangle uses.
            const QString title = font.elidedText(picker.titleForRow(row, c), std::max(0.0, width - 8));
            text.drawLines({title}, font, color, TextAlignment::Center,
                           Rect(wheel.minX() + 4, centre - rowHeight / 2, width - 8, rowHeight),
                           TextPainter::Placement::Middle);
        }
        left += width;
    }
    // The middle band: a line above and below the selected rows.
    const QColor line = toQColor(kBandLine);
    // Each line is 1 point high and centred on the band's edge, spanning the full bounds rather
    // than only the wheels.
    m_painter.fillRect(QRectF(bounds.minX(), middle - bandHeight / 2 - 0.5, bounds.width(), 1), line);
    m_painter.fillRect(QRectF(bounds.minX(), middle + bandHeight / 2 - 0.5, bounds.width(), 1), line);
    // Undoes the clip set above.
    m_painter.restore();
}

}  // namespace ui
