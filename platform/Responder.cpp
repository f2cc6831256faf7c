#include "platform/Responder.h"

namespace ui {

Responder::~Responder() {
    // A destroyed responder must not stay behind as the keyboard's owner.
    if (s_firstResponder == this) s_firstResponder = nullptr;
}

void Responder::touchesBegan(const Touches& touches) {
    if (Responder* next = nextResponder()) next->touchesBegan(touches);
}

void Responder::touchesMoved(const Touches& touches) {
    if (Responder* next = nextResponder()) next->touchesMoved(touches);
}

void Responder::touchesEnded(const Touches& touches) {
    if (Responder* next = nextResponder()) next->touchesEnded(touches);
}

void Responder::touchesCancelled(const Touches& touches) {
    if (Responder* next = nextResponder()) next->touchesCancelled(touches);
}

bool Responder::becomeFirstResponder() {
    if (s_firstResponder == this) return true;
    if (!canBecomeFirstResponder()) return false;
    // The current first responder may refuse to let go (a field that insists on its input).
    if (Responder* current = s_firstResponder; current && !current->resignFirstResponder()) return false;
    s_firstResponder = this;
    return true;
}

bool Responder::resignFirstResponder() {
    if (s_firstResponder == this) s_firstResponder = nullptr;
    return true;
}

}  // namespace ui
