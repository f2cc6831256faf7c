/*
 * Registers, one after another, each enrolment screen's controllers and the cells and cell model
 * they load, so storyboards and nibs can create them by class name. Each class's registerClass
 * enters its own name, outlets and actions.
 */
#include "enrolment/EnrolmentRegistration.h"

#include "enrolment/AboutUsViewController.h"
#include "enrolment/BaoMingDetailController.h"
#include "enrolment/BaoMingXuZhiController.h"
#include "enrolment/FaceBackViewController.h"
#include "enrolment/JiaXiaoController.h"
#include "enrolment/JxTableViewCell.h"
#include "enrolment/KaoshiMijiViewController.h"
#include "enrolment/KvTgCell.h"
#include "enrolment/MapViewController.h"
#include "enrolment/MnViewController.h"
#include "enrolment/RegisterController.h"
#include "enrolment/ShoolMessageController.h"
#include "enrolment/StuViewController.h"
#include "enrolment/WybmViewController.h"
#include "enrolment/authenticationViewController.h"
#include "enrolment/ksmjCellModel.h"
#include "enrolment/ksmjDetailViewController.h"

void registerEnrolmentClasses() {
    JiaXiaoController::registerClass();
    // The school directory's cells come from the nib "jiaxiaoCell", so their class must be
    // registered before any directory row is built.
    JxTableViewCell::registerClass();
    ShoolMessageController::registerClass();
    MapViewController::registerClass();
    RegisterController::registerClass();
    authenticationViewController::registerClass();
    StuViewController::registerClass();
    WybmViewController::registerClass();
    KaoshiMijiViewController::registerClass();
    ksmjCellModel::registerClass();
    ksmjDetailViewController::registerClass();
    MnViewController::registerClass();
    BaoMingXuZhiController::registerClass();
    // The guide list's cell class, registered beside its controller, so both are known before that
    // scene loads.
    KvTgCell::registerClass();
    BaoMingDetailController::registerClass();
    AboutUsViewController::registerClass();
    FaceBackViewController::registerClass();
}
