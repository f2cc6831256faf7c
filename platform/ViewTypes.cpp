#include "platform/ViewTypes.h"

#include "platform/View.h"

namespace ui {

ViewTypes& ViewTypes::shared() {
    static ViewTypes types;
    return types;
}

ViewTypes::ViewTypes() { registerPlatformViewTypes(*this); }

std::shared_ptr<View> ViewTypes::make(const QString& type) const {
    auto it = m_factories.find(type);
    return it == m_factories.end() ? nullptr : it->second();
}

bool ViewTypes::apply(View& view, const QString& key, const QJsonValue& value) const {
    // Later entries are the more specific classes' (registered after their bases), so they win.
    for (auto it = m_properties.rbegin(); it != m_properties.rend(); ++it)
        if (it->key == key && it->apply(view, value)) return true;
    return false;
}

}  // namespace ui
