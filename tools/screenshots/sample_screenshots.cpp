// jiaxiao-sample-screenshots: pictures of the sample and test screens, which no flow of the app
// reaches, so that they can be looked at.
//
//   build/service/jiaxiao-service --demo &        (the drop-down lists the demo city's schools)
//   build/app/jiaxiao-sample-screenshots docs/screenshots [--device 375x667]
//
// Each screen is made by its class name, shown as the root of a window on the manual clock, driven
// where it has something to show (the drop-down opened, the school sheet up) and rendered at two
// pixels a point: sample-<class>.png.
#include "ScreenshotSetup.h"

#include "platform/Application.h"
#include "platform/Bundle.h"
#include "platform/Button.h"
#include "platform/ClassRegistry.h"
#include "platform/Screen.h"
#include "platform/TouchSimulator.h"
#include "platform/UserDefaults.h"
#include "platform/Window.h"
#include "samples/ComboBoxView.h"
#include "samples/SamplesRegistration.h"
#include "samples/SelectJxViewController.h"
#include "samples/TestViewController3.h"
#include "samples/comboBoxViewController.h"
#include "shell/core/ShellCoreRegistration.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>

#include <cstdio>
#include <cstdlib>
#include <exception>

namespace {

void settle() { settleScreen(1, false); }

std::shared_ptr<ui::ViewController> make(const QString& className) {
    const auto* entry = ui::ClassRegistry::shared().find(className);
    if (!entry || !entry->makeController) fail(QStringLiteral("no screen class ") + className);
    return entry->makeController();
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const ScreenshotSetup setup(app, QStringLiteral("Renders the sample and test screens to PNG files."));
    const QDir& folder = setup.folder();

    try {
        registerShellCoreClasses();
        registerSamplesClasses();
        const QStringList screens = {QStringLiteral("TestViewController4ViewController"),
                                     QStringLiteral("TextViewController4"),
                                     QStringLiteral("TestViewController2"),
                                     QStringLiteral("TestViewController3"),
                                     QStringLiteral("TestViewController"),
                                     QStringLiteral("SelectJxViewController"),
                                     QStringLiteral("comboBoxViewController"),
                                     QStringLiteral("MapAppSampleScreen")};
        for (const QString& name : screens) {
            auto screen = make(name);
            if (auto booking = std::dynamic_pointer_cast<TestViewController3>(screen)) {
                booking->yueCheType = QStringLiteral("2");
                booking->timeStr = QStringLiteral("2026-12-15 08:00");
            }
            auto window = ui::Window::create();
            window->setBackgroundColor(ui::Color::white());  // behind the screens that are see-through
            window->setRootViewController(screen);
            window->makeKeyAndVisible();
            if (auto select = std::dynamic_pointer_cast<SelectJxViewController>(screen))
                select->showLocateView(nullptr);
            if (auto combo = std::dynamic_pointer_cast<comboBoxViewController>(screen))
                ui::TouchSimulator(window).tap(*combo->comboBox->pulldownButton());
            settle();
            shoot(folder, QStringLiteral("sample-%1.png").arg(name));
            window->setHidden(true);
        }
    } catch (const std::exception& error) {
        fail(QString::fromUtf8(error.what()));
    }
    return 0;
}
