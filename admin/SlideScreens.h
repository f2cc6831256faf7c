#pragma once
// What the screens of the slide shell share: making a scene by identifier, opening the shell's
// menu from a content screen's menu button, and going back to a new hub.
#include <QString>

#include <memory>
#include <vector>

namespace ui {
class View;
class ViewController;
}  // namespace ui

namespace SlideScreens {

// The scene from `owner`'s storyboard, or from "Main" when it has none.
std::shared_ptr<ui::ViewController> instantiate(const std::shared_ptr<ui::ViewController>& owner,
                                                const QString& identifier);

// The menu button of a coach's screen: opens the coach menu held in TevTools' slots.
void openCoachMenu();
// The menu button of the school manager's records screen: opens the school-manager menu.
void openManagerMenu();

// A new hub ("mainView") presented over `screen`, animated; it reads the sign-in store again.
void presentHub(ui::ViewController& screen);

// Where a screen shows its date picker: the top of its window, so that the shell's content side
// never covers it.
std::shared_ptr<ui::View> pickerHost(ui::ViewController& screen);

// Lays the views side by side, equally wide, across the screen's width (a screen's tab buttons),
// keeping each one's top and height.
void spreadAcrossScreen(const std::vector<std::shared_ptr<ui::View>>& views);

}  // namespace SlideScreens
