#pragma once
// The map's scale bar: a round ground distance ("20米", "2公里") and the length in points that it
// covers at the map's zoom level and centre latitude, the longest such distance that fits.
#include <QString>

namespace ui {

struct MapScaleBar {
    // How long the bar may be drawn.
    static constexpr double maxLength = 100;

    double metres = 0;
    double length = 0;  // in points
    QString label;

    // The bar for a map where one point covers `metresPerPoint` of ground.
    static MapScaleBar fitting(double metresPerPoint, double maxLength = MapScaleBar::maxLength);
};

}  // namespace ui
