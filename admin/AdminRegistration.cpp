/*
 * Gathers in one call the registration of the eight administration screens and cells, each
 * entering itself through its own static registerClass.
 */
#include "admin/AdminRegistration.h"

#include "admin/CoachFreeCarViewController.h"
#include "admin/CoachPingJiaViewController.h"
#include "admin/JxStuMsgViewController.h"
#include "admin/LookYyRecoredViewController.h"
#include "admin/PingjiaCellModel.h"
#include "admin/ShenHeYuCheViewModelTableViewCell.h"
#include "admin/StuCellView.h"
#include "admin/coachGeneralYyCarController.h"

// Each call enters only its own class; a screen or cell added to the module needs a further call
// here before anything can load it by name.
void registerAdminClasses() {
    CoachFreeCarViewController::registerClass();
    coachGeneralYyCarController::registerClass();
    LookYyRecoredViewController::registerClass();
    CoachPingJiaViewController::registerClass();
    JxStuMsgViewController::registerClass();
    ShenHeYuCheViewModelTableViewCell::registerClass();
    PingjiaCellModel::registerClass();
    StuCellView::registerClass();
}
