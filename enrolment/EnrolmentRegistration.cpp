#include "enrolment/EnrolmentRegistration.h"

#include "enrolment/AboutUsViewController.h"
#include "enrolment/BaoMingDetailController.h"
#include "enrolment/BaoMingXuZhiController.h"
#include "enrolment/FaceBackViewController.h"
#include "enrolment/KaoshiMijiViewController.h"
#include "enrolment/KvTgCell.h"
#include "enrolment/MnViewController.h"
#include "enrolment/ksmjCellModel.h"
#include "enrolment/ksmjDetailViewController.h"

void registerEnrolmentClasses() {
    KaoshiMijiViewController::registerClass();
    ksmjCellModel::registerClass();
    ksmjDetailViewController::registerClass();
    MnViewController::registerClass();
    BaoMingXuZhiController::registerClass();
    KvTgCell::registerClass();
    BaoMingDetailController::registerClass();
    AboutUsViewController::registerClass();
    FaceBackViewController::registerClass();
}
