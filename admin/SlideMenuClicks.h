#pragma once
// What both menus of the slide shell hold: the shell's menu click handler, which takes the screen
// a menu choice opens, pushes it on the content side and closes the menu.
#include <functional>
#include <memory>

namespace ui {
class ViewController;
}

class SlideMenuClicks {
public:
    using MenuClickBlock = std::function<void(const std::shared_ptr<ui::ViewController>&)>;

    virtual ~SlideMenuClicks() = default;

    const MenuClickBlock& menuClickBlock() const { return m_menuClickBlock; }
    void setMenuClickBlock(MenuClickBlock block) { m_menuClickBlock = std::move(block); }

private:
    MenuClickBlock m_menuClickBlock;
};
