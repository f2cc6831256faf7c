#include "booking/BookingRegistration.h"

#include "booking/FreedCarViewController.h"
#include "booking/YuCheFinishViewController.h"
#include "booking/YueCheRecordCellTableViewCell.h"

void registerBookingClasses() {
    FreedCarViewController::registerClass();
    YueCheRecordCellTableViewCell::registerClass();
    YuCheFinishViewController::registerClass();
}
