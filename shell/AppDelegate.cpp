/*
 * Starts the map kit and takes one location fix at launch, then turns that fix into the city name.
 * didFinishLaunching makes the process-wide map kit manager and asks locMgr for a location
 * manager, which is built lazily with this delegate as its delegate. The first update is logged
 * and reverse-geocoded into cityGeocodeHandler, and it stops further updates.
 */
#include "shell/AppDelegate.h"

#include "platform/Geocoder.h"
#include "platform/Location.h"
#include "platform/LocationManager.h"
#include "platform/Log.h"
#include "platform/MapKitManager.h"
#include "shell/core/AppConfig.h"
#include "shell/core/TevTools.h"

namespace {

// A function-local static, so the manager outlives any delegate; it stays empty until
// didFinishLaunching runs, so mapKitManager() returns null before launch.
std::shared_ptr<ui::MapKitManager>& processMapKitManager() {
    static std::shared_ptr<ui::MapKitManager> manager;
    return manager;
}

}  // namespace

std::shared_ptr<AppDelegate> AppDelegate::create() { return std::make_shared<AppDelegate>(); }

std::shared_ptr<ui::MapKitManager> AppDelegate::mapKitManager() { return processMapKitManager(); }

bool AppDelegate::didFinishLaunching(ui::Application&) {
    processMapKitManager() = ui::MapKitManager::create();
    // Nothing depends on the start: a refused key only leaves the map to the map kit itself.
    if (!processMapKitManager()->start(AppConfig::mapKitApiKey(), weak_from_this()))
        ui::log(QStringLiteral("manager start failed!"));

    if (std::shared_ptr<ui::LocationManager> manager = locMgr()) manager->startUpdatingLocation();
    return true;
}

std::shared_ptr<ui::LocationManager> AppDelegate::locMgr() {
    // Checked on every call, so a manager that already exists is not handed out while services are
    // disabled.
    if (!ui::LocationManager::locationServicesEnabled()) return nullptr;
    if (!m_locMgr) {
        m_locMgr = ui::LocationManager::create();
        m_locMgr->setDelegate(weak_from_this());
    }
    return m_locMgr;
}

void AppDelegate::didUpdateLocations(ui::LocationManager& manager, const std::vector<ui::Location>& locations) {
    if (locations.empty()) return;
    const ui::Location& location = locations.front();
    ui::log(QStringLiteral("CLLocation----%1").arg(location.description()));
    ui::log(QStringLiteral("didUpdateLocations------%1 %2")
                .arg(location.coordinate().latitude, 0, 'f', 6)
                .arg(location.coordinate().longitude, 0, 'f', 6));
    ui::Geocoder().reverseGeocodeLocation(location.coordinate(), &AppDelegate::cityGeocodeHandler);
    // Stopping after the first batch makes the city a single lookup each time updates are started.
    manager.stopUpdatingLocation();
}

void AppDelegate::cityGeocodeHandler(const std::vector<ui::Placemark>& placemarks, const QString& error) {
    if (!error.isEmpty()) return;
    for (const ui::Placemark& placemark : placemarks) {
        QString city = placemark.addressDictionary().value(QLatin1String("City")).toString();
        ui::log(city);
        TevTools::setCityName(city);
    }
}
