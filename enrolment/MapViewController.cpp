/*
 * Shows the school on a map. viewDidLoad makes the controller the map's delegate and sets the zoom
 * and the scale bar. viewDidAppear drops a pin at the coordinates held by TevTools and centres the
 * map on it, and viewForAnnotation gives that pin its look. The destructor clears the map's
 * delegate before it releases the map.
 */
#include "enrolment/MapViewController.h"

#include "platform/ClassRegistry.h"
#include "platform/MapView.h"
#include "platform/PinAnnotationView.h"
#include "platform/PointAnnotation.h"
#include "platform/Screen.h"
#include "platform/View.h"
#include "shell/core/TevTools.h"

void MapViewController::registerClass() {
    UI_REGISTER_CLASS(MapViewController)
    UI_OUTLETS(MapViewController, mapView)
    UI_ACTIONS(MapViewController, returnBtn);
}

std::shared_ptr<MapViewController> MapViewController::initWithNibName(const QString& nibName) {
    auto screen = std::make_shared<MapViewController>();
    screen->setNibName(nibName);
    return screen;
}

MapViewController::~MapViewController() {
    // The delegate is cleared so that the map keeps no link to this controller once the controller
    // is gone.
    if (mapView) mapView->setDelegate({});
    mapView.reset();
}

void MapViewController::viewDidLoad() {
    mapView->setDelegate(std::static_pointer_cast<MapViewController>(shared_from_this()));
    mapView->setZoomLevel(zoomLevel);
    mapView->setShowsScale(true);
    mapView->setZoomEnabled(true);
}

void MapViewController::viewDidAppear(bool) {
    mapView->setShowsUserLocation(true);
    longitude = TevTools::getLongitude();
    latitude = TevTools::getLatitude();
    // The stored texts are turned into numbers; a text that is not a number gives 0 through
    // toFloat.
    const ui::Coordinate point{static_cast<float>(latitude.toFloat()), static_cast<float>(longitude.toFloat())};
    auto annotation = ui::PointAnnotation::create();
    annotation->setCoordinate(point);
    mapView->setCenterCoordinate(point);
    annotation->setTitle(TevTools::getOrgName());
    mapView->addAnnotation(annotation);
}

std::shared_ptr<ui::AnnotationView> MapViewController::viewForAnnotation(
    ui::MapView&, const std::shared_ptr<ui::Annotation>& annotation) {
    // Any other annotation, the user's location among them, gets null so that the map uses its own
    // view.
    if (!std::dynamic_pointer_cast<ui::PointAnnotation>(annotation)) return nullptr;
    auto pin = ui::PinAnnotationView::create(annotation, QStringLiteral("myAnnotation"));
    pin->setPinColor(ui::PinAnnotationView::PinColor::Purple);
    pin->setAnimatesDrop(true);
    // A tap on the pin shows the school's name.
    pin->setCanShowCallout(true);
    return pin;
}

void MapViewController::returnBtn() {
    view()->endEditing(true);
    dismissViewController(true);
}

// True only for a screen exactly 568 points tall.
bool MapViewController::isIphone5() { return ui::Screen::main().bounds().height() == 568; }
