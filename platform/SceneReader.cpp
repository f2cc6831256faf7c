/*
 * Turns a JSON scene description into a live view tree and wires it to an owner. buildNode walks
 * the nodes depth first: it makes each view, sets its properties and records ids, outlets,
 * constraints, actions and transitions in a Pending record that lives for one build call.
 * Constraints are made only after the whole tree exists, since they may name views by id anywhere
 * in it. Outlets, actions and transitions are then bound to the target, and every view is woken
 * last. Any problem throws LoadError prefixed with m_where.
 */
#include "platform/SceneReader.h"

#include "platform/ClassRegistry.h"
#include "platform/LoadError.h"
#include "platform/NavigationController.h"
#include "platform/ResourceJson.h"
#include "platform/SceneWiring.h"
#include "platform/SceneValues.h"
#include "platform/Storyboard.h"
#include "platform/ViewTypes.h"

#include <QJsonArray>
#include <map>
#include <set>
#include <stdexcept>

namespace ui {

namespace {

// Keys that shape the tree and its bindings rather than set a property.
const std::set<QString>& structuralKeys() {
    // applyProperties skips these keys; buildNode, collectBindings and makeConstraints read them
    // instead, so a property can never be named like one of them.
    static const std::set<QString> keys = {"type", "class", "id", "frame", "outlet", "outlets",
                                           "constraints", "actions", "segues", "subviews"};
    return keys;
}

}  // namespace

// Scratch state for one build call: build creates it fresh and resets it before any view is woken.
struct SceneReader::Pending {
    struct Constraint {
        std::shared_ptr<View> item;
        QJsonObject description;
    };
    struct Action {
        std::shared_ptr<View> view;
        QString event;
        QString name;
    };
    struct Segue {
        std::shared_ptr<View> view;
        QString event;
        QString destination;
        QString identifier;
        bool push = false;
        bool animated = true;
    };

