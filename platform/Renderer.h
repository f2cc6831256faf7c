#pragma once
// Paints view trees with QPainter, as the phone's compositor shows them: every view at its
// presented place (running view animations, key-frame animations and transitions sampled at one
// instant of the main run loop's clock), with its background, rounded corners, border, alpha,
// transform and clipping, and what its kind shows (text, images, controls, maps...).
//
// Only what can show is painted: a view wholly outside the painted area, or outside a view above
// it that clips (the off-screen pages of a paging scroll view), is passed over with its subtree
// where that subtree cannot reach out of it. A background is filled only where the opaque views
// painted over it leave it showing (cut along whole pixels, so the picture stays the same).
//
// The simulator paints the screen into its window with it; tests and screenshots render into
// images. Painting changes no view; the pictures lay their trees out first, as a phone does before
// it draws.
#include "platform/Geometry.h"

#include <QRectF>

class QImage;
class QPainter;

namespace ui {

class View;

class Renderer {
public:
    // Draws things as they stand at the main run loop's current time.
    Renderer();
    // Draws things as they stand at run-loop time `time`.
    explicit Renderer(double time) : m_time(time) {}
    double time() const { return m_time; }

    // Paints `view` and its subviews at the view's presented place in its superview's coordinates
    // (for a window: the screen's), in points on the painter's coordinates.
    void paint(const View& view, QPainter& painter) const;
    // The screen: the application's visible windows in their order, over black.
    void paintScreen(QPainter& painter) const;

    // Pictures, as the phone's display pass makes them: the trees are laid out first
    // (layoutIfNeeded), then painted.
    // The screen at the main screen's size, `scale` pixels per point.
    QImage renderScreen(double scale = 1) const;
    // One view tree on a transparent ground, the size of the view's frame, `scale` pixels per
    // point.
    QImage render(View& view, double scale = 1) const;

    // Whether the tree looks different a moment later by itself: an animation runs, an indicator
    // spins. A live display keeps repainting while this holds.
    bool isAnimating(const View& root) const;
    // The same for the application's visible windows.
    bool isScreenAnimating() const;
    // Whether an animation that will come to an end is running in the visible windows (endless
    // ones, a spinning indicator or a forever-repeating animation, do not count): what a
    // screenshot waits for.
    bool isScreenFinishingAnimations() const;

private:
    struct Look;
    void paintView(const View& view, QPainter& painter, double opacity) const;
    void paintLook(const View& view, const Look& look, QPainter& painter, double opacity, Point slide) const;
    Look presentedLook(const View& view) const;
    bool isMoving(const View& root, bool countEndless) const;

    double m_time;
    // What can still show, in the painter's device coordinates, while a tree is painted.
    mutable QRectF m_visible;
};

}  // namespace ui
