#include "booking/BookingRegistration.h"

#include "booking/CoachTableViewCell.h"
#include "booking/PeilianViewController.h"
#include "booking/StuPingJiaViewController.h"
#include "booking/StuPjCellModelTableViewCell.h"
#include "booking/StuPjViewController.h"

void registerBookingClasses() {
    StuPjViewController::registerClass();
    StuPingJiaViewController::registerClass();
    StuPjCellModelTableViewCell::registerClass();
    PeilianViewController::registerClass();
    CoachTableViewCell::registerClass();
}
