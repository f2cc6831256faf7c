/*
 * Keeps a process-wide registry of the animations attached to each view, keyed by the view's
 * address, with a weak pointer to the view so that an entry left by a destroyed view is discarded
 * instead of being handed to a new view at the same address. Attaching stamps the begin time and,
 * for finite durations, arms a run-loop timer that carries the view weakly and the attachment's
 * serial. When that timer fires, finish looks the serial up and does nothing if the animation was
 * replaced or removed meanwhile. Interrupted animations are reported to their delegates through a
 * posted task, while finished ones are reported directly from the timer.
 */
#include "platform/LayerAnimations.h"

#include "platform/Animation.h"
#include "platform/AnimationDelegate.h"
#include "platform/RunLoop.h"
#include "platform/View.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <unordered_map>

namespace ui {

namespace {

// One attachment: the key it was added under (possibly empty) and the animation.
struct Attached {
    QString key;
    std::shared_ptr<Animation> animation;
    quint64 serial = 0;  // tells a timer whether its animation is still the one attached
};

// The attachments of one view in the order they were added, with the view held weakly so its
// expiry can be detected.
struct ViewEntry {
    std::weak_ptr<View> view;
    std::vector<Attached> attached;
};

// A function-local static, so it exists before its first use; an entry is erased once its last
// attachment leaves.
std::unordered_map<const View*, ViewEntry>& entries() {
    static std::unordered_map<const View*, ViewEntry> map;
    return map;
}

// Starts at 1 and rises with every add, so re-adding the same animation object gives it a new
// serial and the timer armed for the earlier attachment matches nothing.
quint64 nextSerial() {
    static quint64 serial = 0;
    return ++serial;
}

// The entry of a living view; an entry left by a dead view at the same address is dropped.
ViewEntry* entryOf(const View& view) {
    auto it = entries().find(&view);
    if (it == entries().end()) return nullptr;
    // An expired weak pointer locks to null, which never equals &view.
    if (it->second.view.lock().get() != &view) {
        entries().erase(it);
        return nullptr;
    }
    return &it->second;
}

// Delegates hear of an interrupted animation on a later turn of the loop, never from inside the
// call that interrupted it.
void tellStopped(const std::shared_ptr<Animation>& animation, bool finished) {
    RunLoop::main().post([animation, finished] {
        if (auto delegate = animation->delegate()) delegate->animationDidStop(*animation, finished);
    });
}

// The list is pruned and an empty entry erased before any delegate is notified, and each removed
// animation gets a posted finished = false.
void detach(const View& view, const std::function<bool(const Attached&)>& which) {
    ViewEntry* entry = entryOf(view);
    if (!entry) return;
    std::vector<std::shared_ptr<Animation>> stopped;
    std::erase_if(entry->attached, [&](const Attached& a) {
        if (!which(a)) return false;
        stopped.push_back(a.animation);
        return true;
    });
    if (entry->attached.empty()) entries().erase(&view);
    for (auto& animation : stopped) tellStopped(animation, false);
}

// Runs from the timer that add armed; the serial picks out the attachment that armed it.
void finish(const std::weak_ptr<View>& weakView, quint64 serial) {
    auto view = weakView.lock();
    if (!view) return;  // the view is gone, and its animations with it
    ViewEntry* entry = entryOf(*view);
    if (!entry) return;
    auto it = std::find_if(entry->attached.begin(), entry->attached.end(),
                           [serial](const Attached& a) { return a.serial == serial; });
    if (it == entry->attached.end()) return;  // replaced or removed meanwhile
    auto animation = it->animation;
    // A kept animation stays attached and is still reported as finished = true, synchronously from
    // this timer callback.
    if (animation->isRemovedOnCompletion()) {
        entry->attached.erase(it);
        if (entry->attached.empty()) entries().erase(view.get());
    }
    if (auto delegate = animation->delegate()) delegate->animationDidStop(*animation, true);
}

}  // namespace

void LayerAnimations::add(const std::shared_ptr<View>& view, const std::shared_ptr<Animation>& animation,
                          const QString& key) {
    if (!view || !animation) return;
    // An empty key skips replacement, so any number of unkeyed animations can be attached side by
    // side.
    if (!key.isEmpty()) remove(*view, key);

    ViewEntry* entry = entryOf(*view);
    if (!entry) {
        entry = &entries()[view.get()];
        entry->view = view;
    }
    const quint64 serial = nextSerial();
    animation->setBeginTime(RunLoop::main().now());
    entry->attached.push_back(Attached{key, animation, serial});

    const double active = animation->activeDuration();
    // An infinite active duration arms no timer; the animation stays until it is removed.
    if (std::isinf(active)) return;
    std::weak_ptr<View> weakView = view;
    // A negative duration is clamped to 0. The view is captured weakly so that the pending timer
    // does not keep it alive.
    RunLoop::main().after(std::max(active, 0.0), [weakView, serial] { finish(weakView, serial); });
}

void LayerAnimations::remove(const View& view, const QString& key) {
    detach(view, [&key](const Attached& a) { return a.key == key; });
}

void LayerAnimations::removeAll(const View& view) {
    detach(view, [](const Attached&) { return true; });
}

// Returns the first match in attach order; an empty key returns the first unkeyed animation.
std::shared_ptr<Animation> LayerAnimations::animation(const View& view, const QString& key) {
    if (ViewEntry* entry = entryOf(view))
        for (const Attached& a : entry->attached)
            if (a.key == key) return a.animation;
    return nullptr;
}

std::vector<std::shared_ptr<Animation>> LayerAnimations::animations(const View& view) {
    std::vector<std::shared_ptr<Animation>> result;
    if (ViewEntry* entry = entryOf(view))
        for (const Attached& a : entry->attached) result.push_back(a.animation);
    return result;
}

}  // namespace ui
