#pragma once
// The device's screen. The simulator or a test picks the size (320x480, 320x568, 375x667, 414x736);
// new windows and controller views take it.
#include "platform/Geometry.h"

namespace ui {

class Screen {
public:
    static Screen& main();

    Rect bounds() const { return Rect(Point{}, m_size); }
    void setSize(const Size& size) { m_size = size; }

private:
    Screen() = default;
    Size m_size{320, 568};
};

}  // namespace ui
