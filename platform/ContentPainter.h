#pragma once
// What each kind of view shows besides the background and border that every view has: a label's
// lines, an image view's picture by content mode, a field's text, placeholder and caret, and so on.
// The renderer asks for it in the view's bounds coordinates, once below the view's subviews and
// once above them (a map's scale bar, an annotation's callout).
#include "platform/Geometry.h"

class QPainter;

namespace ui {

class Button;
class ImageView;
class Label;
class TextField;
class TextView;
class View;

class ContentPainter {
public:
    ContentPainter(QPainter& painter, double time) : m_painter(painter), m_time(time) {}

    // `bounds` is the view's bounds as presented now (an animation may be resizing it).
    void paintContent(const View& view, const Rect& bounds);
    void paintOverlay(const View& view, const Rect& bounds);

    // Whether the view's content moves by itself (a spinning indicator).
    static bool isAnimating(const View& view);

private:
    void paintLabel(const Label& label, const Rect& bounds);
    void paintImageView(const ImageView& imageView, const Rect& bounds);
    void paintButton(const Button& button, const Rect& bounds);
    void paintTextField(const TextField& field, const Rect& bounds);
    void paintTextView(const TextView& textView, const Rect& bounds);
    void paintCaret(Point origin, double height);

    QPainter& m_painter;
    double m_time;
};

}  // namespace ui
