#pragma once
// The rating row of a coach's day, from the nib "PingjiaCellView" (reuse identifier
// "pingJiaCellView"): who rated, the car, the text, the time, the yes/no answer and one to five
// stars. The remark is shown whole: its label takes every line it needs, and the row grows for it
// (heightFor).
#include "platform/TableViewCell.h"

#include <memory>

namespace ui {
class ImageView;
class Label;
}  // namespace ui
class StuPingJiaModel;

class PingjiaCellModel : public ui::TableViewCell {
public:
    static inline const QString nibName = QStringLiteral("PingjiaCellView");
    static inline const QString reuseId = QStringLiteral("pingJiaCellView");

    static void registerClass();
    using TableViewCell::TableViewCell;
    const char* className() const override { return "PingjiaCellModel"; }

    // Fills the row from a rating. The stars follow value1: "0" none, "1" to "5" that many from
    // the first; any other value leaves them as they are.
    void fill(const StuPingJiaModel& rating);

    // The height of a row of the given width that shows the rating's whole remark: the table's
    // own row height, grown by the lines the remark needs beyond the room that height leaves it.
    static double heightFor(const StuPingJiaModel& rating, double width, double rowHeight);

    std::weak_ptr<ui::Label> coachNameLable;
    std::weak_ptr<ui::Label> stuNameLable;
    std::weak_ptr<ui::Label> carTypeLable;
    std::weak_ptr<ui::Label> pjContentLable;
    std::weak_ptr<ui::Label> pjDateLable;
    std::weak_ptr<ui::Label> isEatLable;
    std::weak_ptr<ui::ImageView> img1;
    std::weak_ptr<ui::ImageView> img2;
    std::weak_ptr<ui::ImageView> img3;
    std::weak_ptr<ui::ImageView> img4;
    std::weak_ptr<ui::ImageView> img5;
};
