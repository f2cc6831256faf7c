#pragma once
// Makes a view answer taps: labels and plain views of the scenes (rows, city and school labels,
// sort keys) and check buttons whose taps go to the screen rather than to their own toggle.
#include <functional>

namespace ui {
class GestureRecognizer;
class View;
}  // namespace ui

void addTap(ui::View& view, std::function<void(ui::GestureRecognizer&)> handler);
