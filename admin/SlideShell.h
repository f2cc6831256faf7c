#pragma once
// How the hub opens the slide shell for a coach or school account: a new full-screen window,
// shown and made key, whose root is the shell. A school manager (staff role "1") gets the
// school-manager menu and the records screen "lookYyRecords"; every other role the coach menu,
// the drag, and today's free-booking review "coachFreeCar". The parts go into TevTools' slots.
#include <QString>

#include <memory>

namespace ui {
class ViewController;
class Window;
}  // namespace ui

namespace SlideShell {

// `hub` is the menus' superViewController, whose storyboard makes the screens.
std::shared_ptr<ui::Window> buildWindow(const std::shared_ptr<ui::ViewController>& hub, const QString& coachType);

}  // namespace SlideShell
