/*
 * Loads storyboards from JSON folders in the main bundle and makes view controllers from their
 * scenes. named() keeps one Storyboard per folder for the life of the process, and each Storyboard
 * parses a scene file on first request and keeps it in m_scenes.
 * instantiateViewControllerWithIdentifier picks the controller class from the scene and links the
 * controller back to this storyboard; the controller later calls loadSceneView, which builds the
 * view tree with a SceneReader.
 */
#include "platform/Storyboard.h"

#include "platform/Bundle.h"
#include "platform/ClassRegistry.h"
#include "platform/LoadError.h"
#include "platform/ResourceJson.h"
#include "platform/SceneReader.h"
#include "platform/Screen.h"
#include "platform/View.h"
#include "platform/ViewController.h"

#include <QFileInfo>

namespace ui {


std::shared_ptr<Storyboard> Storyboard::named(const QString& name) {
    // One storyboard per folder, so each scene file is read once however often screens are made.
    static std::map<QString, std::shared_ptr<Storyboard>> loaded;
    const QString folder = Bundle::main().bundlePath() + "/storyboards/" + name;
    if (auto it = loaded.find(folder); it != loaded.end()) return it->second;
    // Cached only after the read returns, so a read that throws leaves nothing cached and a later
    // call reads again.
    const QJsonObject index = readResourceObject(folder + "/index.json", "storyboard " + quoted(name));
    // A missing initialScene becomes an empty string, rejected only when the initial controller is
    // asked for.
    auto storyboard = std::make_shared<Storyboard>(name, folder, index.value("initialScene").toString());
    loaded[folder] = storyboard;
    return storyboard;
}

Storyboard::Storyboard(QString name, QString folder, QString initialScene)
    : m_name(std::move(name)), m_folder(std::move(folder)), m_initialScene(std::move(initialScene)) {}

QString Storyboard::describe(const QString& identifier) const {
    return "storyboard " + quoted(m_name) + ", scene " + quoted(identifier);
}

bool Storyboard::hasScene(const QString& identifier) const {
    // A scene already parsed counts even if its file has since gone.
    return m_scenes.count(identifier) || QFileInfo::exists(m_folder + "/" + identifier + ".json");
}

const QJsonObject& Storyboard::scene(const QString& identifier) {
    auto it = m_scenes.find(identifier);
    // The returned reference points into m_scenes; std::map keeps it valid as other scenes are
    // added.
    if (it != m_scenes.end()) return it->second;
    // index is refused because index.json is the storyboard's own index, not a scene.
    if (identifier.isEmpty() || identifier == QLatin1String("index") || !hasScene(identifier))
        throw LoadError(("storyboard " + quoted(m_name) + " has no scene " + quoted(identifier)).toStdString());
    return m_scenes[identifier] = readResourceObject(m_folder + "/" + identifier + ".json", describe(identifier));
}

std::shared_ptr<ViewController> Storyboard::instantiateInitialViewController() {
    if (m_initialScene.isEmpty())
        throw LoadError(("storyboard " + quoted(m_name) + " names no initial scene").toStdString());
    return instantiateViewControllerWithIdentifier(m_initialScene);
}

std::shared_ptr<ViewController> Storyboard::instantiateViewControllerWithIdentifier(const QString& identifier) {
    const QJsonObject& description = scene(identifier);
    // A scene without a "class" key gets the plain controller name.
    const QString className = description.value("class").toString(QStringLiteral("ViewController"));
    // The app may register a class of its own under the plain controller's name (its home screen
    // is called "ViewController"); only when none is registered does the scene get a plain one.
    std::shared_ptr<ViewController> controller;
    const ClassRegistry::Entry* entry = ClassRegistry::shared().find(className);
    if (entry && entry->makeController) {
        controller = entry->makeController();
    } else if (className == QLatin1String("ViewController")) {
        controller = ViewController::create();
    } else {
        throw LoadError((describe(identifier) + ": unknown view controller class " + quoted(className)).toStdString());
    }
    // shared_from_this needs the storyboard owned by a shared_ptr, which named() provides.
    controller->setStoryboardScene(shared_from_this(), identifier);
    return controller;
}

std::shared_ptr<View> Storyboard::loadSceneView(ViewController& controller, const QString& identifier) {
    const QJsonObject& description = scene(identifier);
    if (!description.value("view").isObject()) throw LoadError((describe(identifier) + ": the scene has no \"view\"").toStdString());
    SceneReader reader(describe(identifier), shared_from_this());
    const QJsonObject root = description.value("view").toObject();
    auto view = reader.build(root, &controller);
    // A scene's view is as large as the screen unless the scene says otherwise.
    if (!root.contains("frame")) view->setFrame(Screen::main().bounds());
    return view;
}

}  // namespace ui
