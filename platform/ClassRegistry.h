#pragma once
// The classes that scenes and nibs name: each app controller, cell or custom view registers its
// name, a way to make one, and its binding table. Registration is explicit (the app calls its
// register functions at start; a static initialiser in a static library may never run).
//
//   ui::ClassRegistry::shared().registerClass<LoginViewController>("LoginViewController")
//       .outlet("username", &LoginViewController::username)
//       .action("login", &LoginViewController::login);
//
// The macros at the end name each class, outlet and action once, by the member itself, so the
// name a scene binds and the field it fills cannot drift apart:
//
//   UI_REGISTER_CLASS(LoginViewController)
//       UI_OUTLETS(LoginViewController, username, password)
//       UI_ACTIONS(LoginViewController, login, finishView);
#include "platform/Binding.h"

#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <typeindex>

namespace ui {

class ClassRegistry {
public:
    struct Entry {
        QString name;
        std::type_index type = typeid(void);
        std::function<std::shared_ptr<ViewController>()> makeController;  // set for controllers
        std::function<std::shared_ptr<View>()> makeView;                   // set for views
        Binding binding;
    };

    static ClassRegistry& shared();

    // Registers (or registers again, starting a fresh table) a controller or view class. The
    // default factory is std::make_shared<T>().
    template <class T>
    ClassBindingBuilder<T> registerClass(const QString& name, std::function<std::shared_ptr<T>()> factory = {}) {
        static_assert(std::is_base_of_v<ViewController, T> || std::is_base_of_v<View, T>,
                      "scenes make view controllers and views");
        if (!factory) factory = [] { return std::make_shared<T>(); };
        Entry& entry = add(name, typeid(T));
        if constexpr (std::is_base_of_v<ViewController, T>)
            entry.makeController = [factory]() -> std::shared_ptr<ViewController> { return factory(); };
        else
            entry.makeView = [factory]() -> std::shared_ptr<View> { return factory(); };
        return ClassBindingBuilder<T>(entry.binding);
    }

    const Entry* find(const QString& name) const;
    // The entry of an object's own (most derived) class.
    const Entry* findFor(const Responder& object) const;

private:
    ClassRegistry() = default;
    Entry& add(const QString& name, std::type_index type);

    std::map<QString, Entry> m_byName;
    std::map<std::type_index, QString> m_nameByType;
};

}  // namespace ui

// --- Naming each class, outlet and action once ---
// UI_REGISTER_CLASS(X) registers X under its own name "X" and yields its binding builder; the
// lists after it add outlets (or actions) named exactly as the members they fill (or call).
#define UI_REGISTER_CLASS(Class) ::ui::ClassRegistry::shared().registerClass<Class>(QStringLiteral(#Class))
#define UI_OUTLETS(Class, ...) UI_BINDING_FOR_EACH(UI_BINDING_OUTLET, Class, __VA_ARGS__)
#define UI_OPTIONAL_OUTLETS(Class, ...) UI_BINDING_FOR_EACH(UI_BINDING_OPTIONAL_OUTLET, Class, __VA_ARGS__)
#define UI_ACTIONS(Class, ...) UI_BINDING_FOR_EACH(UI_BINDING_ACTION, Class, __VA_ARGS__)

#define UI_BINDING_OUTLET(Class, member) .outlet(QStringLiteral(#member), &Class::member)
#define UI_BINDING_OPTIONAL_OUTLET(Class, member) .optionalOutlet(QStringLiteral(#member), &Class::member)
#define UI_BINDING_ACTION(Class, member) .action(QStringLiteral(#member), &Class::member)

// Applies step(Class, member) to each member (up to 256 of them): each rescan of
// UI_BINDING_EXPAND lets the deferred UI_BINDING_AGAIN expand one step further.
#define UI_BINDING_FOR_EACH(step, Class, ...) \
    __VA_OPT__(UI_BINDING_EXPAND(UI_BINDING_FOR_EACH_STEP(step, Class, __VA_ARGS__)))
#define UI_BINDING_FOR_EACH_STEP(step, Class, member, ...) \
    step(Class, member) __VA_OPT__(UI_BINDING_AGAIN UI_BINDING_PARENS(step, Class, __VA_ARGS__))
#define UI_BINDING_PARENS ()
#define UI_BINDING_AGAIN() UI_BINDING_FOR_EACH_STEP
#define UI_BINDING_EXPAND(...) \
    UI_BINDING_EXPAND4(UI_BINDING_EXPAND4(UI_BINDING_EXPAND4(UI_BINDING_EXPAND4(__VA_ARGS__))))
#define UI_BINDING_EXPAND4(...) \
    UI_BINDING_EXPAND3(UI_BINDING_EXPAND3(UI_BINDING_EXPAND3(UI_BINDING_EXPAND3(__VA_ARGS__))))
#define UI_BINDING_EXPAND3(...) \
    UI_BINDING_EXPAND2(UI_BINDING_EXPAND2(UI_BINDING_EXPAND2(UI_BINDING_EXPAND2(__VA_ARGS__))))
#define UI_BINDING_EXPAND2(...) \
    UI_BINDING_EXPAND1(UI_BINDING_EXPAND1(UI_BINDING_EXPAND1(UI_BINDING_EXPAND1(__VA_ARGS__))))
#define UI_BINDING_EXPAND1(...) __VA_ARGS__
