#pragma once
// A box holding a multi-line label, as the study record and the school detail show their texts.
// The heights their screens give are the least the label and the box take: a longer text makes
// both taller, so that every line of it shows. The label is measured at the width its constraints
// give it, so the screen lays its view out before it fits its blocks (and again once it is shown,
// when its width is final).
#include <initializer_list>
#include <memory>

namespace ui {
class Label;
class LayoutConstraint;
class ScrollView;
class View;
}  // namespace ui

class GrowingTextBlock {
public:
    // Points kept below the text's last line inside the box.
    static constexpr double bottomMargin = 16;

    std::weak_ptr<ui::Label> label;
    // The label's height; without one the label's own frame takes the text's height.
    std::weak_ptr<ui::LayoutConstraint> labelHeight;
    std::weak_ptr<ui::LayoutConstraint> boxHeight;
    double labelMinimum = 0;
    double boxMinimum = 0;

    // Sets the two heights for the label's text at the label's current width.
    void fit() const;

    // Lays the screen's view out, fits every block, and lets the scroll view that holds the boxes
    // reach below the lowest of them (and at least `minimumContentHeight`).
    static void fitAll(ui::View& screenView, std::initializer_list<GrowingTextBlock> blocks, ui::ScrollView& scrollView,
                       double minimumContentHeight);
};
