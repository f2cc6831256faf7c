#pragma once
// A rectangle on screen with its subviews, ordered back to front. The base of every visible thing.
#include "platform/Color.h"
#include "platform/Geometry.h"
#include "platform/Responder.h"

#include <memory>
#include <string>
#include <vector>

namespace ui {

class GestureRecognizer;
class LayoutConstraint;
class Window;

// The properties a view animation can carry from old to new values.
enum class AnimatableProperty { Frame, Bounds, Center, Transform, Alpha, BackgroundColor };

// Told before an animatable property of any view changes, so that an animation block can keep the
// old values for the renderer. At most one observer is installed (the animation recorder).
class ViewChangeObserver {
public:
    virtual ~ViewChangeObserver() = default;
    virtual void viewWillChange(class View& view, AnimatableProperty property) = 0;
};

class View : public Responder, public std::enable_shared_from_this<View> {
public:
    static std::shared_ptr<View> create(const Rect& frame = {});
    explicit View(const Rect& frame = {});
    ~View() override;

    virtual const char* className() const { return "View"; }

    // Geometry. The frame is derived from center, bounds size and transform, as on a phone: with a
    // transform other than identity the frame is the bounding box of the transformed bounds.
    // setFrame always sets the center to the frame's middle and the bounds size to the frame's
    // size, whatever the transform (a phone leaves that case undefined); set a transformed view's
    // center and bounds instead when the transform must stay exact.
    Rect frame() const;
    void setFrame(const Rect& frame);
    const Rect& bounds() const { return m_bounds; }
    void setBounds(const Rect& bounds);
    Point center() const { return m_center; }
    void setCenter(const Point& center);
    const Transform& transform() const { return m_transform; }
    void setTransform(const Transform& transform);

    // Appearance.
    double alpha() const { return m_alpha; }
    void setAlpha(double alpha);
    bool isHidden() const { return m_hidden; }
    void setHidden(bool hidden) { m_hidden = hidden; }
    const Color& backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(const Color& color);
    bool clipsToBounds() const { return m_clipsToBounds; }
    void setClipsToBounds(bool clips) { m_clipsToBounds = clips; }
    double cornerRadius() const { return m_cornerRadius; }
    void setCornerRadius(double radius) { m_cornerRadius = radius; }
    double borderWidth() const { return m_borderWidth; }
    void setBorderWidth(double width) { m_borderWidth = width; }
    const Color& borderColor() const { return m_borderColor; }
    void setBorderColor(const Color& color) { m_borderColor = color; }

    // Identity and interaction.
    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }
    bool isUserInteractionEnabled() const { return m_userInteractionEnabled; }
    void setUserInteractionEnabled(bool enabled) { m_userInteractionEnabled = enabled; }

    // Hierarchy. A view holds its subviews strongly and its superview weakly.
    const std::vector<std::shared_ptr<View>>& subviews() const { return m_subviews; }
    std::shared_ptr<View> superview() const;
    void addSubview(const std::shared_ptr<View>& view);
    void insertSubview(const std::shared_ptr<View>& view, size_t index);
    void insertSubviewBelow(const std::shared_ptr<View>& view, const std::shared_ptr<View>& sibling);
    void insertSubviewAbove(const std::shared_ptr<View>& view, const std::shared_ptr<View>& sibling);
    void removeFromSuperview();
    void bringSubviewToFront(const std::shared_ptr<View>& view);
    void sendSubviewToBack(const std::shared_ptr<View>& view);
    // A view that keeps in front stays above every sibling that does not, those added or brought
    // to the front after it included (a notice stays above a screen presented after it).
    bool keepsInFront() const { return m_keepsInFront; }
    void setKeepsInFront(bool keeps) { m_keepsInFront = keeps; }
    // Where the subviews that keep in front begin (the count of subviews when none does).
    size_t frontLayerStart() const;
    // Depth first, this view included.
    std::shared_ptr<View> viewWithTag(int tag);
    bool isDescendantOf(const View* view) const;
    // The window this view is in, if any (the root of its tree, when that root is a window).
    std::shared_ptr<Window> window() const;

