#pragma once
// A map drawn without tiles: the renderer paints a plain ground with a grid from projection(), the
// annotation views (subviews placed here at their projected points) and, when showsScale, the
// scale bar. Nothing is fetched.
#include "platform/Coordinate.h"
#include "platform/MapProjection.h"
#include "platform/MapScaleBar.h"
#include "platform/View.h"

#include <QString>
#include <map>
#include <memory>
#include <vector>

namespace ui {

class Annotation;
class AnnotationView;
class MapViewDelegate;
class UserLocation;

class MapView : public View {
public:
    // The zoom levels a phone's map offers; 18 shows a few streets.
    static constexpr double minZoomLevel = 3;
    static constexpr double maxZoomLevel = 19;

    static std::shared_ptr<MapView> create(const Rect& frame = {});
    explicit MapView(const Rect& frame = {});
    ~MapView() override;
    const char* className() const override { return "MapView"; }

    // Held weakly: the screen that owns the map is its delegate.
    std::shared_ptr<MapViewDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(const std::weak_ptr<MapViewDelegate>& delegate) { m_delegate = delegate; }

    // The region shown. The map's values change at once; `animated` only asks the renderer to move
    // there smoothly.
    const Coordinate& centerCoordinate() const { return m_center; }
    void setCenterCoordinate(const Coordinate& center, bool animated = false);
    double zoomLevel() const { return m_zoomLevel; }
    // Clamped to [minZoomLevel, maxZoomLevel].
    void setZoomLevel(double level, bool animated = false);
    // Whether the user may zoom (the simulator's wheel and pinch honour it).
    bool isZoomEnabled() const { return m_zoomEnabled; }
    void setZoomEnabled(bool enabled) { m_zoomEnabled = enabled; }

    bool showsScale() const { return m_showsScale; }
    void setShowsScale(bool shows) { m_showsScale = shows; }
    // The scale bar for the current zoom level at the centre's latitude.
    MapScaleBar scaleBar() const { return MapScaleBar::fitting(projection().metresPerPoint()); }

    // The user's location is the device's position (the location manager's simulated fix), shown
    // while location services are on and a position is set. It is looked at again at every layout.
    bool showsUserLocation() const { return m_showsUserLocation; }
    void setShowsUserLocation(bool shows);
    // Null while the map shows no user location.
    std::shared_ptr<UserLocation> userLocation() const { return m_userLocation; }

    // The annotations added, in the order added (the user's location is not among them). Adding
    // asks the delegate for the annotation's view at once and places it.
    const std::vector<std::shared_ptr<Annotation>>& annotations() const { return m_annotations; }
    void addAnnotation(const std::shared_ptr<Annotation>& annotation);
    // The annotation's view goes to the reuse queue under its identifier.
    void removeAnnotation(const std::shared_ptr<Annotation>& annotation);
    // The view showing `annotation` (the user's location included), or null.
    std::shared_ptr<AnnotationView> viewForAnnotation(const std::shared_ptr<Annotation>& annotation) const;
    // A view that a removed annotation left, ready for the delegate to give a new annotation.
    std::shared_ptr<AnnotationView> dequeueReusableAnnotationViewWithIdentifier(const QString& identifier);

    // One annotation at a time is selected; its view shows its callout.
    void selectAnnotation(const std::shared_ptr<Annotation>& annotation, bool animated = false);
    void deselectAnnotation(const std::shared_ptr<Annotation>& annotation, bool animated = false);
    std::shared_ptr<Annotation> selectedAnnotation() const { return m_selected; }

    // Between coordinates and points of this view.
    MapProjection projection() const { return MapProjection(m_center, m_zoomLevel, bounds()); }
    Point convertCoordinateToPoint(const Coordinate& coordinate) const;
    Coordinate convertPointToCoordinate(Point point) const;

    void layoutSubviews() override;
    // A tap on the ground closes the callout.
    void touchesEnded(const Touches& touches) override;

private:
    std::shared_ptr<AnnotationView> makeView(const std::shared_ptr<Annotation>& annotation);
    void showView(const std::shared_ptr<AnnotationView>& view);
    void place(AnnotationView& view) const;
    void placeAll();
    void refreshUserLocation();

    std::weak_ptr<MapViewDelegate> m_delegate;
    Coordinate m_center;
    double m_zoomLevel = 12;
    bool m_zoomEnabled = true;
    bool m_showsScale = false;
    bool m_showsUserLocation = false;

    std::vector<std::shared_ptr<Annotation>> m_annotations;
    std::map<const Annotation*, std::shared_ptr<AnnotationView>> m_views;
    std::map<QString, std::vector<std::shared_ptr<AnnotationView>>> m_reuseQueues;
    std::shared_ptr<UserLocation> m_userLocation;
    std::shared_ptr<Annotation> m_selected;
};

}  // namespace ui
