/*
 * Runs the slide shell. The factory stores both sides, then wires the handlers and adds the views.
 * openMenu and close each run one animation that moves and scales the content side, scales the
 * menu, and switches the visible screen's touches. panPiece follows a drag between the two resting
 * places and records its last direction, so that the drag's end can settle it with open or close.
 * The drag recognizer is made once and is attached only while the open flag is "1".
 */
#include "admin/SlideLayoutViewController.h"

#include "admin/SlideBaseViewController.h"
#include "admin/SlideContentViewController.h"
#include "admin/SlideMenuClicks.h"
#include "platform/PanGestureRecognizer.h"
#include "platform/View.h"
#include "platform/ViewAnimation.h"
#include "shell/core/TevTools.h"
#include "shell/core/WeakAction.h"

namespace {

// Where the content side rests while the menu is closed.
ui::Point screenCentre() { return {TevTools::getScreenWidth() / 2, TevTools::getScreenHeight() / 2}; }

}  // namespace

std::shared_ptr<SlideLayoutViewController> SlideLayoutViewController::initWithContentViewController(
    const std::shared_ptr<SlideContentViewController>& contentViewController,
    const std::shared_ptr<SlideBaseViewController>& menuViewController) {
    // The sides are stored before initData and initComponent run, because both use them.
    // shared_from_this in initData needs the object to be owned already, as make_shared makes it.
    auto shell = std::make_shared<SlideLayoutViewController>();
    shell->m_menuViewController = menuViewController;
    shell->m_contentViewController = contentViewController;
    shell->initData();
    shell->initComponent();
    return shell;
}

void SlideLayoutViewController::initData() {
    std::weak_ptr<SlideLayoutViewController> weakSelf =
        std::static_pointer_cast<SlideLayoutViewController>(shared_from_this());
    // Only a menu that is also SlideMenuClicks gets the handler. With any other menu, choices
    // reach nothing.
    if (auto clicks = std::dynamic_pointer_cast<SlideMenuClicks>(m_menuViewController)) {
        clicks->setMenuClickBlock([weakSelf](const std::shared_ptr<ui::ViewController>& controller) {
            // The handlers hold the shell weakly. The shell owns both sides, so a strong capture
            // would keep all three alive.
            if (auto self = weakSelf.lock()) self->closeWithViewController(controller);
        });
    }
    m_contentViewController->setContentClickBlock([weakSelf] {
        if (auto self = weakSelf.lock()) self->close();
    });
}

void SlideLayoutViewController::initComponent() {
    view()->addSubview(m_menuViewController->view());
    view()->addSubview(m_contentViewController->view());
    m_pan = ui::PanGestureRecognizer::create(weakAction(*this, &SlideLayoutViewController::panPiece));
    // If the flag is already "1" the drag attaches now; otherwise setOpenStr attaches it later.
    attachDragIfOpen();
}

void SlideLayoutViewController::setOpenStr(const QString& openStr) {
    m_openStr = openStr;
    attachDragIfOpen();
}

void SlideLayoutViewController::attachDragIfOpen() {
    // m_dragAttached stops a second attach. Changing the flag away from "1" afterwards does not
    // detach the drag.
    if (m_dragAttached || !m_pan || m_openStr != QLatin1String("1")) return;
    m_contentViewController->view()->addGestureRecognizer(m_pan);
    m_dragAttached = true;
}

void SlideLayoutViewController::openMenu(const std::shared_ptr<SlideContentViewController>& content,
                                         const std::shared_ptr<SlideBaseViewController>& menu) {
    if (!content) return;
    const double width = TevTools::getScreenWidth();
    const double height = TevTools::getScreenHeight();
    // share = (1.15W − 0.5W)/W/3 = 0.65/3 ≈ 0.217, whatever W is. The content side's scale is
    // therefore about 0.783.
    const double share = (width + 0.15 * width - 0.5 * width) / width / 3;
    ui::animate(animationSeconds, [&] {
        content->view()->setCenter({width + 0.15 * width, height / 2});
        // A missing menu is skipped, but the content side still opens.
        if (menu) menu->setScale(1.0);
        content->setScale(1 - share);
        content->setUserInteractionEnabled(false);
    });
}

void SlideLayoutViewController::open() { openMenu(m_contentViewController, m_menuViewController); }

void SlideLayoutViewController::close() {
    ui::animate(animationSeconds, [this] {
        m_contentViewController->view()->setCenter(screenCentre());
        // Closing resets the menu to 0.79. Unlike openMenu, close does not check either side for
        // null.
        m_menuViewController->setScale(closedMenuScale);
        m_contentViewController->setScale(1.0);
        m_contentViewController->setUserInteractionEnabled(true);
    });
}

void SlideLayoutViewController::closeWithViewController(const std::shared_ptr<ui::ViewController>& controller) {
    m_contentViewController->pushViewController(controller, false);
    close();
}

void SlideLayoutViewController::openWithViewController(const std::shared_ptr<ui::ViewController>& controller) {
    m_contentViewController->pushViewController(controller, false);
    open();
}

void SlideLayoutViewController::openWithContentType(int) {}

void SlideLayoutViewController::panPiece(ui::GestureRecognizer* recognizer) {
    auto* pan = dynamic_cast<ui::PanGestureRecognizer*>(recognizer);
    if (!pan) return;
    switch (pan->state()) {
    case ui::GestureRecognizer::State::Changed: {
        const double width = TevTools::getScreenWidth();
        const double height = TevTools::getScreenHeight();
        auto contentView = m_contentViewController->view();
        // The translation is reset to zero after every change, so each Changed event adds only the
        // movement since the last one.
        double x = contentView->center().x + pan->translationInView(view().get()).x;
        // x is clamped to the range W/2 to 1.15W. For W = 400, x = 330 gives share = 130/400/3 ≈
        // 0.108, so the menu scales to about 0.898 and the content side to about 0.892.
        if (x < width / 2)
            x = width / 2;
        else if (x >= width + 0.15 * width)
            x = width + 0.15 * width;
        const double share = (x - width / 2) / width / 3;
        m_menuViewController->setScale(closedMenuScale + share);
        m_contentViewController->setScale(1 - share);
        contentView->setCenter({x, height / 2});
        pan->setTranslation({0, 0}, view().get());

        const double left = contentView->frame().minX();
        // The direction comes from the left edge's motion. If the edge did not move, the side of
        // the screen's centre decides.
        if (left > m_prevMoveX)
            m_direction = towardsOpen;
        else if (left < m_prevMoveX)
            m_direction = towardsClosed;
        else
            m_direction = left > width / 2 ? towardsOpen : towardsClosed;
        m_prevMoveX = left;
        break;
    }
    case ui::GestureRecognizer::State::Ended:
        // If a drag ends with no Changed event yet, the direction is still 0, and neither close
        // nor open runs.
        if (m_direction == towardsClosed)
            close();
        else if (m_direction == towardsOpen)
            open();
        break;
    default: break;
    }
}
