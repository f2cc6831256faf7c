#include "platform/View.h"

#include "platform/GestureRecognizer.h"
#include "platform/LayoutConstraint.h"
#include "platform/TextInput.h"
#include "platform/Window.h"

#include <algorithm>

namespace ui {

std::shared_ptr<View> View::create(const Rect& frame) { return std::make_shared<View>(frame); }

View::View(const Rect& frame) : m_bounds(Point{}, frame.size), m_center(frame.center()) {}

View::~View() {
    for (auto& subview : m_subviews) subview->m_superview = nullptr;
    for (auto& recognizer : m_gestureRecognizers) recognizer->attachTo(nullptr);
}

// ---- Geometry -------------------------------------------------------------------------------

Rect View::frame() const {
    Rect local(Point{-m_bounds.width() / 2, -m_bounds.height() / 2}, m_bounds.size);
    if (m_transform.isIdentity()) return local.offsetBy(m_center.x, m_center.y);
    return m_transform.apply(local).offsetBy(m_center.x, m_center.y);
}

void View::setFrame(const Rect& frame) {
    willChange(AnimatableProperty::Frame);
    Size oldSize = m_bounds.size;
    m_center = frame.center();
    m_bounds.size = frame.size;
    if (oldSize != frame.size) sizeDidChange();
}

void View::setBounds(const Rect& bounds) {
    willChange(AnimatableProperty::Bounds);
    Size oldSize = m_bounds.size;
    m_bounds = bounds;
    if (oldSize != bounds.size) sizeDidChange();
}

void View::sizeDidChange() {
    setNeedsLayout();
    // Constrained subviews are marked as well: a sibling spaced from one of them asks it to lay
    // itself out first, and must then find it at its new place rather than at its old one.
    for (auto& subview : m_subviews)
        if (!subview->m_constraints.empty()) subview->setNeedsLayout();
}

void View::setCenter(const Point& center) {
    willChange(AnimatableProperty::Center);
    m_center = center;
}

void View::setTransform(const Transform& transform) {
    willChange(AnimatableProperty::Transform);
    m_transform = transform;
}

void View::setAlpha(double alpha) {
    willChange(AnimatableProperty::Alpha);
    m_alpha = std::clamp(alpha, 0.0, 1.0);
}

void View::setBackgroundColor(const Color& color) {
    willChange(AnimatableProperty::BackgroundColor);
    m_backgroundColor = color;
}

// ---- Hierarchy ------------------------------------------------------------------------------

std::shared_ptr<View> View::superview() const {
    return m_superview ? m_superview->weak_from_this().lock() : nullptr;
}

void View::detachFromSuperview() {
    View* parent = m_superview;
    if (!parent) return;
    auto self = shared_from_this();
    parent->willRemoveSubview(self);
    auto& siblings = parent->m_subviews;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), self), siblings.end());
    m_superview = nullptr;
}

void View::insertSubview(const std::shared_ptr<View>& view, size_t index) {
    if (!view || view.get() == this) return;
    // Keeps the view alive while it moves from its old place to the new one.
    auto keep = view;
    if (view->m_superview) view->detachFromSuperview();
    // The views that keep in front stay together above the others, each layer in its own order.
    const size_t frontLayer = frontLayerStart();
    index = view->m_keepsInFront ? std::clamp(index, frontLayer, m_subviews.size()) : std::min(index, frontLayer);
    m_subviews.insert(m_subviews.begin() + static_cast<std::ptrdiff_t>(index), view);
    view->m_superview = this;
    didAddSubview(view);
    view->didMoveToSuperview();
    view->notifyMovedToWindow();
}

void View::addSubview(const std::shared_ptr<View>& view) { insertSubview(view, m_subviews.size() + 1); }

void View::insertSubviewBelow(const std::shared_ptr<View>& view, const std::shared_ptr<View>& sibling) {
    auto it = std::find(m_subviews.begin(), m_subviews.end(), sibling);
    if (it == m_subviews.end()) return addSubview(view);
    size_t index = static_cast<size_t>(it - m_subviews.begin());
    // Taking the view out first may shift the sibling down by one.
    if (view && view->m_superview == this) {
        auto current = std::find(m_subviews.begin(), m_subviews.end(), view);
        if (current < it) --index;
    }
    insertSubview(view, index);
}

