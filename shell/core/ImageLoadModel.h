#pragma once
// A record: one banner item; only TuPianURL, the picture's address, is shown.
#include "shell/core/RecordField.h"

#include <memory>

class ImageLoadModel {
public:
    // Every field from the key of the same name; an empty object gives a record with every
    // field null.
    static std::shared_ptr<ImageLoadModel> messageWithDict(const QJsonObject& dict);

    RECORD_TEXT_FIELD(ID, setID)
    RECORD_TEXT_FIELD(PIC, setPIC)
    RECORD_TEXT_FIELD(PIC2, setPIC2)
    RECORD_TEXT_FIELD(SubTitle, setSubTitle)
    RECORD_TEXT_FIELD(Title, setTitle)
    RECORD_TEXT_FIELD(TuPianURL, setTuPianURL)
};
