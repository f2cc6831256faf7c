// The reading screens with the real web engine: an exam tip's row opens its article, the mock
// exam loads the exam site's page of the chosen subject, a guide topic shows its page or the
// licence-classes picture, and the about screen shows the service's page.
#include "ReadingWebFixture.h"

#include "DemoServiceSuite.h"
#include "enrolment/AboutUsViewController.h"
#include "enrolment/ArticlePage.h"
#include "enrolment/BaoMingDetailController.h"
#include "enrolment/BaoMingXuZhiController.h"
#include "enrolment/MnViewController.h"
#include "enrolment/ksmjDetailViewController.h"
#include "platform/Bundle.h"
#include "platform/LayoutConstraint.h"
#include "shell/core/SignInStore.h"
#include "shell/core/TevTools.h"

// The reading screens over the fixture's web engine, each opened from a screen below (m_below).
class ReadingScreens : public ReadingWebFixture {};

// The booking subject "3" selects the list content, and "1" picks the exam-tips kind, which the
// article inherits as clickType. Row 8's index becomes titleCoum "8", and its list text becomes
// the title.
TEST_F(ReadingScreens, RowEightOfSubjectThreesTipsOpensItsArticle) {
    SignInStore::setBookingSubject(QStringLiteral("3"));
    auto list = openList(QStringLiteral("1"));
    tapRow(list->ksmjTableview.lock(), 8);
    auto article = std::dynamic_pointer_cast<ksmjDetailViewController>(list->presentedViewController());
    ASSERT_TRUE(article) << "the row opens the article screen";
    EXPECT_EQ(article->clickType(), "1");
    EXPECT_EQ(article->titleCoum(), "8");
    EXPECT_EQ(article->titleStr(), list->mSourceData().at(8));
    EXPECT_EQ(article->titleLable.lock()->text(), list->mSourceData().at(8));
    EXPECT_EQ(article->url(), "/article/detail/168.html");
    EXPECT_EQ(article->ttitleHContraist.lock()->constant(), 50);
    auto page = article->webView.lock();
    // The article is loaded as local HTML with the bundle folder as base, so requestURL is the
    // folder and not "168.html".
    EXPECT_EQ(page->requestURL(), ArticlePage::bundleFolder()) << "shown with the bundle as base address";
    ASSERT_TRUE(waitForLoad(*page));
    EXPECT_EQ(evaluate(*page, "document.querySelector('h1').textContent"), "路口左转弯");

    // Back to the list, and back to the screen below.
    tapBack(article);
    EXPECT_EQ(list->presentedViewController(), nullptr);
    tapBack(list);
    EXPECT_EQ(m_below->presentedViewController(), nullptr);
}

// Subjects 1 and 4 map to a page under getKS(), and the static examAddress gives the same address.
// Any other subject ("2" here) gets an empty heading and no request at all.
TEST_F(ReadingScreens, TheMockExamAddressFollowsTheExamSubject) {
    const struct {
        const char* subject;
        const char* desc;
        const char* page;
    } cases[] = {{"1", "科目一", "km1weixin/km1.html"}, {"4", "科目四", "km4weixin/km4.html"}, {"2", "", nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.subject);
        TevTools::setKmType(QString::fromLatin1(c.subject));
        auto exam = open<MnViewController>(QStringLiteral("mnksId"));
        ASSERT_TRUE(exam);
        EXPECT_EQ(exam->kmDesc.lock()->text(), QString::fromUtf8(c.desc));
        auto page = exam->mnWebView.lock();
        // The controller is the web view's delegate, and the web view is the frontmost subview, so
        // nothing in the scene covers it.
        EXPECT_EQ(page->delegate().get(), static_cast<ui::WebViewDelegate*>(exam.get()));
        EXPECT_TRUE(page->scalesPageToFit());
        EXPECT_EQ(exam->view()->subviews().back(), page) << "the web view is brought to the front";
        if (c.page) {
            EXPECT_EQ(page->requestURL(), TevTools::getKS() + c.page);
            EXPECT_EQ(MnViewController::examAddress(c.subject), TevTools::getKS() + c.page);
            // The load result is ignored because no exam site may answer. letOverlaysGo then
            // clears the busy notice such a failure leaves.
            waitForLoad(*page);  // whether or not an exam site answers there
            letOverlaysGo();     // the busy notice when none does
        } else {
            EXPECT_TRUE(page->requestURL().isEmpty()) << "no page for another subject";
            EXPECT_FALSE(page->isLoading());
        }
        tapBack(exam);
        EXPECT_EQ(m_below->presentedViewController(), nullptr);
    }
}

