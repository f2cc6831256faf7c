// The map kit's start accepts only keys of the map kit's form, and tells its delegate so.
#include "platform/MapKitGeneralDelegate.h"
#include "platform/MapKitManager.h"
#include "platform/RunLoop.h"

#include <gtest/gtest.h>

namespace {

// One row of a table test: why labels the failure output through SCOPED_TRACE, key is what start
// receives, and accepted is the expected result of both start and isStarted.
struct KeyCase {
    const char* why;
    QString key;
    bool accepted;
};

// Appends each reported error code in arrival order, so a test can check how many reports came as
// well as their values.
class RecordingDelegate : public ui::MapKitGeneralDelegate {
public:
    void didGetNetworkState(int errorCode) override { network.push_back(errorCode); }
    void didGetPermissionState(int errorCode) override { permission.push_back(errorCode); }
    std::vector<int> network, permission;
};

class MapKitManagerTest : public ::testing::Test {
protected:
    void SetUp() override { ui::RunLoop::main().useManualClock(); }
};

// Each case makes a fresh manager, so a key accepted in one case cannot leave a later case already
// started. The cases probe the length bounds 23, 24 and 25 and characters outside ASCII letters
// and digits, including lookalikes and the empty string.
TEST_F(MapKitManagerTest, StartAcceptsOnlyTwentyFourAsciiLettersAndDigits) {
    const KeyCase cases[] = {
        {"24 letters and digits", QStringLiteral("Ab3dEf6hIj9lMn2pQr5tUv8x"), true},
        {"24 digits", QStringLiteral("012345678901234567890123"), true},
        {"23 characters", QStringLiteral("Ab3dEf6hIj9lMn2pQr5tUv8"), false},
        {"25 characters", QStringLiteral("Ab3dEf6hIj9lMn2pQr5tUv8xY"), false},
        {"with a dash", QStringLiteral("Ab3dEf6hIj9l-n2pQr5tUv8x"), false},
        {"with a blank", QStringLiteral("Ab3dEf6hIj9l n2pQr5tUv8x"), false},
        {"a letter that is not ASCII", QStringLiteral("Ab3dEf6hIj9lMn2pQr5tUv8é"), false},
        {"a full-width digit", QStringLiteral("Ab3dEf6hIj9lMn2pQr5tUv8１"), false},
        {"empty", QString(), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        auto manager = ui::MapKitManager::create();
        EXPECT_EQ(manager->start(c.key), c.accepted);
        EXPECT_EQ(manager->isStarted(), c.accepted);
    }
}

TEST_F(MapKitManagerTest, DelegateHearsThePermissionStateOnTheMainLoop) {
    const KeyCase cases[] = {
        {"good key", QStringLiteral("Ab3dEf6hIj9lMn2pQr5tUv8x"), true},
        {"bad key", QStringLiteral("short"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        auto delegate = std::make_shared<RecordingDelegate>();
        auto manager = ui::MapKitManager::create();
        // The return value is ignored here; only what reaches the delegate, and when, is checked.
        manager->start(c.key, delegate);
        EXPECT_TRUE(delegate->permission.empty()) << "told inside start()";
        ui::RunLoop::main().runPending();
        ASSERT_EQ(delegate->permission.size(), 1u);
        // Only equality with permissionGranted is compared, so a refused key may report any other
        // code; the network report is 0 for both keys.
        EXPECT_EQ(delegate->permission[0] == ui::MapKitManager::permissionGranted, c.accepted);
        EXPECT_EQ(delegate->network, std::vector<int>{0});
    }
}

TEST_F(MapKitManagerTest, ManagerHoldsItsDelegateWeakly) {
    auto delegate = std::make_shared<RecordingDelegate>();
    std::weak_ptr<RecordingDelegate> watched = delegate;
    auto manager = ui::MapKitManager::create();
    manager->start(QStringLiteral("Ab3dEf6hIj9lMn2pQr5tUv8x"), delegate);
    // Dropping the test's only strong reference must free the delegate; a strong reference held by
    // the manager would keep watched alive.
    delegate.reset();
    EXPECT_TRUE(watched.expired());
    ui::RunLoop::main().runPending();  // the report must not reach the released delegate
}

}  // namespace
