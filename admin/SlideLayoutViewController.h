#pragma once
// The slide shell in which coach and school-manager accounts work: a menu side, and above it a
// content side that covers the whole screen. Opening slides the content side to the right and
// shrinks it so the menu shows on the left; closing brings it back. A menu choice pushes its
// screen on the content side and closes the menu; a tap on the shrunken content side closes it
// too. A coach's shell (open flag "1") also follows a drag of its content side.
//
// W and H are the main screen's width and height. Open: content centred at (1.15·W, H/2), scaled
// 1 − 0.65/3, menu at 1.0, the visible screen taking no touches. Closed: content centred at
// (W/2, H/2) at scale 1, menu at 0.79, the visible screen taking touches. Both in 0.15 s.
#include "platform/ViewController.h"

#include <QString>

#include <memory>

namespace ui {
class GestureRecognizer;
class PanGestureRecognizer;
}  // namespace ui
class SlideBaseViewController;
class SlideContentViewController;

class SlideLayoutViewController : public ui::ViewController {
public:
    static constexpr double animationSeconds = 0.15;
    // The content side's centre x when open, as a share of the screen width.
    static constexpr double openCentreShare = 1.15;
    static constexpr double closedMenuScale = 0.79;
    // Direction of the last drag movement.
    static constexpr int towardsOpen = 3;
    static constexpr int towardsClosed = 4;

    // The shell over both sides; their views are in place and their handlers set when it returns.
    static std::shared_ptr<SlideLayoutViewController> initWithContentViewController(
        const std::shared_ptr<SlideContentViewController>& contentViewController,
        const std::shared_ptr<SlideBaseViewController>& menuViewController);

    const char* className() const override { return "SlideLayoutViewController"; }

    // The menu opening from wherever it is asked for: the shell itself or a content screen's menu
    // button reaching the sides through TevTools' slots. One animation of 0.15 s.
    static void openMenu(const std::shared_ptr<SlideContentViewController>& content,
                         const std::shared_ptr<SlideBaseViewController>& menu);

    void open();
    void close();
    // Pushes the screen on the content side without animation, then closes the menu.
    void closeWithViewController(const std::shared_ptr<ui::ViewController>& controller);
    // Pushes the screen without animation, then opens the menu.
    void openWithViewController(const std::shared_ptr<ui::ViewController>& controller);
    void openWithContentType(int type);
    // The drag of the content side.
    void panPiece(ui::GestureRecognizer* recognizer);

    // "1" gives the content side the drag; it is attached once, as soon as the flag is "1".
    const QString& openStr() const { return m_openStr; }
    void setOpenStr(const QString& openStr);

    const std::shared_ptr<SlideBaseViewController>& menuViewController() const { return m_menuViewController; }
    const std::shared_ptr<SlideContentViewController>& contentViewController() const { return m_contentViewController; }
    int direction() const { return m_direction; }
    double prevMoveX() const { return m_prevMoveX; }
    const std::shared_ptr<ui::PanGestureRecognizer>& panGestureRecognizer() const { return m_pan; }

private:
    void initData();
    void initComponent();
    void attachDragIfOpen();

    QString m_openStr;
    std::shared_ptr<SlideBaseViewController> m_menuViewController;
    std::shared_ptr<SlideContentViewController> m_contentViewController;
    std::shared_ptr<ui::PanGestureRecognizer> m_pan;
    bool m_dragAttached = false;
    int m_direction = 0;
    double m_prevMoveX = 0;
};