void View::insertSubviewAbove(const std::shared_ptr<View>& view, const std::shared_ptr<View>& sibling) {
    auto it = std::find(m_subviews.begin(), m_subviews.end(), sibling);
    if (it == m_subviews.end()) return addSubview(view);
    size_t index = static_cast<size_t>(it - m_subviews.begin()) + 1;
    if (view && view->m_superview == this) {
        auto current = std::find(m_subviews.begin(), m_subviews.end(), view);
        if (current < it) --index;
    }
    insertSubview(view, index);
}

void View::removeFromSuperview() {
    if (!m_superview) return;
    auto self = shared_from_this();  // the superview may hold the last strong reference
    // A view leaving the screen takes its keyboard with it.
    endEditing(true);
    detachFromSuperview();
    didMoveToSuperview();
    notifyMovedToWindow();
}

void View::bringSubviewToFront(const std::shared_ptr<View>& view) {
    auto it = std::find(m_subviews.begin(), m_subviews.end(), view);
    if (it == m_subviews.end()) return;
    if (view->m_keepsInFront) {
        std::rotate(it, it + 1, m_subviews.end());
        return;
    }
    const auto frontLayer = m_subviews.begin() + static_cast<std::ptrdiff_t>(frontLayerStart());
    if (it < frontLayer) std::rotate(it, it + 1, frontLayer);
}

size_t View::frontLayerStart() const {
    auto it = std::find_if(m_subviews.begin(), m_subviews.end(), [](const auto& v) { return v->m_keepsInFront; });
    return static_cast<size_t>(it - m_subviews.begin());
}

void View::sendSubviewToBack(const std::shared_ptr<View>& view) {
    auto it = std::find(m_subviews.begin(), m_subviews.end(), view);
    if (it == m_subviews.end()) return;
    const auto layerStart =
        view->m_keepsInFront ? m_subviews.begin() + static_cast<std::ptrdiff_t>(frontLayerStart()) : m_subviews.begin();
    std::rotate(layerStart, it, it + 1);
}

std::shared_ptr<View> View::viewWithTag(int tag) {
    if (m_tag == tag) return shared_from_this();
    for (auto& subview : m_subviews) {
        if (auto found = subview->viewWithTag(tag)) return found;
    }
    return nullptr;
}

bool View::isDescendantOf(const View* view) const {
    for (const View* v = this; v; v = v->m_superview) {
        if (v == view) return true;
    }
    return false;
}

const View* View::root() const {
    const View* v = this;
    while (v->m_superview) v = v->m_superview;
    return v;
}

std::shared_ptr<Window> View::window() const {
    const View* top = root();
    auto* window = dynamic_cast<const Window*>(top);
    if (!window) return nullptr;
    return std::static_pointer_cast<Window>(const_cast<View*>(top)->weak_from_this().lock());
}

void View::notifyMovedToWindow() {
    didMoveToWindow();
    for (auto& subview : m_subviews) subview->notifyMovedToWindow();
}

// ---- Coordinates ----------------------------------------------------------------------------

Point View::toSuperview(Point point) const {
    Point offset = point - m_bounds.center();
    return m_transform.apply(offset) + m_center;
}

Point View::fromSuperview(Point point) const {
    Point offset = point - m_center;
    return m_transform.inverted().apply(offset) + m_bounds.center();
}

Point View::convertPointTo(Point point, const View* other) const {
    // Up to the root (or to `other`, when it is an ancestor), then down into `other`.
    const View* v = this;
    while (v != other && v->m_superview) {
        point = v->toSuperview(point);
        v = v->m_superview;
    }
    if (v == other || !other) return point;
    return other->convertPointFrom(point, nullptr);
}

Point View::convertPointFrom(Point point, const View* other) const {
    if (other == this) return point;
    // Bring the point to root coordinates, then walk down from the root to this view.
    if (other) point = other->convertPointTo(point, nullptr);
    std::vector<const View*> chain;
    for (const View* v = this; v->m_superview; v = v->m_superview) chain.push_back(v);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) point = (*it)->fromSuperview(point);
    return point;
}

namespace {
Rect boundingBox(const Point (&corners)[4]) {
    double x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (const auto& p : corners) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}
}  // namespace

Rect View::convertRectTo(const Rect& rect, const View* other) const {
    Point corners[4] = {convertPointTo(rect.origin, other), convertPointTo({rect.maxX(), rect.minY()}, other),
                        convertPointTo({rect.minX(), rect.maxY()}, other), convertPointTo({rect.maxX(), rect.maxY()}, other)};
    return boundingBox(corners);
}

