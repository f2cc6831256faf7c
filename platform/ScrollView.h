#pragma once
// A view larger inside than outside: its content (its subviews) scrolls by the bounds origin, the
// content offset. The user drags it with its own pan recogniser; after a drag it decelerates, or
// with paging on it settles on a page, on the run loop.
//
// Paging: pages are the scroll view's size. A drag ends on the page nearest to the offset where
// the finger lifts, so a drag past half a page goes on to the next page; a flick (faster than
// kFlickVelocity) goes on to the neighbouring page of the one the drag started from, in the
// flick's direction, however short the drag.
#include "platform/View.h"

namespace ui {

class PanGestureRecognizer;
class ScrollViewDelegate;
class Timer;

class ScrollView : public View {
public:
    // Programmatic animated scrolling and paging settle take this long.
    static constexpr double kAnimationDuration = 0.3;
    // Lift-off speed (points per second) from which a drag is a flick.
    static constexpr double kFlickVelocity = 300;
    // How long content under the finger waits for touchesBegan, in case the touch is a drag.
    static constexpr double kContentTouchDelay = 0.15;

    static std::shared_ptr<ScrollView> create(const Rect& frame = {});
    explicit ScrollView(const Rect& frame = {});
    ~ScrollView() override;
    const char* className() const override { return "ScrollView"; }

    Size contentSize() const { return m_contentSize; }
    void setContentSize(Size size) { m_contentSize = size; }
    Point contentOffset() const { return bounds().origin; }
    // Without animation: didScroll at once (when the offset changes). Animated: didScroll per
    // frame and didEndScrollingAnimation after kAnimationDuration. Either stops a running scroll.
    void setContentOffset(Point offset, bool animated = false);
    const EdgeInsets& contentInset() const { return m_contentInset; }
    void setContentInset(const EdgeInsets& inset) { m_contentInset = inset; }

    bool isPagingEnabled() const { return m_pagingEnabled; }
    void setPagingEnabled(bool enabled) { m_pagingEnabled = enabled; }
    bool bounces() const { return m_bounces; }
    void setBounces(bool bounces) { m_bounces = bounces; }
    bool isScrollEnabled() const { return m_scrollEnabled; }
    // Off, the scroll view takes no drags and keeps no touch of its content waiting.
    void setScrollEnabled(bool enabled);
    bool showsHorizontalScrollIndicator() const { return m_showsHorizontalIndicator; }
    void setShowsHorizontalScrollIndicator(bool shows) { m_showsHorizontalIndicator = shows; }
    bool showsVerticalScrollIndicator() const { return m_showsVerticalIndicator; }
    void setShowsVerticalScrollIndicator(bool shows) { m_showsVerticalIndicator = shows; }

    // Scrolls the least distance that shows `rect` (content coordinates), within the content.
    void scrollRectToVisible(const Rect& rect, bool animated);

    std::shared_ptr<ScrollViewDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<ScrollViewDelegate> delegate) { m_delegate = std::move(delegate); }

    bool isDragging() const { return m_dragging; }
    bool isDecelerating() const { return m_motion == Motion::Decelerating; }
    const std::shared_ptr<PanGestureRecognizer>& panGestureRecognizer() const { return m_pan; }

    // The range the content offset rests in (beyond it only while dragging with bounces).
    Point minimumContentOffset() const;
    Point maximumContentOffset() const;

protected:
    // Told after every change of the content offset, before the delegate hears of it.
    virtual void contentOffsetDidChange() {}
    // `offset` brought into the resting range.
    Point clamped(Point offset) const;

private:
    enum class Motion { None, Animating, Decelerating };

    void handlePan(PanGestureRecognizer& pan);
    void endDrag(Point velocity);
    Point pagingTarget(Point velocity) const;
    bool canScrollHorizontally() const;
    bool canScrollVertically() const;
    Point rubberBanded(Point offset) const;
    // Sets the offset and tells whoever listens, when it changed.
    void applyOffset(Point offset);
    // Stops a running animation or deceleration without reporting its end.
    void stopMotion();
    // Eases the offset to `target` over `duration`, then reports the end of `motion`.
    void glideTo(Point target, double duration, Motion motion);
    void startMomentum(Point velocity);
    void finishMotion();
    std::shared_ptr<ScrollView> self();

    Size m_contentSize;
    EdgeInsets m_contentInset;
    bool m_pagingEnabled = false;
    bool m_bounces = true;
    bool m_scrollEnabled = true;
    bool m_showsHorizontalIndicator = true;
    bool m_showsVerticalIndicator = true;
    std::weak_ptr<ScrollViewDelegate> m_delegate;
    std::shared_ptr<PanGestureRecognizer> m_pan;

    bool m_dragging = false;
    Point m_dragStartOffset;

    Motion m_motion = Motion::None;
    std::shared_ptr<Timer> m_frameTimer;
    unsigned m_motionGeneration = 0;
    // A glide: from, to, start time, duration. Momentum: velocity and the last frame's time.
    Point m_glideFrom, m_glideTo;
    double m_glideStart = 0, m_glideDuration = 0;
    Point m_momentum;
    double m_lastFrame = 0;
};

}  // namespace ui
