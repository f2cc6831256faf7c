// The web view against the real engine: pages from a loopback server, HTML with a base folder,
// scripts after load, and a refused connection. The engine is slow to start, so the cases are few
// and share one page server.
#include "platform/RunLoop.h"
#include "platform/WebView.h"
#include "platform/WebViewDelegate.h"

#include <QDir>
#include <QFile>
#include <QTcpServer>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

using namespace ui;

namespace {

// Serves a news page by identifier and records the paths asked for.
class PageServer {
public:
    PageServer() {
        m_server.Get(R"(/news/(\w+))", [this](const httplib::Request& request, httplib::Response& response) {
            {
                std::lock_guard lock(m_mutex);
                m_paths.push_back(request.path);
            }
            response.set_content("<html><head><title>news " + std::string(request.matches[1]) +
                                     "</title></head><body><p>驾校新闻</p></body></html>",
                                 "text/html; charset=utf-8");
        });
        // A page whose reply waits until the test lets it go: a load that is still on its way.
        m_server.Get("/held", [this](const httplib::Request&, httplib::Response& response) {
            std::unique_lock lock(m_mutex);
            ++m_heldArrived;
            m_released.wait(lock, [this] { return m_heldReleased; });
            response.set_content("<html><body><p>迟到的页面</p></body></html>", "text/html; charset=utf-8");
        });
        m_port = m_server.bind_to_any_port("127.0.0.1");
        // Bound already: connections made before the thread accepts wait in the backlog.
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
    }
    ~PageServer() {
        releaseHeld();
        m_server.stop();
        m_thread.join();
    }
    QString address(const QString& path) const { return QStringLiteral("http://127.0.0.1:%1%2").arg(m_port).arg(path); }
    std::vector<std::string> paths() {
        std::lock_guard lock(m_mutex);
        return m_paths;
    }
    int heldArrived() {
        std::lock_guard lock(m_mutex);
        return m_heldArrived;
    }
    void releaseHeld() {
        {
            std::lock_guard lock(m_mutex);
            m_heldReleased = true;
        }
        m_released.notify_all();
    }

private:
    httplib::Server m_server;
    int m_port = 0;
    std::thread m_thread;
    std::mutex m_mutex;
    std::vector<std::string> m_paths;
    std::condition_variable m_released;
    int m_heldArrived = 0;
    bool m_heldReleased = false;
};

struct RecordingDelegate : WebViewDelegate {
    std::vector<std::string> events;
    QString error;
    bool loadingDuringStart = false;

    void webViewDidStartLoad(WebView& webView) override {
        loadingDuringStart = webView.isLoading();
        events.push_back("start");
    }
    void webViewDidFinishLoad(WebView&) override { events.push_back("finish"); }
    void didFailLoadWithError(WebView&, const QString& message) override {
        error = message;
        events.push_back("fail");
    }
    bool ended() const { return !events.empty() && (events.back() == "finish" || events.back() == "fail"); }
};

constexpr double kWallTimeout = 60;

class WebViewLoad : public ::testing::Test {
protected:
    static void SetUpTestSuite() { s_server = new PageServer; }
    static void TearDownTestSuite() {
        delete s_server;
        s_server = nullptr;
    }
    void SetUp() override {
        RunLoop::main().useManualClock();
        webView = WebView::create(Rect(0, 0, 320, 480));
        delegate = std::make_shared<RecordingDelegate>();
        webView->setDelegate(delegate);
    }

    bool waitForLoadToEnd() {
        return RunLoop::main().runUntil([this] { return delegate->ended(); }, kWallTimeout);
    }
    // Runs a script in the page and waits for its answer.
    QString evaluate(const QString& script) {
        QString result;
        bool answered = false;
        webView->stringByEvaluatingJavaScriptFromString(script, [&](const QString& value) {
            result = value;
            answered = true;
        });
        EXPECT_TRUE(RunLoop::main().runUntil([&] { return answered; }, kWallTimeout)) << script.toStdString();
        return result;
    }

