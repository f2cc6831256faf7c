/*
 * Registers the learning page's class and logs each time a scene wakes one.
 */
#include "shell/MainLearnCarView.h"

#include "platform/ClassRegistry.h"
#include "platform/Log.h"

void MainLearnCarView::registerClass() { UI_REGISTER_CLASS(MainLearnCarView); }

void MainLearnCarView::awakeFromNib() { ui::log(QStringLiteral("进入MainLearnCarView中...")); }
