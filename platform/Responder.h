#pragma once
// The responder chain: touches a view does not handle travel to its next responder (its superview,
// or the view controller whose root view it is), and one responder at a time takes the keyboard.
#include <memory>
#include <vector>

namespace ui {

class Touch;
using Touches = std::vector<std::shared_ptr<Touch>>;

class Responder {
public:
    virtual ~Responder();

    virtual Responder* nextResponder() const { return nullptr; }

    // The defaults hand the touches on to the next responder.
    virtual void touchesBegan(const Touches& touches);
    virtual void touchesMoved(const Touches& touches);
    virtual void touchesEnded(const Touches& touches);
    virtual void touchesCancelled(const Touches& touches);

    virtual bool canBecomeFirstResponder() const { return false; }
    virtual bool becomeFirstResponder();
    virtual bool resignFirstResponder();
    bool isFirstResponder() const { return s_firstResponder == this; }
    static Responder* firstResponder() { return s_firstResponder; }

private:
    static inline Responder* s_firstResponder = nullptr;
};

}  // namespace ui
