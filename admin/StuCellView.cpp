/*
 * Registers StuCellView and its four label outlets for nib loading.
 */
#include "admin/StuCellView.h"

#include "platform/ClassRegistry.h"
#include "platform/Label.h"

void StuCellView::registerClass() {
    UI_REGISTER_CLASS(StuCellView)
    UI_OUTLETS(StuCellView, name, phone, status, baomingDate);
}