    // Views by their "id", filled while nodes are read and looked up by constraints' "to";
    // collectBindings keeps ids unique and non-empty.
    std::map<QString, std::shared_ptr<View>> ids;
    // Every view built from a node, each after its subviews: the order they are woken in.
    std::vector<std::shared_ptr<View>> built;
    // Outlet names with what they receive: either a view or, from makeConstraints, a constraint.
    std::vector<std::pair<QString, OutletValue>> outlets;
    std::vector<Constraint> constraints;
    std::vector<Action> actions;
    std::vector<Segue> segues;
};

SceneReader::SceneReader(QString where, std::shared_ptr<Storyboard> storyboard)
    : m_where(std::move(where)), m_storyboard(std::move(storyboard)) {}

SceneReader::~SceneReader() = default;

void SceneReader::fail(const QString& message) const { throw LoadError((m_where + ": " + message).toStdString()); }

// The steps run in a fixed order: constraints need every id collected, and outlets include the
// constraint outlets made in between.
std::shared_ptr<View> SceneReader::build(const QJsonObject& root, Responder* target) {
    m_pending = std::make_unique<Pending>();
    auto rootView = buildNode(root);
    makeConstraints();
    // With no target, the root view is the owner of the scene's outlets, actions and transitions.
    Responder& bound = target ? *target : static_cast<Responder&>(*rootView);
    bindOutlets(bound);
    bindActions(bound);
    bindSegues(bound);
    // Woken only once the whole tree is bound, so that a view's awakeFromNib finds its outlets
    // and actions in place; a view loading a nib of its own there uses a reader of its own.
    const auto built = std::move(m_pending->built);
    // Pending is dropped before waking, so a view reading a nib of its own in awakeFromNib never
    // meets this scene's records.
    m_pending.reset();
    for (const auto& view : built) view->awakeFromNib();
    return rootView;
}

// Builds one node and its subtree; the view is appended to `built` after all of its children, so
// children are woken before their parents.
std::shared_ptr<View> SceneReader::buildNode(const QJsonObject& node) {
    auto view = makeView(node);
    applyProperties(*view, node);
    collectBindings(view, node);

    // A missing "subviews" becomes an empty array below, so a leaf node needs no key.
    const QJsonValue subviews = node.value("subviews");
    if (!subviews.isUndefined() && !subviews.isArray()) fail("\"subviews\" must be a list of views");
    // Children go into whatever contentContainer returns for this view, which need not be the view
    // itself.
    auto container = contentContainer(view);
    for (const QJsonValue& child : subviews.toArray()) {
        if (!child.isObject()) fail("\"subviews\" must be a list of views");
        container->addSubview(buildNode(child.toObject()));
    }
    m_pending->built.push_back(view);
    return view;
}

// A registered "class" wins over "type"; with neither key the node becomes a plain "View".
std::shared_ptr<View> SceneReader::makeView(const QJsonObject& node) {
    const QString className = node.value("class").toString();
    if (!className.isEmpty()) {
        const ClassRegistry::Entry* entry = ClassRegistry::shared().find(className);
        if (!entry) fail("unknown class " + quoted(className));
        if (!entry->makeView) fail("class " + quoted(className) + " is not a view");
        return entry->makeView();
    }
    const QString type = node.value("type").toString(QStringLiteral("View"));
    auto view = ViewTypes::shared().make(type);
    if (!view) fail("unknown view type " + quoted(type));
    return view;
}

// Every non-structural key must be a property the view type knows; an unknown key, or an
// invalid_argument thrown while applying one, becomes a LoadError naming the key and class.
void SceneReader::applyProperties(View& view, const QJsonObject& node) {
    auto apply = [&](const QString& key, const QJsonValue& value) {
        try {
            if (!ViewTypes::shared().apply(view, key, value))
                fail(QStringLiteral("a %1 has no property %2").arg(view.className(), quoted(key)));
        } catch (const std::invalid_argument& error) {
            fail(QStringLiteral("property %1 of a %2 %3").arg(quoted(key), view.className(), error.what()));
        }
    };
    // The frame goes first: other properties (a label's text that sizes it, say) build on it.
    if (node.contains("frame")) apply("frame", node.value("frame"));
    // "frame" is a structural key, so it is skipped here and applied only once, above.
    for (auto it = node.begin(); it != node.end(); ++it)
        if (!structuralKeys().count(it.key())) apply(it.key(), it.value());
}

// Only records bindings; nothing is resolved here, since the views they name may not be built yet.
void SceneReader::collectBindings(const std::shared_ptr<View>& view, const QJsonObject& node) {
    Pending& pending = *m_pending;
    if (node.contains("id")) {
        const QString id = node.value("id").toString();
        // A non-text id reads as empty and fails here, so the id map never holds an empty key.
        if (id.isEmpty()) fail("\"id\" must be a text");
        if (!pending.ids.emplace(id, view).second) fail("two views have the id " + quoted(id));
    }

    // A non-text outlet name is recorded as empty and rejected later by bindOutlets.
    if (node.contains("outlet")) pending.outlets.push_back({node.value("outlet").toString(), OutletValue{view, {}}});
    for (const QJsonValue& name : node.value("outlets").toArray())
        pending.outlets.push_back({name.toString(), OutletValue{view, {}}});

    // Stored unchecked: a constraint's "to" may name a view built after this one, so
    // makeConstraints checks it once all ids are known.
    for (const QJsonValue& description : node.value("constraints").toArray())
        pending.constraints.push_back({view, description.toObject()});

    for (const QJsonValue& value : node.value("actions").toArray()) {
        const QJsonObject wiring = value.toObject();
        const QString event = wiring.value("event").toString(), name = wiring.value("action").toString();
        if (event.isEmpty() || name.isEmpty()) fail("an action needs an \"event\" and an \"action\"");
        pending.actions.push_back({view, event, name});
    }

    // Defaults: the event is touchUpInside, the kind "present" and the transition animated.
    for (const QJsonValue& value : node.value("segues").toArray()) {
        const QJsonObject wiring = value.toObject();
        Pending::Segue segue{view,
                             wiring.value("event").toString(QStringLiteral("touchUpInside")),
                             wiring.value("destination").toString(),
                             wiring.value("identifier").toString(),
                             false,
                             wiring.value("animated").toBool(true)};
        const QString kind = wiring.value("kind").toString(QStringLiteral("present"));
        if (kind != "present" && kind != "push") fail("a transition's \"kind\" is \"present\" or \"push\", not " + quoted(kind));
        segue.push = kind == "push";
        // The destination is checked now, at read time, so a bad scene name fails the load rather
        // than a later tap.
        if (!m_storyboard) fail("a transition needs a storyboard; nibs have none");
        if (segue.destination.isEmpty() || !m_storyboard->hasScene(segue.destination))
            fail("a transition leads to an unknown scene " + quoted(segue.destination));
        pending.segues.push_back(segue);
    }
}

// Makes each recorded constraint on its view. "attribute" must be one of the names below and
// "constant" a number.
void SceneReader::makeConstraints() {
    using Attribute = LayoutConstraint::Attribute;
    static const std::pair<const char*, Attribute> attributes[] = {
        {"leading", Attribute::Leading},
        {"trailing", Attribute::Trailing},
        {"top", Attribute::Top},
        {"bottom", Attribute::Bottom},
        {"width", Attribute::Width},
        {"height", Attribute::Height},
        {"horizontalSpacing", Attribute::HorizontalSpacing},
        {"verticalSpacing", Attribute::VerticalSpacing},
    };
    Pending& pending = *m_pending;
    for (const auto& [item, description] : pending.constraints) {
        const QString attributeName = description.value("attribute").toString();
        const auto* found = std::find_if(std::begin(attributes), std::end(attributes),
                                         [&](const auto& a) { return attributeName == QLatin1String(a.first); });
        if (found == std::end(attributes)) fail("unknown constraint attribute " + quoted(attributeName));
        if (!description.value("constant").isDouble()) fail("a constraint needs a number \"constant\"");

        std::shared_ptr<View> sibling;
        // Spacing attributes always need a sibling: without "to" the id looked up is empty, which
        // the id map never holds, so the load fails.
        const bool spacing = found->second == Attribute::HorizontalSpacing || found->second == Attribute::VerticalSpacing;
        if (description.contains("to") || spacing) {
            const QString to = description.value("to").toString();
            auto it = pending.ids.find(to);
            if (it == pending.ids.end()) fail("a constraint refers to an unknown view id " + quoted(to));
            sibling = it->second;
        }
        const QString outlet = description.value("outlet").toString();
        // The identifier defaults to the outlet name, and to empty when neither is given.
        auto constraint = LayoutConstraint::create(description.value("identifier").toString(outlet), item, found->second,
                                                   description.value("constant").toDouble(), sibling);
        item->addConstraint(constraint);
        // Constraint outlets join the view outlets, so bindOutlets checks both the same way.
        if (!outlet.isEmpty()) pending.outlets.push_back({outlet, OutletValue{{}, constraint}});
    }
}

// Each outlet name must exist on the target's registered class, be bound at most once and match
// the outlet's type. Afterwards, every outlet the class marks required must have been bound. An
// unregistered target is accepted only when the scene has no outlets.
void SceneReader::bindOutlets(Responder& target) {
    Pending& pending = *m_pending;
    const ClassRegistry::Entry* entry = ClassRegistry::shared().findFor(target);
    const QString className = entry ? entry->name : readableTypeName(typeid(target));
    std::set<QString> bound;
    for (const auto& [name, value] : pending.outlets) {
        if (name.isEmpty()) fail("an outlet needs a name");
        if (!entry) fail(QStringLiteral("class %1 is not registered, so its outlet %2 cannot be bound").arg(className, quoted(name)));
        const Binding::Outlet* outlet = entry->binding.outlet(name);
        if (!outlet) fail(QStringLiteral("class %1 has no outlet %2").arg(className, quoted(name)));
        if (!bound.insert(name).second) fail(QStringLiteral("outlet %1 is bound twice").arg(quoted(name)));
        if (!outlet->bind(target, value))
            fail(QStringLiteral("outlet %1 of class %2 holds a %3, but the scene gives it a %4")
                     .arg(quoted(name), className, outlet->typeName, value.typeName()));
    }
    // Without a registered class there is no list of required outlets to check.
    if (!entry) return;
    for (const auto& [name, outlet] : entry->binding.outlets())
        if (outlet.required && !bound.count(name))
            fail(QStringLiteral("outlet %1 of class %2 is missing").arg(quoted(name), className));
}

// Each action must exist on the target's registered class; the event is connected first, and the
// sender connectEvent returns is then checked against the action's sender type.
void SceneReader::bindActions(Responder& target) {
    Pending& pending = *m_pending;
    if (pending.actions.empty()) return;
    const ClassRegistry::Entry* entry = ClassRegistry::shared().findFor(target);
    const QString className = entry ? entry->name : readableTypeName(typeid(target));
    for (const auto& wanted : pending.actions) {
        if (!entry)
            fail(QStringLiteral("class %1 is not registered, so its action %2 cannot be bound").arg(className, quoted(wanted.name)));
        const Binding::Action* action = entry->binding.action(wanted.name);
        if (!action) fail(QStringLiteral("class %1 has no action %2").arg(className, quoted(wanted.name)));
        ActionCall call = action->callOn(target);
        auto sender = connectEvent(wanted.view, wanted.event, call);
        if (!sender) fail(QStringLiteral("a %1 sends no event %2").arg(wanted.view->className(), quoted(wanted.event)));
        if (!action->acceptsSender(*sender))
            fail(QStringLiteral("action %1 of class %2 takes a %3, but its sender is a %4")
                     .arg(quoted(wanted.name), className, action->senderTypeName, sender->typeName()));
    }
}

void SceneReader::bindSegues(Responder& target) {
    Pending& pending = *m_pending;
    if (pending.segues.empty()) return;
    // Transitions need a view controller source, because they present or push from it.
    auto* source = dynamic_cast<ViewController*>(&target);
    if (!source) fail("transitions start from a view controller");
    // The source is held weakly, so the wiring does not keep the controller alive; a transition
    // fired after it is gone does nothing.
    std::weak_ptr<ViewController> weakSource = source->weak_from_this();
    for (const auto& segue : pending.segues) {
        auto storyboard = m_storyboard;
        // Each firing instantiates a new destination controller and lets the source prepare it
        // before showing it.
        ActionCall perform = [weakSource, storyboard, segue](const ActionSender&) {
            auto from = weakSource.lock();
            if (!from) return;
            auto destination = storyboard->instantiateViewControllerWithIdentifier(segue.destination);
            from->prepareForSegue(segue.identifier, destination);
            // A push outside a navigation stack shows the scene modally, as the phone does.
            if (auto navigation = segue.push ? from->navigationController() : nullptr)
                navigation->pushViewController(destination, segue.animated);
            else
                from->presentViewController(destination, segue.animated);
        };
        // connectEvent returns null when the view sends no such event, which fails the load.
        if (!connectEvent(segue.view, segue.event, perform))
            fail(QStringLiteral("a %1 sends no event %2").arg(segue.view->className(), quoted(segue.event)));
    }
}

}  // namespace ui
