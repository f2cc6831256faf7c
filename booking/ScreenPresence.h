#pragma once
// Whether a screen is still shown in a window. Replies are never cancelled, so one may arrive
// after its screen was dismissed: the screen still takes its data, but a notice about it would
// pop up over whatever the student looks at now, so the booking and rating screens show their
// notices only while this holds.
#include "platform/View.h"
#include "platform/ViewController.h"

inline bool isOnScreen(const ui::ViewController& screen) {
    const auto view = screen.viewIfLoaded();
    return view && view->window();
}
