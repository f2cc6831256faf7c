#pragma once
// Told of the fixes a location manager takes.
#include <vector>

namespace ui {

class Location;
class LocationManager;

class LocationManagerDelegate {
public:
    virtual ~LocationManagerDelegate() = default;
    // The newest fix last; on the main run loop.
    virtual void didUpdateLocations(LocationManager& manager, const std::vector<Location>& locations) = 0;
};

}  // namespace ui
