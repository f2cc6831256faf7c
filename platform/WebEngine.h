#pragma once
// The boundary between the web view and Qt WebEngine. The engine's libraries are large (tens of
// megabytes mapped, and time to map them), so they live in a library of their own that is opened
// the first time a web view needs a page: a process that never shows a web page never maps them.
//
// WebEngine::shared() opens that library and hands out its engine; pages and the views that show
// them (for the simulator) come from it. Nothing here includes a WebEngine header.
#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>

class QObject;
class QUrl;
class QVariant;

namespace ui {

// One page of the engine, as a web view drives it.
class WebEnginePage {
public:
    enum class LoadStatus { Started, Succeeded, Stopped, Failed };

    virtual ~WebEnginePage() = default;

    virtual void load(const QUrl& address) = 0;
    virtual void setContent(const QByteArray& data, const QString& mimeType, const QUrl& baseURL) = 0;
    virtual void runJavaScript(const QString& script, std::function<void(const QVariant& result)> completion) = 0;
    virtual double zoomFactor() const = 0;
    virtual void setZoomFactor(double factor) = 0;
    // The page's content width in CSS pixels at the current zoom (0 while no view shows it).
    virtual double contentsWidth() const = 0;
    // The engine's own page object (a QWebEnginePage), for a view that shows it.
    virtual QObject* engineObject() = 0;

    // Told of each change of the load's state, with the error text for a failed load. Called on
    // the engine's (the main) thread, possibly inside load() or setContent().
    std::function<void(LoadStatus status, const QString& error)> onLoadStatus;
};

class WebEngine {
public:
    // The engine, its library opened on the first call. Throws LoadError when the library cannot be
    // opened (it is built and installed beside the program).
    static WebEngine& shared();
    // Whether the engine's library has been opened in this process.
    static bool isLoaded();

    virtual ~WebEngine() = default;
    // A new page, with the phone's text-size behaviour installed.
    virtual std::unique_ptr<WebEnginePage> createPage() = 0;
    // A desktop view (a QWidget) that shows the page whose engineObject() is `enginePage`, a child
    // of `parentWidget` (a QWidget). Only a desktop application with widgets (the simulator) asks.
    virtual QObject* createPageView(QObject* parentWidget, QObject* enginePage) = 0;
};

// What the engine's library exports as "jiaxiaoWebEngine": its one engine, made on the first call.
using WebEngineEntry = WebEngine* (*)();

}  // namespace ui
