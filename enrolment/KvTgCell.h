#pragma once
// A topic row of the enrolment guides, from the nib "KvTgCell" (reuse identifier "Cell"): the
// topic's icon, title and description.
#include "platform/TableViewCell.h"

#include <memory>

namespace ui {
class ImageView;
class Label;
}  // namespace ui

class KvTgCell : public ui::TableViewCell {
public:
    static void registerClass();

    KvTgCell() : ui::TableViewCell(Style::Default, QStringLiteral("Cell")) {}
    const char* className() const override { return "KvTgCell"; }

    std::weak_ptr<ui::ImageView> icon;
    std::weak_ptr<ui::Label> title;
    std::weak_ptr<ui::Label> desc;
};
