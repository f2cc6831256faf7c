/*
 * Registers KvTgCell and its icon, title and desc outlets for the nib.
 */
#include "enrolment/KvTgCell.h"

#include "platform/ClassRegistry.h"
#include "platform/ImageView.h"
#include "platform/Label.h"

void KvTgCell::registerClass() {
    UI_REGISTER_CLASS(KvTgCell)
    UI_OUTLETS(KvTgCell, icon, title, desc);
}
