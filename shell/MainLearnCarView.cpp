#include "shell/MainLearnCarView.h"

#include "platform/ClassRegistry.h"
#include "platform/Log.h"

void MainLearnCarView::registerClass() {
    ui::ClassRegistry::shared().registerClass<MainLearnCarView>(QStringLiteral("MainLearnCarView"));
}

void MainLearnCarView::awakeFromNib() { ui::log(QStringLiteral("进入MainLearnCarView中...")); }
