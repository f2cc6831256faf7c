#pragma once
// The binding table of one class: the outlets a scene may fill (name → field) and the actions it
// may wire (name → member function). Scenes and nibs bind by these names; ClassBindingBuilder
// fills a table with typed fields and functions and checks each value's type when it binds.
#include "platform/GestureRecognizer.h"
#include "platform/LayoutConstraint.h"
#include "platform/View.h"
#include "platform/ViewController.h"

#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <type_traits>
#include <typeinfo>

namespace ui {

// A readable C++ type name, for messages ("ui::TextField").
QString readableTypeName(const std::type_info& type);

// What an outlet receives: a view of the tree, or one of its named constraints.
struct OutletValue {
    std::shared_ptr<View> view;
    std::shared_ptr<LayoutConstraint> constraint;
    QString typeName() const;
};

// Who sent an action: the control for a control event, the recogniser for a gesture.
struct ActionSender {
    View* view = nullptr;
    GestureRecognizer* recognizer = nullptr;
    QString typeName() const;
};

using ActionCall = std::function<void(const ActionSender&)>;

class Binding {
public:
    struct Outlet {
        bool required = true;
        QString typeName;  // what the field holds
        // Stores the value in the target's field; false when the value is of another type.
        std::function<bool(Responder& target, const OutletValue& value)> bind;
    };
    struct Action {
        QString senderTypeName;  // empty: the function takes no sender
        std::function<bool(const ActionSender& sender)> acceptsSender;
        // The call that runs the function on the target; it holds the target weakly.
        std::function<ActionCall(Responder& target)> callOn;
    };

    const Outlet* outlet(const QString& name) const;
    const Action* action(const QString& name) const;
    const std::map<QString, Outlet>& outlets() const { return m_outlets; }

    void addOutlet(const QString& name, Outlet outlet) { m_outlets[name] = std::move(outlet); }
    void addAction(const QString& name, Action action) { m_actions[name] = std::move(action); }

private:
    std::map<QString, Outlet> m_outlets;
    std::map<QString, Action> m_actions;
};

namespace binding_detail {

template <class V>
std::shared_ptr<V> outletCast(const OutletValue& value) {
    if constexpr (std::is_base_of_v<LayoutConstraint, V>)
        return std::dynamic_pointer_cast<V>(value.constraint);
    else
        return std::dynamic_pointer_cast<V>(value.view);
}

// Runs `call` with the target while it is alive. Targets owned by a shared_ptr are held weakly, so
// a control's action never keeps its screen alive; a target made outside shared ownership must
// outlive its views.
template <class T>
std::function<void(const std::function<void(T&)>&)> targetHandle(T& target) {
    if constexpr (std::is_base_of_v<View, T>) {
        std::weak_ptr<View> weak = target.View::weak_from_this();
        if (!weak.expired())
            return [weak](const std::function<void(T&)>& call) {
                if (auto alive = weak.lock()) call(*dynamic_cast<T*>(alive.get()));
            };
    } else if constexpr (std::is_base_of_v<ViewController, T>) {
        std::weak_ptr<ViewController> weak = target.ViewController::weak_from_this();
        if (!weak.expired())
            return [weak](const std::function<void(T&)>& call) {
                if (auto alive = weak.lock()) call(*dynamic_cast<T*>(alive.get()));
            };
    }
    T* raw = &target;
    return [raw](const std::function<void(T&)>& call) { call(*raw); };
}

template <class S>
S* senderCast(const ActionSender& sender) {
    if constexpr (std::is_base_of_v<GestureRecognizer, S>)
        return dynamic_cast<S*>(sender.recognizer);
    else
        return dynamic_cast<S*>(sender.view);
}

}  // namespace binding_detail

template <class T>
class ClassBindingBuilder {
public:
    explicit ClassBindingBuilder(Binding& binding) : m_binding(binding) {}

    // An outlet the scene must fill.
    template <class V>
    ClassBindingBuilder& outlet(const QString& name, std::weak_ptr<V> T::*field) {
        return addOutlet<V>(name, true, [field](T& t, std::shared_ptr<V> v) { t.*field = v; });
    }
    template <class V>
    ClassBindingBuilder& outlet(const QString& name, std::shared_ptr<V> T::*field) {
        return addOutlet<V>(name, true, [field](T& t, std::shared_ptr<V> v) { t.*field = std::move(v); });
    }
    // An outlet the scene may leave out (the field then stays null).
    template <class V>
    ClassBindingBuilder& optionalOutlet(const QString& name, std::weak_ptr<V> T::*field) {
        return addOutlet<V>(name, false, [field](T& t, std::shared_ptr<V> v) { t.*field = v; });
    }
    template <class V>
    ClassBindingBuilder& optionalOutlet(const QString& name, std::shared_ptr<V> T::*field) {
        return addOutlet<V>(name, false, [field](T& t, std::shared_ptr<V> v) { t.*field = std::move(v); });
    }

    ClassBindingBuilder& action(const QString& name, void (T::*function)()) {
        Binding::Action entry;
        entry.acceptsSender = [](const ActionSender&) { return true; };
        entry.callOn = [function](Responder& target) -> ActionCall {
            auto handle = binding_detail::targetHandle(dynamic_cast<T&>(target));
            return [handle, function](const ActionSender&) { handle([function](T& t) { (t.*function)(); }); };
        };
        m_binding.addAction(name, std::move(entry));
        return *this;
    }
    // The sender must be an S (a control or view type, or a gesture recogniser type).
    template <class S>
    ClassBindingBuilder& action(const QString& name, void (T::*function)(S* sender)) {
        Binding::Action entry;
        entry.senderTypeName = readableTypeName(typeid(S));
        entry.acceptsSender = [](const ActionSender& sender) { return binding_detail::senderCast<S>(sender) != nullptr; };
        entry.callOn = [function](Responder& target) -> ActionCall {
            auto handle = binding_detail::targetHandle(dynamic_cast<T&>(target));
            return [handle, function](const ActionSender& sender) {
                handle([&](T& t) { (t.*function)(binding_detail::senderCast<S>(sender)); });
            };
        };
        m_binding.addAction(name, std::move(entry));
        return *this;
    }

private:
    template <class V>
    ClassBindingBuilder& addOutlet(const QString& name, bool required, std::function<void(T&, std::shared_ptr<V>)> store) {
        static_assert(std::is_base_of_v<View, V> || std::is_base_of_v<LayoutConstraint, V>,
                      "an outlet holds a view or a layout constraint");
        Binding::Outlet entry;
        entry.required = required;
        entry.typeName = readableTypeName(typeid(V));
        entry.bind = [store](Responder& target, const OutletValue& value) {
            auto typed = binding_detail::outletCast<V>(value);
            if (!typed) return false;
            store(dynamic_cast<T&>(target), std::move(typed));
            return true;
        };
        m_binding.addOutlet(name, std::move(entry));
        return *this;
    }

    Binding& m_binding;
};

}  // namespace ui
