/*
 * Puts the overlay shortcuts on the platform's ProgressOverlay. Each call first resolves its host
 * through hostFor, then either builds a self-hiding notice with a bundle icon or shows a progress
 * overlay that stays until hidden. The one-argument overloads pass a null view, so they aim at the
 * application's last window. With no host, every path returns early: nothing is shown, and
 * showMessage returns null.
 */
#include "shell/core/OverlayShortcuts.h"

#include "platform/Application.h"
#include "platform/Image.h"
#include "platform/ImageView.h"
#include "platform/ProgressOverlay.h"
#include "platform/Window.h"

namespace {

// Where an overlay goes: the given view, or else the application's last window.
std::shared_ptr<ui::View> hostFor(const std::shared_ptr<ui::View>& view) {
    // A given view is used as it is; only a null view falls back to the last window, which may
    // itself be null before any window exists.
    if (view) return view;
    return ui::Application::shared().lastWindow();
}

std::shared_ptr<ui::Image> overlayIcon(const QString& name) {
    // The icon is looked up by name under the bundle folder, so "error.png" becomes
    // "OverlayIcons.bundle/error.png".
    return ui::Image::named(QStringLiteral("OverlayIcons.bundle/") + name);
}

}  // namespace

void OverlayShortcuts::show(const QString& text, const QString& icon, const std::shared_ptr<ui::View>& view) {
    std::shared_ptr<ui::View> host = hostFor(view);
    if (!host) return;  // no window yet: nowhere to show it
    // The notice takes the host's bounds as they are at the moment of the call.
    auto notice = ui::ProgressOverlay::create(host->bounds());
    notice->setLabelText(text);
    auto iconView = ui::ImageView::create({}, overlayIcon(icon));
    // Sized to its picture before it is handed over, so the custom view has the icon's own size.
    iconView->sizeToFit();
    notice->setCustomView(iconView);
    notice->setMode(ui::ProgressOverlay::Mode::CustomView);
    // Removal on hide takes each finished notice out of the host once its timed hide is over, so
    // notices do not pile up there.
    notice->setRemovesFromSuperviewOnHide(true);
    ui::ProgressOverlay::showNoticeOnView(host, notice, noticeSeconds);
}

void OverlayShortcuts::showError(const QString& text, const std::shared_ptr<ui::View>& toView) {
    show(text, QStringLiteral("error.png"), toView);
}

void OverlayShortcuts::showSuccess(const QString& text, const std::shared_ptr<ui::View>& toView) {
    show(text, QStringLiteral("success.png"), toView);
}

std::shared_ptr<ui::ProgressOverlay> OverlayShortcuts::showMessage(const QString& text,
                                                                   const std::shared_ptr<ui::View>& toView) {
    std::shared_ptr<ui::View> host = hostFor(toView);
    if (!host) return nullptr;
    // The overlay is returned so that a caller can keep the very one it showed; callers that drop
    // it take it down through hideHUD or hideHUDForView.
    auto overlay = ui::ProgressOverlay::showOnView(host, true);
    overlay->setLabelText(text);
    overlay->setRemovesFromSuperviewOnHide(true);
    overlay->setDimsBackground(true);
    return overlay;
}

void OverlayShortcuts::showSuccess(const QString& text) { showSuccess(text, nullptr); }

void OverlayShortcuts::showError(const QString& text) { showError(text, nullptr); }

std::shared_ptr<ui::ProgressOverlay> OverlayShortcuts::showMessage(const QString& text) {
    return showMessage(text, nullptr);
}

void OverlayShortcuts::hideHUDForView(const std::shared_ptr<ui::View>& view) {
    std::shared_ptr<ui::View> host = hostFor(view);
    // Only one overlay is hidden per call; with no host there is nothing to hide.
    if (host) ui::ProgressOverlay::hideTopmostOverlayOnView(*host, true);
}

void OverlayShortcuts::hideHUD() { hideHUDForView(nullptr); }
