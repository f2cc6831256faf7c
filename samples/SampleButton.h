#pragma once
// The test screens' one look: a white view with a purple button at (50, 150), 40 points high, that
// does nothing when tapped.
#include <QString>

#include <memory>

namespace ui {
class Button;
class View;
}  // namespace ui

std::shared_ptr<ui::Button> addSampleButton(const std::shared_ptr<ui::View>& view, double width, const QString& title);
