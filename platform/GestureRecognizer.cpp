/*
 * Base state machine for gesture recognisers. The dispatcher's touch calls reach the subclass
 * hooks only while the state is Possible, Began or Changed. Subclasses move the state through
 * recognize and setState. reportStateChange later runs the targets once for a pending change, and
 * reset returns to Possible and drops the touch before the next one.
 */
#include "platform/GestureRecognizer.h"

#include "platform/Touch.h"
#include "platform/View.h"

namespace ui {

GestureRecognizer::~GestureRecognizer() = default;

Point GestureRecognizer::locationInView(const View* view) const {
    return m_touch ? m_touch->locationInView(view) : Point{};
}

bool GestureRecognizer::shouldReceive(const Touch& touch) {
    return m_enabled && (!m_shouldReceiveTouch || m_shouldReceiveTouch(*this, touch));
}

void GestureRecognizer::touchBegan(const std::shared_ptr<Touch>& touch) {
    m_touch = touch;
    began();
}

void GestureRecognizer::touchMoved() {
    if (m_state == State::Possible || m_state == State::Began || m_state == State::Changed) moved();
}

void GestureRecognizer::touchEnded() {
    if (m_state == State::Possible || m_state == State::Began || m_state == State::Changed) ended();
}

void GestureRecognizer::touchCancelled() {
    if (m_state == State::Possible || m_state == State::Began || m_state == State::Changed) cancelled();
}

void GestureRecognizer::cancelled() {
    // A recogniser still in Possible has recognised nothing, so it fails and leaves no report
    // pending. One that has already begun becomes Cancelled, and its targets hear that.
    setState(m_state == State::Possible ? State::Failed : State::Cancelled);
}

void GestureRecognizer::fail() {
    // A recogniser that has already left Possible keeps its state when another wins.
    if (m_state == State::Possible) setState(State::Failed);
}

void GestureRecognizer::reset() {
    m_state = State::Possible;
    m_reportPending = false;
    m_touch.reset();
    didReset();
}

bool GestureRecognizer::hasRecognized() const {
    return m_state == State::Began || m_state == State::Changed || m_state == State::Ended ||
           m_state == State::Cancelled;
}

void GestureRecognizer::recognize(State state) {
    // Only the first decision counts: once the state has left Possible, later calls are ignored
    // until reset.
    if (m_state != State::Possible) return;
    if (m_shouldBegin && !m_shouldBegin(*this)) {
        setState(State::Failed);
        return;
    }
    setState(state);
}

void GestureRecognizer::setState(State state) {
    m_state = state;
    // Only states the targets hear arm a report. Each call re-arms it, so two changes before one
    // reportStateChange are reported once, with the latest state.
    m_reportPending = state != State::Possible && state != State::Failed;
}

void GestureRecognizer::reportStateChange() {
    if (!m_reportPending) return;
    m_reportPending = false;
    // A target may add or remove targets; run the ones present now.
    auto targets = m_targets;
    for (auto& target : targets) target(*this);
}

}  // namespace ui
