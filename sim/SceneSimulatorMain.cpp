// jiaxiao-sim-test: the simulator showing one scene of a storyboard folder, for trying scenes (and
// the simulator itself) without the app:
//   jiaxiao-sim-test --storyboard tests/platform/resources/render/storyboards/Render --scene signin
// The folder's bundle is two levels up (<bundle>/storyboards/<name>), where the scene's images are.
#include "platform/Application.h"
#include "platform/ApplicationDelegate.h"
#include "platform/Bundle.h"
#include "platform/Storyboard.h"
#include "platform/ViewController.h"
#include "platform/Window.h"
#include "sim/Simulator.h"
#include "sim/SimulatorOptions.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>

#include <cstdio>

namespace {

// Shows the scene in the main window, as an app's delegate shows its first screen.
class SceneDelegate : public ui::ApplicationDelegate {
public:
    SceneDelegate(QString storyboard, QString scene) : m_storyboard(std::move(storyboard)), m_scene(std::move(scene)) {}

    // m_storyboard is the folder's own name and is looked up in the main bundle that main sets;
    // the method always reports success.
    bool didFinishLaunching(ui::Application&) override {
        auto storyboard = ui::Storyboard::named(m_storyboard);
        // An empty --scene value picks the storyboard's initial scene.
        const QString scene = m_scene.isEmpty() ? storyboard->initialSceneIdentifier() : m_scene;
        auto window = ui::Window::create();
        window->setRootViewController(storyboard->instantiateViewControllerWithIdentifier(scene));
        setWindow(window);
        return true;
    }

private:
    QString m_storyboard;
    QString m_scene;
};

}  // namespace

int main(int argc, char** argv) {
    // Must run before any Qt application object is made.
    ui::Simulator::prepareProcess();
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Shows one storyboard scene in the phone simulator."));
    parser.addHelpOption();
    // The simulator's options are declared before this program's two, so --help lists them all.
    ui::SimulatorOptions::declare(parser);
    const QCommandLineOption storyboardOption(QStringLiteral("storyboard"),
                                              QStringLiteral("The storyboard's folder (<bundle>/storyboards/<name>)."),
                                              QStringLiteral("DIR"));
    const QCommandLineOption sceneOption(QStringLiteral("scene"),
                                         QStringLiteral("The scene's identifier (default: the initial scene)."),
                                         QStringLiteral("ID"));
    parser.addOption(storyboardOption);
    parser.addOption(sceneOption);
    // --help ends here without a display; --screenshot without a display sets the offscreen
    // platform before QApplication reads it.
    if (auto code = ui::Simulator::answerBeforeStart(argc, argv, parser)) return *code;
    QApplication app(argc, argv);
    // QCommandLineParser::process ends the process on an unknown option.
    parser.process(app);

    QString error;
    const auto options = ui::SimulatorOptions::read(parser, &error);
    // Both bad options and a missing --storyboard exit with 2, apart from run's 0 or 1.
    if (!options || !parser.isSet(storyboardOption)) {
        std::fprintf(stderr, "jiaxiao-sim-test: %s\n",
                     qPrintable(options ? QStringLiteral("--storyboard DIR is required") : error));
        return 2;
    }
    const QFileInfo folder(parser.value(storyboardOption));
    // The folder must hold index.json directly; any other path stops here.
    if (!QFileInfo(folder.absoluteFilePath() + QStringLiteral("/index.json")).isFile()) {
        std::fprintf(stderr, "jiaxiao-sim-test: %s is no storyboard folder (it has no index.json)\n",
                     qPrintable(folder.filePath()));
        return 2;
    }
    // For .../render/storyboards/Render the bundle becomes .../render, two levels up.
    ui::Bundle::setMainPath(QDir(folder.absoluteFilePath() + QStringLiteral("/../..")).absolutePath());

    // fileName() of .../storyboards/Render is "Render", the name the delegate looks up.
    auto delegate = std::make_shared<SceneDelegate>(folder.fileName(), parser.value(sceneOption));
    // Unlike simulatorMain, no storyboard name is passed to launch; the delegate sets up its own
    // window.
    return ui::Simulator::run(*options, [&delegate] { return ui::Application::shared().launch(delegate); });
}
