#pragma once
// A pin standing on the annotation's point (its tip, the bottom centre of the view, lies on the
// point), in one of three colours. A pin that animates its drop falls in from above the map when
// the map first shows it.
#include "platform/AnnotationView.h"
#include "platform/Color.h"

namespace ui {

class PinAnnotationView : public AnnotationView {
public:
    enum class PinColor { Red, Green, Purple };

    static constexpr Size pinSize{20, 36};
    static constexpr double dropDuration = 0.3;

    static std::shared_ptr<PinAnnotationView> create(const std::shared_ptr<Annotation>& annotation,
                                                     const QString& reuseIdentifier);
    PinAnnotationView(const std::shared_ptr<Annotation>& annotation, const QString& reuseIdentifier);
    const char* className() const override { return "PinAnnotationView"; }

    PinColor pinColor() const { return m_pinColor; }
    void setPinColor(PinColor color) { m_pinColor = color; }
    // The colour the renderer paints the pin's head with.
    Color pinTint() const;

    bool animatesDrop() const { return m_animatesDrop; }
    void setAnimatesDrop(bool animates) { m_animatesDrop = animates; }

private:
    PinColor m_pinColor = PinColor::Red;
    bool m_animatesDrop = false;
};

}  // namespace ui
