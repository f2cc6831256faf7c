/*
 * Binds the free-booking twin of the review screen to its outlets and actions, and maps each tab
 * to its views for BookingReviewController. reviewTab and narrowConstants lock the weak outlets on
 * every call, so the shared code gets shared pointers that come out empty once a view is gone, and
 * this class owns no view. twin() gives booking type "2" and leaves row deselection unanswered.
 */
#include "admin/CoachFreeCarViewController.h"

#include "platform/Button.h"
#include "platform/ClassRegistry.h"
#include "platform/Label.h"
#include "platform/LayoutConstraint.h"
#include "platform/TableView.h"

void CoachFreeCarViewController::registerClass() {
    // The plain names (select1 to select3, toLeft, finish) bind under their own names; the
    // `.action` calls map the storyboard's names onto the shared tab actions.
    UI_REGISTER_CLASS(CoachFreeCarViewController)
    UI_OUTLETS(CoachFreeCarViewController, daiChuliBtn, shenHeTongguoBtn, shenHeJuJueBtn, daichuliView,
               shenhetongyiView, shenhejujueView, daiChuliTableView, shenHeOkTableView, shenHeNoTableView, daichuliBtn,
               selectBtn1, selectBtn2, daichuliLable, shenHeLable, sheHeJujueLable, daichuliAgreeWidthContraist,
               daichuliJuJueContraist, daichuliShenheJJWidthContraist, daichuliShenHeTgWidthContraist,
               daichuliWidthContraist, sheheTgWContraist, sheheJjWidthContraist, agreebtnHContraist, jujueBtnHContraist,
               shehejujueHContraist)
    UI_ACTIONS(CoachFreeCarViewController, select1, select2, select3, toLeft, finish)
        .action(QStringLiteral("daiLiClick"), &CoachFreeCarViewController::showPendingTab)
        .action(QStringLiteral("shenHeTongGuoClick"), &CoachFreeCarViewController::showApprovedTab)
        .action(QStringLiteral("shenHeJuJue"), &CoachFreeCarViewController::showRejectedTab)
        .action(QStringLiteral("daichuLiAgree"), &CoachFreeCarViewController::approvePending)
        .action(QStringLiteral("daichuUnAgree"), &CoachFreeCarViewController::rejectPending)
        .action(QStringLiteral("juJue"), &CoachFreeCarViewController::rejectApproved)
        .action(QStringLiteral("agree"), &CoachFreeCarViewController::approveRejected);
}

ReviewTab CoachFreeCarViewController::reviewTab(Tab tab) const {
    switch (tab) {
    case Pending:
        // daiChuliBtn is the tab button and daichuliBtn the select-all button; the two differ only
        // in the case of one letter.
        return {daiChuliBtn.lock(), daichuliView.lock(), daiChuliTableView.lock(), daichuliBtn.lock(),
                daichuliLable.lock()};
    case Approved:
        return {shenHeTongguoBtn.lock(), shenhetongyiView.lock(), shenHeOkTableView.lock(), selectBtn1.lock(),
                shenHeLable.lock()};
    // Rejected breaks out to the return after the switch, so any value outside the three tabs also
    // gets the rejected tab's views, and the function always returns a value.
    case Rejected: break;
    }
    return {shenHeJuJueBtn.lock(), shenhejujueView.lock(), shenHeNoTableView.lock(), selectBtn2.lock(),
            sheHeJujueLable.lock()};
}

const ReviewTwin& CoachFreeCarViewController::twin() const {
    static const ReviewTwin free{QStringLiteral("2"), false};
    return free;
}

std::vector<std::pair<std::shared_ptr<ui::LayoutConstraint>, double>> CoachFreeCarViewController::narrowConstants()
    const {
    // An empty pointer from a lost outlet stays in the list; contraistView skips it when it sets
    // the values.
    return {{daichuliAgreeWidthContraist.lock(), 80},
            {daichuliJuJueContraist.lock(), 80},
            {daichuliShenheJJWidthContraist.lock(), 80},
            {daichuliShenHeTgWidthContraist.lock(), 80},
            {daichuliWidthContraist.lock(), 80},
            {sheheTgWContraist.lock(), 80},
            {sheheJjWidthContraist.lock(), 80},
            {agreebtnHContraist.lock(), 5},
            {jujueBtnHContraist.lock(), 108},
            {shehejujueHContraist.lock(), 105}};
}
