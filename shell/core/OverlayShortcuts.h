#pragma once
// The shortcuts through which every screen reports: a progress message that stays until hidden,
// short success and error notices with an icon that hide themselves 0.7 s later, and hiding the
// topmost overlay. A view of none means the application's last window, where notices stack: they
// take turns there, each shown whole for its 0.7 s, above every screen, one presented later too,
// and above a progress message shown meanwhile (a reload after an action never buries the action's
// result), which waits beneath with its box hidden until the notices are over.
//
// Hiding passes over what is already on its way out: an overlay fading out (so that two replies
// in quick succession take down two progress messages and none is left blocking the screen) and a
// notice (which keeps its whole 0.7 s even when an unrelated reply comes in meanwhile, such as
// "登录成功" while the hub's news and banner arrive).
#include <QString>

#include <memory>

namespace ui {
class ProgressOverlay;
class View;
}  // namespace ui

class OverlayShortcuts {
public:
    OverlayShortcuts() = delete;

    // Adds a notice with the image `icon` of "OverlayIcons.bundle"; it shows once the notices
    // before it are over, and hides itself 0.7 s later.
    static void show(const QString& text, const QString& icon, const std::shared_ptr<ui::View>& view);
    static void showError(const QString& text, const std::shared_ptr<ui::View>& toView);
    static void showSuccess(const QString& text, const std::shared_ptr<ui::View>& toView);
    // Adds a dimmed overlay with a busy indicator that blocks touches until hidden.
    static std::shared_ptr<ui::ProgressOverlay> showMessage(const QString& text,
                                                            const std::shared_ptr<ui::View>& toView);

    static void showSuccess(const QString& text);
    static void showError(const QString& text);
    static std::shared_ptr<ui::ProgressOverlay> showMessage(const QString& text);

    // Hides, animated, the overlay added last to the view that stays until hidden, if there is one:
    // in practice the latest progress message still showing.
    static void hideHUDForView(const std::shared_ptr<ui::View>& view);
    static void hideHUD();

    // How long a notice stays before it hides itself.
    static constexpr double noticeSeconds = 0.7;
};
