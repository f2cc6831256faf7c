/*
 * Scrolls its content by moving the bounds origin. A pan recogniser set up in the constructor
 * drives handlePan, which follows the finger, at half speed past an edge when bouncing. endDrag
 * then chooses a page settle, a spring back into range, momentum, or nothing. Settles and animated
 * scrolls run through glideTo, an eased interpolation on a repeating run-loop timer; momentum runs
 * through startMomentum, which decays the velocity per frame and hands over to glideTo at an edge.
 * Each offset change goes through applyOffset (subclass hook, then delegate), and stopMotion
 * precedes each new motion so a stale end callback does nothing.
 */
#include "platform/ScrollView.h"

#include "platform/PanGestureRecognizer.h"
#include "platform/RunLoop.h"
#include "platform/ScrollViewDelegate.h"
#include "platform/Timer.h"

#include <algorithm>
#include <cmath>

namespace ui {

namespace {

// About 60 frames a second; each frame reads the run loop's clock rather than assuming this
// interval has passed.
constexpr double kFrameInterval = 1.0 / 60;
// Momentum keeps this share of its speed per millisecond, as a phone's normal deceleration.
constexpr double kDecelerationPerMillisecond = 0.998;
// Below these speeds (points per second) a lifted finger throws nothing, and momentum stops.
constexpr double kMomentumStartSpeed = 50;
// The start speed is well above the stop speed, so a throw that barely qualifies still runs for a
// while before it ends.
constexpr double kMomentumStopSpeed = 10;

// Cubic ease-out, fast at first and flat at the end: easeOut(0) = 0, easeOut(0.5) = 0.875,
// easeOut(1) = 1.
double easeOut(double t) { return 1 - std::pow(1 - t, 3); }

// Assumes low <= high, which maximumContentOffset keeps by never going below the minimum.
double clampAxis(double value, double low, double high) { return std::max(low, std::min(value, high)); }

// Past an edge the content follows the finger at half speed.
double rubberBandAxis(double value, double low, double high) {
    // With low 0 and a raw value of -40 the result is -20: the overshoot is halved.
    if (value < low) return low - (low - value) / 2;
    if (value > high) return high + (value - high) / 2;
    return value;
}

}  // namespace

// Made through make_shared so that weak_from_this() is non-empty, which self() and the frame timer
// callbacks depend on.
std::shared_ptr<ScrollView> ScrollView::create(const Rect& frame) { return std::make_shared<ScrollView>(frame); }

ScrollView::ScrollView(const Rect& frame) : View(frame), m_pan(PanGestureRecognizer::create()) {
    // The bounds are a window onto the content, so content outside them must not draw.
    setClipsToBounds(true);
    m_pan->setTouchesBeganDelay(kContentTouchDelay);
    // A drag belongs to this scroll view only along an axis it can scroll; otherwise it is left to
    // a scroll view around it (a vertical table inside a horizontal pager).
    m_pan->setShouldBegin([](GestureRecognizer& recognizer) {
        // The lambdas capture nothing and find the scroll view through the recogniser's view, so
        // the recogniser, which the view owns, holds no reference back to it.
        auto* scrollView = dynamic_cast<ScrollView*>(recognizer.view());
        if (!scrollView) return false;
        Point t = static_cast<PanGestureRecognizer&>(recognizer).translationInView(scrollView);
        // The larger component of the translation picks the axis, ties going vertical: a
        // translation of (12, -30) is vertical, so the drag begins only if the content can scroll
        // vertically.
        return std::abs(t.x) > std::abs(t.y) ? scrollView->canScrollHorizontally() : scrollView->canScrollVertically();
    });
    m_pan->addTarget([](GestureRecognizer& recognizer) {
        if (auto* scrollView = dynamic_cast<ScrollView*>(recognizer.view()))
            scrollView->handlePan(static_cast<PanGestureRecognizer&>(recognizer));
    });
    addGestureRecognizer(m_pan);
}

ScrollView::~ScrollView() {
    // Stops the run loop calling the repeating frame callback; a one-shot glide end callback may
    // still run but finds the weak pointer expired.
    if (m_frameTimer) m_frameTimer->invalidate();
}

void ScrollView::setScrollEnabled(bool enabled) {
    m_scrollEnabled = enabled;
    m_pan->setEnabled(enabled);
}

// weak_from_this() yields the View base type, hence the static cast; the result is empty for a
// view not owned by a shared_ptr.
std::shared_ptr<ScrollView> ScrollView::self() { return std::static_pointer_cast<ScrollView>(weak_from_this().lock()); }

// ---- Range ----------------------------------------------------------------------------------

Point ScrollView::minimumContentOffset() const { return {-m_contentInset.left, -m_contentInset.top}; }

// The largest offset is the content size plus the far inset minus the visible size, never below
// the minimum. Content 1000 tall, top inset 20, bounds 600: range -20 to 400. Content 300 tall:
// max(-20, -300) = -20, nothing to scroll.
Point ScrollView::maximumContentOffset() const {
    Point low = minimumContentOffset();
    return {std::max(low.x, m_contentSize.width + m_contentInset.right - bounds().width()),
            std::max(low.y, m_contentSize.height + m_contentInset.bottom - bounds().height())};
}

// True only when the range has length; content that exactly fits (max equal to min) does not
// scroll along that axis.
bool ScrollView::canScrollHorizontally() const { return maximumContentOffset().x > minimumContentOffset().x; }
bool ScrollView::canScrollVertically() const { return maximumContentOffset().y > minimumContentOffset().y; }

Point ScrollView::clamped(Point offset) const {
    Point low = minimumContentOffset(), high = maximumContentOffset();
    return {clampAxis(offset.x, low.x, high.x), clampAxis(offset.y, low.y, high.y)};
}

Point ScrollView::rubberBanded(Point offset) const {
    // Without bounces the offset stays within range even while the finger drags past an edge.
    if (!m_bounces) return clamped(offset);
    Point low = minimumContentOffset(), high = maximumContentOffset();
    return {rubberBandAxis(offset.x, low.x, high.x), rubberBandAxis(offset.y, low.y, high.y)};
}

// ---- Offset ---------------------------------------------------------------------------------

void ScrollView::applyOffset(Point offset) {
    // Keeps the subclass hook and the delegate from hearing of a move that did not happen.
    if (offset == contentOffset()) return;
    Rect b = bounds();
    b.origin = offset;
    // The content offset is the bounds origin, so setting the bounds is what shifts every subview.
    setBounds(b);
    // Subclass first, delegate second, so the delegate sees a subclass already updated for the new
    // offset.
    contentOffsetDidChange();
    if (auto d = m_delegate.lock()) d->scrollViewDidScroll(*this);
}

void ScrollView::setContentOffset(Point offset, bool animated) {
    // A running glide or momentum is dropped without its end callback.
    stopMotion();
    if (!animated) return applyOffset(offset);
    // An animated move to the current offset does nothing, so no didEndScrollingAnimation is sent.
    if (offset == contentOffset()) return;
    glideTo(offset, kAnimationDuration, Motion::Animating);
}

void ScrollView::scrollRectToVisible(const Rect& rect, bool animated) {
    const Rect visible = bounds();
    // Per axis: a rect longer than the view, or starting before it, aligns its start; one ending
    // past the far edge aligns its end; otherwise no move. View 0..600 and rect 550..650 give 650
    // - 600 = 50.
    auto axis = [](double current, double length, double rectMin, double rectMax) {
        if (rectMax - rectMin > length || rectMin < current) return rectMin;
        if (rectMax > current + length) return rectMax - length;
        return current;
    };
    Point target{axis(visible.minX(), visible.width(), rect.minX(), rect.maxX()),
                 axis(visible.minY(), visible.height(), rect.minY(), rect.maxY())};
    // Clamped so that showing a rect near the end never scrolls past the content.
    setContentOffset(clamped(target), animated);
}

// ---- Dragging -------------------------------------------------------------------------------

void ScrollView::handlePan(PanGestureRecognizer& pan) {
    using State = GestureRecognizer::State;
    // Holds a strong reference until the switch ends, so members stay valid if a delegate callback
    // releases the last owner.
    auto keep = self();  // the delegate may let go of this view
    switch (pan.state()) {
    case State::Began:
        stopMotion();
        m_dragging = true;
        // The translation is cumulative since Began, so each move is measured from this offset.
        m_dragStartOffset = contentOffset();
        if (auto d = m_delegate.lock()) d->scrollViewWillBeginDragging(*this);
        // Falls through so the Began event also applies its translation.
        [[fallthrough]];
    case State::Changed: {
        Point t = pan.translationInView(this);
        Point raw = m_dragStartOffset;
        // A finger moving right (positive translation) lowers the offset, revealing content to the
        // left; an axis that cannot scroll stays where it started.
        if (canScrollHorizontally()) raw.x -= t.x;
        if (canScrollVertically()) raw.y -= t.y;
        applyOffset(rubberBanded(raw));
        break;
    }
    case State::Ended:
    case State::Cancelled: {
        m_dragging = false;
        // A cancelled drag throws nothing: zero velocity, so it only settles into range or onto a
        // page.
        Point fingerVelocity = pan.state() == State::Ended ? pan.velocityInView(this) : Point{};
        // Negated because the offset moves against the finger.
        endDrag({-fingerVelocity.x, -fingerVelocity.y});
        break;
    }
    case State::Possible:
    case State::Failed: break;
    }
}

// Pages are the bounds size, counted from offset 0. Width 320, content 1280 (4 pages), drag began
// at 640: a flick at +500 gives round(640/320) + 1 = 3, offset 960; a slow lift at 500 gives
// round(500/320) = 2, offset 640.
Point ScrollView::pagingTarget(Point velocity) const {
    const Point offset = contentOffset();
    const Point low = minimumContentOffset(), high = maximumContentOffset();
    auto axis = [](double current, double start, double speed, double page, double content, double lo, double hi) {
        if (page <= 0) return current;
        // The small epsilon keeps 1280/320 from ceiling to 5 through float error; there is always
        // at least one page.
        const double pages = std::max(1.0, std::ceil(content / page - 1e-9));
        // A page index, not an offset: a flick counts from the start page, a slow lift from the
        // current offset.
        double target = std::abs(speed) > kFlickVelocity ? std::round(start / page) + (speed > 0 ? 1 : -1)
                                                         : std::round(current / page);
        // The index stays within the existing pages; the offset is then clamped to the range, so a
        // partial last page settles at the maximum offset.
        target = clampAxis(target, 0, pages - 1);
        return clampAxis(target * page, lo, hi);
    };
    Point target = offset;
    if (canScrollHorizontally())
        target.x = axis(offset.x, m_dragStartOffset.x, velocity.x, bounds().width(), m_contentSize.width, low.x, high.x);
    if (canScrollVertically())
        target.y = axis(offset.y, m_dragStartOffset.y, velocity.y, bounds().height(), m_contentSize.height, low.y, high.y);
    return target;
}

void ScrollView::endDrag(Point velocity) {
    // Speed along an axis that cannot scroll counts neither for flicks nor for momentum.
    if (!canScrollHorizontally()) velocity.x = 0;
    if (!canScrollVertically()) velocity.y = 0;
    const Point offset = contentOffset();

    // Paging, or a lift outside the range, settles by a glide; a lift inside the range may start
    // momentum.
    if (m_pagingEnabled || clamped(offset) != offset) {
        const Point target = m_pagingEnabled ? pagingTarget(velocity) : clamped(offset);
        // When already on the target there is no glide, so no didEndDecelerating follows.
        const bool decelerate = target != offset;
        if (auto d = m_delegate.lock()) d->scrollViewDidEndDragging(*this, decelerate);
        if (decelerate) glideTo(target, kAnimationDuration, Motion::Decelerating);
        return;
    }
    // Speed is the vector length: (30, 40) gives exactly 50, not enough, since momentum needs more
    // than 50.
    const bool decelerate = std::hypot(velocity.x, velocity.y) > kMomentumStartSpeed;
    if (auto d = m_delegate.lock()) d->scrollViewDidEndDragging(*this, decelerate);
    if (decelerate) startMomentum(velocity);
}

// ---- Motion on the run loop -----------------------------------------------------------------

void ScrollView::stopMotion() {
    m_motion = Motion::None;
    // Bumping the generation makes the pending one-shot end callback of an earlier glide see a
    // mismatch and do nothing.
    ++m_motionGeneration;
    if (m_frameTimer) m_frameTimer->invalidate();
    m_frameTimer.reset();
}

void ScrollView::finishMotion() {
    // Read before stopMotion resets it to None.
    const Motion finished = m_motion;
    stopMotion();
    auto d = m_delegate.lock();
    if (!d) return;
    if (finished == Motion::Animating) d->scrollViewDidEndScrollingAnimation(*this);
    if (finished == Motion::Decelerating) d->scrollViewDidEndDecelerating(*this);
}

void ScrollView::glideTo(Point target, double duration, Motion motion) {
    stopMotion();
    RunLoop& loop = RunLoop::main();
    m_motion = motion;
    m_glideFrom = contentOffset();
    m_glideTo = target;
    m_glideStart = loop.now();
    m_glideDuration = duration;
    // Ties the one-shot end callback to this glide only.
    const unsigned generation = m_motionGeneration;
    // Weak captures, so callbacks held by the run loop do not keep the view alive.
    std::weak_ptr<View> weak = weak_from_this();

    m_frameTimer = loop.scheduleTimer(kFrameInterval, true, [weak](Timer&) {
        auto view = std::static_pointer_cast<ScrollView>(weak.lock());
        if (!view) return;
        // t is the elapsed share of the duration: 0.15 s into a 0.3 s glide gives t = 0.5, k =
        // 0.875, so the offset is 87.5% of the way.
        const double t = (RunLoop::main().now() - view->m_glideStart) / view->m_glideDuration;
        // A frame at or past the end lands exactly and finishes; finishMotion bumps the
        // generation, so the one-shot callback then skips.
        if (t >= 1) {
            view->applyOffset(view->m_glideTo);
            return view->finishMotion();
        }
        const double k = easeOut(t);
        const Point from = view->m_glideFrom, to = view->m_glideTo;
        view->applyOffset({from.x + (to.x - from.x) * k, from.y + (to.y - from.y) * k});
    });
    // The last frame lands exactly on time, whatever the frame timer's rounding.
    loop.after(duration, [weak, generation] {
        auto view = std::static_pointer_cast<ScrollView>(weak.lock());
        // Skips when the frame timer already finished this glide or another motion has begun
        // since.
        if (!view || view->m_motionGeneration != generation || view->m_motion == Motion::None) return;
        view->applyOffset(view->m_glideTo);
        view->finishMotion();
    });
}

void ScrollView::startMomentum(Point velocity) {
    stopMotion();
    RunLoop& loop = RunLoop::main();
    m_motion = Motion::Decelerating;
    // Points per second of offset change.
    m_momentum = velocity;
    m_lastFrame = loop.now();
    std::weak_ptr<View> weak = weak_from_this();

    m_frameTimer = loop.scheduleTimer(kFrameInterval, true, [weak](Timer&) {
        auto view = std::static_pointer_cast<ScrollView>(weak.lock());
        if (!view) return;
        const double now = RunLoop::main().now();
        // Real time since the last frame, so a late frame decays and moves proportionally more.
        const double dt = now - view->m_lastFrame;
        view->m_lastFrame = now;
        // keep = 0.998 to the power of the elapsed milliseconds: about 0.967 over a 16.7 ms frame,
        // so speed halves in about 346 ms.
        const double keep = std::pow(kDecelerationPerMillisecond, dt * 1000);
        view->m_momentum = {view->m_momentum.x * keep, view->m_momentum.y * keep};
        const Point current = view->contentOffset();
        const Point next{current.x + view->m_momentum.x * dt, current.y + view->m_momentum.y * dt};
        const Point inside = view->clamped(next);
        // The next offset leaves the range only when the throw hits an edge.
        if (inside != next) {
            // Thrown against an edge: a bouncing view overshoots a frame and springs back.
            if (!view->m_bounces) {
                view->applyOffset(inside);
                return view->finishMotion();
            }
            view->applyOffset(view->rubberBanded(next));
            // The overshooting frame is shown rubber-banded, then a glide springs back into range
            // and reports didEndDecelerating when it ends.
            return view->glideTo(inside, kAnimationDuration, Motion::Decelerating);
        }
        view->applyOffset(next);
        // Ends once speed falls under 10 points per second: from 500 that takes about
        // ln(50)/0.002, roughly 1.95 s.
        if (std::hypot(view->m_momentum.x, view->m_momentum.y) < kMomentumStopSpeed) view->finishMotion();
    });
}

}  // namespace ui
