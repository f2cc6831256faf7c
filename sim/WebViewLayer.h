#pragma once
// Real web views over the phone's screen: each platform web view that has loaded a page shows that
// page through the engine's desktop view (from WebEngine) laid over its rectangle, as long as it is
// on screen. The
// renderer cannot draw a web page; this is how a person sees it.
#include <QPointer>

#include <map>
#include <memory>

class QPainter;
class QWidget;

namespace ui {

class View;
class WebView;

class WebViewLayer {
public:
    // The engine views become children of `screen`, whose coordinates are the phone's points.
    explicit WebViewLayer(QWidget& screen) : m_screen(screen) {}
    ~WebViewLayer();

    // Places, shows or hides an engine view for every web view of the visible windows; drops
    // those whose web view is gone.
    void update();
    // Draws what the shown engine views show onto a picture of the screen (painter in points), so
    // that a screenshot has the pages too.
    void paintOnto(QPainter& painter) const;

private:
    struct Shown {
        std::weak_ptr<WebView> webView;
        QPointer<QWidget> engineView;
    };
    void collect(const std::shared_ptr<View>& view, std::map<const WebView*, std::shared_ptr<WebView>>& found);

    QWidget& m_screen;
    std::map<const WebView*, Shown> m_shown;
};

}  // namespace ui
