/*
 * Binds the general-booking review screen to BookingReviewController. registerClass wires the
 * nib's outlets and actions, and reviewTab picks each tab's button, view, table, select-all button
 * and label. twin returns the fixed settings for this variant, and narrowConstants gives the
 * constraint values for narrow screens. The base controller drives the review; this file only
 * supplies its parts and numbers.
 */
#include "admin/coachGeneralYyCarController.h"

#include "platform/Button.h"
#include "platform/ClassRegistry.h"
#include "platform/Label.h"
#include "platform/LayoutConstraint.h"
#include "platform/TableView.h"

void coachGeneralYyCarController::registerClass() {
    // Action names in the seven .action entries are the nib's; they map to differently named
    // methods, so renaming a method means changing only its entry here.
    UI_REGISTER_CLASS(coachGeneralYyCarController)
    UI_OUTLETS(coachGeneralYyCarController, daichuliBtn, shenheTongguoBtn, shenheJujueBtn, daichuliView,
               shenheTongguoView, shenhejujueView, daichuliTableView, shenheTongyiTableView, shenhejujueTableView,
               checkBtn, checkBtn1, checkBtn2, checkLable, checkLable1, checkLable2, daichuBtnWContraist,
               shenHeBtnWContraist, daichuliSheheTyWidthContraist, shehetgjjWidthContraist, sheHeJujueHContraist,
               checkAllLContraist, sheheJujueLContraist, sheheJujueAgreeBtnLContraist)
    UI_ACTIONS(coachGeneralYyCarController, select1, select2, select3, toLeft, finish)
        .action(QStringLiteral("daichuClick"), &coachGeneralYyCarController::showPendingTab)
        .action(QStringLiteral("shenHeTongClick"), &coachGeneralYyCarController::showApprovedTab)
        .action(QStringLiteral("shenHeJujueClick"), &coachGeneralYyCarController::showRejectedTab)
        .action(QStringLiteral("daichuliAgree"), &coachGeneralYyCarController::approvePending)
        .action(QStringLiteral("daichuliUnAgree"), &coachGeneralYyCarController::rejectPending)
        .action(QStringLiteral("shenheUnAgree"), &coachGeneralYyCarController::rejectApproved)
        .action(QStringLiteral("shenheAgree"), &coachGeneralYyCarController::approveRejected);
}

ReviewTab coachGeneralYyCarController::reviewTab(Tab tab) const {
    switch (tab) {
    case Pending:
        return {daichuliBtn.lock(), daichuliView.lock(), daichuliTableView.lock(), checkBtn.lock(), checkLable.lock()};
    case Approved:
        return {shenheTongguoBtn.lock(), shenheTongguoView.lock(), shenheTongyiTableView.lock(), checkBtn1.lock(),
                checkLable1.lock()};
    // Rejected breaks out of the switch so the shared return below serves it, along with any value
    // outside the three cases.
    case Rejected: break;
    }
    return {shenheJujueBtn.lock(), shenhejujueView.lock(), shenhejujueTableView.lock(), checkBtn2.lock(),
            checkLable2.lock()};
}

const ReviewTwin& coachGeneralYyCarController::twin() const {
    // A function-local static, built once, so the returned reference stays valid for the program's
    // whole life.
    static const ReviewTwin general{QStringLiteral("1"), true};
    return general;
}

std::vector<std::pair<std::shared_ptr<ui::LayoutConstraint>, double>> coachGeneralYyCarController::narrowConstants()
    const {
    // Each pair is a constraint and its constant; a constraint whose outlet is unset comes through
    // as a null pointer from lock().
    return {{daichuBtnWContraist.lock(), 80},           {shenHeBtnWContraist.lock(), 80},
            {daichuliSheheTyWidthContraist.lock(), 80}, {shehetgjjWidthContraist.lock(), 80},
            {sheHeJujueHContraist.lock(), 2},           {checkAllLContraist.lock(), 20},
            {sheheJujueLContraist.lock(), 116},         {sheheJujueAgreeBtnLContraist.lock(), 105}};
}
