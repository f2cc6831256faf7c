/*
 * Derives what a row of the student's own bookings shows from the booking's approval, start and
 * end, and writes it into the cell's four labels.
 */
#include "booking/OwnBookingRows.h"

#include "booking/YueCheRecordCellTableViewCell.h"
#include "platform/Label.h"
#include "shell/core/TevTools.h"
#include "shell/core/YuCheRecordModel.h"

bool OwnBookingRows::isPending(const YuCheRecordModel& booking) {
    // A null approval and a single blank count as pending; an empty but non-null string does not,
    // and statusText gives "" for it.
    return booking.IFTongyi().isNull() || booking.IFTongyi() == QLatin1String(" ");
}

QString OwnBookingRows::statusText(const YuCheRecordModel& booking) {
    if (isPending(booking)) return QStringLiteral("待审核");
    if (booking.IFTongyi() == QLatin1String("1")) return QStringLiteral("同意");
    if (booking.IFTongyi() == QLatin1String("0")) return QStringLiteral("拒绝");
    return QStringLiteral("");
}

QString OwnBookingRows::bookedTime(const YuCheRecordModel& booking) {
    // The start is used as the service sent it; only the end goes through getTimeStr.
    return QStringLiteral("%1-%2").arg(booking.SDT(), TevTools::getTimeStr(booking.EDT()));
}

void OwnBookingRows::fill(YueCheRecordCellTableViewCell& cell, const YuCheRecordModel& booking) {
    cell.coachNameLable.lock()->setText(booking.JiaoLianName());
    cell.coastLable.lock()->setText(QStringLiteral("待定"));
    cell.statusLable.lock()->setText(statusText(booking));
    cell.yueCheDate.lock()->setText(bookedTime(booking));
}
