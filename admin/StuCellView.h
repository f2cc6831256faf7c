#pragma once
// A row of the student roster, from the nib "StuMessageViewCell" (reuse identifier "stuCell").
#include "platform/TableViewCell.h"

#include <memory>

namespace ui {
class Label;
}

class StuCellView : public ui::TableViewCell {
public:
    static inline const QString nibName = QStringLiteral("StuMessageViewCell");
    static inline const QString reuseId = QStringLiteral("stuCell");

    static void registerClass();
    using TableViewCell::TableViewCell;
    const char* className() const override { return "StuCellView"; }

    std::weak_ptr<ui::Label> name;
    std::weak_ptr<ui::Label> phone;
    std::weak_ptr<ui::Label> status;
    std::weak_ptr<ui::Label> baomingDate;
};
