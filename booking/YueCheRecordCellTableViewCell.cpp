/*
 * A booking-record row cell. It registers its four label outlets and hands out cells through
 * dequeue, which takes one from the table's reuse queue under cellIdentifier, or else instantiates
 * the nib.
 */
#include "booking/YueCheRecordCellTableViewCell.h"

#include "platform/ClassRegistry.h"
#include "platform/Label.h"
#include "platform/Nib.h"
#include "platform/TableView.h"

void YueCheRecordCellTableViewCell::registerClass() {
    UI_REGISTER_CLASS(YueCheRecordCellTableViewCell)
        UI_OUTLETS(YueCheRecordCellTableViewCell, coachNameLable, coastLable, statusLable, yueCheDate);
}

const QString& YueCheRecordCellTableViewCell::nibName() {
    // The name is built once, on the first call, and the same reference is returned after that.
    static const QString name = QStringLiteral("YueCheViewCell");
    return name;
}

const QString& YueCheRecordCellTableViewCell::cellIdentifier() {
    static const QString identifier = QStringLiteral("yueCheRecordCell");
    return identifier;
}

std::shared_ptr<YueCheRecordCellTableViewCell> YueCheRecordCellTableViewCell::dequeue(ui::TableView& table) {
    if (auto reused = std::dynamic_pointer_cast<YueCheRecordCellTableViewCell>(
            table.dequeueReusableCellWithIdentifier(cellIdentifier())))
        return reused;
    auto cell = std::dynamic_pointer_cast<YueCheRecordCellTableViewCell>(ui::Nib::named(nibName())->instantiate());
    // The nib's result is cast to this class, and a failed cast throws, so dequeue never returns
    // null.
    if (!cell) throw std::runtime_error("the nib YueCheViewCell does not make a YueCheRecordCellTableViewCell");
    return cell;
}
