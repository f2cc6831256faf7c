/*
 * Maps each point from the view's bounds onto the rectangle it is presented in this frame, then
 * strokes it on the QPainter. Each stroke saves and restores the painter, so its pen and brush do
 * not leak into later painting.
 */
#include "platform/DrawingContext.h"

#include "platform/PaintConversions.h"

#include <QPainter>

namespace ui {

DrawingContext::DrawingContext(QPainter& painter, const Rect& model, const Rect& presented)
    : m_painter(painter), m_model(model), m_presented(presented) {}

Point DrawingContext::toPresented(Point point) const {
    // Empty bounds keep a scale of 1 instead of dividing by zero; a 100-wide bounds presented 50
    // wide maps x = 40 to presented x + 20.
    const double sx = m_model.width() > 0 ? m_presented.width() / m_model.width() : 1;
    const double sy = m_model.height() > 0 ? m_presented.height() / m_model.height() : 1;
    return {m_presented.x() + (point.x - m_model.x()) * sx, m_presented.y() + (point.y - m_model.y()) * sy};
}

void DrawingContext::strokeLine(Point from, Point to, double width, const Color& color) {
    m_painter.save();
    m_painter.setPen(QPen(toQColor(color), width));
    m_painter.drawLine(toQPointF(toPresented(from)), toQPointF(toPresented(to)));
    m_painter.restore();
}

void DrawingContext::strokeRect(const Rect& rect, double width, const Color& color) {
    m_painter.save();
    m_painter.setPen(QPen(toQColor(color), width));
    m_painter.setBrush(Qt::NoBrush);
    const Point topLeft = toPresented(rect.origin);
    const Point bottomRight = toPresented({rect.x() + rect.width(), rect.y() + rect.height()});
    m_painter.drawRect(QRectF(toQPointF(topLeft), toQPointF(bottomRight)));
    m_painter.restore();
}

}  // namespace ui
