/*
 * Simulated location services: all managers share one static set of device settings, a services
 * flag and an optional position. startUpdatingLocation posts one delivery to the main run loop,
 * and deliverFix later checks the manager's updating flag and the current settings before handing
 * the delegate a single Location.
 */
#include "platform/LocationManager.h"

#include "platform/Location.h"
#include "platform/LocationManagerDelegate.h"
#include "platform/RunLoop.h"

namespace ui {

namespace {

// Shared by every manager; changing them affects fixes not yet delivered.
struct DeviceSettings {
    bool servicesEnabled = true;
    std::optional<Coordinate> location;
};

DeviceSettings& device() {
    static DeviceSettings settings;
    return settings;
}

}  // namespace

std::shared_ptr<LocationManager> LocationManager::create() { return std::make_shared<LocationManager>(); }

bool LocationManager::locationServicesEnabled() { return device().servicesEnabled; }
void LocationManager::setLocationServicesEnabled(bool enabled) { device().servicesEnabled = enabled; }
std::optional<Coordinate> LocationManager::simulatedLocation() { return device().location; }
void LocationManager::setSimulatedLocation(std::optional<Coordinate> location) { device().location = location; }

void LocationManager::startUpdatingLocation() {
    m_updating = true;
    // One fix per start; a second start before it arrives does not add another.
    if (m_fixPending) return;
    m_fixPending = true;
    // Captured weakly, so a manager destroyed before the turn comes gets no fix.
    RunLoop::main().post([weak = weak_from_this()] {
        if (auto manager = weak.lock()) manager->deliverFix();
    });
}

void LocationManager::stopUpdatingLocation() { m_updating = false; }

void LocationManager::deliverFix() {
    // Cleared first, so a start after this point can post again even when nothing is delivered.
    m_fixPending = false;
    // Settings are read when the fix is taken, not when updates started.
    if (!m_updating || !locationServicesEnabled() || !simulatedLocation()) return;
    auto delegate = m_delegate.lock();
    if (!delegate) return;
    delegate->didUpdateLocations(*this, {Location(*simulatedLocation())});
}

}  // namespace ui
