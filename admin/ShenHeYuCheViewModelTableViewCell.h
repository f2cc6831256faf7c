#pragma once
// The booking row of the coach's reviews and of the school manager's view of a coach's day, from
// the nib "yuYueRecordCell" (reuse identifier "sheHeYuCheView").
#include "platform/TableViewCell.h"

#include <memory>

namespace ui {
class Button;
class Label;
}  // namespace ui
class YuCheRecordModel;

class ShenHeYuCheViewModelTableViewCell : public ui::TableViewCell {
public:
    static inline const QString nibName = QStringLiteral("yuYueRecordCell");
    static inline const QString reuseId = QStringLiteral("sheHeYuCheView");

    static void registerClass();
    using TableViewCell::TableViewCell;
    const char* className() const override { return "ShenHeYuCheViewModelTableViewCell"; }

    // Fills the row from a booking: names, phone, the hour ("SDT-HH:mm"), the booking type, the
    // approval and the settlement. The check button shows the row's tick unless `showsCheck` is
    // off (the school manager's view, which only reads).
    void fill(const YuCheRecordModel& record, bool showsCheck);
    // The tick of an unsettled row: "exam_submit_on" ticked, "exam_submit" not.
    void showTick(bool ticked);

    std::weak_ptr<ui::Label> coachNameLable;
    std::weak_ptr<ui::Label> stuNameLable;
    std::weak_ptr<ui::Label> phoneLable;
    std::weak_ptr<ui::Label> statusLable;
    std::weak_ptr<ui::Label> yuyueDate;
    std::weak_ptr<ui::Label> yueCheType;
    std::weak_ptr<ui::Label> ifJsLable;
    std::weak_ptr<ui::Label> ifJsDescLable;
    std::weak_ptr<ui::Button> isCheckBtn;
    // Carried, never used.
    QString isChecked;
};
