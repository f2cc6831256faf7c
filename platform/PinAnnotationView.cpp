/*
 * Sizes a pin view so that its tip stands on the annotation's point, and maps each pin colour to
 * the tint used for its head.
 */
#include "platform/PinAnnotationView.h"

namespace ui {

std::shared_ptr<PinAnnotationView> PinAnnotationView::create(const std::shared_ptr<Annotation>& annotation,
                                                             const QString& reuseIdentifier) {
    return std::make_shared<PinAnnotationView>(annotation, reuseIdentifier);
}

PinAnnotationView::PinAnnotationView(const std::shared_ptr<Annotation>& annotation, const QString& reuseIdentifier)
    : AnnotationView(annotation, reuseIdentifier) {
    // 20 by 36 points. Moving the centre up by half the height, 18, puts the bottom centre on the
    // point.
    setBounds(Rect(Point{}, pinSize));
    // The tip, at the bottom centre, stands on the annotation's point.
    setCenterOffset({0, -pinSize.height / 2});
}

Color PinAnnotationView::pinTint() const {
    switch (m_pinColor) {
    case PinColor::Red: return Color::rgb(214, 46, 40);
    case PinColor::Green: return Color::rgb(66, 168, 60);
    case PinColor::Purple: return Color::rgb(142, 68, 173);
    }
    // Reached only for a PinColor value outside the three named ones.
    return Color::red();
}

}  // namespace ui
