// The web pages that come from the network, the mock exam and the about page, with nothing
// listening at the service's address: the app's own busy words, in a notice and in the view,
// never the engine's. And a long page, shown at a phone's width, has no scroll bar beside it.
#include "ReadingWebFixture.h"

#include "LoopbackPort.h"
#include "enrolment/AboutUsViewController.h"
#include "enrolment/ArticlePage.h"
#include "enrolment/MnViewController.h"
#include "shell/core/TevTools.h"

#include <QImage>

class UnreachablePages : public ReadingWebFixture {
protected:
    void SetUp() override {
        ReadingWebFixture::SetUp();
        AppConfig::overrideServiceBaseAddress(addressWithoutServer());
    }

    // The page's load fails, and the view then shows the app's busy page, as the busy notice says.
    void expectTheAppsBusyWords(ui::WebView& page) {
        ASSERT_TRUE(waitForLoad(page));
        EXPECT_EQ(evaluate(page, "document.body.innerText.trim()"), "网络繁忙，请稍后再试！");
        EXPECT_FALSE(page.isLoading()) << "the app's page loads once, and nothing after it";
        EXPECT_EQ(noticesWithKind(), QStringList{"error: 网络繁忙，请稍后再试！"});
        showAtWidth(page, 320);
        EXPECT_EQ(overflow(page), "");
        m_engineView.reset();
    }
};

TEST_F(UnreachablePages, TheMockExamSaysTheNetworkIsBusy) {
    TevTools::setKmType(QStringLiteral("4"));
    auto exam = open<MnViewController>(QStringLiteral("mnksId"));
    ASSERT_TRUE(exam);
    auto page = exam->mnWebView.lock();
    EXPECT_EQ(page->requestURL(), TevTools::getKS() + "km4weixin/km4.html");
    expectTheAppsBusyWords(*page);
}

TEST_F(UnreachablePages, TheAboutPageSaysTheNetworkIsBusy) {
    auto about = open<AboutUsViewController>(QStringLiteral("aboutUsStord"));
    ASSERT_TRUE(about);
    auto page = about->contentWebView.lock();
    EXPECT_EQ(page->requestURL(), AboutUsViewController::aboutPageAddress());
    EXPECT_EQ(page->delegate().get(), static_cast<ui::WebViewDelegate*>(about.get()));
    expectTheAppsBusyWords(*page);
}

class PageScrollBars : public ReadingWebFixture {};

// A page taller than the view, drawn at a phone's width: the right edge is the page's own white
// ground from top to bottom, and the page keeps the view's whole width for itself.
TEST_F(PageScrollBars, ALongPageShowsNone) {
    auto webView = ui::WebView::create({0, 0, 320, 480});
    ASSERT_TRUE(ArticlePage::load(*webView, QStringLiteral("/article/detail/161.html")));
    ASSERT_TRUE(waitForLoad(*webView));
    showAtWidth(*webView, 320, 480);
    ASSERT_TRUE(waitForScript(*webView, "document.readyState === 'complete'"));
    ASSERT_EQ(evaluate(*webView, "document.documentElement.scrollHeight > 2 * window.innerHeight"), "true")
        << "a long page";
    EXPECT_EQ(evaluate(*webView, "document.documentElement.clientWidth"), "320") << "no bar takes a column";

    // The engine draws a frame a moment after the layout: wait until the page's text shows.
    QImage shot;
    const bool drawn = ui::RunLoop::main().runUntil(
        [&] {
            shot = m_engineView->grab().toImage().convertToFormat(QImage::Format_RGB32);
            for (int y = 0; y < shot.height(); y += 2)
                if (qGray(shot.pixel(shot.width() / 2, y)) < 128) return true;
            return false;
        },
        web_view_waits::kEngineTimeout);
    ASSERT_TRUE(drawn) << "the page was never drawn";
    ASSERT_EQ(shot.width(), 320);
    for (int x = shot.width() - 15; x < shot.width(); ++x)
        for (int y = 0; y < shot.height(); ++y)
            ASSERT_EQ(shot.pixel(x, y), qRgb(255, 255, 255)) << "at " << x << ", " << y;
    m_engineView.reset();
}
