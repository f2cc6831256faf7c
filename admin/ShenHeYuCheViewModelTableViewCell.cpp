/*
 * Fills one booking row from a YuCheRecordModel. registerClass ties the class name and its nine
 * outlets to the nib, so the weak outlet fields are set when the cell is loaded. fill then writes
 * the names, phone and hour, picks the type text and whether the settlement labels show, maps the
 * approval code to a word, and finally decides the check button and its tick. showTick only swaps
 * the check button's background image.
 */
#include "admin/ShenHeYuCheViewModelTableViewCell.h"

#include "platform/Button.h"
#include "platform/ClassRegistry.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "shell/core/TevTools.h"
#include "shell/core/YuCheRecordModel.h"

void ShenHeYuCheViewModelTableViewCell::registerClass() {
    // The outlet names listed here must match the header's fields one for one, or those fields
    // stay empty.
    UI_REGISTER_CLASS(ShenHeYuCheViewModelTableViewCell)
    UI_OUTLETS(ShenHeYuCheViewModelTableViewCell, coachNameLable, stuNameLable, phoneLable, statusLable, yuyueDate,
               yueCheType, ifJsLable, ifJsDescLable, isCheckBtn);
}

void ShenHeYuCheViewModelTableViewCell::fill(const YuCheRecordModel& record, bool showsCheck) {
    auto check = isCheckBtn.lock();
    auto settledDesc = ifJsDescLable.lock();
    auto settledTitle = ifJsLable.lock();
    coachNameLable.lock()->setText(record.JiaoLianName());
    stuNameLable.lock()->setText(record.YuyueName());
    phoneLable.lock()->setText(record.YuyueMobile());
    // The hour reads as SDT exactly as stored, a dash, then EDT as getTimeStr formats it.
    yuyueDate.lock()->setText(QStringLiteral("%1-%2").arg(record.SDT(), TevTools::getTimeStr(record.EDT())));

    const QString& type = record.type();
    auto kind = yueCheType.lock();
    // Type "1" hides both settlement labels, and "2" or "3" shows them. Any other type leaves the
    // type text and the labels' visibility as this reused cell last had them.
    if (type == QLatin1String("1")) {
        kind->setText(QStringLiteral("普通预约"));
        settledDesc->setHidden(true);
        settledTitle->setHidden(true);
    } else if (type == QLatin1String("2") || type == QLatin1String("3")) {
        kind->setText(type == QLatin1String("2") ? QStringLiteral("自由预约") : QStringLiteral("陪练"));
        settledDesc->setHidden(false);
        settledTitle->setHidden(false);
    }

    const QString& approval = record.IFTongyi();
    // The approval code "0" reads as refused and "1" as agreed. Any other value, empty included,
    // reads as pending.
    statusLable.lock()->setText(approval == QLatin1String("0")   ? QStringLiteral("拒绝")
                                : approval == QLatin1String("1") ? QStringLiteral("同意")
                                                                 : QStringLiteral("待处理"));

    // Only an exact "1" counts as settled.
    const bool settled = record.ifjs() == QLatin1String("1");
    settledDesc->setText(settled ? QStringLiteral("已结算") : QStringLiteral("未结算"));
    // In the read-only view the button is hidden, and the early return leaves its tick image
    // untouched.
    if (!showsCheck) {
        check->setHidden(true);
        return;
    }
    // A settled row hides the check button. The tick follows isChecked: "-1" shows it off and "0"
    // shows it on, while any other value keeps the image the reused cell already had.
    check->setHidden(settled);
    if (record.isChecked() == QLatin1String("-1"))
        showTick(false);
    else if (record.isChecked() == QLatin1String("0"))
        showTick(true);
}

void ShenHeYuCheViewModelTableViewCell::showTick(bool ticked) {
    if (auto check = isCheckBtn.lock())
        check->setBackgroundImage(
            ui::Image::named(ticked ? QStringLiteral("exam_submit_on") : QStringLiteral("exam_submit")));
}
