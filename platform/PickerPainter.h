#pragma once
// A picker's wheels: each component's rows stacked about the middle band, the selected row in it,
// rows further out fainter, the wheel under the finger following the drag.
#include "platform/Geometry.h"

class QPainter;

namespace ui {

class PickerView;
class View;

class PickerPainter {
public:
    explicit PickerPainter(QPainter& painter) : m_painter(painter) {}

    // Nothing for other kinds of view.
    void paintContent(const View& view, const Rect& bounds);

private:
    void paintWheels(const PickerView& picker, const Rect& bounds);

    QPainter& m_painter;
};

}  // namespace ui
