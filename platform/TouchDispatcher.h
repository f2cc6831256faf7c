#pragma once
// Delivers one finger's touches to a view tree, as a phone does:
//   1. touch-down: hit test from the root; the gesture recognisers of the hit view and of its
//      superviews (deepest first) take part, except a tap recogniser above an enabled control;
//   2. every touch goes to those recognisers first; the first one to recognise its gesture wins,
//      the others fail, and (unless it does not cancel touches in view) the hit view's touches are
//      cancelled;
//   3. otherwise the hit view gets touchesBegan/Moved/Ended, passing them up its responder chain
//      where it does not handle them (a control tracks them itself).
// While a recogniser that delays touchesBegan (a scroll view's pan) has not decided, the hit view
// gets touchesBegan only after that delay, or when the finger lifts first; a drag recognised
// meanwhile never reaches it.
//
// Locations are in the root's coordinates; times default to the main run loop's clock.
#include "platform/Geometry.h"

#include <memory>
#include <vector>

namespace ui {

class GestureRecognizer;
class Touch;
class View;

class TouchDispatcher {
public:
    explicit TouchDispatcher(const std::shared_ptr<View>& root);
    ~TouchDispatcher();

    // Returns the view the finger landed on (null when nothing takes it). A touch still in
    // progress is cancelled first: one finger at a time.
    std::shared_ptr<View> touchDown(Point location);
    std::shared_ptr<View> touchDown(Point location, double timestamp);
    void touchMove(Point location);
    void touchMove(Point location, double timestamp);
    void touchUp(Point location);
    void touchUp(Point location, double timestamp);
    void touchCancel();

    bool isTouching() const { return m_touch != nullptr; }

private:
    void deliverToRecognizers(void (GestureRecognizer::*step)());
    void checkWinner(const std::shared_ptr<GestureRecognizer>& recognizer);
    void deliverBeganToView();
    void cancelViewTouches();
    void endSequence();

    std::weak_ptr<View> m_root;
    std::shared_ptr<Touch> m_touch;
    std::shared_ptr<View> m_hitView;
    std::vector<std::shared_ptr<GestureRecognizer>> m_recognizers;
    std::shared_ptr<GestureRecognizer> m_winner;
    // The view's side of the sequence: whether it has had touchesBegan, and whether it is over.
    bool m_viewBegan = false;
    bool m_viewDone = false;
    // Bumped per sequence, so that a delayed touchesBegan of an old touch does nothing.
    std::shared_ptr<unsigned> m_generation;
};

}  // namespace ui
