#pragma once
// A row of the student's own bookings: the coach, the cost, the approval state and the booked
// time. It comes from the nib "YueCheViewCell" and is reused under "yueCheRecordCell".
#include "platform/TableViewCell.h"

#include <memory>

namespace ui {
class Label;
class TableView;
}  // namespace ui

class YueCheRecordCellTableViewCell : public ui::TableViewCell {
public:
    static void registerClass();
    const char* className() const override { return "YueCheRecordCellTableViewCell"; }

    static const QString& nibName();
    static const QString& cellIdentifier();
    // A cell from the table's reuse queue, else a new one from the nib.
    static std::shared_ptr<YueCheRecordCellTableViewCell> dequeue(ui::TableView& table);

    std::weak_ptr<ui::Label> coachNameLable;
    std::weak_ptr<ui::Label> coastLable;
    std::weak_ptr<ui::Label> statusLable;
    std::weak_ptr<ui::Label> yueCheDate;
};
