#pragma once
// Where coordinates fall on a map drawn at a zoom level: the Web-Mercator projection of tiled web
// maps, with a world of 256 x 2^zoom points, the map's centre coordinate at the middle of its
// viewport. The map view places its annotations with it and the renderer draws its grid with it.
#include "platform/Coordinate.h"
#include "platform/Geometry.h"

namespace ui {

class MapProjection {
public:
    static constexpr double tileSize = 256;
    // The projection's square world ends here; coordinates beyond are drawn at the edge.
    static constexpr double maxLatitude = 85.05112877980659;
    static constexpr double earthRadiusMetres = 6378137.0;  // the sphere Web-Mercator maps use

    MapProjection(const Coordinate& center, double zoomLevel, const Rect& viewport)
        : m_center(center), m_zoomLevel(zoomLevel), m_viewport(viewport) {}

    // Width and height of the whole world at this zoom level, in points.
    double worldSize() const;
    // A coordinate's place in the world at this zoom level: (0, 0) at 180°W, 85°N.
    Point worldPoint(const Coordinate& coordinate) const;
    Coordinate coordinateAtWorldPoint(Point point) const;

    // In the viewport's coordinates (the map view's bounds).
    Point pointForCoordinate(const Coordinate& coordinate) const;
    // Longitudes come back within [-180, 180).
    Coordinate coordinateForPoint(Point point) const;

    // Ground distance one point covers at the centre's latitude.
    double metresPerPoint() const;

private:
    Coordinate m_center;
    double m_zoomLevel;
    Rect m_viewport;
};

}  // namespace ui
