#pragma once
// Builds a view tree from a scene or nib description and binds it to its target (the controller
// of a scene, a nib's owner, or else the nib's top-level view itself).
//
// A view node:
//   {
//     "type": "Button",              a platform view type (ViewTypes); "View" when left out
//     "class": "CheckButton",        or an app class registered with ClassRegistry
//     "id": "logo",                  names the view for constraints to a sibling
//     "frame": [x, y, width, height],
//     "outlet": "loginBtn",          or "outlets": ["a", "b"]: the target's fields that get it
//     "constraints": [{"attribute": "top", "constant": 50, "outlet": "logoTop", "to": "logo"}],
//     "actions": [{"event": "touchUpInside", "action": "login"}, {"event": "tap", "action": "select1"}],
//     "segues": [{"event": "touchUpInside", "destination": "schools", "kind": "present",
//                 "identifier": "showSchools", "animated": true}],
//     "subviews": [ ... ],
//     ... properties of the view's type: "backgroundColor": "#3da21e", "text": "学员", ...
//   }
// Constraint attributes: leading, trailing, top, bottom, width, height, horizontalSpacing and
// verticalSpacing (the last two need "to", a sibling's id). Events: "tap" (a tap recogniser on the
// view) or a control event. Segues ("present" or "push") show another scene of the same
// storyboard, after the target's prepareForSegue.
//
// Once the tree is built and bound, every view built from a node hears awakeFromNib, children
// before their parents and siblings in order (back to front), the root last.
//
// Every fault throws ui::LoadError naming the place (`where`), and the property, outlet, action
// or type at fault.
#include <QJsonObject>
#include <QString>
#include <memory>
#include <vector>

namespace ui {

class Responder;
class Storyboard;
class View;

class SceneReader {
public:
    // `where` names the description in messages, e.g. `storyboard "Main", scene "loginStord"`.
    // `storyboard` is where segues find their destinations (null for nibs, which have none).
    SceneReader(QString where, std::shared_ptr<Storyboard> storyboard);
    ~SceneReader();

    // Builds the tree of `root`, binds it to `target` (null: the root view) and wakes its views.
    std::shared_ptr<View> build(const QJsonObject& root, Responder* target);

private:
    struct Pending;

    std::shared_ptr<View> buildNode(const QJsonObject& node);
    std::shared_ptr<View> makeView(const QJsonObject& node);
    void applyProperties(View& view, const QJsonObject& node);
    void collectBindings(const std::shared_ptr<View>& view, const QJsonObject& node);
    void makeConstraints();
    void bindOutlets(Responder& target);
    void bindActions(Responder& target);
    void bindSegues(Responder& target);
    [[noreturn]] void fail(const QString& message) const;

    QString m_where;
    std::shared_ptr<Storyboard> m_storyboard;
    std::unique_ptr<Pending> m_pending;
};

}  // namespace ui
