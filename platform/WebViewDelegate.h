#pragma once
// What a screen hears of its web view's loads. Every call arrives on the main run loop, after the
// web view's own state (isLoading) has changed; the defaults ignore it.
#include <QString>

namespace ui {

class WebView;

class WebViewDelegate {
public:
    virtual ~WebViewDelegate() = default;

    virtual void webViewDidStartLoad(WebView& webView) { (void)webView; }
    virtual void webViewDidFinishLoad(WebView& webView) { (void)webView; }
    // `error` is the engine's description of what went wrong (no connection, a refused address...).
    virtual void didFailLoadWithError(WebView& webView, const QString& error) {
        (void)webView;
        (void)error;
    }
};

}  // namespace ui
