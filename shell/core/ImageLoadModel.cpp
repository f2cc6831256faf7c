#include "shell/core/ImageLoadModel.h"

std::shared_ptr<ImageLoadModel> ImageLoadModel::messageWithDict(const QJsonObject& dict) {
    auto record = std::make_shared<ImageLoadModel>();
    fillRecord<ImageLoadModel>(*record, dict, {
        {"ID", &ImageLoadModel::setID},
        {"PIC", &ImageLoadModel::setPIC},
        {"PIC2", &ImageLoadModel::setPIC2},
        {"SubTitle", &ImageLoadModel::setSubTitle},
        {"Title", &ImageLoadModel::setTitle},
        {"TuPianURL", &ImageLoadModel::setTuPianURL},
    });
    return record;
}
