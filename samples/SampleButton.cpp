#include "samples/SampleButton.h"

#include "platform/Button.h"
#include "platform/View.h"

// Also turns the host view white. The returned button has no target, so a caller that wants a tap
// action must add one.
std::shared_ptr<ui::Button> addSampleButton(const std::shared_ptr<ui::View>& view, double width, const QString& title) {
    view->setBackgroundColor(ui::Color::white());
    auto button = ui::Button::create(ui::Rect(50, 150, width, 40));
    button->setBackgroundColor(ui::Color::purple());
    button->setTitle(title);
    view->addSubview(button);
    return button;
}
