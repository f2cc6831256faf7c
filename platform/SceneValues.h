#pragma once
// Readers for the property values of scene and nib files. Each throws std::invalid_argument with a
// short description of what it expected; the scene reader adds where the value stood.
#include "platform/Color.h"
#include "platform/Font.h"
#include "platform/Geometry.h"

#include <QJsonValue>
#include <QString>
#include <memory>

namespace ui {

class Image;

namespace scene_values {

bool boolean(const QJsonValue& value);
double number(const QJsonValue& value);
int integer(const QJsonValue& value);
QString text(const QJsonValue& value);
// [x, y, width, height]
Rect rect(const QJsonValue& value);
// [width, height]
Size size(const QJsonValue& value);
// [x, y]
Point point(const QJsonValue& value);
// [top, left, bottom, right]
EdgeInsets insets(const QJsonValue& value);
// "#rrggbb", "#rrggbbaa", a name ("white", "clear", ...), [r, g, b] or [r, g, b, alpha] with
// components 0-255 and alpha 0-1, or {"white": 0.9, "alpha": 0.9}.
Color color(const QJsonValue& value);
// A size (the system font), {"system": 15}, {"boldSystem": 15} or {"name": "Arial", "size": 15}.
Font font(const QJsonValue& value);
// An image of the main bundle by name (a missing one is a ui::LoadError of its own).
std::shared_ptr<Image> image(const QJsonValue& value);
// One of `names`; returns its index.
int choice(const QJsonValue& value, std::initializer_list<const char*> names);

}  // namespace scene_values
}  // namespace ui
