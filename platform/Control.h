#pragma once
// A view that turns touches into actions: it tracks a finger from touch-down to lift-off, shows
// itself highlighted meanwhile, and sends the actions registered for each control event.
#include "platform/View.h"

#include <functional>
#include <map>

namespace ui {

enum class ControlEvent {
    TouchDown,
    TouchUpInside,
    TouchUpOutside,
    ValueChanged,
    EditingDidBegin,
    EditingChanged,
    EditingDidEnd,
    EditingDidEndOnExit,
};

// The state a control shows; per-state looks fall back to Normal where a state has none.
enum class ControlState { Normal, Highlighted, Selected, Disabled };

class Control : public View {
public:
    using Action = std::function<void(Control&)>;

    // How far outside its bounds a finger may be lifted and still count as inside.
    static constexpr double kTouchSlop = 25;

    enum class HorizontalAlignment { Center, Left, Right, Fill };
    enum class VerticalAlignment { Center, Top, Bottom, Fill };

    static std::shared_ptr<Control> create(const Rect& frame = {});
    using View::View;
    const char* className() const override { return "Control"; }

    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);
    bool isHighlighted() const { return m_highlighted; }
    void setHighlighted(bool highlighted);
    // Disabled wins over highlighted, which wins over selected.
    ControlState state() const;

    HorizontalAlignment contentHorizontalAlignment() const { return m_horizontalAlignment; }
    void setContentHorizontalAlignment(HorizontalAlignment alignment);
    VerticalAlignment contentVerticalAlignment() const { return m_verticalAlignment; }
    void setContentVerticalAlignment(VerticalAlignment alignment);

    void addTarget(ControlEvent event, Action action);
    void removeAllTargets();
    bool hasTargets(ControlEvent event) const;
    // Runs the actions of `event` in the order they were added.
    void sendActionsForControlEvents(ControlEvent event);

    bool isTracking() const { return m_tracking; }

    // Tracking. A disabled control hands its touches on, as a plain view would.
    void touchesBegan(const Touches& touches) override;
    void touchesMoved(const Touches& touches) override;
    void touchesEnded(const Touches& touches) override;
    void touchesCancelled(const Touches& touches) override;

protected:
    // Told after the shown state changed, so that subclasses restyle themselves.
    virtual void stateDidChange() {}
    bool isTouchInside(const Touches& touches) const;

private:
    bool m_enabled = true;
    bool m_selected = false;
    bool m_highlighted = false;
    bool m_tracking = false;
    HorizontalAlignment m_horizontalAlignment = HorizontalAlignment::Center;
    VerticalAlignment m_verticalAlignment = VerticalAlignment::Center;
    std::map<ControlEvent, std::vector<Action>> m_actions;
};

}  // namespace ui