    static inline PageServer* s_server = nullptr;
    std::shared_ptr<WebView> webView;
    std::shared_ptr<RecordingDelegate> delegate;
};

TEST_F(WebViewLoad, PageFromServerFinishesThenAScriptChangesIt) {
    QString address = s_server->address(QStringLiteral("/news/42"));
    webView->loadRequest(address);
    EXPECT_EQ(webView->requestURL(), address);
    EXPECT_TRUE(webView->isLoading());
    ASSERT_NE(webView->enginePage(), nullptr);

    ASSERT_TRUE(waitForLoadToEnd());
    EXPECT_EQ(delegate->events, (std::vector<std::string>{"start", "finish"}));
    EXPECT_TRUE(delegate->loadingDuringStart);
    EXPECT_FALSE(webView->isLoading());
    EXPECT_EQ(s_server->paths(), std::vector<std::string>{"/news/42"});
    EXPECT_EQ(evaluate(QStringLiteral("document.title")), QStringLiteral("news 42"));
    EXPECT_EQ(evaluate(QStringLiteral("document.body.innerText.trim()")), QStringLiteral("驾校新闻"));

    // The news page's own script, as it runs after every finished load.
    evaluate(QStringLiteral("document.getElementsByTagName('body')[0].style.webkitTextSizeAdjust= '80%'"));
    EXPECT_EQ(evaluate(QStringLiteral("document.body.style.webkitTextSizeAdjust")), QStringLiteral("80%"));
}

TEST_F(WebViewLoad, TextSizeAdjustShrinksTheBodysTextAsOnAPhone) {
    // The news page shrinks its text with -webkit-text-size-adjust, which a phone's web view
    // honours; the desktop engine alone would ignore it and leave the text at full size.
    webView->loadHTMLString(QStringLiteral("<html><body style=\"margin:0;white-space:nowrap\"><p><span id=\"t\" "
                                           "style=\"font-size:20px\">驾校新闻驾校新闻</span></p>"
                                           "<h1><span id=\"h\">标题标题</span></h1>"
                                           "<img id=\"i\" style=\"width:50px;height:40px\"></body></html>"),
                            QString());
    ASSERT_TRUE(waitForLoadToEnd());
    // Rendered widths: what a reader sees, whichever way the engine gets there.
    auto width = [this](const char* id) {
        return evaluate(QStringLiteral("String(document.getElementById('%1').getBoundingClientRect().width)").arg(id))
            .toDouble();
    };
    const double text = width("t"), heading = width("h");
    ASSERT_GT(text, 0);
    ASSERT_GT(heading, 0);

    evaluate(QStringLiteral("document.getElementsByTagName('body')[0].style.webkitTextSizeAdjust= '80%'"));
    EXPECT_NEAR(width("t"), text * 0.8, 1.0);
    EXPECT_NEAR(width("h"), heading * 0.8, 1.0);
    // Only text shrinks; pictures keep their size.
    EXPECT_NEAR(width("i"), 50, 0.01);
    // Text that the page adds afterwards is shown at the same scale.
    evaluate(QStringLiteral("var late = document.createElement('p'); late.innerHTML = "
                            "'<span id=\"late\" style=\"font-size:20px\">驾校新闻驾校新闻</span>'; "
                            "document.body.appendChild(late); 'added'"));
    EXPECT_NEAR(width("late"), text * 0.8, 1.0);

    // Back to 100 % restores the page's own sizes.
    evaluate(QStringLiteral("document.body.style.webkitTextSizeAdjust = '100%'"));
    EXPECT_NEAR(width("t"), text, 0.01);
    EXPECT_NEAR(width("h"), heading, 0.01);
}

TEST_F(WebViewLoad, HtmlResolvesRelativeFilesInsideItsBaseFolder) {
    // A bundle folder whose name has a dot, given without a trailing slash, as a bundle's path is.
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    QString bundle = root.filePath(QStringLiteral("assets.bundle"));
    ASSERT_TRUE(QDir().mkpath(bundle + QStringLiteral("/article")));
    QFile script(bundle + QStringLiteral("/article/page.js"));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("window.loadedFromBundle = 'inside';");
    script.close();

    QString html = QStringLiteral("<html><head><script src=\"article/page.js\"></script></head>"
                                  "<body><h1>报名条件</h1></body></html>");
    webView->loadHTMLString(html, bundle);
    EXPECT_EQ(webView->requestURL(), bundle);

    ASSERT_TRUE(waitForLoadToEnd());
    EXPECT_EQ(delegate->events.back(), "finish");
    EXPECT_EQ(evaluate(QStringLiteral("String(window.loadedFromBundle)")), QStringLiteral("inside"));
    // The page went to the engine as UTF-8 and was read as such, not as Latin-1.
    EXPECT_EQ(evaluate(QStringLiteral("document.querySelector('h1').textContent")), QStringLiteral("报名条件"));
}

TEST_F(WebViewLoad, RefusedConnectionFailsWithoutFinishing) {
    // A loopback port that was free a moment ago: nothing listens there now.
    QTcpServer probe;
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
    quint16 port = probe.serverPort();
    probe.close();

    webView->loadRequest(QStringLiteral("http://127.0.0.1:%1/news/1").arg(port));
    ASSERT_TRUE(waitForLoadToEnd());
    EXPECT_EQ(delegate->events, (std::vector<std::string>{"start", "fail"}));
    EXPECT_FALSE(delegate->error.isEmpty());
    EXPECT_FALSE(webView->isLoading());
    // No page of the engine's own in the desktop browser's English: the screen says it in its words.
    EXPECT_EQ(evaluate(QStringLiteral("document.body ? document.body.innerText : ''")), QString());
}

// A load that a later one replaces while its page is still on its way (a link tapped before the
// page came) ends without a failure: the screens that show the app's busy page on a failure would
// otherwise cover the page the reader asked for next.
TEST_F(WebViewLoad, ALoadReplacedByTheNextEndsWithoutAFailure) {
    webView->loadRequest(s_server->address(QStringLiteral("/held")));
    ASSERT_TRUE(RunLoop::main().runUntil([] { return s_server->heldArrived() > 0; }, kWallTimeout));
    webView->loadRequest(s_server->address(QStringLiteral("/news/9")));
    ASSERT_TRUE(RunLoop::main().runUntil(
        [this] { return !delegate->events.empty() && delegate->events.back() == "finish"; }, kWallTimeout));
    s_server->releaseHeld();
    EXPECT_EQ(std::count(delegate->events.begin(), delegate->events.end(), "fail"), 0);
    EXPECT_EQ(evaluate(QStringLiteral("document.title")), QStringLiteral("news 9"));
}

}  // namespace
