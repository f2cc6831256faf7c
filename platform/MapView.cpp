/*
 * Keeps the map's annotations and the views that draw them, and places each view at its
 * coordinate's projected point plus the view's centre offset. m_views maps each annotation's raw
 * pointer to its view and also holds the user location's view, so every placement pass covers
 * both. The owning references live in m_annotations and m_userLocation. Views come from the
 * delegate, or else a default pin or marker. Removed annotations' views with a reuse identifier
 * wait in m_reuseQueues for dequeueReusableAnnotationViewWithIdentifier. The user location follows
 * the location manager's fix each time layoutSubviews runs.
 */
#include "platform/MapView.h"

#include "platform/AnnotationView.h"
#include "platform/LocationManager.h"
#include "platform/MapViewDelegate.h"
#include "platform/PinAnnotationView.h"
#include "platform/Touch.h"
#include "platform/UserLocation.h"
#include "platform/ViewAnimation.h"

#include <algorithm>

namespace ui {

namespace {

// How long annotation views glide when the region changes with animation.
constexpr double regionChangeDuration = 0.3;
// The map's own marker for the user's location: a dot centred on the position.
constexpr Size userLocationMarkerSize{16, 16};
const QString userLocationReuseIdentifier = QStringLiteral("userLocation");

}  // namespace

std::shared_ptr<MapView> MapView::create(const Rect& frame) { return std::make_shared<MapView>(frame); }

MapView::MapView(const Rect& frame) : View(frame) {
    // Pins dropping in from above, and annotations off the region, stay inside the map.
    setClipsToBounds(true);
}

MapView::~MapView() = default;

void MapView::setCenterCoordinate(const Coordinate& center, bool animated) {
    m_center = center;
    // The region's values are already set; only the moves of the annotation views to their new
    // points run inside the animation.
    if (animated)
        animate(regionChangeDuration, [this] { placeAll(); });
    else
        placeAll();
}

void MapView::setZoomLevel(double level, bool animated) {
    // Out-of-range levels are pinned to the limits, so a request for 25 gives 19 and a request for
    // 1 gives 3.
    m_zoomLevel = std::clamp(level, minZoomLevel, maxZoomLevel);
    if (animated)
        animate(regionChangeDuration, [this] { placeAll(); });
    else
        placeAll();
}

Point MapView::convertCoordinateToPoint(const Coordinate& coordinate) const {
    return projection().pointForCoordinate(coordinate);
}

Coordinate MapView::convertPointToCoordinate(Point point) const { return projection().coordinateForPoint(point); }

void MapView::setShowsUserLocation(bool shows) {
    m_showsUserLocation = shows;
    refreshUserLocation();
}

void MapView::refreshUserLocation() {
    std::optional<Coordinate> fix;
    // A fix is looked for only while the map shows the user location and location services are on;
    // otherwise fix stays empty and the marker is taken down below.
    if (m_showsUserLocation && LocationManager::locationServicesEnabled()) fix = LocationManager::simulatedLocation();
    // An invalid coordinate counts as no fix at all.
    if (fix && !fix->isValid()) fix.reset();

    if (!fix) {
        if (!m_userLocation) return;
        // The selection is cleared before the view goes, so selectedAnnotation never returns an
        // annotation that has no view. This view is not queued for reuse.
        if (m_selected == m_userLocation) m_selected.reset();
        if (auto view = viewForAnnotation(m_userLocation)) view->removeFromSuperview();
        m_views.erase(m_userLocation.get());
        m_userLocation.reset();
        return;
    }
    if (!m_userLocation) {
        m_userLocation = std::make_shared<UserLocation>();
        // The coordinate is set before makeView, so showView places the new marker at the fix
        // right away.
        m_userLocation->setCoordinate(*fix);
        showView(makeView(m_userLocation));
    } else if (m_userLocation->coordinate() != *fix) {
        m_userLocation->setCoordinate(*fix);
        if (auto view = viewForAnnotation(m_userLocation)) place(*view);
    }
}

void MapView::addAnnotation(const std::shared_ptr<Annotation>& annotation) {
    // Null and already-shown annotations are ignored. The check uses m_views, so the map's own
    // UserLocation is also refused here.
    if (!annotation || m_views.count(annotation.get())) return;
    m_annotations.push_back(annotation);
    showView(makeView(annotation));
}

void MapView::removeAnnotation(const std::shared_ptr<Annotation>& annotation) {
    auto found = std::find(m_annotations.begin(), m_annotations.end(), annotation);
    // Only annotations added through addAnnotation are found; passing the user location does
    // nothing.
    if (found == m_annotations.end()) return;
    m_annotations.erase(found);
    if (m_selected == annotation) m_selected.reset();
    auto view = viewForAnnotation(annotation);
    // The local view still holds its own reference, so erasing the map entry first does not
    // destroy the view.
    m_views.erase(annotation.get());
    if (!view) return;
    view->removeFromSuperview();
    // Views without an identifier, such as the default pins made here with an empty one, are
    // dropped rather than queued.
    if (view->reuseIdentifier().isEmpty()) return;
    view->prepareForReuse();
    m_reuseQueues[view->reuseIdentifier()].push_back(view);
}

std::shared_ptr<AnnotationView> MapView::viewForAnnotation(const std::shared_ptr<Annotation>& annotation) const {
    auto found = m_views.find(annotation.get());
    return found == m_views.end() ? nullptr : found->second;
}

std::shared_ptr<AnnotationView> MapView::dequeueReusableAnnotationViewWithIdentifier(const QString& identifier) {
    auto queue = m_reuseQueues.find(identifier);
    if (queue == m_reuseQueues.end() || queue->second.empty()) return nullptr;
    // Takes the view most recently queued under this identifier.
    auto view = queue->second.back();
    queue->second.pop_back();
    return view;
}

void MapView::selectAnnotation(const std::shared_ptr<Annotation>& annotation, bool /*animated*/) {
    auto view = viewForAnnotation(annotation);
    if (!view) return;
    // Deselecting the previous annotation first keeps at most one view in the selected state.
    if (m_selected && m_selected != annotation) deselectAnnotation(m_selected);
    m_selected = annotation;
    view->setSelected(true);
}

void MapView::deselectAnnotation(const std::shared_ptr<Annotation>& annotation, bool /*animated*/) {
    // Deselecting any annotation other than the current selection does nothing.
    if (!annotation || m_selected != annotation) return;
    if (auto view = viewForAnnotation(annotation)) view->setSelected(false);
    m_selected.reset();
}

void MapView::layoutSubviews() {
    // The user location is refreshed before placement, so a new or moved marker is placed in the
    // same pass as the others.
    refreshUserLocation();
    placeAll();
}

void MapView::touchesEnded(const Touches& touches) {
    // Only the first touch is checked, and it must end inside the map's bounds.
    bool liftedInside = !touches.empty() && pointInside(touches.front()->locationInView(this));
    if (liftedInside && m_selected) deselectAnnotation(m_selected, true);
}

std::shared_ptr<AnnotationView> MapView::makeView(const std::shared_ptr<Annotation>& annotation) {
    std::shared_ptr<AnnotationView> view;
    // The delegate gets the first choice. When it returns null or is gone, the map's own marker or
    // pin is used.
    if (auto d = delegate()) view = d->viewForAnnotation(*this, annotation);
    if (!view) {
        if (std::dynamic_pointer_cast<UserLocation>(annotation)) {
            view = AnnotationView::create(annotation, userLocationReuseIdentifier);
            view->setBounds(Rect(Point{}, userLocationMarkerSize));
        } else {
            view = PinAnnotationView::create(annotation, {});
        }
    }
    // A view from the reuse queue may still carry the annotation it showed before.
    view->setAnnotation(annotation);
    m_views[annotation.get()] = view;
    return view;
}

void MapView::showView(const std::shared_ptr<AnnotationView>& view) {
    // The view is placed before it is added, so a dropping pin's target below is its final point.
    place(*view);
    addSubview(view);
    auto pin = std::dynamic_pointer_cast<PinAnnotationView>(view);
    if (!pin || !pin->animatesDrop()) return;
    // Falls from just above the map's top edge to its place.
    Point target = pin->center();
    // A pin 40 points tall on a map whose top is at 0 starts with its centre at y = -20, just out
    // of sight above the edge.
    pin->setCenter({target.x, bounds().minY() - pin->bounds().height() / 2});
    animate(PinAnnotationView::dropDuration, [pin, target] { pin->setCenter(target); });
}

void MapView::place(AnnotationView& view) const {
    auto annotation = view.annotation();
    if (!annotation) return;
    Point target = convertCoordinateToPoint(annotation->coordinate()) + view.centerOffset();
    // Views already at their point are left alone, so repeated layouts do not set the centre
    // again.
    if (view.center() != target) view.setCenter(target);
}

void MapView::placeAll() {
    for (auto& [annotation, view] : m_views) place(*view);
}

}  // namespace ui
