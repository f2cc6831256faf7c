#pragma once
// A swipe: the finger travels far enough in one of the allowed directions, mostly along that axis.
// Recognised while the finger is still moving, as on a phone.
#include "platform/GestureRecognizer.h"

namespace ui {

class SwipeGestureRecognizer : public GestureRecognizer {
public:
    enum Direction : unsigned { Right = 1, Left = 2, Up = 4, Down = 8 };

    // Travel needed along the direction, in root points.
    static constexpr double kMinimumDistance = 30;
    // Travel across (or against) the direction after which it is no longer a swipe.
    static constexpr double kAllowedDeviation = 15;

    static std::shared_ptr<SwipeGestureRecognizer> create(unsigned directions = Right,
                                                          std::function<void(GestureRecognizer&)> target = {});

    const char* className() const override { return "SwipeGestureRecognizer"; }

    unsigned direction() const { return m_directions; }
    void setDirection(unsigned directions) { m_directions = directions; }
    // The direction the finger actually went, once recognised (0 before).
    unsigned recognizedDirection() const { return m_recognized; }

protected:
    void moved() override;
    void ended() override;
    void didReset() override { m_recognized = 0; }

private:
    unsigned m_directions = Right;
    unsigned m_recognized = 0;
};

}  // namespace ui
