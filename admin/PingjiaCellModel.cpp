/*
 * Fills a rating row from a StuPingJiaModel and measures the height that row needs, using one
 * prototype cell made from the nib on first use and reused by every later measurement.
 */
#include "admin/PingjiaCellModel.h"

#include "platform/ClassRegistry.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/Nib.h"
#include "shell/core/StuPingJiaModel.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

void PingjiaCellModel::registerClass() {
    UI_REGISTER_CLASS(PingjiaCellModel)
    UI_OUTLETS(PingjiaCellModel, coachNameLable, stuNameLable, carTypeLable, pjContentLable, pjDateLable, isEatLable,
               img1, img2, img3, img4, img5);
}

double PingjiaCellModel::heightFor(const StuPingJiaModel& rating, double width, double rowHeight) {
    // A row of the nib, laid out at the table's row size, measures the remark as the row will
    // show it.
    static const auto prototype = std::dynamic_pointer_cast<PingjiaCellModel>(ui::Nib::named(nibName)->instantiate());
    // When the nib does not give this class, the table's row height is returned unchanged.
    if (!prototype) return rowHeight;
    prototype->setFrame(ui::Rect(0, 0, width, rowHeight));
    prototype->layoutIfNeeded();
    auto remark = prototype->pjContentLable.lock();
    remark->setText(rating.Remark());
    const double room = remark->frame().height();
    const double needed = remark->sizeThatFits(ui::Size(remark->frame().width(), 1e6)).height;
    // Only growth counts: with a 240 row, a 40-high remark label and text needing 95.3, ceil(55.3)
    // adds 56, giving 296; text that fits gives 240.
    return rowHeight + std::max(0.0, std::ceil(needed - room));
}

void PingjiaCellModel::fill(const StuPingJiaModel& rating) {
    isEatLable.lock()->setText(rating.value2());
    coachNameLable.lock()->setText(rating.JiaoLianName());
    stuNameLable.lock()->setText(rating.PingjiaName());
    carTypeLable.lock()->setText(rating.CarNo());
    pjContentLable.lock()->setText(rating.Remark());
    pjDateLable.lock()->setText(rating.PingjiaDT());

    static const QRegularExpression starCount(QStringLiteral("^[0-5]$"));
    if (!starCount.match(rating.value1()).hasMatch()) return;
    const int stars = rating.value1().toInt();
    const std::weak_ptr<ui::ImageView>* images[] = {&img1, &img2, &img3, &img4, &img5};
    // With value1 "3", img1 to img3 show and img4 and img5 hide; "0" hides all five.
    for (int i = 0; i < 5; ++i) images[i]->lock()->setHidden(i >= stars);
}
