#pragma once
// Position fixes. There is no receiver on our machines: the position is the simulated one that the
// simulator (or a test) sets, and whether location services are on is a setting of the same kind.
// Starting updates delivers one fix of the simulated position to the delegate on the main run loop;
// with services off or no position set, nothing is ever delivered.
#include "platform/Coordinate.h"

#include <memory>
#include <optional>

namespace ui {

class LocationManagerDelegate;

class LocationManager : public std::enable_shared_from_this<LocationManager> {
public:
    static std::shared_ptr<LocationManager> create();

    // Whether the device lets apps locate themselves. On by default.
    static bool locationServicesEnabled();
    static void setLocationServicesEnabled(bool enabled);
    // The device's position; none by default.
    static std::optional<Coordinate> simulatedLocation();
    static void setSimulatedLocation(std::optional<Coordinate> location);

    // Held weakly: the delegate owns the manager, as the app's delegate does.
    void setDelegate(std::weak_ptr<LocationManagerDelegate> delegate) { m_delegate = std::move(delegate); }
    std::shared_ptr<LocationManagerDelegate> delegate() const { return m_delegate.lock(); }

    void startUpdatingLocation();
    // A fix that has not been delivered yet is dropped.
    void stopUpdatingLocation();
    bool isUpdatingLocation() const { return m_updating; }

    LocationManager() = default;

private:
    void deliverFix();

    std::weak_ptr<LocationManagerDelegate> m_delegate;
    bool m_updating = false;
    bool m_fixPending = false;
};

}  // namespace ui
