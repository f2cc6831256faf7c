#include "shell/MainAccountView.h"

#include "platform/ClassRegistry.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/Log.h"
#include "platform/TapGestureRecognizer.h"

void MainAccountView::registerClass() {
    ui::ClassRegistry::shared().registerClass<MainAccountView>(QStringLiteral("MainAccountView"));
}

std::shared_ptr<MainAccountView> MainAccountView::create(const ui::Rect& frame) {
    auto panel = std::make_shared<MainAccountView>(frame);
    panel->setBackgroundColor(ui::Color::green());
    return panel;
}

void MainAccountView::awakeFromNib() {
    std::weak_ptr<MainAccountView> weakSelf = std::static_pointer_cast<MainAccountView>(shared_from_this());
    const std::pair<std::weak_ptr<ui::View>*, int> parts[] = {
        {&m_mAccountReg, kRegistrationTag}, {&m_mAbout, kAboutTag}, {&m_mServer, kServiceTag}, {&m_mFeedBack, kFeedbackTag}};
    for (const auto& [part, tag] : parts) {
        auto tagged = viewWithTag(tag);
        *part = tagged;
        if (!tagged) continue;
        tagged->addGestureRecognizer(ui::TapGestureRecognizer::create([weakSelf](ui::GestureRecognizer& tap) {
            if (auto panel = weakSelf.lock()) panel->action(&tap);
        }));
    }
    ui::log(QStringLiteral("进入mainAccountViews中。。。。。。"));
}

void MainAccountView::action(ui::GestureRecognizer*) {}
