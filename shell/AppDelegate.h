#pragma once
// The application's delegate: at launch it starts the map kit with the key setting and takes one
// location fix, which it turns into the current city (TevTools::setCityName).
#include "platform/ApplicationDelegate.h"
#include "platform/LocationManagerDelegate.h"
#include "platform/MapKitGeneralDelegate.h"
#include "platform/Placemark.h"

#include <QString>

#include <memory>
#include <vector>

namespace ui {
class LocationManager;
class MapKitManager;
}  // namespace ui

class AppDelegate : public ui::ApplicationDelegate,
                    public ui::LocationManagerDelegate,
                    public ui::MapKitGeneralDelegate,
                    public std::enable_shared_from_this<AppDelegate> {
public:
    static std::shared_ptr<AppDelegate> create();

    bool didFinishLaunching(ui::Application& application) override;

    // The location manager, made on first use; none while location services are disabled.
    std::shared_ptr<ui::LocationManager> locMgr();

    // Reverse-geocodes the first fix and stops the updates.
    void didUpdateLocations(ui::LocationManager& manager, const std::vector<ui::Location>& locations) override;

    // Stores the "City" of each placemark in order, so the last one's city stays; an error or no
    // placemarks leave the city as it was.
    static void cityGeocodeHandler(const std::vector<ui::Placemark>& placemarks, const QString& error);

    // The map kit's manager, made at launch and held for the whole process.
    static std::shared_ptr<ui::MapKitManager> mapKitManager();

private:
    std::shared_ptr<ui::LocationManager> m_locMgr;
};
