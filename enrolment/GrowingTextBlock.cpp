#include "enrolment/GrowingTextBlock.h"

#include "platform/Label.h"
#include "platform/LayoutConstraint.h"
#include "platform/ScrollView.h"

#include <algorithm>

void GrowingTextBlock::fit() const {
    auto text = label.lock();
    auto box = boxHeight.lock();
    if (!text || !box) return;
    // Sizing a label to fit narrows it to its widest line; its constraints give the width back.
    if (auto holder = text->superview()) {
        holder->setNeedsLayout();
        holder->layoutIfNeeded();
    }
    const double needed = text->sizeThatFits({text->bounds().width(), 0}).height;
    const double height = std::max(labelMinimum, needed);
    if (auto constraint = labelHeight.lock())
        constraint->setConstant(height);
    else
        text->setFrame(ui::Rect(text->frame().origin, {text->frame().width(), height}));
    box->setConstant(std::max(boxMinimum, text->frame().y() + height + bottomMargin));
}

void GrowingTextBlock::fitAll(ui::View& screenView, std::initializer_list<GrowingTextBlock> blocks,
                              ui::ScrollView& scrollView, double minimumContentHeight) {
    screenView.layoutIfNeeded();
    for (const GrowingTextBlock& block : blocks) block.fit();
    screenView.layoutIfNeeded();
    double bottom = 0;
    for (const auto& subview : scrollView.subviews()) bottom = std::max(bottom, subview->frame().maxY());
    // The same gap below the last box as between two boxes.
    scrollView.setContentSize({scrollView.frame().width(), std::max(minimumContentHeight, bottom + 10)});
}
