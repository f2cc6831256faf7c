/*
 * Builds and runs the content side of the slide shell. The factory makes the stack with its root
 * screen. viewDidLoad adds a tap watcher that reports to tap. tap calls the shell's close handler
 * only while the visible screen has touches turned off, which the shell does through
 * setUserInteractionEnabled while the menu is open.
 */
#include "admin/SlideContentViewController.h"

#include "platform/TapGestureRecognizer.h"
#include "platform/View.h"
#include "shell/core/WeakAction.h"

std::shared_ptr<SlideContentViewController> SlideContentViewController::initWithRootViewController(
    const std::shared_ptr<ui::ViewController>& root) {
    auto content = std::make_shared<SlideContentViewController>();
    // The root is the stack's only screen at first.
    content->setViewControllers({root});
    return content;
}

void SlideContentViewController::viewDidLoad() {
    SlideBaseNavigationViewController::viewDidLoad();
    view()->setBackgroundColor(ui::Color::white());
    auto recognizer = ui::TapGestureRecognizer::create(weakAction(*this, &SlideContentViewController::tap));
    // The tap is only watched: while the menu is closed the visible screen handles it alone.
    recognizer->setCancelsTouchesInView(false);
    view()->addGestureRecognizer(recognizer);
}

// Each call replaces the view's transform. The inherited stored factor is not updated.
void SlideContentViewController::setScale(double scale) { view()->setTransform(ui::Transform::scale(scale, scale)); }

void SlideContentViewController::setUserInteractionEnabled(bool enabled) {
    if (auto visible = visibleViewController()) visible->view()->setUserInteractionEnabled(enabled);
}

void SlideContentViewController::tap() {
    auto visible = visibleViewController();
    // While the visible screen still takes touches, the menu is closed and the tap belongs to that
    // screen alone.
    if (visible && visible->view()->isUserInteractionEnabled()) return;
    if (m_contentClickBlock) m_contentClickBlock();
}
