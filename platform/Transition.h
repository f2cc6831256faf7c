#pragma once
// A transition of a layer's content: the view's new look comes in (pushing the old one out, or
// fading over it) from the given side over the duration. The renderer asks progressAt(t).
#include "platform/Animation.h"

namespace ui {

class Transition : public Animation {
public:
    enum class Type { Fade, Push, MoveIn, Reveal };
    enum class Subtype { FromLeft, FromRight, FromTop, FromBottom };

    static std::shared_ptr<Transition> create(Type type = Type::Fade, Subtype subtype = Subtype::FromRight);
    Transition(Type type, Subtype subtype) : m_type(type), m_subtype(subtype) {}

    Type type() const { return m_type; }
    void setType(Type type) { m_type = type; }
    Subtype subtype() const { return m_subtype; }
    void setSubtype(Subtype subtype) { m_subtype = subtype; }

private:
    Type m_type;
    Subtype m_subtype;
};

}  // namespace ui
