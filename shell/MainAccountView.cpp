/*
 * Wires the personal-centre panel: registers it for scenes, makes a green panel in code, and on
 * waking from a scene finds its four tagged parts and gives each a tap recogniser whose action
 * does nothing.
 */
#include "shell/MainAccountView.h"

#include "platform/ClassRegistry.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/Log.h"
#include "platform/TapGestureRecognizer.h"
#include "shell/core/WeakAction.h"

void MainAccountView::registerClass() { UI_REGISTER_CLASS(MainAccountView); }

std::shared_ptr<MainAccountView> MainAccountView::create(const ui::Rect& frame) {
    auto panel = std::make_shared<MainAccountView>(frame);
    panel->setBackgroundColor(ui::Color::green());
    return panel;
}

void MainAccountView::awakeFromNib() {
    // Each pair ties a part's field to its tag; the field is written even when no subview has the
    // tag, so it then stays empty.
    const std::pair<std::weak_ptr<ui::View>*, int> parts[] = {
        {&mAccountReg, kRegistrationTag}, {&mAbout, kAboutTag}, {&mServer, kServiceTag}, {&mFeedBack, kFeedbackTag}};
    for (const auto& [part, tag] : parts) {
        auto tagged = viewWithTag(tag);
        *part = tagged;
        // A missing tagged subview gets no recogniser and the loop moves on to the next tag.
        if (!tagged) continue;
        tagged->addGestureRecognizer(ui::TapGestureRecognizer::create(weakAction(*this, &MainAccountView::action)));
    }
    ui::log(QStringLiteral("进入mainAccountViews中。。。。。。"));
}

void MainAccountView::action(ui::GestureRecognizer*) {}
