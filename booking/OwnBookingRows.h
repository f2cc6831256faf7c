#pragma once
// What a row of the student's own bookings shows, and which rows may be deleted: the general
// booking's own list and the free booking's list share them.
//
// A booking is pending, and may be deleted, only while its approval is absent or a single blank
// " " (the service's undecided booking); "1" reads "同意", "0" "拒绝".
#include <QString>

#include <memory>

class YuCheRecordModel;
class YueCheRecordCellTableViewCell;

class OwnBookingRows {
public:
    OwnBookingRows() = delete;

    static bool isPending(const YuCheRecordModel& booking);
    // "待审核", "同意", "拒绝"; "" for any other approval.
    static QString statusText(const YuCheRecordModel& booking);
    // "SDT-HH:mm": the start as the service sent it, the end's time of day.
    static QString bookedTime(const YuCheRecordModel& booking);
    // Fills the four labels; the cost reads "待定".
    static void fill(YueCheRecordCellTableViewCell& cell, const YuCheRecordModel& booking);
    static QString deleteTitle() { return QStringLiteral("删除"); }
};
