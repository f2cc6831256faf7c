#pragma once
// What a map asks of the screen that shows it.
#include <memory>

namespace ui {

class Annotation;
class AnnotationView;
class MapView;

class MapViewDelegate {
public:
    virtual ~MapViewDelegate() = default;

    // The view that draws `annotation`, new or from the map's reuse queue. None leaves the choice to
    // the map: a red pin for an added annotation, its own marker for the user's location.
    virtual std::shared_ptr<AnnotationView> viewForAnnotation(MapView& /*mapView*/,
                                                              const std::shared_ptr<Annotation>& /*annotation*/) {
        return nullptr;
    }
};

}  // namespace ui
