// The main of every test executable that starts the web engine. Those tests run in processes of
// their own, so that no other test process starts the engine, headless: Qt's offscreen platform,
// and Chromium's sandbox off, which it refuses to run without when the tests run as root (CI
// does).
#include <QCoreApplication>
#include <QGuiApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    // The web engine shares its GL contexts with the application's; this must precede the app.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
