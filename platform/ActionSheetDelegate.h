#pragma once
// The answer a slide-up sheet gives the screen that opened it: which button closed it, by index.
// A screen that opens several kinds of sheet answers them all in this one operation and tells them
// apart by the index alone, so each kind of sheet keeps to its own indexes (the city picker: 0
// closed, 1 a city confirmed).
#include <memory>

namespace ui {

class View;

class ActionSheetDelegate {
public:
    virtual ~ActionSheetDelegate() = default;
    virtual void actionSheet(const std::shared_ptr<View>& sheet, int index) = 0;
};

}  // namespace ui
