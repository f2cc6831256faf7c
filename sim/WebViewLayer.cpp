/*
 * Keeps one engine widget for each platform web view in the application's windows, as a child of
 * the screen widget, and copies their contents into screenshots. update walks every window's view
 * tree and drops entries whose web view or widget is gone. It creates a widget only once a page
 * exists and places it over the web view's screen rectangle. paintOnto draws the visible widgets
 * by grabbing them.
 */
#include "sim/WebViewLayer.h"

#include "platform/Application.h"
#include "platform/WebEngine.h"
#include "platform/WebView.h"
#include "platform/Window.h"
#include "sim/ScreenPoint.h"

#include <QPainter>
#include <QWidget>

namespace ui {

namespace {

// Shown when neither it nor a view above it is hidden or transparent.
bool isOnScreen(const View& view) {
    // Walks up the superviews, so a hidden ancestor, or one with alpha under 0.01, hides the web
    // view too.
    for (const View* v = &view; v; v = v->superview().get())
        if (v->isHidden() || v->alpha() < 0.01) return false;
    return true;
}

}  // namespace

WebViewLayer::~WebViewLayer() {
    // The widgets are children of the screen, so they are deleted here explicitly; a destroyed one
    // gives a null pointer, and deleting null does nothing.
    for (auto& [key, shown] : m_shown) delete shown.engineView.data();
}

void WebViewLayer::collect(const std::shared_ptr<View>& view,
                           std::map<const WebView*, std::shared_ptr<WebView>>& found) {
    if (auto webView = std::dynamic_pointer_cast<WebView>(view)) found[webView.get()] = webView;
    for (const auto& subview : view->subviews()) collect(subview, found);
}

void WebViewLayer::update() {
    std::map<const WebView*, std::shared_ptr<WebView>> found;
    for (const auto& window : Application::shared().windows()) collect(window, found);

    // Web views that went away take their engine views with them.
    for (auto it = m_shown.begin(); it != m_shown.end();) {
        auto webView = it->second.webView.lock();
        // An entry stays only if its web view is alive, still in some window's tree and still has
        // its widget; otherwise the entry is erased, and the web view gets a fresh widget on a
        // later pass.
        if (webView && found.count(it->first) && it->second.engineView) {
            ++it;
            continue;
        }
        delete it->second.engineView.data();
        it = m_shown.erase(it);
    }

    for (const auto& [key, webView] : found) {
        QObject* page = webView->enginePage();
        if (!page) continue;  // nothing loaded yet: the engine has not even started
        Shown& shown = m_shown[key];
        shown.webView = webView;
        if (!shown.engineView)
            shown.engineView = qobject_cast<QWidget*>(WebEngine::shared().createPageView(&m_screen, page));
        if (!shown.engineView) continue;
        const Rect rect = ScreenPoint::onScreen(*webView, webView->bounds());
        shown.engineView->setGeometry(qRound(rect.x()), qRound(rect.y()), qRound(rect.width()), qRound(rect.height()));
        shown.engineView->setVisible(isOnScreen(*webView));
    }
}

void WebViewLayer::paintOnto(QPainter& painter) const {
    for (const auto& [key, shown] : m_shown) {
        if (!shown.engineView || !shown.engineView->isVisible()) continue;
        painter.drawPixmap(QRectF(shown.engineView->geometry()), shown.engineView->grab(), QRectF());
    }
}

}  // namespace ui
