#pragma once
// What a view that draws itself may draw with: lines and rectangle outlines in the view's own
// coordinates. The renderer maps them onto the view as presented (moved, scaled) on screen.
#include "platform/Color.h"
#include "platform/Geometry.h"

class QPainter;

namespace ui {

class DrawingContext {
public:
    // `model` is the view's bounds, `presented` where they are painted this frame.
    DrawingContext(QPainter& painter, const Rect& model, const Rect& presented);

    void strokeLine(Point from, Point to, double width, const Color& color);
    void strokeRect(const Rect& rect, double width, const Color& color);

private:
    Point toPresented(Point point) const;

    QPainter& m_painter;
    Rect m_model;
    Rect m_presented;
};

}  // namespace ui
