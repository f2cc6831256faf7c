/*
 * Registers the screen together with its showLocateView action. That action opens a JXView sheet
 * titled "定位城市" with this screen as its delegate, and the sheet's answer comes back through
 * actionSheet.
 */
#include "samples/SelectJxViewController.h"

#include "platform/Button.h"
#include "platform/ClassRegistry.h"
#include "platform/Log.h"
#include "shell/core/JXView.h"

void SelectJxViewController::registerClass() {
    UI_REGISTER_CLASS(SelectJxViewController) UI_ACTIONS(SelectJxViewController, showLocateView);
}

void SelectJxViewController::showLocateView(ui::Button*) {
    auto sheet = JXView::create(QStringLiteral("定位城市"),
                                std::static_pointer_cast<SelectJxViewController>(shared_from_this()));
    sheet->showInView(view());
}

void SelectJxViewController::actionSheet(const std::shared_ptr<ui::View>& sheet, int index) {
    if (auto school = std::dynamic_pointer_cast<JXView>(sheet)) (void)school->model();
    // Index 0 is logged as a cancel; every other index is logged as a selection.
    ui::log(index == 0 ? QStringLiteral("Cancel") : QStringLiteral("Select"));
}
