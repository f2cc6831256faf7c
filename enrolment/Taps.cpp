#include "enrolment/Taps.h"

#include "platform/TapGestureRecognizer.h"
#include "platform/View.h"

void addTap(ui::View& view, std::function<void(ui::GestureRecognizer&)> handler) {
    view.setUserInteractionEnabled(true);
    // A recogniser wins over a control's own touch handling.
    view.addGestureRecognizer(ui::TapGestureRecognizer::create(std::move(handler)));
}
