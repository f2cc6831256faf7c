/*
 * Works out from the box as built how tall it must be to hold the whole message above the buttons,
 * and clamps that height and the box's top to the screen. It then puts the message either straight
 * into the box or into a scroll view, and moves both buttons to the new bottom row.
 */
#include "booking/ConfirmBoxLayout.h"

#include "platform/Button.h"
#include "platform/Label.h"
#include "platform/ScrollView.h"
#include "platform/View.h"

#include <algorithm>
#include <cmath>

void ConfirmBoxLayout::arrange(ui::View& box, const std::shared_ptr<ui::Label>& message, double messageTop,
                               const std::shared_ptr<ui::Button>& cancel, const std::shared_ptr<ui::Button>& confirm,
                               double screenHeight) {
    const double buttonsTop = cancel->frame().y();
    const double buttonHeight = cancel->frame().height();
    const double belowButtons = box.frame().height() - buttonsTop - buttonHeight;
    const ui::Rect text = message->frame();
    const double textHeight = std::ceil(text.height());
    // Example: with buttons at 100, 40 tall, in a 150 box (10 below), a 20-tall message at 50
    // needs max(100, 80), so the height stays 150. An 80-tall message needs max(100, 140) + 50 =
    // 190.
    const double fullHeight = std::max(buttonsTop, messageTop + textHeight + gap) + buttonHeight + belowButtons;

    ui::Rect frame = box.frame();
    frame.size.height = std::min(fullHeight, screenHeight - 2 * gap);
    // The top stays at least gap from the screen's top; when the box is as tall as allowed, it
    // sits exactly gap from both edges.
    frame.origin.y = std::max(gap, std::min(frame.y(), screenHeight - gap - frame.height()));
    box.setFrame(frame);

    const double buttonsY = frame.height() - belowButtons - buttonHeight;
    const double shownHeight = buttonsY - gap - messageTop;
    // The text overflows only when the height clamp cut the box short; shownHeight is then the
    // room left above the buttons.
    if (textHeight <= shownHeight) {
        message->setFrame(ui::Rect(text.x(), messageTop, text.width(), textHeight));
        box.addSubview(message);
    } else {
        auto page = ui::ScrollView::create(ui::Rect(text.x(), messageTop, text.width(), shownHeight));
        page->setContentSize({text.width(), textHeight});
        message->setFrame(ui::Rect(0, 0, text.width(), textHeight));
        page->addSubview(message);
        box.addSubview(page);
    }

    for (const auto& button : {cancel, confirm}) {
        ui::Rect place = button->frame();
        place.origin.y = buttonsY;
        button->setFrame(place);
        box.addSubview(button);
    }
}
