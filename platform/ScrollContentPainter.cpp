/*
 * Draws what scrolling views add beyond their subviews, using a QPainter it borrows. paintContent
 * runs below the subviews and draws a cell's highlight and accessory. paintOverlay runs above
 * them: it draws a table's separators first, then the scroll indicators, so the indicators stay on
 * top. Bounds are the view's own bounds, so their origin is the scroll offset. Separator positions
 * therefore come straight from the cell frames.
 */
#include "platform/ScrollContentPainter.h"

#include "platform/PaintConversions.h"
#include "platform/TableView.h"
#include "platform/TableViewCell.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace ui {

namespace {

const Color kHighlight = Color::rgb(217, 217, 217);
const Color kChevron = Color::rgb(199, 199, 204);
const Color kCheckmark = Color::rgb(0, 122, 255);
const Color kIndicator = Color::black().withAlpha(0.35);
// Separators start this far in from the table's left edge, as a phone's do.
constexpr double kSeparatorInset = 15;
// Indicator bar thickness, its gap from the view's edges, and the shortest length a bar may shrink
// to.
constexpr double kIndicatorThickness = 2.5;
constexpr double kIndicatorMargin = 2.5;
constexpr double kIndicatorMinimumLength = 10;

}  // namespace

void ScrollContentPainter::paintContent(const View& view, const Rect& bounds) {
    if (auto* cell = dynamic_cast<const TableViewCell*>(&view)) paintCell(*cell, bounds);
}

void ScrollContentPainter::paintOverlay(const View& view, const Rect& bounds) {
    auto* scrollView = dynamic_cast<const ScrollView*>(&view);
    if (!scrollView) return;
    if (auto* table = dynamic_cast<const TableView*>(scrollView)) paintSeparators(*table, bounds);
    paintIndicators(*scrollView, bounds);
}

double ScrollContentPainter::hairline() const {
    // This is the length, in device space, of the painter's unit y vector. At 2x scale it gives
    // 0.5, which is one device pixel. A degenerate zero scale falls back to 1 to avoid dividing by
    // zero.
    const double scale = std::hypot(m_painter.deviceTransform().m21(), m_painter.deviceTransform().m22());
    return scale > 0 ? 1 / scale : 1;
}

