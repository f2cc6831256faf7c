/*
 * Builds a row of star buttons that each send their tap to the CustomStar holding them. That view
 * selects the stars up to the tapped one and records the count. No button keeps a pointer to the
 * view: it is found through the superview at tap time.
 */
#include "booking/CustomStar.h"

#include "platform/Button.h"
#include "platform/Image.h"

std::shared_ptr<CustomStar> CustomStar::create(const ui::Rect& frame) { return std::make_shared<CustomStar>(frame); }

std::shared_ptr<CustomStar> CustomStar::create(const ui::Rect& frame, int starCount, const QString& normalImage,
                                               const QString& selectedImage, double starW, double starH,
                                               double spacing) {
    auto stars = create(frame);
    // Set before the buttons; matchDescription uses it to ignore any subview whose tag lies
    // outside 0 to m_num - 1.
    stars->m_num = starCount;
    for (int i = 0; i < starCount; ++i) {
        auto star = ui::Button::create(ui::Rect((starW + spacing) * i, 0, starW, starH));
        star->setBackgroundImage(ui::Image::named(normalImage), ui::ControlState::Normal);
        star->setBackgroundImage(ui::Image::named(selectedImage), ui::ControlState::Selected);
        star->setTag(i);
        // The star view owns its stars; the action reaches it through the star's superview.
        star->addTarget(ui::ControlEvent::TouchUpInside, [](ui::Control& sender) {
            // A star moved out of a CustomStar finds no view there, and its tap does nothing.
            if (auto view = std::dynamic_pointer_cast<CustomStar>(sender.superview()))
                view->matchDescription(static_cast<ui::Button&>(sender));
        });
        stars->addSubview(star);
    }
    return stars;
}

CustomStar::CustomStar(const ui::Rect& frame) : ui::View(frame) { setBackgroundColor(ui::Color::clear()); }

void CustomStar::matchDescription(ui::Button& star) {
    const int chosen = star.tag();
    for (const auto& subview : subviews()) {
        auto button = std::dynamic_pointer_cast<ui::Button>(subview);
        if (!button || button->tag() < 0 || button->tag() >= m_num) continue;
        button->setSelected(button->tag() <= chosen);
    }
    // Example: tapping the star tagged 2 selects tags 0, 1 and 2 and stores "3".
    m_startCount = QString::number(chosen + 1);
}
