// The web view before the engine runs: screens that never load a page must not start the engine,
// and loads that cannot start fail through the delegate without starting it either. (Loads through
// the real engine are tested in tests/platform/web, in their own process.)
#include "platform/RunLoop.h"
#include "platform/WebView.h"
#include "platform/WebViewDelegate.h"

#include <QStringList>
#include <gtest/gtest.h>

using namespace ui;

namespace {

// Counts each delegate callback and keeps the error messages in arrival order.
struct FailureDelegate : WebViewDelegate {
    int started = 0, finished = 0;
    QStringList errors;
    void webViewDidStartLoad(WebView&) override { ++started; }
    void webViewDidFinishLoad(WebView&) override { ++finished; }
    void didFailLoadWithError(WebView&, const QString& error) override { errors << error; }
};

class WebViewBeforeEngine : public ::testing::Test {
protected:
    void SetUp() override {
        RunLoop::main().useManualClock();
        // The delegate is attached in SetUp, where both members already exist. The fixture keeps
        // its own reference, so the delegate outlives a view reset in a test.
        webView->setDelegate(delegate);
    }
    std::shared_ptr<WebView> webView = WebView::create(Rect(0, 0, 320, 480));
    std::shared_ptr<FailureDelegate> delegate = std::make_shared<FailureDelegate>();
};

TEST_F(WebViewBeforeEngine, AScriptBeforeAnyLoadAnswersNothingAndStartsNoEngine) {
    bool answered = false;
    QString result = QStringLiteral("unset");
    webView->stringByEvaluatingJavaScriptFromString(QStringLiteral("1 + 1"), [&](const QString& value) {
        answered = true;
        result = value;
    });
    EXPECT_FALSE(answered) << "the answer comes on the run loop, never inside the call";
    RunLoop::main().runPending();
    EXPECT_TRUE(answered);
    // The answer is a null string, not merely an empty one.
    EXPECT_TRUE(result.isNull());
    // Evaluating a script did not create an engine page.
    EXPECT_EQ(webView->enginePage(), nullptr);
}

TEST_F(WebViewBeforeEngine, AnAddressThatIsNoUrlFailsOnTheRunLoop) {
    // The cases are an empty address, a path with no scheme, and a bracketed host that is never
    // closed.
    for (const QString& address : {QString(), QStringLiteral("km4weixin/km4.html"), QStringLiteral("http://[::1")}) {
        SCOPED_TRACE(address.toStdString());
        delegate->errors.clear();
        webView->loadRequest(address);
        // The requested address is kept as given, even though it cannot load.
        EXPECT_EQ(webView->requestURL(), address);
        // Nothing is reported inside loadRequest; the failure waits for the run loop.
        EXPECT_TRUE(delegate->errors.isEmpty());
        RunLoop::main().runPending();
        ASSERT_EQ(delegate->errors.size(), 1);
        // Each message includes the address it failed on.
        EXPECT_TRUE(delegate->errors.front().contains(address));
    }
    EXPECT_EQ(delegate->started, 0);
    EXPECT_EQ(delegate->finished, 0);
    EXPECT_FALSE(webView->isLoading());
    EXPECT_EQ(webView->enginePage(), nullptr);
}

TEST_F(WebViewBeforeEngine, AReportForAViewAlreadyGoneIsDropped) {
    webView->loadRequest(QString());
    // The view is destroyed while its failure report is still queued on the run loop.
    webView.reset();
    RunLoop::main().runPending();
    // The queued report for the destroyed view never reaches the delegate.
    EXPECT_TRUE(delegate->errors.isEmpty());
}

}  // namespace
