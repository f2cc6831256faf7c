// The news detail screen, with the real web engine: a tap on a news row opens the item's page over
// the hub, the page's body text is set to 80 % after every load, and the back control dismisses
// the screen; a run pointed at a service on another port opens the item where that service serves
// it; with nothing listening there, the page says the network is busy. A plain screen from the
// storyboard "Main" stands in for the hub.
#include "DemoServiceSuite.h"
#include "NewsPageFixture.h"

#include "LoopbackPort.h"
#include "WebViewWaits.h"

#include "platform/Bundle.h"
#include "platform/Screen.h"
#include "platform/Storyboard.h"
#include "platform/TouchSimulator.h"
#include "platform/ViewController.h"
#include "platform/WebView.h"
#include "shell/MainNewsTableView.h"
#include "shell/NewsDetailController.h"
#include "shell/ShellRegistration.h"
#include "shell/core/TevTools.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

std::shared_ptr<ui::Storyboard> mainStoryboard() {
    return std::make_shared<ui::Storyboard>("Main", ui::Bundle::main().bundlePath() + "/storyboards/Main", "mainView");
}

}  // namespace

class NewsDetail : public NewsPageFixture {
protected:
    void SetUp() override {
        NewsPageFixture::SetUp();
        registerShellClasses();
    }

    // Waits for the web view's current load to end, whichever way.
    static void waitForLoad(const ui::WebView& webView) {
        EXPECT_TRUE(web_view_waits::waitForLoad(webView)) << "the load never ended";
    }

    static QString evaluate(ui::WebView& webView, const QString& script) { return web_view_waits::evaluate(webView, script); }

    // The detail of news item 7 as the window's screen, its first load ended; its web view.
    std::shared_ptr<ui::WebView> openItemSeven() {
        auto detail = std::dynamic_pointer_cast<NewsDetailController>(
            mainStoryboard()->instantiateViewControllerWithIdentifier("newsdetail"));
        if (!detail) return nullptr;
        detail->setID("7");
        m_window->setRootViewController(detail);
        auto webView = detail->webView.lock();
        if (!webView) return nullptr;
        EXPECT_EQ(webView->requestURL(), TevTools::getNewsDetail() + "7");
        waitForLoad(*webView);
        return webView;
    }

    // A plain screen of the storyboard "Main" as the hub, showing a news table that has its news.
    std::shared_ptr<MainNewsTableView> showNewsOn(const std::shared_ptr<ui::ViewController>& hub) {
        hub->setStoryboardScene(mainStoryboard(), QString());
        m_window->setRootViewController(hub);
        auto table = MainNewsTableView::create(ui::Screen::main().bounds());
        table->setSuperViewController(hub);
        hub->view()->addSubview(table);
        waitFor([&] { return !notices().isEmpty(); }, "the news");
        table->layoutIfNeeded();
        letOverlaysGo();
        return table;
    }

    // Taps a row of the table as a finger would and lets the detail page slide in.
    void tapRow(MainNewsTableView& table, int row) {
        ui::TouchSimulator finger(m_window);
        finger.tap(table.convertPointTo(table.rectForRowAtIndexPath(ui::IndexPath::forRow(row, 0)).center(), nullptr));
        ui::RunLoop::main().advance(ui::ViewController::presentationDuration + 0.1);
    }
};

