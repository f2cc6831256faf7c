#pragma once
// The content side of the slide shell: a navigation stack whose root is the shell's first screen
// and which only grows (each menu choice pushes one more screen). While the menu is open the
// visible screen takes no touches, so a tap lands on this side itself and closes the menu.
#include "admin/SlideBaseNavigationViewController.h"

#include <functional>
#include <memory>

class SlideContentViewController : public SlideBaseNavigationViewController {
public:
    // The side with `root` as its first screen.
    static std::shared_ptr<SlideContentViewController> initWithRootViewController(
        const std::shared_ptr<ui::ViewController>& root);

    const char* className() const override { return "SlideContentViewController"; }

    void viewDidLoad() override;

    // Scales this side's own view about its centre; the factor is not kept.
    void setScale(double scale) override;
    // Lets the visible screen take touches, or not (this side's own view keeps taking them).
    void setUserInteractionEnabled(bool enabled);
    // A tap anywhere on this side: calls the click handler while the visible screen takes none.
    void tap();

    const std::function<void()>& contentClickBlock() const { return m_contentClickBlock; }
    void setContentClickBlock(std::function<void()> block) { m_contentClickBlock = std::move(block); }

private:
    std::function<void()> m_contentClickBlock;
};
