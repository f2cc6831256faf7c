#pragma once
// A view that draws its own content over its background, as a phone view does in drawRect. The
// renderer paints every frame, so a change is seen at the next frame; setNeedsDisplay says where
// the code expects a redraw.
#include "platform/View.h"

namespace ui {

class DrawingContext;

class DrawingView : public View {
public:
    using View::View;
    const char* className() const override { return "DrawingView"; }

    // Draws in the view's own coordinates; `rect` is its bounds.
    virtual void drawRect(DrawingContext& context, const Rect& rect) const = 0;
    void setNeedsDisplay() { ++m_displayGeneration; }
    // How often a redraw was asked for (tests read it).
    int displayGeneration() const { return m_displayGeneration; }

private:
    int m_displayGeneration = 0;
};

}  // namespace ui
