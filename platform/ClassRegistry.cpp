/*
 * Keeps the scene-nameable classes in two maps: registered name to entry, and C++ type to name. An
 * object is traced back to its entry through its dynamic type. Lookups return pointers into the
 * maps, or null when nothing matches.
 */
#include "platform/ClassRegistry.h"

#include <cxxabi.h>
#include <cstdlib>

namespace ui {

QString readableTypeName(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle mallocs the readable name; on failure it returns null with a non-zero status,
    // so the mangled name is kept. free of null does nothing.
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    QString name = QString::fromLatin1(status == 0 && demangled ? demangled : type.name());
    std::free(demangled);
    return name;
}

QString OutletValue::typeName() const {
    if (view) return QString::fromLatin1(view->className());
    if (constraint) return QStringLiteral("LayoutConstraint");
    return QStringLiteral("nothing");
}

QString ActionSender::typeName() const {
    if (recognizer) return QString::fromLatin1(recognizer->className());
    if (view) return QString::fromLatin1(view->className());
    return QStringLiteral("nothing");
}

const Binding::Outlet* Binding::outlet(const QString& name) const {
    auto it = m_outlets.find(name);
    return it == m_outlets.end() ? nullptr : &it->second;
}

const Binding::Action* Binding::action(const QString& name) const {
    auto it = m_actions.find(name);
    return it == m_actions.end() ? nullptr : &it->second;
}

ClassRegistry& ClassRegistry::shared() {
    static ClassRegistry registry;
    return registry;
}

ClassRegistry::Entry& ClassRegistry::add(const QString& name, std::type_index type) {
    // Registering again (a test suite's set-up, say) starts a fresh table instead of adding twice.
    Entry& entry = m_byName[name];
    entry = Entry{};
    entry.name = name;
    entry.type = type;
    m_nameByType[type] = name;
    return entry;
}

const ClassRegistry::Entry* ClassRegistry::find(const QString& name) const {
    auto it = m_byName.find(name);
    return it == m_byName.end() ? nullptr : &it->second;
}

const ClassRegistry::Entry* ClassRegistry::findFor(const Responder& object) const {
    // typeid of the reference gives the dynamic type, so only that exact class's entry is found,
    // not a registered base's.
    auto it = m_nameByType.find(std::type_index(typeid(object)));
    return it == m_nameByType.end() ? nullptr : find(it->second);
}

}  // namespace ui
