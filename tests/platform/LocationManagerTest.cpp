// The location manager delivers the simulated position once per start, and only when it may.
#include "platform/Location.h"
#include "platform/LocationManager.h"
#include "platform/LocationManagerDelegate.h"
#include "platform/RunLoop.h"

#include <gtest/gtest.h>

namespace {

class RecordingDelegate : public ui::LocationManagerDelegate {
public:
    // Records the sender and each batch. When asked to, it stops the manager from inside the
    // callback, as the app does.
    void didUpdateLocations(ui::LocationManager& manager, const std::vector<ui::Location>& locations) override {
        from.push_back(&manager);
        fixes.push_back(locations);
        if (stopOnFix) manager.stopUpdatingLocation();
    }
    std::vector<ui::LocationManager*> from;
    std::vector<std::vector<ui::Location>> fixes;
    bool stopOnFix = false;
};

class LocationManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ui::RunLoop::main().useManualClock();
        // Location settings are process-wide statics, so every test starts with services on and
        // the simulated position at Hefei.
        ui::LocationManager::setLocationServicesEnabled(true);
        ui::LocationManager::setSimulatedLocation(kHefei);
        m_manager->setDelegate(m_delegate);
    }
    // Resets the statics so that no later suite inherits a disabled service or a simulated
    // position.
    void TearDown() override {
        ui::LocationManager::setLocationServicesEnabled(true);
        ui::LocationManager::setSimulatedLocation(std::nullopt);
    }

    // Long enough for any fix a manager would still deliver.
    static void settle() { ui::RunLoop::main().advance(60); }

    static constexpr ui::Coordinate kHefei{31.82, 117.23};
    std::shared_ptr<RecordingDelegate> m_delegate = std::make_shared<RecordingDelegate>();
    std::shared_ptr<ui::LocationManager> m_manager = ui::LocationManager::create();
};

TEST_F(LocationManagerTest, StartDeliversOneFixOfTheSimulatedPositionOnTheMainLoop) {
    m_manager->startUpdatingLocation();
    EXPECT_TRUE(m_delegate->fixes.empty()) << "delivered inside startUpdatingLocation()";
    settle();
    ASSERT_EQ(m_delegate->fixes.size(), 1u);
    ASSERT_EQ(m_delegate->fixes[0].size(), 1u);
    EXPECT_EQ(m_delegate->fixes[0][0].coordinate(), kHefei);
    EXPECT_EQ(m_delegate->from[0], m_manager.get());
    // The description shows each coordinate with its sign and eight decimals.
    EXPECT_EQ(m_delegate->fixes[0][0].description(), QStringLiteral("<+31.82000000,+117.23000000>"));
}

TEST_F(LocationManagerTest, StartingTwiceBeforeTheFixStillGivesOneFix) {
    m_manager->startUpdatingLocation();
    // A second start while the first fix is pending must not add a second delivery.
    m_manager->startUpdatingLocation();
    settle();
    EXPECT_EQ(m_delegate->fixes.size(), 1u);
}

TEST_F(LocationManagerTest, EachStartAfterAFixGivesAnotherFix) {
    m_delegate->stopOnFix = true;  // as the app does
    m_manager->startUpdatingLocation();
    settle();
    // The simulated position is changed between the two starts, so the second fix can only come
    // from the second start.
    ui::LocationManager::setSimulatedLocation(ui::Coordinate{39.91, 116.40});
    m_manager->startUpdatingLocation();
    settle();
    ASSERT_EQ(m_delegate->fixes.size(), 2u);
    EXPECT_EQ(m_delegate->fixes[1][0].coordinate(), (ui::Coordinate{39.91, 116.40}));
    // The delegate stopped the manager in its callback, so it is no longer updating after the last
    // fix.
    EXPECT_FALSE(m_manager->isUpdatingLocation());
}

TEST_F(LocationManagerTest, NothingIsDeliveredWhenItMayNotBe) {
    struct Case {
        const char* why;
        bool servicesEnabled;
        std::optional<ui::Coordinate> position;
        bool stopBeforeFix;
        bool dropDelegate;
    };
    const Case cases[] = {
        {"services disabled", false, kHefei, false, false},
        {"no simulated position", true, std::nullopt, false, false},
        {"stopped before the fix", true, kHefei, true, false},
        {"delegate gone", true, kHefei, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // Each case sets the statics itself. The fixture's SetUp runs only once for the whole
        // loop.
        ui::LocationManager::setLocationServicesEnabled(c.servicesEnabled);
        ui::LocationManager::setSimulatedLocation(c.position);
        EXPECT_EQ(ui::LocationManager::locationServicesEnabled(), c.servicesEnabled);
        auto delegate = std::make_shared<RecordingDelegate>();
        auto manager = ui::LocationManager::create();
        manager->setDelegate(delegate);
        manager->startUpdatingLocation();
        if (c.stopBeforeFix) manager->stopUpdatingLocation();
        std::weak_ptr<RecordingDelegate> watched = delegate;
        // Only the weak reference remains, so in this case the test checks that a fix does nothing
        // to a delegate that is gone.
        if (c.dropDelegate) delegate.reset();
        settle();
        // When the delegate is gone there is nothing to read, so only the cases that keep it check
        // for an empty record.
        if (auto alive = watched.lock()) {
            EXPECT_TRUE(alive->fixes.empty());
        }
    }
}

TEST_F(LocationManagerTest, ManagerReleasedBeforeTheFixDeliversNothing) {
    m_manager->startUpdatingLocation();
    // The manager is released with its fix still pending, and the delegate must hear nothing from
    // it.
    m_manager.reset();
    settle();
    EXPECT_TRUE(m_delegate->fixes.empty());
}

}  // namespace
