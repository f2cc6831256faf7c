#pragma once
// A drag: begins once the finger has moved a little, then follows it until it lifts. Translation
// counts from where the finger went down, so whatever follows the finger stays under it.
#include "platform/GestureRecognizer.h"

namespace ui {

class PanGestureRecognizer : public GestureRecognizer {
public:
    // How far the finger moves before a drag begins, in root points.
    static constexpr double kMovementThreshold = 10;

    static std::shared_ptr<PanGestureRecognizer> create(std::function<void(GestureRecognizer&)> target = {});

    const char* className() const override { return "PanGestureRecognizer"; }

    // The finger's movement since the translation was last zero, in `view`'s coordinates.
    Point translationInView(const View* view) const;
    void setTranslation(Point translation, const View* view);
    // Points per second, in `view`'s coordinates; zero once the finger has rested before lifting.
    Point velocityInView(const View* view) const;

protected:
    void began() override;
    void moved() override;
    void ended() override;
    void didReset() override;

private:
    // Root-coordinate vectors, converted into a view's coordinates as a difference of points so
    // that scrolling (a bounds origin) does not count.
    Point vectorInView(Point rootVector, const View* view) const;
    void trackVelocity();

    Point m_origin;     // root point where the translation is zero
    Point m_velocity;   // root points per second
    Point m_lastPoint;
    double m_lastTime = 0;
};

}  // namespace ui
