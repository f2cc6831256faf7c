/*
 * Keeps the presentation animations that view animation blocks start and works out what the
 * renderer should draw at a given time. beginBlock installs the recorder as the one View change
 * observer. While a block is open, the first change of each property of each view saves that
 * property's currently presented value. commitBlock pops the block, compares each saved value with
 * the view's new model value and records an Animation from old to new, replacing any older
 * animation of the same track. presented starts from the model values and blends every
 * still-running animation over them, and prune drops ended animations and dead views on each
 * commit.
 */
#include "platform/ViewAnimationRecorder.h"

#include "platform/RunLoop.h"

#include <algorithm>

namespace ui {

namespace {

// p = 0 gives a and p = 1 gives b; lerp(10, 30, 0.25) is 10 + 20 * 0.25 = 15.
double lerp(double a, double b, double p) { return a + (b - a) * p; }

}  // namespace

ViewAnimationRecorder& ViewAnimationRecorder::shared() {
    static ViewAnimationRecorder recorder;
    return recorder;
}

ViewAnimationRecorder::Values ViewAnimationRecorder::modelValues(const View& view) {
    return Values{view.center(), view.bounds(), view.transform(), view.alpha(), view.backgroundColor()};
}

// Only the field of the given track is compared, with exact equality, so a frame change that
// leaves the centre equal records no Center animation.
bool ViewAnimationRecorder::sameValue(Track track, const Values& a, const Values& b) {
    switch (track) {
    case Track::Center: return a.center == b.center;
    case Track::Bounds: return a.bounds == b.bounds;
    case Track::Transform: return a.transform == b.transform;
    case Track::Alpha: return a.alpha == b.alpha;
    case Track::BackgroundColor: return a.backgroundColor == b.backgroundColor;
    }
    // Reached only for a value outside the enumerators; answering true records no animation for
    // it.
    return true;
}

// Writes only the track's own field into `into`, so the other fields keep whatever the caller put
// there (the model values, in presented).
void ViewAnimationRecorder::blend(Track track, Values& into, const Values& from, const Values& to, double p) {
    switch (track) {
    case Track::Center:
        into.center = {lerp(from.center.x, to.center.x, p), lerp(from.center.y, to.center.y, p)};
        break;
    case Track::Bounds:
        into.bounds = Rect(lerp(from.bounds.x(), to.bounds.x(), p), lerp(from.bounds.y(), to.bounds.y(), p),
                           lerp(from.bounds.width(), to.bounds.width(), p),
                           lerp(from.bounds.height(), to.bounds.height(), p));
        break;
    case Track::Transform: {
        const Transform& a = from.transform;
        const Transform& b = to.transform;
        into.transform = {lerp(a.a, b.a, p), lerp(a.b, b.b, p), lerp(a.c, b.c, p),
                          lerp(a.d, b.d, p), lerp(a.tx, b.tx, p), lerp(a.ty, b.ty, p)};
        break;
    }
    case Track::Alpha: into.alpha = lerp(from.alpha, to.alpha, p); break;
    case Track::BackgroundColor: {
        const Color& a = from.backgroundColor;
        const Color& b = to.backgroundColor;
        into.backgroundColor = {lerp(a.r, b.r, p), lerp(a.g, b.g, p), lerp(a.b, b.b, p), lerp(a.a, b.a, p)};
        break;
    }
    }
}

// Entries are keyed by address, so the weak pointer is checked before an entry is trusted.
const ViewAnimationRecorder::ViewAnimations* ViewAnimationRecorder::animationsOf(const View& view) const {
    auto it = m_views.find(&view);
    // An entry whose view died belongs to an old view that happened to share the address.
    if (it == m_views.end() || it->second.view.lock().get() != &view) return nullptr;
    return &it->second;
}

// Each animation still running overwrites only its own track; an ended one is skipped, so the
// model value shows. Before its start the fraction is 0 (the old value). With start 10, duration
// 0.5 and time 10.25 the fraction is 0.5 before the timing curve. The division is never by zero
// because commitBlock records no block with duration 0 or less.
ViewAnimationRecorder::Values ViewAnimationRecorder::presented(const View& view, double time) const {
    Values values = modelValues(view);
    if (const ViewAnimations* entry = animationsOf(view)) {
        for (const Animation& animation : entry->animations) {
            if (time >= animation.start + animation.duration) continue;
            const double fraction = time <= animation.start ? 0 : (time - animation.start) / animation.duration;
            blend(animation.track, values, animation.from, animation.to, applyTiming(animation.timing, fraction));
        }
    }
    return values;
}

Point ViewAnimationRecorder::center(const View& view, double time) const { return presented(view, time).center; }
Rect ViewAnimationRecorder::bounds(const View& view, double time) const { return presented(view, time).bounds; }
Transform ViewAnimationRecorder::transform(const View& view, double time) const {
    return presented(view, time).transform;
}
double ViewAnimationRecorder::alpha(const View& view, double time) const { return presented(view, time).alpha; }
Color ViewAnimationRecorder::backgroundColor(const View& view, double time) const {
    return presented(view, time).backgroundColor;
}

// Centres a bounds-sized rectangle on the origin, transforms it, then moves it to the centre: size
// 100x40, centre (200, 300) and identity give (150, 280, 100, 40).
Rect ViewAnimationRecorder::frame(const View& view, double time) const {
    const Values values = presented(view, time);
    const Size size = values.bounds.size;
    const Rect local(-size.width / 2, -size.height / 2, size.width, size.height);
    return values.transform.apply(local).offsetBy(values.center.x, values.center.y);
}

bool ViewAnimationRecorder::isAnimating(const View& view, double time) const {
    if (const ViewAnimations* entry = animationsOf(view)) {
        for (const Animation& animation : entry->animations)
            if (time < animation.start + animation.duration) return true;
    }
    return false;
}

// Blocks nest; only the outermost installs the observer, and changes are saved into the innermost
// (back) block.
void ViewAnimationRecorder::beginBlock(double duration, TimingFunction timing) {
    if (m_blocks.empty()) View::setChangeObserver(this);
    m_blocks.push_back(Block{duration, timing, {}});
}

// A frame change saves both the centre and the bounds, since the frame is derived from them.
void ViewAnimationRecorder::viewWillChange(View& view, AnimatableProperty property) {
    if (m_blocks.empty()) return;
    switch (property) {
    case AnimatableProperty::Frame:
        capture(view, Track::Center);
        capture(view, Track::Bounds);
        break;
    case AnimatableProperty::Bounds: capture(view, Track::Bounds); break;
    case AnimatableProperty::Center: capture(view, Track::Center); break;
    case AnimatableProperty::Transform: capture(view, Track::Transform); break;
    case AnimatableProperty::Alpha: capture(view, Track::Alpha); break;
    case AnimatableProperty::BackgroundColor: capture(view, Track::BackgroundColor); break;
    }
}

// Saves nothing when this view and track were already saved in the innermost block.
void ViewAnimationRecorder::capture(View& view, Track track) {
    Block& block = m_blocks.back();
    for (const PendingChange& change : block.changes)
        if (change.track == track && change.view.lock().get() == &view) return;  // the first old value counts
    // A property already on the move starts from where it is shown now, so it does not jump.
    block.changes.push_back(PendingChange{view.weak_from_this(), track, presented(view, RunLoop::main().now())});
}

// Pops only the innermost block; its changes are not passed to an enclosing block. Ended
// animations are pruned even when the block has no duration, and a block of zero or negative
// duration leaves its changes unanimated.
void ViewAnimationRecorder::commitBlock() {
    if (m_blocks.empty()) return;
    Block block = std::move(m_blocks.back());
    m_blocks.pop_back();
    if (m_blocks.empty()) View::setChangeObserver(nullptr);

    const double now = RunLoop::main().now();
    prune(now);
    if (block.duration <= 0) return;
    for (const PendingChange& change : block.changes) {
        auto view = change.view.lock();
        if (!view) continue;
        const Values to = modelValues(*view);
        if (sameValue(change.track, change.from, to)) continue;
        // operator[] creates the entry when the view has none yet.
        ViewAnimations& entry = m_views[view.get()];
        // A slot left by a dead view that had the same address is reset for this view.
        if (entry.view.lock() != view) entry = ViewAnimations{view, {}};
        // A newer animation of the same property takes over from the older one.
        std::erase_if(entry.animations, [&](const Animation& a) { return a.track == change.track; });
        // Every animation in one block starts at the same commit time.
        entry.animations.push_back(Animation{change.track, change.from, to, now, block.duration, block.timing});
    }
}

// Removes each ended animation, then each entry whose view has died or that has nothing left
// running.
void ViewAnimationRecorder::prune(double now) {
    for (auto it = m_views.begin(); it != m_views.end();) {
        std::erase_if(it->second.animations, [now](const Animation& a) { return now >= a.start + a.duration; });
        if (it->second.view.expired() || it->second.animations.empty())
            it = m_views.erase(it);
        else
            ++it;
    }
}

}  // namespace ui
