#pragma once
// A sample screen: its action shows the school picker sheet titled "定位城市" as a plain sheet (no
// slide, no school list asked for) and logs how the sheet was closed.
#include "platform/ActionSheetDelegate.h"
#include "platform/ViewController.h"

namespace ui {
class Button;
}

class SelectJxViewController : public ui::ViewController, public ui::ActionSheetDelegate {
public:
    static void registerClass();
    const char* className() const override { return "SelectJxViewController"; }

    void showLocateView(ui::Button* sender);
    void actionSheet(const std::shared_ptr<ui::View>& sheet, int index) override;
};
