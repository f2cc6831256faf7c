#pragma once
// A sheet view that answers an ActionSheetDelegate, so that code which closes a sheet it did not
// open can still tell the sheet's screen.
#include <memory>

namespace ui {

class ActionSheetDelegate;

class ActionSheet {
public:
    virtual ~ActionSheet() = default;
    // The screen that opened the sheet (held weakly by the sheet), if it is still there.
    virtual std::shared_ptr<ActionSheetDelegate> actionSheetDelegate() const = 0;
};

}  // namespace ui
