#pragma once
// The platform's view types as scenes name them ("Label", "Button", ...): how to make each, and
// the scene properties each understands. A property is looked up through the view's actual class,
// so an app's subclass of Button takes every Button property. Every platform type is entered when
// the registry is first used (registerPlatformViewTypes).
#include <QJsonValue>
#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace ui {

class View;

class ViewTypes {
public:
    using Factory = std::function<std::shared_ptr<View>()>;

    static ViewTypes& shared();

    void addType(const QString& name, Factory factory) { m_factories[name] = std::move(factory); }
    // A property of every view that is a V. Setters throw std::invalid_argument for a bad value.
    template <class V>
    void addProperty(const QString& key, std::function<void(V&, const QJsonValue&)> setter) {
        m_properties.push_back(Property{key, [setter](View& view, const QJsonValue& value) {
                                            auto* typed = dynamic_cast<V*>(&view);
                                            if (!typed) return false;
                                            setter(*typed, value);
                                            return true;
                                        }});
    }

    // Null for an unknown type.
    std::shared_ptr<View> make(const QString& type) const;
    bool knowsType(const QString& type) const { return m_factories.count(type) > 0; }
    // Sets one property; false when no class of the view has a property of that name.
    bool apply(View& view, const QString& key, const QJsonValue& value) const;

private:
    ViewTypes();
    struct Property {
        QString key;
        std::function<bool(View&, const QJsonValue&)> apply;
    };

    std::map<QString, Factory> m_factories;
    std::vector<Property> m_properties;
};

// Enters the platform's view types and their properties (ViewTypeRegistrations.cpp).
void registerPlatformViewTypes(ViewTypes& types);

}  // namespace ui
