// The web engine's libraries are mapped only once a web view loads a page: the hub, which has no
// web view, runs without them.
#include "AppFixture.h"

#include "platform/WebEngine.h"
#include "platform/WebView.h"
#include "platform/WebViewDelegate.h"

namespace {

// Reads this process's memory map; if the file cannot be opened, a test failure is recorded and
// the function returns false.
bool engineMapped() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    EXPECT_TRUE(maps.open(QIODevice::ReadOnly));
    return maps.readAll().contains("libQt6WebEngineCore");
}

// Sets `done` on success and on failure alike, so the wait below ends either way and the map check
// still runs.
class Finished : public ui::WebViewDelegate {
public:
    bool done = false;
    void webViewDidFinishLoad(ui::WebView&) override { done = true; }
    void didFailLoadWithError(ui::WebView&, const QString&) override { done = true; }
};

using EngineLibraries = AppFixture;

}  // namespace

TEST_F(EngineLibraries, AbsentWhileTheHubShowsPresentOnceAWebViewLoads) {
    answer("科目二考试安排");
    launchAndSettle();
    EXPECT_FALSE(engineMapped()) << "the hub mapped the web engine";
    EXPECT_FALSE(ui::WebEngine::isLoaded());

    auto webView = ui::WebView::create({0, 0, 375, 600});
    auto delegate = std::make_shared<Finished>();
    webView->setDelegate(delegate);
    ui::Application::shared().lastWindow()->addSubview(webView);
    // A web view that is created and added but given no content must not map the engine yet.
    EXPECT_FALSE(engineMapped()) << "a web view that has loaded nothing needs no engine";
    webView->loadHTMLString(QStringLiteral("<html><body>驾校新闻</body></html>"), QString());
    ASSERT_TRUE(ui::RunLoop::main().runUntil([&] { return delegate->done; }, 60));
    EXPECT_TRUE(engineMapped());
    // Takes the view out of the window before the fixture terminates the app.
    webView->removeFromSuperview();
}
