#pragma once
// What scrolling views draw of their own: the scroll indicators while the content moves, a table's
// separator lines (also below its last row, where a plain table without a footer shows empty
// rows), and a cell's selection highlight and accessory.
#include "platform/Geometry.h"

class QPainter;

namespace ui {

class ScrollView;
class TableView;
class TableViewCell;
class View;

class ScrollContentPainter {
public:
    explicit ScrollContentPainter(QPainter& painter) : m_painter(painter) {}

    // Below the view's subviews / above them; nothing for other kinds of view.
    void paintContent(const View& view, const Rect& bounds);
    void paintOverlay(const View& view, const Rect& bounds);

private:
    void paintCell(const TableViewCell& cell, const Rect& bounds);
    void paintSeparators(const TableView& table, const Rect& bounds);
    void paintIndicators(const ScrollView& scrollView, const Rect& bounds);
    // One device pixel, in the painter's coordinates: separators are hairlines.
    double hairline() const;

    QPainter& m_painter;
};

}  // namespace ui
