#pragma once
// Reverse geocoding without a network: the city of a position is the city of the shipped table
// whose seat lies nearest, provided it lies within searchRadiusMetres. 150 km reaches from any
// point of China's populated east to a prefecture's seat, while a position out at sea or abroad
// finds nothing rather than a wrong city.
#include "platform/Coordinate.h"
#include "platform/Placemark.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace ui {

class CityTable;

class Geocoder {
public:
    // Placemarks, or none and an error text when no city is near.
    using Completion = std::function<void(const std::vector<Placemark>& placemarks, const QString& error)>;

    static constexpr double searchRadiusMetres = 150000;

    // Searches the shipped table unless given another.
    explicit Geocoder(std::shared_ptr<const CityTable> table = nullptr);

    // The completion runs later on the main run loop, even when the geocoder is gone by then.
    void reverseGeocodeLocation(const Coordinate& coordinate, Completion completion) const;

private:
    std::shared_ptr<const CityTable> m_table;
};

}  // namespace ui
