/*
 * Builds a banner record from one JSON object through fillRecord and a table of keys and setters.
 */
#include "shell/core/ImageLoadModel.h"

std::shared_ptr<ImageLoadModel> ImageLoadModel::messageWithDict(const QJsonObject& dict) {
    auto record = std::make_shared<ImageLoadModel>();
    // The keys are matched as the service spells them, PIC and PIC2 in capitals.
    const std::initializer_list<RecordKey<ImageLoadModel>> keys = {
        {"ID", &ImageLoadModel::setID},       {"PIC", &ImageLoadModel::setPIC},
        {"PIC2", &ImageLoadModel::setPIC2},   {"SubTitle", &ImageLoadModel::setSubTitle},
        {"Title", &ImageLoadModel::setTitle}, {"TuPianURL", &ImageLoadModel::setTuPianURL},
    };
    fillRecord<ImageLoadModel>(*record, dict, keys);
    return record;
}
