/*
 * Routes one finger's touch sequence through a view tree. touchDown hit tests from the root,
 * collects gesture recognizers from the hit view up through its superviews, and starts the
 * sequence. Moves, lifts and cancels go to the recognizers first, then to the hit view unless a
 * winning recognizer has cancelled its touches. The sequence state (touch, hit view, recognizer
 * list, winner, and the view's began/done flags) is cleared by endSequence, which also bumps the
 * generation so a delayed touchesBegan from an old touch does nothing.
 */
#include "platform/TouchDispatcher.h"

#include "platform/Control.h"
#include "platform/GestureRecognizer.h"
#include "platform/RunLoop.h"
#include "platform/Touch.h"
#include "platform/View.h"

#include <algorithm>

namespace ui {

namespace {
// The overloads without a timestamp stamp each event with this clock.
double clockNow() { return RunLoop::main().now(); }
}  // namespace

TouchDispatcher::TouchDispatcher(const std::shared_ptr<View>& root)
    : m_root(root), m_generation(std::make_shared<unsigned>(0)) {}

// Recognizers and the hit view get a cancel for any sequence still in progress.
TouchDispatcher::~TouchDispatcher() { touchCancel(); }

std::shared_ptr<View> TouchDispatcher::touchDown(Point location) { return touchDown(location, clockNow()); }
void TouchDispatcher::touchMove(Point location) { touchMove(location, clockNow()); }
void TouchDispatcher::touchUp(Point location) { touchUp(location, clockNow()); }

std::shared_ptr<View> TouchDispatcher::touchDown(Point location, double timestamp) {
    if (m_touch) touchCancel();
    auto root = m_root.lock();
    // Nothing is hit or the root has gone: no sequence starts and the generation stays as it was.
    if (!root) return nullptr;
    auto hit = root->hitTest(location);
    if (!hit) return nullptr;

    // Invalidates any delayed touchesBegan still scheduled by an earlier sequence.
    ++*m_generation;
    m_hitView = hit;
    m_touch = std::make_shared<Touch>(root, hit, location, timestamp);
    m_winner.reset();
    m_viewBegan = false;
    m_viewDone = false;

    // Deepest first, so that a scroll view inside another gets the first say over a drag.
    auto* control = dynamic_cast<Control*>(hit.get());
    // Under an enabled control, ancestors' recognizers that yield to controls are skipped, while
    // the hit view's own recognizers still take part.
    const bool controlTakesTaps = control && control->isEnabled();
    m_recognizers.clear();
    for (auto view = hit; view; view = view->superview()) {
        for (const auto& recognizer : view->gestureRecognizers()) {
            if (controlTakesTaps && view != hit && recognizer->yieldsToControls()) continue;
            // Reset before shouldReceive so state left over from the previous sequence is not
            // seen.
            recognizer->reset();
            if (recognizer->shouldReceive(*m_touch)) m_recognizers.push_back(recognizer);
        }
    }
    // A copy, because a touchBegan callback may end the sequence and clear m_recognizers.
    auto recognizers = m_recognizers;
    for (auto& recognizer : recognizers) {
        if (m_winner && recognizer != m_winner) continue;
        recognizer->touchBegan(m_touch);
        checkWinner(recognizer);
    }
    // A winner has already cancelled the view's side, or a callback ended the sequence: the view
    // gets no began.
    if (m_viewDone || !m_touch) return hit;

    // The longest delay among undecided recognizers, e.g. 0 and 0.15 give 0.15; recognizers that
    // have already failed or recognized add nothing.
    double delay = 0;
    for (const auto& recognizer : m_recognizers) {
        if (recognizer->state() == GestureRecognizer::State::Possible)
            delay = std::max(delay, recognizer->touchesBeganDelay());
    }
    if (delay <= 0) {
        deliverBeganToView();
    } else {
        // Only the dispatcher owns the counter, so once it is destroyed the lock fails and `this`
        // is not used.
        std::weak_ptr<unsigned> generation = m_generation;
        const unsigned current = *m_generation;
        RunLoop::main().after(delay, [this, generation, current] {
            auto live = generation.lock();
            // A different generation means this touch has ended or a new one has started.
            if (!live || *live != current || m_viewBegan || m_viewDone || !m_touch) return;
            deliverBeganToView();
        });
    }
    return hit;
}

void TouchDispatcher::touchMove(Point location, double timestamp) {
    if (!m_touch) return;
    m_touch->moveTo(location, timestamp, Touch::Phase::Moved);
    deliverToRecognizers(&GestureRecognizer::touchMoved);
    // Re-checked because a recognizer may have ended the sequence; the view gets moves only
    // between its began and its end.
    if (m_touch && m_viewBegan && !m_viewDone) m_hitView->touchesMoved({m_touch});
}

void TouchDispatcher::touchUp(Point location, double timestamp) {
    if (!m_touch) return;
    // A local reference keeps the view alive if a callback ends the sequence and resets m_hitView.
    auto hit = m_hitView;
    m_touch->moveTo(location, timestamp, Touch::Phase::Ended);
    deliverToRecognizers(&GestureRecognizer::touchEnded);
    if (m_touch && !m_viewDone) {
        // A tap inside a scroll view: the view hears of it only now, all at once.
        if (!m_viewBegan) deliverBeganToView();
        // Set before touchesEnded, so a cancel raised during it does not also send
        // touchesCancelled.
        m_viewDone = true;
        if (m_touch) hit->touchesEnded({m_touch});
    }
    endSequence();
}

void TouchDispatcher::touchCancel() {
    if (!m_touch) return;
    auto hit = m_hitView;
    m_touch->moveTo(m_touch->locationInView(nullptr), clockNow(), Touch::Phase::Cancelled);
    deliverToRecognizers(&GestureRecognizer::touchCancelled);
    // The view hears of the cancel only if it got touchesBegan and is not already done.
    cancelViewTouches();
    endSequence();
}

void TouchDispatcher::deliverToRecognizers(void (GestureRecognizer::*step)()) {
    auto recognizers = m_recognizers;
    for (auto& recognizer : recognizers) {
        // Each recognizer is skipped once another has won.
        if (!m_touch) return;  // a target ended the sequence
        if (m_winner && recognizer != m_winner) continue;
        (recognizer.get()->*step)();
        checkWinner(recognizer);
    }
}

// Only the first recognizer to report hasRecognized wins; every recognizer checked here reports
// its state change, winner or not.
void TouchDispatcher::checkWinner(const std::shared_ptr<GestureRecognizer>& recognizer) {
    if (!m_winner && recognizer->hasRecognized()) {
        m_winner = recognizer;
        for (auto& other : m_recognizers) {
            if (other != recognizer) other->fail();
        }
        // The view's touches end before the gesture's action runs.
        if (recognizer->cancelsTouchesInView()) cancelViewTouches();
    }
    recognizer->reportStateChange();
}

void TouchDispatcher::deliverBeganToView() {
    // Set before the call, so the delayed timer and touchUp do not deliver began a second time.
    m_viewBegan = true;
    auto hit = m_hitView;
    hit->touchesBegan({m_touch});
}

void TouchDispatcher::cancelViewTouches() {
    // Calling this again does nothing; a view that never got began is still marked done, so it
    // never gets began later.
    if (m_viewDone) return;
    m_viewDone = true;
    if (m_viewBegan && m_hitView) {
        auto hit = m_hitView;
        hit->touchesCancelled({m_touch});
    }
}

void TouchDispatcher::endSequence() {
    // The bump makes a pending delayed began from this touch do nothing.
    ++*m_generation;
    m_touch.reset();
    m_hitView.reset();
    m_recognizers.clear();
    m_winner.reset();
}

}  // namespace ui