    // Coordinates. `other` null means the root of the tree (window coordinates).
    Point convertPointTo(Point point, const View* other) const;
    Point convertPointFrom(Point point, const View* other) const;
    Rect convertRectTo(const Rect& rect, const View* other) const;
    Rect convertRectFrom(const Rect& rect, const View* other) const;

    // Hit testing, in this view's own coordinates: hidden views, alpha below 0.01 and disabled
    // interaction are skipped; subviews are asked front to back through their transforms.
    virtual std::shared_ptr<View> hitTest(Point point);
    virtual bool pointInside(Point point) const;

    // Gesture recognisers get touches before the views they are attached to.
    void addGestureRecognizer(const std::shared_ptr<GestureRecognizer>& recognizer);
    void removeGestureRecognizer(const std::shared_ptr<GestureRecognizer>& recognizer);
    const std::vector<std::shared_ptr<GestureRecognizer>>& gestureRecognizers() const { return m_gestureRecognizers; }

    // Layout: named constraints pin this view's attributes. A view that needs layout applies its
    // own constraints and its subviews', then calls layoutSubviews; layoutIfNeeded then goes on
    // into every subview that needs layout, top down. A new size (setFrame, setBounds) marks the
    // view and its constrained subviews, so that what is pinned to its edges follows.
    void addConstraint(const std::shared_ptr<LayoutConstraint>& constraint);
    void removeConstraint(const std::shared_ptr<LayoutConstraint>& constraint);
    const std::vector<std::shared_ptr<LayoutConstraint>>& constraints() const { return m_constraints; }
    void setNeedsLayout();
    bool needsLayout() const { return m_needsLayout; }
    void layoutIfNeeded();
    virtual void layoutSubviews() {}
    // The size this view would like within `size`; the base answers its current size.
    virtual Size sizeThatFits(Size size) const;
    // Resizes the view to sizeThatFits(its current size), keeping its frame's origin.
    void sizeToFit();

    // Called by the nib and storyboard loaders once the view's tree is built and its outlets and
    // actions are bound: subviews hear it before their superview.
    virtual void awakeFromNib() {}

    // Resigns the first responder inside this view's tree; returns whether one was resigned.
    bool endEditing(bool force);

    // The responder chain: the owning view controller (for a root view), else the superview.
    Responder* nextResponder() const override;
    void setOwningController(Responder* controller) { m_owningController = controller; }
    Responder* owningController() const { return m_owningController; }

    static void setChangeObserver(ViewChangeObserver* observer) { s_changeObserver = observer; }

protected:
    virtual void didAddSubview(const std::shared_ptr<View>&) {}
    virtual void willRemoveSubview(const std::shared_ptr<View>&) {}
    virtual void didMoveToSuperview() {}
    virtual void didMoveToWindow() {}
    void willChange(AnimatableProperty property) {
        if (s_changeObserver) s_changeObserver->viewWillChange(*this, property);
    }

private:
    void sizeDidChange();
    void detachFromSuperview();
    void notifyMovedToWindow();
    // One step up or down the tree: between this view's own coordinates and its superview's,
    // through the transform, which applies around the view's center.
    Point toSuperview(Point point) const;
    Point fromSuperview(Point point) const;
    const View* root() const;

    Rect m_bounds;
    Point m_center;
    Transform m_transform;
    double m_alpha = 1.0;
    bool m_hidden = false;
    Color m_backgroundColor = Color::clear();
    bool m_clipsToBounds = false;
    double m_cornerRadius = 0;
    double m_borderWidth = 0;
    Color m_borderColor = Color::black();
    int m_tag = 0;
    bool m_userInteractionEnabled = true;
    bool m_needsLayout = true;
    bool m_keepsInFront = false;

    std::vector<std::shared_ptr<View>> m_subviews;
    // Plain pointer, so that a view can add subviews while it is being constructed (before any
    // shared_ptr owns it); the superview clears it when it lets the subview go or is destroyed.
    View* m_superview = nullptr;
    std::vector<std::shared_ptr<GestureRecognizer>> m_gestureRecognizers;
    std::vector<std::shared_ptr<LayoutConstraint>> m_constraints;
    Responder* m_owningController = nullptr;

    static inline ViewChangeObserver* s_changeObserver = nullptr;
};

}  // namespace ui
