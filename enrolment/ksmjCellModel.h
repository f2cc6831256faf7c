#pragma once
// A row of the exam-tip and must-read lists, from the nib "ksmijiTableCell" (reuse identifier
// "ksmjCell"): the title beside a small book icon.
#include "platform/TableViewCell.h"

#include <memory>

namespace ui {
class Label;
class LayoutConstraint;
}  // namespace ui

class ksmjCellModel : public ui::TableViewCell {
public:
    static void registerClass();

    ksmjCellModel() : ui::TableViewCell(Style::Default, QStringLiteral("ksmjCell")) {}
    const char* className() const override { return "ksmjCellModel"; }

    std::weak_ptr<ui::Label> contentLable;
    std::weak_ptr<ui::LayoutConstraint> imgHContraist;
};
