#pragma once
// Remembers the presentation animations that view animation blocks started, and answers the
// renderer's question "where is this view, and how does it look, at time t?" (t on the main run
// loop's clock). A view with no running animation is shown at its model values.
#include "platform/Color.h"
#include "platform/Geometry.h"
#include "platform/TimingFunction.h"
#include "platform/View.h"

#include <memory>
#include <unordered_map>
#include <vector>

namespace ui {

class ViewAnimationRecorder : public ViewChangeObserver {
public:
    static ViewAnimationRecorder& shared();

    Point center(const View& view, double time) const;
    Rect bounds(const View& view, double time) const;
    Transform transform(const View& view, double time) const;
    double alpha(const View& view, double time) const;
    Color backgroundColor(const View& view, double time) const;
    // The bounding box of the presented bounds, transform and centre, as View::frame() is made.
    Rect frame(const View& view, double time) const;
    bool isAnimating(const View& view, double time) const;

    // Animation blocks, as ui::animate uses them. While a block is open the recorder watches
    // every view change; on commit each changed property gets a track from its old to its new value.
    void beginBlock(double duration, TimingFunction timing);
    void commitBlock();

    void viewWillChange(View& view, AnimatableProperty property) override;

private:
    // One snapshot of the properties an animation can carry.
    struct Values {
        Point center;
        Rect bounds;
        Transform transform;
        double alpha = 1;
        Color backgroundColor;
    };
    // The properties actually tracked (a frame change is a centre and a bounds change).
    enum class Track { Center, Bounds, Transform, Alpha, BackgroundColor };
    struct Animation {
        Track track;
        Values from;
        Values to;
        double start = 0;
        double duration = 0;
        TimingFunction timing = TimingFunction::EaseInEaseOut;
    };
    struct ViewAnimations {
        std::weak_ptr<View> view;
        std::vector<Animation> animations;
    };
    struct PendingChange {
        std::weak_ptr<View> view;
        Track track;
        Values from;
    };
    struct Block {
        double duration = 0;
        TimingFunction timing = TimingFunction::EaseInEaseOut;
        std::vector<PendingChange> changes;
    };

    ViewAnimationRecorder() = default;
    void capture(View& view, Track track);
    Values presented(const View& view, double time) const;
    const ViewAnimations* animationsOf(const View& view) const;
    void prune(double now);
    static Values modelValues(const View& view);
    static bool sameValue(Track track, const Values& a, const Values& b);
    static void blend(Track track, Values& into, const Values& from, const Values& to, double progress);

    std::unordered_map<const View*, ViewAnimations> m_views;
    std::vector<Block> m_blocks;
};

}  // namespace ui
