#include "platform/MapScaleBar.h"

#include <cmath>

namespace ui {

MapScaleBar MapScaleBar::fitting(double metresPerPoint, double maxLength) {
    // Round distances as maps label them: 1, 2 and 5 times a power of ten, from 1 m up to a
    // distance wider than any zoom level's view. Nothing fits only when one metre is longer than
    // the bar may be; the bar then shows one metre anyway.
    double chosen = 1;
    for (double decade = 1; decade <= 1e7; decade *= 10) {
        for (double step : {1.0, 2.0, 5.0}) {
            double metres = step * decade;
            if (metres / metresPerPoint <= maxLength) chosen = metres;
        }
    }
    MapScaleBar bar;
    bar.metres = chosen;
    bar.length = chosen / metresPerPoint;
    long long whole = std::llround(chosen);
    bar.label = whole >= 1000 ? QStringLiteral("%1公里").arg(whole / 1000) : QStringLiteral("%1米").arg(whole);
    return bar;
}

}  // namespace ui
