#pragma once
// The reading screens' fixture with the real web engine: waiting for a web view's load, running a
// script in its page, and showing the page in an engine view of a phone's width, as the
// simulator does, so that the page gets a real viewport to lay itself out in.
#include "ReadingFixture.h"

#include "WebViewWaits.h"
#include "platform/WebView.h"

#include <QWebEnginePage>
#include <QWebEngineView>

#include <memory>

class ReadingWebFixture : public ReadingFixture {
protected:
    void TearDown() override {
        m_engineView.reset();
        ReadingFixture::TearDown();
    }

    static bool waitForLoad(const ui::WebView& webView) { return web_view_waits::waitForLoad(webView); }
    static QString evaluate(ui::WebView& webView, const QString& script) {
        return web_view_waits::evaluate(webView, script);
    }

    // Pumps until the script gives "true" in the page (the page's own script runs as it loads).
    static bool waitForScript(ui::WebView& webView, const QString& condition) {
        for (int i = 0; i < 200; ++i) {
            if (evaluate(webView, condition) == QLatin1String("true")) return true;
            ui::RunLoop::main().runUntil([] { return false; }, 0.05);
        }
        return false;
    }

    // Shows the web view's page in an engine view `width` points wide, and waits until the page
    // has laid itself out at that width.
    void showAtWidth(ui::WebView& webView, int width, int height = 480) {
        auto* page = qobject_cast<QWebEnginePage*>(webView.enginePage());
        ASSERT_NE(page, nullptr) << "nothing was loaded";
        m_engineView = std::make_unique<QWebEngineView>();
        m_engineView->setPage(page);
        m_engineView->resize(width, height);
        m_engineView->show();
        ASSERT_TRUE(waitForScript(webView, QStringLiteral("window.innerWidth === %1").arg(width)))
            << "the page never got the view's width";
    }

    // The page's widest box beyond the viewport's width, or "" when nothing sticks out: scrolling
    // sideways is what a reader on a narrow phone must never have to do.
    static QString overflow(ui::WebView& webView) {
        return evaluate(
            webView,
            QStringLiteral(
                "(function(){var w=document.documentElement.clientWidth;"
                "if(document.documentElement.scrollWidth<=w&&document.body.scrollWidth<=w)"
                "{var all=document.body.getElementsByTagName('*');for(var i=0;i<all.length;i++){"
                "var r=all[i].getBoundingClientRect();if(r.right>w+0.5)return all[i].tagName+' '+r.right;}return '';}"
                "return 'page '+document.documentElement.scrollWidth;})()"));
    }

    std::unique_ptr<QWebEngineView> m_engineView;
};
