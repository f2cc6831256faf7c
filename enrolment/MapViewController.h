#pragma once
// The map screen (nib "mapviewController"): the school of the last detail reply as a purple pin
// titled with its name, at the centre of the map, zoom level 18, with the scale bar and the user's
// location. It reads the coordinates from the map slots of TevTools each time it is shown.
#include "platform/MapViewDelegate.h"
#include "platform/ViewController.h"

#include <QString>

#include <memory>

namespace ui {
class MapView;
}

class MapViewController : public ui::ViewController, public ui::MapViewDelegate {
public:
    static constexpr double zoomLevel = 18;

    static void registerClass();
    // A map screen whose view comes from the nib `nibName`.
    static std::shared_ptr<MapViewController> initWithNibName(const QString& nibName);
    ~MapViewController() override;
    const char* className() const override { return "MapViewController"; }

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    // A purple pin that drops in for a point annotation; the map's own view for the user's location.
    std::shared_ptr<ui::AnnotationView> viewForAnnotation(ui::MapView& mapView,
                                                          const std::shared_ptr<ui::Annotation>& annotation) override;
    // The nib's back button.
    void returnBtn();
    static bool isIphone5();

    std::shared_ptr<ui::MapView> mapView;
    QString latitude;
    QString longitude;
};
