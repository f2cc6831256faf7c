#pragma once
// The booking screens' pictures for the README, taken by jiaxiao-screenshots once the shell's are:
// the demo student signs in through the login request, then the general booking (slots taken and
// picked), its confirm overlay, the own bookings and the free booking's slot screen are opened as
// their openers open them, driven by taps, and rendered.
#include <QString>

#include <functional>
#include <memory>

namespace ui {
class Window;
}

struct ScreenshotSteps {
    std::function<void()> settle;                     // lets replies arrive and notices fade
    std::function<void(const QString& name)> shoot;  // renders the screen into the folder
};

void shootBookingScreens(const std::shared_ptr<ui::Window>& window, const ScreenshotSteps& steps);
