#pragma once
// The classes that scenes and nibs name: each app controller, cell or custom view registers its
// name, a way to make one, and its binding table. Registration is explicit (the app calls its
// register functions at start; a static initialiser in a static library may never run).
//
//   ui::ClassRegistry::shared().registerClass<LoginViewController>("LoginViewController")
//       .outlet("username", &LoginViewController::username)
//       .action("login", &LoginViewController::login);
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
