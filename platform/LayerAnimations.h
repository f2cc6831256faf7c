#pragma once
// The layer animations attached to views, by key. Attaching starts the animation at the run loop's
// current time; when its time is up it leaves the view (unless it is kept) and its delegate hears
// animationDidStop(finished = true). An animation attached under a key that is taken replaces the
// older one, whose delegate hears finished = false; an empty key never replaces anything.
#include <QString>
#include <memory>
#include <vector>

namespace ui {

class Animation;
class View;

class LayerAnimations {
public:
    static void add(const std::shared_ptr<View>& view, const std::shared_ptr<Animation>& animation,
                    const QString& key = {});
    static void remove(const View& view, const QString& key);
    static void removeAll(const View& view);
    static std::shared_ptr<Animation> animation(const View& view, const QString& key);
    // In the order they were attached (the renderer applies them in that order).
    static std::vector<std::shared_ptr<Animation>> animations(const View& view);
};

}  // namespace ui
