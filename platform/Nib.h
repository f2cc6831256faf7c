#pragma once
// A nib: a view tree described in a JSON file of the bundle, instantiated afresh each time (cells,
// sheets, screens loaded by nib name).
#include <QString>
#include <memory>

namespace ui {

class Responder;
class View;

class Nib {
public:
    // Loads the nib's description from the main bundle; throws ui::LoadError naming the nib when
    // it is missing or malformed.
    static std::shared_ptr<Nib> named(const QString& name);

    const QString& name() const { return m_name; }

    // Builds a new view tree. Outlets and actions bind to `owner` where given, else to the
    // top-level view itself (a cell binds to itself). Throws ui::LoadError naming the nib and the
    // outlet or action that is missing or of the wrong type.
    std::shared_ptr<View> instantiate(Responder* owner = nullptr) const;

    explicit Nib(QString name) : m_name(std::move(name)) {}
    virtual ~Nib() = default;

private:
    QString m_name;
};

}  // namespace ui
