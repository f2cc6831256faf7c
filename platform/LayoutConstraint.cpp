#include "platform/LayoutConstraint.h"

#include "platform/View.h"

#include <optional>

namespace ui {

namespace {

using Attribute = LayoutConstraint::Attribute;

bool isHorizontal(Attribute attribute) {
    return attribute == Attribute::Leading || attribute == Attribute::Trailing || attribute == Attribute::Width ||
           attribute == Attribute::HorizontalSpacing;
}

// What the constraints of one axis ask of an item: where its near edge goes, where its far edge
// goes, and how long it is. Whatever nobody pins keeps its current value.
struct AxisPins {
    std::optional<double> nearEdge;
    std::optional<double> farEdge;
    std::optional<double> length;
};

// Solves one axis from the current position and length. Near and far edges together win over a
// length (the item stretches between them, as a leading+trailing pair does on a phone).
std::pair<double, double> solveAxis(const AxisPins& pins, double position, double length) {
    if (pins.nearEdge && pins.farEdge) return {*pins.nearEdge, *pins.farEdge - *pins.nearEdge};
    if (pins.length) length = *pins.length;
    if (pins.nearEdge) return {*pins.nearEdge, length};
    if (pins.farEdge) return {*pins.farEdge - length, length};
    return {position, length};
}

void addPin(AxisPins& pins, const LayoutConstraint& constraint, const View& superview) {
    const double c = constraint.constant();
    const Rect& container = superview.bounds();
    switch (constraint.attribute()) {
    // Edges are measured in the superview's content: a scroll view's pinned subviews move with
    // the content rather than staying on the visible part of it.
    case Attribute::Leading: pins.nearEdge = c; break;
    case Attribute::Top: pins.nearEdge = c; break;
    case Attribute::Trailing: pins.farEdge = container.width() - c; break;
    case Attribute::Bottom: pins.farEdge = container.height() - c; break;
    case Attribute::Width:
    case Attribute::Height: pins.length = c; break;
    // The sibling is placed first, so that the spacing is measured from where it ends up.
    case Attribute::HorizontalSpacing:
        if (auto sibling = constraint.sibling()) {
            sibling->layoutIfNeeded();
            pins.nearEdge = sibling->frame().maxX() + c;
        }
        break;
    case Attribute::VerticalSpacing:
        if (auto sibling = constraint.sibling()) {
            sibling->layoutIfNeeded();
            pins.nearEdge = sibling->frame().maxY() + c;
        }
        break;
    }
}

}  // namespace

std::shared_ptr<LayoutConstraint> LayoutConstraint::create(const QString& identifier,
                                                           const std::shared_ptr<View>& item, Attribute attribute,
                                                           double constant, const std::shared_ptr<View>& sibling) {
    return std::make_shared<LayoutConstraint>(identifier, item, attribute, constant, sibling);
}

std::shared_ptr<LayoutConstraint> LayoutConstraint::on(const View& view, Attribute attribute) {
    for (const auto& constraint : view.constraints())
        if (constraint->attribute() == attribute) return constraint;
    return nullptr;
}

LayoutConstraint::LayoutConstraint(const QString& identifier, const std::shared_ptr<View>& item, Attribute attribute,
                                   double constant, const std::shared_ptr<View>& sibling)
    : m_identifier(identifier), m_item(item), m_attribute(attribute), m_constant(constant), m_sibling(sibling) {}

void LayoutConstraint::setConstant(double constant) {
    if (m_constant == constant) return;
    m_constant = constant;
    // The item moves at the next layout pass; its siblings are laid out again too, since a sibling
    // may be spaced from it.
    if (auto item = m_item.lock()) {
        item->setNeedsLayout();
        if (auto superview = item->superview()) {
            superview->setNeedsLayout();
            for (const auto& sibling : superview->subviews()) sibling->setNeedsLayout();
        }
    }
}

void LayoutConstraint::apply() const {
    auto item = m_item.lock();
    if (!item) return;
    auto superview = item->superview();
    if (!superview) return;

    // The whole axis is solved from every constraint the item holds on it, so the result does not
    // depend on the order in which the layout pass applies them (leading+trailing stretch, trailing
    // + width anchor the far edge, and so on).
    const bool horizontal = isHorizontal(m_attribute);
    AxisPins pins;
    bool selfAmongItems = false;
    for (const auto& constraint : item->constraints()) {
        if (!constraint || isHorizontal(constraint->attribute()) != horizontal) continue;
        if (constraint->item() != item) continue;
        if (constraint.get() == this) selfAmongItems = true;
        addPin(pins, *constraint, *superview);
    }
    if (!selfAmongItems) addPin(pins, *this, *superview);

    Rect frame = item->frame();
    if (horizontal) {
        auto [x, width] = solveAxis(pins, frame.x(), frame.width());
        frame = Rect(x, frame.y(), width, frame.height());
    } else {
        auto [y, height] = solveAxis(pins, frame.y(), frame.height());
        frame = Rect(frame.x(), y, frame.width(), height);
    }
    if (frame != item->frame()) item->setFrame(frame);
}

}  // namespace ui
