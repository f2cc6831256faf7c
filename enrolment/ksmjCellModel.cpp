/*
 * Registers the exam-tip row's title label and image-height constraint as outlets.
 */
#include "enrolment/ksmjCellModel.h"

#include "platform/ClassRegistry.h"
#include "platform/Label.h"
#include "platform/LayoutConstraint.h"

void ksmjCellModel::registerClass() {
    UI_REGISTER_CLASS(ksmjCellModel)
    UI_OUTLETS(ksmjCellModel, contentLable, imgHContraist);
}
