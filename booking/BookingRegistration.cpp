/*
 * Calls the static registerClass of each of the eight booking and rating screen, cell and view
 * classes, one after another, with no other work.
 */
#include "booking/BookingRegistration.h"

#include "booking/CoachTableViewCell.h"
#include "booking/FreedCarViewController.h"
#include "booking/PeilianViewController.h"
#include "booking/StuPingJiaViewController.h"
#include "booking/StuPjCellModelTableViewCell.h"
#include "booking/StuPjViewController.h"
#include "booking/YuCheFinishViewController.h"
#include "booking/YueCheRecordCellTableViewCell.h"

// A new booking or rating class needs its own call added here to be entered with the rest.
void registerBookingClasses() {
    FreedCarViewController::registerClass();
    YueCheRecordCellTableViewCell::registerClass();
    YuCheFinishViewController::registerClass();
    StuPjViewController::registerClass();
    StuPingJiaViewController::registerClass();
    StuPjCellModelTableViewCell::registerClass();
    PeilianViewController::registerClass();
    CoachTableViewCell::registerClass();
}
