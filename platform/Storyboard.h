#pragma once
// A storyboard: a folder of scenes in the main bundle, resources/storyboards/<name>/, with one
// JSON file per scene named after its identifier (<identifier>.json) and an index.json that names
// the initial scene: {"initialScene": "mainView"}. A scene gives the controller class, its view
// tree, outlets, actions, constraints and transitions (see SceneReader for the format).
#include <QJsonObject>
#include <QString>
#include <map>
#include <memory>

namespace ui {

class View;
class ViewController;

class Storyboard : public std::enable_shared_from_this<Storyboard> {
public:
    // Throws ui::LoadError naming the storyboard when it has no index.
    static std::shared_ptr<Storyboard> named(const QString& name);

    const QString& name() const { return m_name; }
    const QString& initialSceneIdentifier() const { return m_initialScene; }

    // A new controller of the scene's class, not yet loaded: its view is built from the scene when
    // first asked for. Throws ui::LoadError for an unknown identifier or class, and for outlets or
    // actions that the class does not have (or that it requires and the scene lacks).
    std::shared_ptr<ViewController> instantiateInitialViewController();
    std::shared_ptr<ViewController> instantiateViewControllerWithIdentifier(const QString& identifier);

    bool hasScene(const QString& identifier) const;

    // Builds a scene's view tree bound to its controller (ViewController::view() calls this).
    std::shared_ptr<View> loadSceneView(ViewController& controller, const QString& identifier);

    Storyboard(QString name, QString folder, QString initialScene);

private:
    const QJsonObject& scene(const QString& identifier);
    QString describe(const QString& identifier) const;

    QString m_name;
    QString m_folder;
    QString m_initialScene;
    std::map<QString, QJsonObject> m_scenes;  // parsed on first use
};

}  // namespace ui