TEST_F(NewsDetail, ATapOnANewsRowOpensThatItemsPageOverTheHub) {
    QJsonArray items;
    for (const char* id : {"1001", "1002", "1003"})
        items.append(QJsonObject{{"ID", id}, {"Title", QStringLiteral("新闻") + id}});
    m_server.answerJson("/app/newsservice/", QJsonDocument(QJsonObject{{"NewsTitleInfo", items}}).toJson());

    auto hub = ui::ViewController::create();
    auto table = showNewsOn(hub);
    tapRow(*table, 0);
    EXPECT_EQ(hub->presentedViewController(), nullptr) << "row 0, under the banner, opens nothing";

    tapRow(*table, 2);
    auto detail = std::dynamic_pointer_cast<NewsDetailController>(hub->presentedViewController());
    ASSERT_TRUE(detail) << "the hub presents the detail page";
    EXPECT_EQ(detail->sceneIdentifier(), "newsdetail");
    EXPECT_EQ(detail->ID(), "1002");
    auto webView = detail->webView.lock();
    ASSERT_TRUE(webView);
    EXPECT_EQ(webView->requestURL(), TevTools::getNewsDetail() + "1002");
    EXPECT_EQ(webView->superview(), detail->view());
    EXPECT_EQ(webView->delegate().get(), static_cast<ui::WebViewDelegate*>(detail.get()));
    waitForLoad(*webView);
    letOverlaysGo();  // the busy notice, as no site serves the page here

    // The back control in the title bar.
    ui::TouchSimulator(m_window).tap({30, 42});
    ui::RunLoop::main().advance(ui::ViewController::presentationDuration + 0.1);
    EXPECT_EQ(hub->presentedViewController(), nullptr);
}

TEST_F(NewsDetail, TheBodyTextShowsAtEightyPercentAfterEveryLoad) {
    for (const char* page : {"/news/1", "/news/2"})
        m_server.answer(page, {200, QByteArray("<html><body><p>驾校新闻 ") + page + "</p></body></html>",
                               "text/html; charset=utf-8"});
    auto webView = openItemSeven();
    ASSERT_TRUE(webView);

    for (const char* page : {"/news/1", "/news/2"}) {
        SCOPED_TRACE(page);
        webView->loadRequest(m_server.baseAddress() + page);
        waitForLoad(*webView);
        EXPECT_TRUE(evaluate(*webView, "document.body.innerText").contains(page)) << "the page loaded";
        // A real style of the body, not a mere property of the script's object.
        const QString style = evaluate(*webView, "document.body.style.cssText");
        EXPECT_TRUE(style.contains("text-size-adjust: 80%")) << style.toStdString();
    }
}

// Nothing listens where the news pages come from: the app's own busy words, in a notice and in
// the view, never the engine's.
TEST_F(NewsDetail, WithTheSiteDownThePageSaysTheNetworkIsBusy) {
    AppConfig::overrideServiceBaseAddress(addressWithoutServer());
    auto webView = openItemSeven();
    ASSERT_TRUE(webView);
    EXPECT_EQ(evaluate(*webView, "document.body.innerText.trim()"), "网络繁忙，请稍后再试！");
    EXPECT_FALSE(webView->isLoading());
    EXPECT_EQ(notices(), QStringList{"网络繁忙，请稍后再试！"});
}

class NewsDetailOnTheService : public DemoServiceSuite<NewsDetail> {};

// The run points the app at a service on a port of its own (as --service does): the news list
// comes from there, and so must the page of a news item.
TEST_F(NewsDetailOnTheService, OpensTheItemWhereTheRunsServiceServesIt) {
    ASSERT_NE(s_service->port(), 9002) << "a port other than the build's";
    auto hub = ui::ViewController::create();
    auto table = showNewsOn(hub);
    ASSERT_FALSE(table->mSourceData().empty()) << "the demo city's news";
    const MainNewsData first = table->mSourceData().front();

    tapRow(*table, 1);
    auto detail = std::dynamic_pointer_cast<NewsDetailController>(hub->presentedViewController());
    ASSERT_TRUE(detail);
    auto webView = detail->webView.lock();
    EXPECT_EQ(webView->requestURL(), s_service->baseAddress() + "/News/APPleNewsDetail.aspx?id=" + first.id());
    waitForLoad(*webView);
    EXPECT_EQ(evaluate(*webView, "document.querySelector('h1') ? document.querySelector('h1').textContent : ''"),
              first.title())
        << "the item's own page, from the service";
}
