#include "admin/PingjiaCellModel.h"

#include "platform/ClassRegistry.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "shell/core/StuPingJiaModel.h"

#include <QRegularExpression>

void PingjiaCellModel::registerClass() {
    UI_REGISTER_CLASS(PingjiaCellModel)
    UI_OUTLETS(PingjiaCellModel, coachNameLable, stuNameLable, carTypeLable, pjContentLable, pjDateLable, isEatLable,
               img1, img2, img3, img4, img5);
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
    for (int i = 0; i < 5; ++i) images[i]->lock()->setHidden(i >= stars);
}
