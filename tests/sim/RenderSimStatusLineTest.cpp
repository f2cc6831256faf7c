// The status line under the phone's screen: hidden while it has nothing to show; while the
// application holds the network activity indicator up it says so, beside an address the app opened.
#include "platform/Application.h"
#include "platform/RunLoop.h"
#include "sim/SimulatorWindow.h"

#include <gtest/gtest.h>

using namespace ui;

namespace {

class RenderSimStatusLine : public ::testing::Test {
protected:
    void SetUp() override { RunLoop::main().useManualClock(); }
    void TearDown() override {
        while (Application::shared().isNetworkActivityIndicatorVisible()) Application::shared().endNetworkActivity();
    }
    static Application& app() { return Application::shared(); }
};

TEST_F(RenderSimStatusLine, ShowsTheNetworkActivityIndicatorWhileTheApplicationHoldsItUp) {
    SimulatorWindow window({320, 480});
    EXPECT_TRUE(window.statusLine().isEmpty()) << "nothing to show: no status line";

    app().beginNetworkActivity();
    EXPECT_EQ(window.statusLine(), "联网中");
    window.showOpenedURL(QStringLiteral("tel://4008001234"));
    EXPECT_EQ(window.statusLine(), "联网中    打开 tel://4008001234");

    app().endNetworkActivity();
    EXPECT_EQ(window.statusLine(), "打开 tel://4008001234");
}

TEST_F(RenderSimStatusLine, AnIndicatorAlreadyUpShowsWhenTheWindowOpens) {
    app().beginNetworkActivity();
    SimulatorWindow window({320, 480});
    EXPECT_EQ(window.statusLine(), "联网中");
    app().endNetworkActivity();
    EXPECT_TRUE(window.statusLine().isEmpty());
}

TEST_F(RenderSimStatusLine, AClosedWindowIsToldNothingMore) {
    {
        SimulatorWindow window({320, 480});
    }
    app().beginNetworkActivity();  // would reach a window that is gone
    EXPECT_TRUE(app().isNetworkActivityIndicatorVisible());
    EXPECT_FALSE(app().onNetworkActivityIndicatorChanged);
}

}  // namespace
