#pragma once
// A record: a picture in a list (its address, title and the page it links to). Nothing fills it.
#include "shell/core/RecordField.h"

#include <memory>

class VlistModel {
public:
    static std::shared_ptr<VlistModel> modelWithDic(const QJsonObject& dict);
    void initWithDic(const QJsonObject& dict);

    RECORD_TEXT_FIELD(imgsrc, setImgsrc)
    RECORD_TEXT_FIELD(imgtitle, setImgtitle)
    RECORD_TEXT_FIELD(imgurl, setImgurl)
};
