#pragma once
// A place on the earth in degrees (WGS 84): north and east are positive.
#include <algorithm>
#include <cmath>

namespace ui {

struct Coordinate {
    double latitude = 0;
    double longitude = 0;
    friend bool operator==(const Coordinate&, const Coordinate&) = default;

    bool isValid() const {
        return std::isfinite(latitude) && std::isfinite(longitude) && std::abs(latitude) <= 90 &&
               std::abs(longitude) <= 180;
    }

    // Great-circle distance in metres on a sphere of the earth's mean radius: within a fraction of a
    // percent of the true distance, which is all a nearest-city search needs.
    double distanceTo(const Coordinate& other) const {
        constexpr double earthRadiusMetres = 6371000.0;
        constexpr double radiansPerDegree = 3.14159265358979323846 / 180.0;
        const double lat1 = latitude * radiansPerDegree, lat2 = other.latitude * radiansPerDegree;
        const double dLat = lat2 - lat1, dLon = (other.longitude - longitude) * radiansPerDegree;
        const double h = std::sin(dLat / 2) * std::sin(dLat / 2) +
                         std::cos(lat1) * std::cos(lat2) * std::sin(dLon / 2) * std::sin(dLon / 2);
        return 2 * earthRadiusMetres * std::asin(std::sqrt(std::min(1.0, h)));
    }
};

}  // namespace ui
