#pragma once
// What a scroll view tells the screen about its scrolling, in a phone's order:
//   a drag:               willBeginDragging, didScroll per move, didEndDragging(willDecelerate),
//                         then, if it moves on by itself, didScroll per frame and didEndDecelerating;
//   an animated scroll:   didScroll per frame, then didEndScrollingAnimation;
//   a scroll without animation: didScroll.
namespace ui {

class ScrollView;

class ScrollViewDelegate {
public:
    virtual ~ScrollViewDelegate() = default;

    virtual void scrollViewDidScroll(ScrollView&) {}
    virtual void scrollViewWillBeginDragging(ScrollView&) {}
    virtual void scrollViewDidEndDragging(ScrollView&, bool /*willDecelerate*/) {}
    virtual void scrollViewDidEndDecelerating(ScrollView&) {}
    virtual void scrollViewDidEndScrollingAnimation(ScrollView&) {}
};

}  // namespace ui
