/*
 * Fills a VlistModel's imgsrc, imgtitle and imgurl fields from the JSON keys of the same names.
 * modelWithDic makes a new model and fills it through initWithDic, which can also refill an
 * existing one.
 */
#include "samples/VlistModel.h"

std::shared_ptr<VlistModel> VlistModel::modelWithDic(const QJsonObject& dict) {
    auto model = std::make_shared<VlistModel>();
    model->initWithDic(dict);
    return model;
}

void VlistModel::initWithDic(const QJsonObject& dict) {
    fillRecord<VlistModel>(*this, dict,
                           {{"imgsrc", &VlistModel::setImgsrc},
                            {"imgtitle", &VlistModel::setImgtitle},
                            {"imgurl", &VlistModel::setImgurl}});
}
