/*
 * Registers the practice-companion screen with its outlets and, once its view loads, changes one
 * layout constant on narrow devices; nothing else runs.
 */
#include "booking/PeilianViewController.h"

#include "platform/ClassRegistry.h"
#include "platform/Button.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/LayoutConstraint.h"
#include "platform/TableView.h"
#include "shell/core/DeviceSize.h"

void PeilianViewController::registerClass() {
    UI_REGISTER_CLASS(PeilianViewController)
        UI_OUTLETS(PeilianViewController, peilianLeadingContraist, startOrderHContraist, selectCityLable, selectSchoolLable,
                   fwLable, xingjiLable, coachTableView, yueCheTableView, fwBtn, xingjiBtn, wangYyBtn, lookYyBtn, yyview,
                   lookYueCheRecordView);
}

void PeilianViewController::viewDidLoad() { contraistView(); }

void PeilianViewController::contraistView() {
    // Only narrow devices change; elsewhere the constraint keeps the scene's value.
    if (DeviceSize::current().isNarrow()) DeviceSize::setConstants({peilianLeadingContraist}, 50);
}
