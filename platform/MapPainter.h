#pragma once
// Draws the map kit's views without tiles: the map's plain ground with a grid that follows the
// projection, its scale bar, pins, the user's location marker and annotation callouts.
#include "platform/Geometry.h"

class QPainter;

namespace ui {

class AnnotationView;
class MapView;
class PinAnnotationView;
class View;

class MapPainter {
public:
    explicit MapPainter(QPainter& painter) : m_painter(painter) {}

    // Does nothing for views that are not the map kit's.
    void paintContent(const View& view, const Rect& bounds);
    void paintOverlay(const View& view, const Rect& bounds);

private:
    void paintGround(const MapView& map, const Rect& bounds);
    void paintScaleBar(const MapView& map, const Rect& bounds);
    void paintPin(const PinAnnotationView& pin, const Rect& bounds);
    void paintUserLocation(const Rect& bounds);
    void paintCallout(const AnnotationView& view, const Rect& bounds);

    QPainter& m_painter;
};

}  // namespace ui
