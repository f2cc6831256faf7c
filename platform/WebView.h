#pragma once
// A view that shows a web page, backed by Qt WebEngine. The engine is heavy, so a web view makes
// its page only when it is first asked to load, and only then is the engine's library opened
// (WebEngine): screens without a web view never map it.
//
// Addresses are texts: a URL ("http://...", "file:///...") or an absolute local path, which is
// taken as the file at that path. Loads report to the delegate on the main run loop.
//
// As on a phone, a page's text follows the -webkit-text-size-adjust that the page sets on its body,
// no scroll bar shows beside a long page, and a load that fails shows no page of the engine's own
// (a desktop browser's, in English): the delegate hears of it and says it in the app's words.
#include "platform/View.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>

class QObject;

namespace ui {

class WebEnginePage;
class WebViewDelegate;

class WebView : public View {
public:
    static std::shared_ptr<WebView> create(const Rect& frame = {});
    explicit WebView(const Rect& frame = {});
    ~WebView() override;
    const char* className() const override { return "WebView"; }

    // Held weakly: the screen that owns the web view is usually its delegate.
    std::shared_ptr<WebViewDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(const std::weak_ptr<WebViewDelegate>& delegate) { m_delegate = delegate; }

    // Loads the page at `url` with a plain GET. An empty or malformed address fails at once
    // (didFailLoadWithError) without starting the engine.
    void loadRequest(const QString& url);
    // Shows `html`; relative references in it resolve against `baseURL`. A base that names a
    // local folder counts as the folder itself (its files resolve inside it), with or without a
    // trailing slash.
    void loadHTMLString(const QString& html, const QString& baseURL);
    // Shows `data` as the given MIME type in the given text encoding ("text/html", "UTF-8").
    void loadData(const QByteArray& data, const QString& mimeType, const QString& textEncodingName,
                  const QString& baseURL);

    // Runs `script` in the current page. The engine answers later, so the result (the script's
    // value as text, null for undefined) comes to `completion` on the main run loop. Before any
    // load there is no page: the completion gets a null text and the engine is not started.
    void stringByEvaluatingJavaScriptFromString(const QString& script,
                                                std::function<void(const QString& result)> completion = {});

    // True from the moment a load is asked for until the delegate's did-finish or did-fail call.
    bool isLoading() const { return m_loading; }
    // The address of the last load asked for: the request's URL, or the base of loaded HTML.
    const QString& requestURL() const { return m_requestURL; }

    // Zooms a page that is wider than the view out to the view's width once it has loaded.
    bool scalesPageToFit() const { return m_scalesPageToFit; }
    void setScalesPageToFit(bool scales) { m_scalesPageToFit = scales; }

    // The engine's page (a QWebEnginePage), for the simulator to show in a real web view laid over
    // this view's rectangle; it is that view that gives the page its size. Null until the first
    // load.
    QObject* enginePage() const;

private:
    WebEnginePage& page();
    void reportStarted();
    void reportFinished(bool succeeded, const QString& error);
    void fitPageToWidth();
    // Runs `work` with a strong reference to this view on a later turn of the main run loop, if the
    // view still exists then.
    void postToSelf(std::function<void(WebView&)> work);

    std::weak_ptr<WebViewDelegate> m_delegate;
    std::unique_ptr<WebEnginePage> m_page;  // made on the first load
    QString m_requestURL;
    bool m_loading = false;
    bool m_scalesPageToFit = false;
};

}  // namespace ui
