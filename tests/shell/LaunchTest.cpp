// The launch: the map kit starts with the key setting, one location fix becomes the current city,
// and location updates stop.
#include "ShellFixture.h"

#include "platform/Application.h"
#include "platform/Location.h"
#include "platform/LocationManager.h"
#include "platform/MapKitManager.h"
#include "shell/AppDelegate.h"
#include "shell/core/TevTools.h"

// Every test starts with no city, location services on and no simulated fix, and TearDown puts the
// same values back before the base teardown, because these settings are process-wide and would
// otherwise leak into the next test.
class ShellLaunch : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        TevTools::setCityName(QString());
        ui::LocationManager::setLocationServicesEnabled(true);
        // With no simulated fix, a test gets a location only by setting one itself.
        ui::LocationManager::setSimulatedLocation(std::nullopt);
    }
    void TearDown() override {
        ui::LocationManager::setLocationServicesEnabled(true);
        ui::LocationManager::setSimulatedLocation(std::nullopt);
        TevTools::setCityName(QString());
        ShellFixture::TearDown();
    }

    // Runs what the launch left on the loop: the fix, then the geocoding's answer.
    static void settle() { ui::RunLoop::main().advance(1); }

    // Only the "City" field tells these placemarks apart; the coordinate and the other fields are
    // the same for every city.
    static ui::Placemark placemarkOf(const QString& city) {
        return ui::Placemark({31.82, 117.23}, QJsonObject{{"City", city}, {"State", "安徽省"}, {"Country", "中国"}});
    }
};

TEST_F(ShellLaunch, StartsTheMapKitWithTheKeySetting) {
    auto delegate = AppDelegate::create();
    EXPECT_TRUE(delegate->didFinishLaunching(ui::Application::shared()));
    auto manager = AppDelegate::mapKitManager();
    ASSERT_NE(manager, nullptr);
    EXPECT_TRUE(manager->isStarted());

    // A second launch replaces the process-wide manager.
    delegate->didFinishLaunching(ui::Application::shared());
    // A different pointer: the second launch made a new manager instead of keeping the first one.
    EXPECT_NE(AppDelegate::mapKitManager(), manager);
}

TEST_F(ShellLaunch, OneFixBecomesTheCurrentCity) {
    ui::LocationManager::setSimulatedLocation(ui::Coordinate{31.86, 117.27});  // in Hefei
    auto delegate = AppDelegate::create();
    delegate->didFinishLaunching(ui::Application::shared());
    auto manager = delegate->locMgr();
    ASSERT_NE(manager, nullptr);
    // Calling locMgr a second time gives back the same manager, so the launch made it only once.
    EXPECT_EQ(manager, delegate->locMgr()) << "made once";
    EXPECT_TRUE(manager->isUpdatingLocation());

    // One second of loop time is enough for the fix and then the reverse geocoding to run; once
    // the city is set, location updates have stopped.
    settle();
    EXPECT_EQ(TevTools::getCityName(), "合肥市");
    EXPECT_FALSE(manager->isUpdatingLocation());
}

TEST_F(ShellLaunch, WithLocationServicesDisabledNoCityIsFound) {
    ui::LocationManager::setLocationServicesEnabled(false);
    ui::LocationManager::setSimulatedLocation(ui::Coordinate{31.86, 117.27});
    auto delegate = AppDelegate::create();
    EXPECT_TRUE(delegate->didFinishLaunching(ui::Application::shared()));
    // With services off the launch still succeeds, but no location manager is made; the loop runs
    // anyway to show that nothing sets a city later.
    EXPECT_EQ(delegate->locMgr(), nullptr);
    settle();
    EXPECT_TRUE(TevTools::getCityName().isNull());
}

TEST_F(ShellLaunch, AFixFarFromEveryCityLeavesTheCityUnset) {
    ui::LocationManager::setSimulatedLocation(ui::Coordinate{0, -150});  // the middle of the Pacific
    auto delegate = AppDelegate::create();
    delegate->didFinishLaunching(ui::Application::shared());
    settle();
    EXPECT_TRUE(TevTools::getCityName().isNull());
    // Updates stop even when geocoding finds no city, so stopping does not depend on a city being
    // found.
    EXPECT_FALSE(delegate->locMgr()->isUpdatingLocation());
}

TEST_F(ShellLaunch, TheLastPlacemarksCityStays) {
    // Called directly, not through a launch: with two placemarks the last one wins, so the city
    // becomes "芜湖市" and not "合肥市".
    AppDelegate::cityGeocodeHandler({placemarkOf("合肥市"), placemarkOf("芜湖市")}, QString());
    EXPECT_EQ(TevTools::getCityName(), "芜湖市");

    // An error or no placemarks leave the city as it was.
    AppDelegate::cityGeocodeHandler({}, QString());
    EXPECT_EQ(TevTools::getCityName(), "芜湖市");
    // A non-null error string is enough to keep the city, even when a placemark comes with it.
    AppDelegate::cityGeocodeHandler({placemarkOf("六安市")}, "no city near");
    EXPECT_EQ(TevTools::getCityName(), "芜湖市");
}