void ScrollContentPainter::paintCell(const TableViewCell& cell, const Rect& bounds) {
    // The grey fill appears only when the cell is highlighted or selected and its style is not
    // None.
    if ((cell.isHighlighted() || cell.isSelected()) && cell.selectionStyle() != TableViewCell::SelectionStyle::None)
        m_painter.fillRect(toQRectF(bounds), toQColor(kHighlight));

    // The accessory stands in the room the cell keeps free at its right edge.
    const double x = bounds.maxX() - kSeparatorInset, y = bounds.midY();
    switch (cell.accessoryType()) {
    case TableViewCell::AccessoryType::None: break;
    // For a 320x44 cell, x = 305 and y = 22. The chevron runs (299, 15.5) to (305, 22) to (299,
    // 28.5).
    case TableViewCell::AccessoryType::DisclosureIndicator: {
        QPainterPath chevron;
        chevron.moveTo(x - 6, y - 6.5);
        chevron.lineTo(x, y);
        chevron.lineTo(x - 6, y + 6.5);
        m_painter.setPen(QPen(toQColor(kChevron), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        m_painter.setBrush(Qt::NoBrush);
        m_painter.drawPath(chevron);
        break;
    }
    // The tick spans 13 units left of x: a short stroke down, then a long stroke up to (x, y - 6).
    case TableViewCell::AccessoryType::Checkmark: {
        QPainterPath check;
        check.moveTo(x - 13, y);
        check.lineTo(x - 8, y + 5);
        check.lineTo(x, y - 6);
        m_painter.setPen(QPen(toQColor(kCheckmark), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        m_painter.setBrush(Qt::NoBrush);
        m_painter.drawPath(check);
        break;
    }
    }
}

void ScrollContentPainter::paintSeparators(const TableView& table, const Rect& bounds) {
    // Nothing is drawn unless the style is SingleLine and the colour is not clear.
    if (table.separatorStyle() != TableView::SeparatorStyle::SingleLine || table.separatorColor().isClear()) return;
    const double line = hairline();
    m_painter.save();
    // Antialiasing is off so the hairline fill lands on whole pixels. save/restore hands the hint
    // back unchanged.
    m_painter.setRenderHint(QPainter::Antialiasing, false);
    auto separatorAt = [&](double bottom) {
        // Each line fills the last hairline above a row's bottom, from the inset to the right
        // edge.
        m_painter.fillRect(QRectF(bounds.minX() + kSeparatorInset, bottom - line, bounds.width() - kSeparatorInset, line),
                           toQColor(table.separatorColor()));
    };
    double lastRowBottom = 0;
    // Hidden cells and non-cell subviews are skipped. lastRowBottom keeps the greatest bottom,
    // whatever order the subviews are in.
    for (const auto& subview : table.subviews()) {
        auto* cell = dynamic_cast<const TableViewCell*>(subview.get());
        if (!cell || cell->isHidden()) continue;
        const Rect frame = cell->frame();
        separatorAt(frame.maxY());
        lastRowBottom = std::max(lastRowBottom, frame.maxY());
    }
    // A plain table without a footer goes on showing empty rows below its last one.
    if (table.style() == TableView::Style::Plain && !table.tableFooterView() && table.rowHeight() > 0) {
        // With rowHeight 44, contentEnd 132 and bounds 0 to 480, lines go at 176, 220 and so on up
        // to 484. The last one is the row whose top, 440, is still visible. A positive rowHeight
        // keeps this loop finite.
        const double contentEnd = std::max(lastRowBottom, table.contentSize().height);
        for (double bottom = contentEnd + table.rowHeight(); bottom - table.rowHeight() < bounds.maxY();
             bottom += table.rowHeight()) {
            // Rows lying wholly above the visible area are skipped.
            if (bottom > bounds.minY()) separatorAt(bottom);
        }
    }
    m_painter.restore();
}

void ScrollContentPainter::paintIndicators(const ScrollView& scrollView, const Rect& bounds) {
    // Shown only while the content moves, as on a phone.
    if (!scrollView.isDragging() && !scrollView.isDecelerating()) return;
    const Size content = scrollView.contentSize();
    m_painter.setPen(Qt::NoPen);
    m_painter.setBrush(toQColor(kIndicator));
    // For visible 480, total 960 and track 475, the bar is 237.5 long. At offset 240 it sits 0.5 ×
    // 237.5 = 118.75 down. The clamp keeps the bar inside the track when the content bounces past
    // either end. The callers guarantee total > visible, so the division is safe.
    auto bar = [&](double visible, double total, double offset, double track) {
        const double length = std::max(kIndicatorMinimumLength, track * visible / total);
        const double position = std::clamp(offset / (total - visible), 0.0, 1.0) * (track - length);
        return std::pair{position, length};
    };
    if (scrollView.showsVerticalScrollIndicator() && content.height > bounds.height()) {
        const double track = bounds.height() - 2 * kIndicatorMargin;
        auto [position, length] = bar(bounds.height(), content.height, bounds.y(), track);
        // The vertical bar hugs the right edge inside the margin. A radius of half the thickness
        // rounds its ends.
        m_painter.drawRoundedRect(QRectF(bounds.maxX() - kIndicatorMargin - kIndicatorThickness,
                                         bounds.minY() + kIndicatorMargin + position, kIndicatorThickness, length),
                                  kIndicatorThickness / 2, kIndicatorThickness / 2);
    }
    if (scrollView.showsHorizontalScrollIndicator() && content.width > bounds.width()) {
        const double track = bounds.width() - 2 * kIndicatorMargin;
        auto [position, length] = bar(bounds.width(), content.width, bounds.x(), track);
        // The horizontal bar runs along the bottom edge, with the same margin and rounding.
        m_painter.drawRoundedRect(QRectF(bounds.minX() + kIndicatorMargin + position,
                                         bounds.maxY() - kIndicatorMargin - kIndicatorThickness, length, kIndicatorThickness),
                                  kIndicatorThickness / 2, kIndicatorThickness / 2);
    }
}

}  // namespace ui
