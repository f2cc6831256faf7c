#include "platform/WebView.h"

#include "platform/RunLoop.h"
#include "platform/WebEngine.h"
#include "platform/WebViewDelegate.h"

#include <QFileInfo>
#include <QUrl>
#include <QVariant>

#include <algorithm>

namespace ui {

namespace {

// An address text as the engine wants it. An absolute path is a local file; anything else must
// parse as a URL with a scheme.
QUrl addressFromText(const QString& text) {
    if (text.startsWith(QLatin1Char('/'))) return QUrl::fromLocalFile(text);
    QUrl url(text);
    if (!url.isValid() || url.scheme().isEmpty()) return {};
    return url;
}

// Relative references resolve against the base's folder, so a base naming a folder must end with
// a slash, or its last component would be dropped ("assets.bundle/img.png" would become
// "img.png" beside the bundle).
QUrl baseFromText(const QString& text) {
    QUrl base = addressFromText(text);
    if (base.isLocalFile() && !base.path().endsWith(QLatin1Char('/')) && QFileInfo(base.toLocalFile()).isDir())
        base.setPath(base.path() + QLatin1Char('/'));
    return base;
}

}  // namespace

std::shared_ptr<WebView> WebView::create(const Rect& frame) { return std::make_shared<WebView>(frame); }

WebView::WebView(const Rect& frame) : View(frame) {}

WebView::~WebView() {
    // Deleted here, not later: the engine's profile must not outlive the application object, and
    // no signal of the page is being delivered (every report goes through the run loop).
    m_page.reset();
}

QObject* WebView::enginePage() const { return m_page ? m_page->engineObject() : nullptr; }

WebEnginePage& WebView::page() {
    if (m_page) return *m_page;
    m_page = WebEngine::shared().createPage();
    m_page->onLoadStatus = [this](WebEnginePage::LoadStatus status, const QString& error) {
        switch (status) {
        case WebEnginePage::LoadStatus::Started:
            postToSelf([](WebView& view) { view.reportStarted(); });
            break;
        case WebEnginePage::LoadStatus::Succeeded:
            postToSelf([](WebView& view) { view.reportFinished(true, {}); });
            break;
        case WebEnginePage::LoadStatus::Stopped:
            postToSelf([](WebView& view) { view.reportFinished(false, QStringLiteral("The load was cancelled.")); });
            break;
        case WebEnginePage::LoadStatus::Failed:
            postToSelf([error](WebView& view) { view.reportFinished(false, error); });
            break;
        }
    };
    return *m_page;
}

void WebView::postToSelf(std::function<void(WebView&)> work) {
    std::weak_ptr<View> weakSelf = weak_from_this();
    RunLoop::main().post([weakSelf, work = std::move(work)] {
        if (auto self = std::static_pointer_cast<WebView>(weakSelf.lock())) work(*self);
    });
}

void WebView::reportStarted() {
    m_loading = true;
    if (auto d = delegate()) d->webViewDidStartLoad(*this);
}

void WebView::reportFinished(bool succeeded, const QString& error) {
    m_loading = false;
    if (succeeded && m_scalesPageToFit) fitPageToWidth();
    auto d = delegate();
    if (!d) return;
    if (succeeded)
        d->webViewDidFinishLoad(*this);
    else
        d->didFailLoadWithError(*this, error);
}

void WebView::fitPageToWidth() {
    // The page has a width only while a real web view shows it (the simulator's); headless it is 0.
    double zoom = m_page->zoomFactor();
    double pageWidth = m_page->contentsWidth() / zoom;
    if (pageWidth <= 0 || bounds().width() <= 0 || pageWidth <= bounds().width()) return;
    // The engine accepts zoom factors from 0.25 to 5.
    m_page->setZoomFactor(std::clamp(bounds().width() / pageWidth, 0.25, 5.0));
}

void WebView::loadRequest(const QString& url) {
    m_requestURL = url;
    QUrl address = addressFromText(url);
    if (!address.isValid()) {
        QString error = QStringLiteral("Bad address: \"%1\".").arg(url);
        postToSelf([error](WebView& view) { view.reportFinished(false, error); });
        return;
    }
    m_loading = true;
    page().load(address);
}

void WebView::loadHTMLString(const QString& html, const QString& baseURL) {
    loadData(html.toUtf8(), QStringLiteral("text/html"), QStringLiteral("UTF-8"), baseURL);
}

void WebView::loadData(const QByteArray& data, const QString& mimeType, const QString& textEncodingName,
                       const QString& baseURL) {
    m_requestURL = baseURL;
    QString type = mimeType.isEmpty() ? QStringLiteral("text/html") : mimeType;
    if (!textEncodingName.isEmpty()) type += QStringLiteral(";charset=") + textEncodingName;
    m_loading = true;
    page().setContent(data, type, baseFromText(baseURL));
}

void WebView::stringByEvaluatingJavaScriptFromString(const QString& script,
                                                     std::function<void(const QString&)> completion) {
    if (!m_page) {
        if (completion) RunLoop::main().post([completion] { completion(QString()); });
        return;
    }
    m_page->runJavaScript(script, [completion](const QVariant& result) {
        if (!completion) return;
        QString text = result.isValid() ? result.toString() : QString();
        RunLoop::main().post([completion, text] { completion(text); });
    });
}

}  // namespace ui
