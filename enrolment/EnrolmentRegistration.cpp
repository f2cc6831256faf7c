#include "enrolment/EnrolmentRegistration.h"

#include "enrolment/JiaXiaoController.h"
#include "enrolment/JxTableViewCell.h"
#include "enrolment/MapViewController.h"
#include "enrolment/RegisterController.h"
#include "enrolment/ShoolMessageController.h"
#include "enrolment/StuViewController.h"
#include "enrolment/WybmViewController.h"
#include "enrolment/authenticationViewController.h"

void registerEnrolmentClasses() {
    JiaXiaoController::registerClass();
    JxTableViewCell::registerClass();
    ShoolMessageController::registerClass();
    MapViewController::registerClass();
    RegisterController::registerClass();
    authenticationViewController::registerClass();
    StuViewController::registerClass();
    WybmViewController::registerClass();
}