// Row 3 hands over ID "3" and its heading, and loads the page titled 体检事项. Row 6 shows the
// licence-classes picture instead of an article.
TEST_F(ReadingScreens, AGuideTopicShowsItsPageOrThePicture) {
    auto guides = open<BaoMingXuZhiController>(QStringLiteral("baoMingXuZhi"));
    ASSERT_TRUE(guides);
    auto table = guides->tableView.lock();

    tapRow(table, 3);
    auto health = std::dynamic_pointer_cast<BaoMingDetailController>(guides->presentedViewController());
    ASSERT_TRUE(health);
    EXPECT_EQ(health->ID(), "3");
    EXPECT_EQ(health->baomingLable.lock()->text(), "体检事项");
    EXPECT_EQ(health->bmdetailContrainstH.lock()->constant(), 100);
    ASSERT_TRUE(waitForLoad(*health->webViewContent.lock()));
    EXPECT_EQ(evaluate(*health->webViewContent.lock(), "document.title"), "体检事项") << "page 6.html";
    tapBack(health);

    tapRow(table, 6);
    auto classes = std::dynamic_pointer_cast<BaoMingDetailController>(guides->presentedViewController());
    ASSERT_TRUE(classes);
    EXPECT_EQ(classes->baomingLable.lock()->text(), "报考学车准驾车型");
    EXPECT_EQ(classes->baomingLable.lock()->lines(), QStringList({"报考学车准驾车型"})) << "the whole heading at 320";
    auto page = classes->webViewContent.lock();
    // The picture page uses the app's bundle path as base, so the image comes from the app's own
    // resources.
    EXPECT_EQ(page->requestURL(), ui::Bundle::main().bundlePath()) << "the app's resources are the page's base";
    ASSERT_TRUE(waitForLoad(*page));
    // Readable as it opens: as wide as the view, read by scrolling down, never sideways.
    showAtWidth(*page, 320);
    ASSERT_TRUE(waitForScript(*page, "document.images.length === 1 && document.images[0].complete"));
    EXPECT_EQ(evaluate(*page, "document.images[0].naturalWidth"), "720") << "the picture that ships with the app";
    // The picture, 720 wide, is scaled to exactly the page's client width at 320, and the page is
    // taller than the window, so it reads by scrolling down.
    EXPECT_EQ(evaluate(*page, "Math.round(document.images[0].getBoundingClientRect().width)"),
              evaluate(*page, "document.documentElement.clientWidth"));
    EXPECT_EQ(evaluate(*page, "document.documentElement.scrollHeight > window.innerHeight"), "true");
    EXPECT_EQ(overflow(*page), "");
}

// ID "7" is past the guide rows. The screen keeps the scene's own heading and shows the page
// titled 报名条件.
TEST_F(ReadingScreens, ATopicBeyondTheTableShowsTheFirstPageUnderTheScenesHeading) {
    auto below = open<BaoMingXuZhiController>(QStringLiteral("baoMingXuZhi"));
    auto notes = ScenePresenter::instantiate<BaoMingDetailController>(*below, QStringLiteral("applicationNotes"));
    notes->setID(QStringLiteral("7"));
    below->presentViewController(notes, false);
    EXPECT_EQ(notes->baomingLable.lock()->text(), "报名须知") << "the scene's heading stays";
    ASSERT_TRUE(waitForLoad(*notes->webViewContent.lock()));
    EXPECT_EQ(evaluate(*notes->webViewContent.lock(), "document.title"), "报名条件");
}

class MockExamOnTheService : public DemoServiceSuite<ReadingWebFixture> {};

// With the suite's demo service, the exam address is that service's base plus the subject-one
// page, so getKS() follows the address the run set.
TEST_F(MockExamOnTheService, ComesFromTheServiceTheRunPointsAt) {
    TevTools::setKmType(QStringLiteral("1"));
    auto exam = open<MnViewController>(QStringLiteral("mnksId"));
    ASSERT_TRUE(exam);
    auto page = exam->mnWebView.lock();
    EXPECT_EQ(page->requestURL(), s_service->baseAddress() + "/km1weixin/km1.html");
    ASSERT_TRUE(waitForLoad(*page));
    EXPECT_EQ(evaluate(*page, "document.title"), "科目一模拟考试");
}

class AboutPage : public DemoServiceSuite<ReadingWebFixture> {};

// At 320 wide, the title and back-label constraints take 100 and 90. The page address comes from
// the service, and the loaded page fits 320 without sideways overflow.
TEST_F(AboutPage, ShowsTheServicesAboutPage) {
    auto about = open<AboutUsViewController>(QStringLiteral("aboutUsStord"), {320, 480});
    ASSERT_TRUE(about);
    EXPECT_EQ(about->label_titleView_horizontal.lock()->constant(), 100);
    EXPECT_EQ(about->returnz_label_horizontal.lock()->constant(), 90);
    auto page = about->contentWebView.lock();
    EXPECT_EQ(page->requestURL(), s_service->baseAddress() + "/html/detail/guanyuwomen.html");
    EXPECT_EQ(AboutUsViewController::aboutPageAddress(), page->requestURL());
    ASSERT_TRUE(waitForLoad(*page));
    EXPECT_EQ(evaluate(*page, "document.querySelector('h1').textContent"), "关于我们");
    showAtWidth(*page, 320);
    EXPECT_EQ(overflow(*page), "");
    tapBack(about);
    EXPECT_EQ(m_below->presentedViewController(), nullptr);
}