Rect View::convertRectFrom(const Rect& rect, const View* other) const {
    Point corners[4] = {convertPointFrom(rect.origin, other), convertPointFrom({rect.maxX(), rect.minY()}, other),
                        convertPointFrom({rect.minX(), rect.maxY()}, other),
                        convertPointFrom({rect.maxX(), rect.maxY()}, other)};
    return boundingBox(corners);
}

// ---- Hit testing ----------------------------------------------------------------------------

bool View::pointInside(Point point) const { return m_bounds.contains(point); }

std::shared_ptr<View> View::hitTest(Point point) {
    if (m_hidden || m_alpha < 0.01 || !m_userInteractionEnabled) return nullptr;
    if (!pointInside(point)) return nullptr;
    // Front to back; a copy, since nothing should change under us but a subclass might.
    auto subviews = m_subviews;
    for (auto it = subviews.rbegin(); it != subviews.rend(); ++it) {
        if (auto hit = (*it)->hitTest((*it)->fromSuperview(point))) return hit;
    }
    return shared_from_this();
}

// ---- Gesture recognisers --------------------------------------------------------------------

void View::addGestureRecognizer(const std::shared_ptr<GestureRecognizer>& recognizer) {
    if (!recognizer) return;
    if (View* previous = recognizer->view()) {
        if (previous == this) return;
        previous->removeGestureRecognizer(recognizer);
    }
    m_gestureRecognizers.push_back(recognizer);
    recognizer->attachTo(this);
}

void View::removeGestureRecognizer(const std::shared_ptr<GestureRecognizer>& recognizer) {
    auto it = std::find(m_gestureRecognizers.begin(), m_gestureRecognizers.end(), recognizer);
    if (it == m_gestureRecognizers.end()) return;
    (*it)->attachTo(nullptr);
    m_gestureRecognizers.erase(it);
}

// ---- Layout ---------------------------------------------------------------------------------

void View::addConstraint(const std::shared_ptr<LayoutConstraint>& constraint) {
    if (!constraint) return;
    if (std::find(m_constraints.begin(), m_constraints.end(), constraint) != m_constraints.end()) return;
    m_constraints.push_back(constraint);
    setNeedsLayout();
    if (m_superview) m_superview->setNeedsLayout();
}

void View::removeConstraint(const std::shared_ptr<LayoutConstraint>& constraint) {
    auto it = std::find(m_constraints.begin(), m_constraints.end(), constraint);
    if (it == m_constraints.end()) return;
    m_constraints.erase(it);
    setNeedsLayout();
}

void View::setNeedsLayout() { m_needsLayout = true; }

void View::layoutIfNeeded() {
    // Top down: a view is placed in its superview, then its subviews are placed by their
    // constraints, so that layoutSubviews sees them where they belong, as on a phone. Applying a
    // constraint twice changes nothing, so a subview that lays itself out again loses nothing.
    if (m_needsLayout) {
        m_needsLayout = false;
        auto constraints = m_constraints;
        for (const auto& constraint : constraints) constraint->apply();
        // Its own constraints may have just resized it; the subviews below are placed against
        // that new size, so this pass has done what the change asked for.
        m_needsLayout = false;
        auto subviews = m_subviews;
        for (auto& subview : subviews) {
            auto pins = subview->m_constraints;
            for (const auto& constraint : pins) constraint->apply();
        }
        layoutSubviews();
    }
    auto subviews = m_subviews;
    for (auto& subview : subviews) subview->layoutIfNeeded();
}

Size View::sizeThatFits(Size) const { return m_bounds.size; }

void View::sizeToFit() {
    Rect current = frame();
    setFrame(Rect(current.origin, sizeThatFits(m_bounds.size)));
}

// ---- Editing and the responder chain --------------------------------------------------------

bool View::endEditing(bool force) {
    auto* first = dynamic_cast<View*>(Responder::firstResponder());
    if (!first || !first->isDescendantOf(this)) return false;
    if (first->resignFirstResponder()) return true;
    if (!force) return false;
    // Forced: the keyboard goes whatever the field's delegate says.
    if (auto* input = dynamic_cast<TextInput*>(first)) {
        input->forceEndEditing();
    } else {
        first->Responder::resignFirstResponder();
    }
    return true;
}

Responder* View::nextResponder() const {
    if (m_owningController) return m_owningController;
    return m_superview;
}

}  // namespace ui
