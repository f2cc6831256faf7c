#pragma once
// The renderer's bridge from the platform's value types to QPainter's.
#include "platform/Color.h"
#include "platform/Geometry.h"

#include <QColor>
#include <QPointF>
#include <QRectF>
#include <QTransform>

namespace ui {

inline QColor toQColor(const Color& color) { return QColor::fromRgbF(color.r, color.g, color.b, color.a); }
inline QPointF toQPointF(Point point) { return {point.x, point.y}; }
inline QRectF toQRectF(const Rect& rect) { return {rect.x(), rect.y(), rect.width(), rect.height()}; }
// Both speak row vectors: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
inline QTransform toQTransform(const Transform& t) { return {t.a, t.b, t.c, t.d, t.tx, t.ty}; }

}  // namespace ui
