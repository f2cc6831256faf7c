/*
 * Web-Mercator-style projection at a zoom level: geographic coordinates map into a square world
 * tileSize × 2^zoom points wide. View points are obtained by offsetting the world point from the
 * world point of the centre coordinate and adding the viewport centre.
 */
#include "platform/MapProjection.h"

#include <algorithm>
#include <cmath>

namespace ui {

namespace {
constexpr double pi = 3.14159265358979323846;
constexpr double radiansPerDegree = pi / 180.0;
}  // namespace

// Example: zoom 2 gives 4 × tileSize.
double MapProjection::worldSize() const { return tileSize * std::exp2(m_zoomLevel); }

Point MapProjection::worldPoint(const Coordinate& coordinate) const {
    double size = worldSize();
    // Clamped because the Mercator y grows without bound toward the poles.
    double latitude = std::clamp(coordinate.latitude, -maxLatitude, maxLatitude) * radiansPerDegree;
    double x = (coordinate.longitude + 180.0) / 360.0 * size;
    // Example: latitude 0, longitude 0 gives x = y = size / 2, since log(tan 0 + 1/cos 0) = log 1
    // = 0.
    double y = (1.0 - std::log(std::tan(latitude) + 1.0 / std::cos(latitude)) / pi) / 2.0 * size;
    return {x, y};
}

Coordinate MapProjection::coordinateAtWorldPoint(Point point) const {
    double size = worldSize();
    double longitude = point.x / size * 360.0 - 180.0;
    // Wraps longitude into [-180, 180). Example: 200 → fmod(380, 360) = 20 → -160.
    longitude = std::fmod(longitude + 180.0, 360.0);
    if (longitude < 0) longitude += 360.0;
    longitude -= 180.0;
    double mercatorY = pi * (1.0 - 2.0 * point.y / size);
    // Inverse Mercator; latitude is not clamped here.
    double latitude = std::atan(std::sinh(mercatorY)) / radiansPerDegree;
    return {latitude, longitude};
}

Point MapProjection::pointForCoordinate(const Coordinate& coordinate) const {
    Point offset = worldPoint(coordinate) - worldPoint(m_center);
    return m_viewport.center() + offset;
}

Coordinate MapProjection::coordinateForPoint(Point point) const {
    return coordinateAtWorldPoint(worldPoint(m_center) + (point - m_viewport.center()));
}

double MapProjection::metresPerPoint() const {
    double latitude = std::clamp(m_center.latitude, -maxLatitude, maxLatitude) * radiansPerDegree;
    // Ground distance per point shrinks with cos(latitude) and halves with each zoom level.
    return std::cos(latitude) * 2.0 * pi * earthRadiusMetres / worldSize();
}

}  // namespace ui
