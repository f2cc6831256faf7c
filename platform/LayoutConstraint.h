#pragma once
// A named constant that pins one attribute of one view, relative to its superview or to a sibling.
// Changing the constant marks the layout dirty; the next layout pass moves the view. Not a general
// constraint solver: it is what the screens change at run time.
#include <QString>
#include <memory>

namespace ui {

class View;

class LayoutConstraint {
public:
    enum class Attribute {
        Leading,   // item's minX = superview's minX + constant
        Trailing,  // item's maxX = superview's maxX - constant
        Top,       // item's minY = superview's minY + constant
        Bottom,    // item's maxY = superview's maxY - constant
        Width,     // item's width = constant
        Height,    // item's height = constant
        HorizontalSpacing,  // item's minX = sibling's maxX + constant
        VerticalSpacing,    // item's minY = sibling's maxY + constant
    };

    static std::shared_ptr<LayoutConstraint> create(const QString& identifier, const std::shared_ptr<View>& item,
                                                    Attribute attribute, double constant,
                                                    const std::shared_ptr<View>& sibling = nullptr);
    // The constraint that pins `attribute` of `view`, for a screen that moves a view whose
    // constraint has no outlet of its own; none when the view has no such pin.
    static std::shared_ptr<LayoutConstraint> on(const View& view, Attribute attribute);

    const QString& identifier() const { return m_identifier; }
    Attribute attribute() const { return m_attribute; }
    std::shared_ptr<View> item() const { return m_item.lock(); }
    std::shared_ptr<View> sibling() const { return m_sibling.lock(); }
    double constant() const { return m_constant; }
    void setConstant(double constant);

    // Moves or sizes the item so that the constraint holds (called by the layout pass).
    void apply() const;

    LayoutConstraint(const QString& identifier, const std::shared_ptr<View>& item, Attribute attribute,
                     double constant, const std::shared_ptr<View>& sibling);

private:
    QString m_identifier;
    std::weak_ptr<View> m_item;
    Attribute m_attribute;
    double m_constant;
    std::weak_ptr<View> m_sibling;
};

}  // namespace ui
