// The web engine's library: Qt WebEngine behind the platform's WebEngine boundary. Opened at run
// time by WebEngine::shared(), so only a process that shows a web page maps the engine.
#include "platform/WebEngine.h"
#include "platform/webengine/TextSizeAdjustScript.h"

#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QUrl>
#include <QVariant>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <QWebEngineView>

namespace ui {

namespace {

class QtWebEnginePage : public WebEnginePage {
public:
    QtWebEnginePage() {
        m_page.scripts().insert(textSizeAdjustScript());
        // A phone's web view draws no scroll bar beside a long page, and no page of its own for a
        // load that failed: the screen hears of the failure and says it in the app's words.
        m_page.settings()->setAttribute(QWebEngineSettings::ShowScrollBars, false);
        m_page.settings()->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
        QObject::connect(&m_page, &QWebEnginePage::loadingChanged, &m_page, [this](const QWebEngineLoadingInfo& info) {
            if (!onLoadStatus) return;
            switch (info.status()) {
            case QWebEngineLoadingInfo::LoadStartedStatus: onLoadStatus(LoadStatus::Started, {}); break;
            case QWebEngineLoadingInfo::LoadSucceededStatus: onLoadStatus(LoadStatus::Succeeded, {}); break;
            case QWebEngineLoadingInfo::LoadStoppedStatus: onLoadStatus(LoadStatus::Stopped, {}); break;
            case QWebEngineLoadingInfo::LoadFailedStatus: {
                QString error = info.errorString();
                if (error.isEmpty())
                    error = QStringLiteral("The page could not be loaded (error %1).").arg(info.errorCode());
                onLoadStatus(LoadStatus::Failed, error);
                break;
            }
            }
        });
    }

    void load(const QUrl& address) override { m_page.load(address); }
    void setContent(const QByteArray& data, const QString& mimeType, const QUrl& baseURL) override {
        m_page.setContent(data, mimeType, baseURL);
    }
    void runJavaScript(const QString& script, std::function<void(const QVariant&)> completion) override {
        m_page.runJavaScript(script, [completion = std::move(completion)](const QVariant& result) {
            if (completion) completion(result);
        });
    }
    double zoomFactor() const override { return m_page.zoomFactor(); }
    void setZoomFactor(double factor) override { m_page.setZoomFactor(factor); }
    double contentsWidth() const override { return m_page.contentsSize().width(); }
    QObject* engineObject() override { return &m_page; }

private:
    QWebEnginePage m_page;
};

// The app draws with QPainter and maps no GL stack (WebEngine.cpp says why); the pages are text and
// pictures, so the engine draws them in software too: Chromium without its GPU process, and the
// engine's views (Qt Quick underneath) on Qt Quick's software renderer. This must happen before
// the engine's first page, when Chromium and the first view read it.
void drawPagesWithoutGL() {
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    const QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    if (!flags.contains("--disable-gpu")) qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags + " --disable-gpu");
}

class QtWebEngine : public WebEngine {
public:
    QtWebEngine() { drawPagesWithoutGL(); }

    std::unique_ptr<WebEnginePage> createPage() override { return std::make_unique<QtWebEnginePage>(); }

    QObject* createPageView(QObject* parentWidget, QObject* enginePage) override {
        auto* view = new QWebEngineView(qobject_cast<QWidget*>(parentWidget));
        view->setPage(qobject_cast<QWebEnginePage*>(enginePage));
        return view;
    }
};

}  // namespace

}  // namespace ui

extern "C" Q_DECL_EXPORT ui::WebEngine* jiaxiaoWebEngine() {
    static ui::QtWebEngine engine;
    return &engine;
}
