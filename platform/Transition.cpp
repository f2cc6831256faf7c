/*
 * Factory giving a shared Transition of the chosen type and subtype.
 */
#include "platform/Transition.h"

namespace ui {

std::shared_ptr<Transition> Transition::create(Type type, Subtype subtype) {
    return std::make_shared<Transition>(type, subtype);
}

}  // namespace ui
