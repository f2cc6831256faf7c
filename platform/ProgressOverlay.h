#pragma once
// The progress overlay: a box in the middle of a view holding a busy indicator (or a custom view,
// such as a notice's icon) above a label. It covers the whole view it is added to. A progress
// message takes every touch there, so nothing behind it can be tapped while it shows, and may dim
// that view too; a notice takes no touch: it tells, and the screen behind it goes on answering. It
// keeps in front of the view's other subviews, so a screen presented after it does not cover it.
//
// Showing and hiding fade it in and out (animationDuration seconds). Hidden, it leaves its view
// when it was told to. Several may stack on one view, but only one box shows at a time, so that
// two texts are never drawn over each other:
// - a notice (a short text that hides itself) waits for the notices before it to have had their
//   whole time, and then takes the place of any progress message at once; one that reads the same
//   as a notice showing or waiting there is not added (a key pressed again and again past a limit
//   gives one notice, not a queue of them);
// - while a notice is up, the progress messages under it keep their dimming and their hold on
//   touches, but not their box; once no notice is left, the latest progress message shows its box;
// - an overlay fading out gives way at once to the one whose turn it is.
// The static helpers find the topmost overlay, passing over those that are already on their way
// out: those fading out and the notices (a notice keeps its whole time).
#include "platform/View.h"

#include <QString>

#include <memory>
#include <vector>

namespace ui {

class ActivityIndicator;
class Label;

class ProgressOverlay : public View {
public:
    enum class Mode { BusyIndicator, CustomView };

    static constexpr double animationDuration = 0.3;

    static std::shared_ptr<ProgressOverlay> create(const Rect& frame = {});
    explicit ProgressOverlay(const Rect& frame = {});
    const char* className() const override { return "ProgressOverlay"; }

    // A new overlay over the whole of `view`, added on top of it and shown; none without a view.
    static std::shared_ptr<ProgressOverlay> showOnView(const std::shared_ptr<View>& view, bool animated);
    // The overlays on `view`, bottom to top, those still fading out included.
    static std::vector<std::shared_ptr<ProgressOverlay>> overlaysOnView(const View& view);
    // The overlay added last to `view` that stays until it is hidden (neither fading out nor due to
    // hide itself); none when there is none.
    static std::shared_ptr<ProgressOverlay> topmostOverlayOnView(const View& view);
    // Hides the topmost overlay of `view`; returns whether there was one.
    static bool hideTopmostOverlayOnView(const View& view, bool animated);
    // Adds `notice` over the whole of `view`; it shows in its turn (at once when no other notice
    // is up there) for `seconds`, then hides itself. Until its turn it waits unseen. Nothing is
    // added when a notice that reads the same is showing or waiting there.
    static void showNoticeOnView(const std::shared_ptr<View>& view, const std::shared_ptr<ProgressOverlay>& notice,
                                 double seconds);

    QString labelText() const;
    void setLabelText(const QString& text);
    const std::shared_ptr<Label>& label() const { return m_label; }

    Mode mode() const { return m_mode; }
    void setMode(Mode mode);
    // Shown in place of the busy indicator in Mode::CustomView.
    const std::shared_ptr<View>& customView() const { return m_customView; }
    void setCustomView(const std::shared_ptr<View>& view);
    const std::shared_ptr<ActivityIndicator>& indicator() const { return m_indicator; }

    // Dims the covered view behind the box.
    bool dimsBackground() const { return m_dimsBackground; }
    void setDimsBackground(bool dims);
    // Leaves its superview once hidden.
    bool removesFromSuperviewOnHide() const { return m_removesOnHide; }
    void setRemovesFromSuperviewOnHide(bool removes) { m_removesOnHide = removes; }

    void show(bool animated);
    void hide(bool animated);
    // Hides `delay` seconds from now, unless it has been hidden by then.
    void hideAfterDelay(bool animated, double delay);
    // True from hide() on: the overlay is fading out or gone.
    bool isHiding() const { return m_hiding; }
    // A notice: it hides itself after its time (showNoticeOnView).
    bool isNotice() const { return m_noticeSeconds > 0; }
    // The same text, with the same busy indicator or the same picture beside it.
    bool readsLike(const ProgressOverlay& other) const;
    // True while it shows, or waits for its turn, and will hide itself: a notice on its way out.
    bool willHide() const { return (m_hideScheduled || isNotice()) && !m_hiding; }
    // True once its box shows: a notice whose turn has come, or a progress message that no
    // notice or later progress message covers.
    bool isBoxShown() const { return !m_box->isHidden() && (!isNotice() || m_noticeStarted); }

    // The box in the middle, in the overlay's coordinates.
    const std::shared_ptr<View>& box() const { return m_box; }

    void layoutSubviews() override;

    // The overlay keeps every touch it is given: none reaches the views it covers. (A notice is
    // given none.)
    void touchesBegan(const Touches& touches) override;
    void touchesMoved(const Touches& touches) override;
    void touchesEnded(const Touches& touches) override;
    void touchesCancelled(const Touches& touches) override;

private:
    void finishHiding();
    // Gives the turn on `view` to the overlay that should show its box (see the top of this file).
    static void arrangeTurns(View& view);
    std::shared_ptr<View> contentView() const;

    std::shared_ptr<View> m_box;
    std::shared_ptr<Label> m_label;
    std::shared_ptr<ActivityIndicator> m_indicator;
    std::shared_ptr<View> m_customView;
    Mode m_mode = Mode::BusyIndicator;
    bool m_dimsBackground = false;
    bool m_removesOnHide = false;
    bool m_hiding = false;
    bool m_hideScheduled = false;
    bool m_finished = false;
    double m_noticeSeconds = 0;
    bool m_noticeStarted = false;
    // Notices take their turns in the order they were shown.
    unsigned long long m_noticeOrder = 0;
};

}  // namespace ui
