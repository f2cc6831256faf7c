#pragma once
// How a view's content (an image) fills its bounds.
namespace ui {

enum class ContentMode {
    ScaleToFill,  // stretched to the bounds
    AspectFit,    // whole, scaled to fit, centred
    AspectFill,   // covers the bounds, scaled, centred, overflowing
    Center,
    Top,
    Bottom,
    Left,
    Right,
    TopLeft,
    TopRight,
    BottomLeft,
    BottomRight,
};

}  // namespace ui
