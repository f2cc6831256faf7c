// The hub's entries to the reading screens, tapped as a finger would: the exam tips and the
// must-read list with their list kinds, the mock exam of the subject chosen on the hub, the
// enrolment guides through the storyboard's own transition, and the about and feedback rows.
#include "HubFixture.h"

#include "WebViewWaits.h"
#include "enrolment/AboutUsViewController.h"
#include "enrolment/BaoMingXuZhiController.h"
#include "enrolment/EnrolmentRegistration.h"
#include "enrolment/FaceBackViewController.h"
#include "enrolment/KaoshiMijiViewController.h"
#include "enrolment/MnViewController.h"
#include "platform/Label.h"
#include "platform/TableView.h"
#include "platform/WebView.h"
#include "shell/core/TevTools.h"

class HubReadingEntries : public HubFixture {
protected:
    void SetUp() override {
        HubFixture::SetUp();
        registerEnrolmentClasses();
    }

    // Taps the view and lets the opened screen slide up; its web page, if any, loads to the end.
    std::shared_ptr<ui::ViewController> open(ViewController& hub, const ui::View& view) {
        tap(view);
        ui::RunLoop::main().advance(ui::ViewController::presentationDuration + 0.1);
        auto opened = hub.presentedViewController();
        if (opened) {
            for (auto page : webViewsIn(opened->view())) EXPECT_TRUE(web_view_waits::waitForLoad(*page));
        }
        return opened;
    }

    void close(ViewController& hub) {
        hub.presentedViewController()->dismissViewController(false);
        ASSERT_EQ(hub.presentedViewController(), nullptr);
        waitForPageZero(hub);  // the hub fetches its news again as it comes back into view
    }

    static std::vector<std::shared_ptr<ui::WebView>> webViewsIn(const std::shared_ptr<ui::View>& root) {
        std::vector<std::shared_ptr<ui::WebView>> found;
        if (auto page = std::dynamic_pointer_cast<ui::WebView>(root)) found.push_back(page);
        for (const auto& child : root->subviews())
            for (auto page : webViewsIn(child)) found.push_back(page);
        return found;
    }

    // The entry whose icon the constraint pins: the button the icon lies on.
    static std::shared_ptr<ui::View> entryWithIcon(const ViewController::Constraint& iconConstraint) {
        auto icon = pinnedBy(iconConstraint);
        return icon ? icon->superview() : nullptr;
    }
};

TEST_F(HubReadingEntries, TheExamTipEntriesHandOverTheirListKinds) {
    auto hub = showHub();
    ASSERT_TRUE(hub);
    showPage(*hub, 1);
    tap(*hub->km3Btn.lock());  // subject three for the lists

    auto tips = std::dynamic_pointer_cast<KaoshiMijiViewController>(open(*hub, *entryWithIcon(hub->ksmjImgW)));
    ASSERT_TRUE(tips);
    EXPECT_EQ(tips->clickType(), "1");
    EXPECT_EQ(tips->titleLable.lock()->text(), "考试秘籍");
    EXPECT_EQ(tips->mSourceData().size(), 16) << "subject three's exam tips";
    close(*hub);

    auto mustRead = std::dynamic_pointer_cast<KaoshiMijiViewController>(open(*hub, *entryWithIcon(hub->kqbdImgW)));
    ASSERT_TRUE(mustRead);
    EXPECT_EQ(mustRead->clickType(), "2");
    EXPECT_EQ(mustRead->titleLable.lock()->text(), "考前必读");
    EXPECT_EQ(mustRead->mSourceData().size(), 3) << "subject three's must-read notes";
    close(*hub);
}

TEST_F(HubReadingEntries, TheMockExamFollowsTheSubjectChosenOnTheHub) {
    auto hub = showHub();
    ASSERT_TRUE(hub);
    showPage(*hub, 1);
    tap(*hub->kmFour.lock());
    auto exam = std::dynamic_pointer_cast<MnViewController>(open(*hub, *entryWithIcon(hub->mn_btn_view_top)));
    ASSERT_TRUE(exam);
    EXPECT_EQ(exam->kmDesc.lock()->text(), "科目四");
    EXPECT_EQ(exam->mnWebView.lock()->requestURL(), TevTools::getKS() + "km4weixin/km4.html");
    close(*hub);
}

TEST_F(HubReadingEntries, TheGuidesTileOpensTheGuidesThroughTheStoryboard) {
    auto hub = showHub();
    ASSERT_TRUE(hub);
    showPage(*hub, 1);
    auto guides = std::dynamic_pointer_cast<BaoMingXuZhiController>(open(*hub, *pinnedBy(hub->bmxuzhiWidthContraist)));
    ASSERT_TRUE(guides) << "the 报名须知 tile";
    EXPECT_EQ(guides->tableView.lock()->numberOfRowsInSection(0), 7);
    close(*hub);
}

TEST_F(HubReadingEntries, TheAboutAndFeedbackRowsOpenTheirScreens) {
    auto hub = showHub();
    ASSERT_TRUE(hub);
    showPage(*hub, 2);
    auto about = std::dynamic_pointer_cast<AboutUsViewController>(open(*hub, *hub->aboutUsView.lock()));
    ASSERT_TRUE(about);
    EXPECT_EQ(about->contentWebView.lock()->requestURL(), AboutUsViewController::aboutPageAddress());
    close(*hub);
    auto feedback = std::dynamic_pointer_cast<FaceBackViewController>(open(*hub, *hub->yijianFakuiView.lock()));
    ASSERT_TRUE(feedback);
    close(*hub);
}
