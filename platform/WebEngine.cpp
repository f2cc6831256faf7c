#include "platform/WebEngine.h"

#include "platform/LoadError.h"
#include "platform/Log.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibrary>
#include <QOpenGLContext>

#include <unistd.h>

// Qt's own setter of the context that GL contexts share with (Qt calls it at start when
// Qt::AA_ShareOpenGLContexts is set); exported by Qt GUI, declared in no public header.
void qt_gl_set_global_share_context(QOpenGLContext* context);

namespace ui {

namespace {

WebEngine* s_engine = nullptr;

// The engine's library: where the build put it, else beside the program (an installed copy), else
// wherever JIAXIAO_WEBENGINE_LIBRARY points.
QStringList libraryCandidates() {
    QStringList candidates;
    const QString configured = qEnvironmentVariable("JIAXIAO_WEBENGINE_LIBRARY");
    if (!configured.isEmpty()) candidates << configured;
#ifdef JIAXIAO_WEBENGINE_LIBRARY_PATH
    candidates << QString::fromUtf8(JIAXIAO_WEBENGINE_LIBRARY_PATH);
#endif
    if (QCoreApplication::instance())
        candidates << QCoreApplication::applicationDirPath() + QStringLiteral("/libjiaxiao_webengine.so");
    return candidates;
}

// Chromium will not start its sandbox as root (CI runs as root): only then does the engine run
// without it, and it says so, once, as it starts. Anyone else keeps the sandbox.
void prepareSandbox() {
    if (::geteuid() != 0 || !qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX")) return;
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    log(QStringLiteral("running as root: web pages are shown without the web engine's sandbox"));
}

// Qt WebEngine wants the context that GL contexts share with: it says so as its library is opened
// and reads that context's format when it starts (and fails without one). With
// Qt::AA_ShareOpenGLContexts set before the application exists, Qt makes and creates that context
// at start, which maps a GL stack (Mesa, its software rasteriser, LLVM: tens of MiB and of
// milliseconds) in every process, web view or not, for an app that draws with QPainter. So the
// engine gets its context only now, as it is opened, and one that is never created: the engine
// then keeps to software and maps no GL either (its library puts its views on Qt Quick's
// software renderer). An application that made the shared context itself keeps its own.
void prepareSharedContext() {
    if (QOpenGLContext::globalShareContext() || !QCoreApplication::instance()) return;
    qt_gl_set_global_share_context(new QOpenGLContext(QCoreApplication::instance()));
}

}  // namespace

bool WebEngine::isLoaded() { return s_engine != nullptr; }

WebEngine& WebEngine::shared() {
    if (s_engine) return *s_engine;
    prepareSandbox();
    prepareSharedContext();
    QStringList errors;
    for (const QString& path : libraryCandidates()) {
        if (!QFileInfo::exists(path)) continue;
        // Never unloaded: the engine's pages and profile live until the process ends.
        QLibrary library(path);
        library.setLoadHints(QLibrary::PreventUnloadHint);
        auto entry = reinterpret_cast<WebEngineEntry>(library.resolve("jiaxiaoWebEngine"));
        if (!entry) {
            errors << library.errorString();
            continue;
        }
        s_engine = entry();
        if (s_engine) return *s_engine;
    }
    throw LoadError("the web engine's library (libjiaxiao_webengine.so) could not be opened" +
                    (errors.isEmpty() ? std::string() : ": " + errors.join(QStringLiteral("; ")).toStdString()));
}

}  // namespace ui
