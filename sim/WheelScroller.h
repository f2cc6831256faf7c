#pragma once
// The mouse wheel as two fingers: it scrolls the innermost scroll view under the pointer that can
// move that way (a paging one a page per notch, as a flick would), and zooms a map that lets the
// user zoom.
#include "platform/Geometry.h"

namespace ui {

class WheelScroller {
public:
    // How far one notch of the wheel scrolls.
    static constexpr double kPointsPerNotch = 40;

    // `notches` turned at `point` of the simulator's screen: positive y turns the wheel away from
    // the user (content moves down, towards its start), as on a desktop. Returns whether a view
    // took it.
    static bool turn(Point point, Point notches);
};

}  // namespace ui
