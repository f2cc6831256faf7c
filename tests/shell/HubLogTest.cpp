// What the hub writes to the log: its page views say when the scene made them, the layout pass
// names the screen size, the mock-exam pair and the page scroll view leave their marker lines
// (even when they change nothing), and the page control's actions write nothing at all.
#include "HubFixture.h"

#include "platform/PageControl.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// Everything the app writes to standard error while `run` runs.
std::string logOf(const std::function<void()>& run) {
    testing::internal::CaptureStderr();
    run();
    return testing::internal::GetCapturedStderr();
}

}  // namespace

class HubLog : public HubFixture {};

TEST_F(HubLog, LoadingTheSceneLogsItsPageViewsAndTheScreenSize) {
    std::shared_ptr<ViewController> hub;
    const std::string log = logOf([&] { hub = showHub({375, 667}); });
    ASSERT_TRUE(hub);
    EXPECT_NE(log.find("进入mainAccountViews中。。。。。。\n"), std::string::npos) << log;
    EXPECT_NE(log.find("进入MainLearnCarView中...\n"), std::string::npos) << log;
    EXPECT_NE(log.find("375"), std::string::npos) << "the layout pass names the screen width";
    EXPECT_NE(log.find("667"), std::string::npos) << "and its height";
}

TEST_F(HubLog, EachActionWritesExactlyItsOwnLine) {
    auto hub = showHub();
    ASSERT_TRUE(hub);
    struct Case {
        const char* action;
        std::function<void(ViewController&)> run;
        std::string log;
    };
    // In this order: subject one is already chosen, so its tap changes nothing but still logs.
    const Case cases[] = {
        {"subject one, already chosen", [](ViewController& h) { h.selectkmOne(); }, ">>>>>>>>>>>>>>>1\n"},
        {"subject four", [](ViewController& h) { h.selectkmFour(); }, ">>>>>>>>>>>>>>>4\n"},
        {"subject four again", [](ViewController& h) { h.selectkmFour(); }, ">>>>>>>>>>>>>>>4\n"},
        {"a move of the pages",
         [](ViewController& h) {
             h.mScrollView.lock()->setContentOffset({10, 0}, false);
         },
         "scroll scorll\n"},
        {"the page control's page change", [](ViewController& h) { h.pageChange(h.mPageControl.lock().get()); }, ""},
        {"the page control's other action", [](ViewController& h) { h.pageControl(h.mPageControl.lock().get()); }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        EXPECT_EQ(logOf([&] { c.run(*hub); }), c.log);
    }
}
