#pragma once
// Watches the touches of a view (and of the views inside it) for a gesture, before the views see
// them. The touch dispatcher drives it; once it recognises its gesture, the views' own touches are
// cancelled (unless cancelsTouchesInView is off) and the other recognisers of the touch fail.
//
// States: discrete gestures (tap, swipe) go from Possible straight to Ended; continuous ones (pan)
// go Began, Changed..., Ended or Cancelled. Targets hear every state but Possible and Failed.
#include "platform/Geometry.h"

#include <functional>
#include <memory>
#include <vector>

namespace ui {

class Touch;
class View;

class GestureRecognizer {
public:
    enum class State { Possible, Began, Changed, Ended, Cancelled, Failed };

    GestureRecognizer() = default;
    virtual ~GestureRecognizer();
    GestureRecognizer(const GestureRecognizer&) = delete;
    GestureRecognizer& operator=(const GestureRecognizer&) = delete;

    virtual const char* className() const { return "GestureRecognizer"; }

    // The view it is attached to. A plain pointer: the view holds its recognisers and clears this
    // when it lets one go or is destroyed.
    View* view() const { return m_view; }
    State state() const { return m_state; }

    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled) { m_enabled = enabled; }
    bool cancelsTouchesInView() const { return m_cancelsTouchesInView; }
    void setCancelsTouchesInView(bool cancels) { m_cancelsTouchesInView = cancels; }

    void addTarget(std::function<void(GestureRecognizer&)> target) { m_targets.push_back(std::move(target)); }
    void removeAllTargets() { m_targets.clear(); }

    // Asked when the recogniser is about to leave Possible; false makes it fail instead.
    void setShouldBegin(std::function<bool(GestureRecognizer&)> predicate) { m_shouldBegin = std::move(predicate); }
    // Asked when a finger goes down; false keeps that touch away from this recogniser.
    void setShouldReceiveTouch(std::function<bool(GestureRecognizer&, const Touch&)> predicate) {
        m_shouldReceiveTouch = std::move(predicate);
    }

    // How long the views under the finger wait for touchesBegan while this recogniser has not yet
    // decided (a scroll view waits briefly, so that a drag does not first press what it starts on).
    double touchesBeganDelay() const { return m_touchesBeganDelay; }
    void setTouchesBeganDelay(double seconds) { m_touchesBeganDelay = seconds; }

    // A tap recogniser on a view above an enabled control yields to the control, as on a phone:
    // the control under the finger handles its own taps.
    virtual bool yieldsToControls() const { return false; }

    // Where the current (or last) touch is, in `view`'s coordinates (null: the root's).
    Point locationInView(const View* view) const;

    // Driven by the touch dispatcher, in this order for one finger.
    bool shouldReceive(const Touch& touch);
    void touchBegan(const std::shared_ptr<Touch>& touch);
    void touchMoved();
    void touchEnded();
    void touchCancelled();
    // Another recogniser won the touch.
    void fail();
    // Back to Possible for the next touch.
    void reset();
    // Runs the targets once for the latest state change, if there was one to report.
    void reportStateChange();
    bool hasRecognized() const;

protected:
    virtual void began() {}
    virtual void moved() {}
    virtual void ended() {}
    virtual void cancelled();
    virtual void didReset() {}

    const Touch* touch() const { return m_touch.get(); }
    // Leaves Possible for Began or Ended, unless the should-begin predicate refuses (then Failed).
    void recognize(State state);
    void setState(State state);

private:
    friend class View;
    void attachTo(View* view) { m_view = view; }

    View* m_view = nullptr;
    State m_state = State::Possible;
    bool m_enabled = true;
    bool m_cancelsTouchesInView = true;
    bool m_reportPending = false;
    double m_touchesBeganDelay = 0;
    std::shared_ptr<Touch> m_touch;
    std::vector<std::function<void(GestureRecognizer&)>> m_targets;
    std::function<bool(GestureRecognizer&)> m_shouldBegin;
    std::function<bool(GestureRecognizer&, const Touch&)> m_shouldReceiveTouch;
};

}  // namespace ui
