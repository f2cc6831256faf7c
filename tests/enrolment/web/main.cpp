// The web tests of the reading screens: headless (Qt's offscreen platform), Chromium's sandbox off
// (it refuses to run without it as root, as CI runs), shared GL contexts set before the
// application exists, and a widgets application, since the page-width checks show pages in a
// real engine view.
#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
