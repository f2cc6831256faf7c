/*
 * Builds the annotation view and turns a finished tap on it into selecting its annotation on the
 * enclosing map.
 */
#include "platform/AnnotationView.h"

#include "platform/MapView.h"
#include "platform/Touch.h"

namespace ui {

std::shared_ptr<AnnotationView> AnnotationView::create(const std::shared_ptr<Annotation>& annotation,
                                                       const QString& reuseIdentifier) {
    return std::make_shared<AnnotationView>(annotation, reuseIdentifier);
}

AnnotationView::AnnotationView(const std::shared_ptr<Annotation>& annotation, const QString& reuseIdentifier)
    : m_annotation(annotation), m_reuseIdentifier(reuseIdentifier) {}

void AnnotationView::touchesEnded(const Touches& touches) {
    auto map = std::dynamic_pointer_cast<MapView>(superview());
    // Only the first touch is tested, in this view's coordinates.
    bool liftedInside = !touches.empty() && pointInside(touches.front()->locationInView(this));
    // Selects only when the direct superview is a MapView, the touch lifted inside this view and
    // an annotation is set.
    if (map && liftedInside && m_annotation) map->selectAnnotation(m_annotation, true);
}

}  // namespace ui
