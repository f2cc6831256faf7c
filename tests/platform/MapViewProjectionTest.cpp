// The map's projection and scale bar: the numbers the map view places pins with and the renderer
// draws the grid and scale bar from.
#include "platform/MapProjection.h"
#include "platform/MapScaleBar.h"

#include <gtest/gtest.h>

using namespace ui;

namespace {

TEST(MapViewProjection, WorldPointsOfKnownPlaces) {
    struct Case {
        const char* name;
        Coordinate coordinate;
        double zoom;
        Point expected;
    };
    const Case cases[] = {
        {"null island, zoom 0", {0, 0}, 0, {128, 128}},
        {"north-west corner", {MapProjection::maxLatitude, -180}, 0, {0, 0}},
        {"south-east corner", {-MapProjection::maxLatitude, 180}, 0, {256, 256}},
        {"beyond the pole is drawn at the edge", {89.9, 0}, 1, {256, 0}},
        {"one zoom level doubles the world", {0, 90}, 1, {384, 256}},
        // 117.23°E, 31.82°N at zoom 18, by the tiled-map formula.
        {"Hefei at zoom 18", {31.82, 117.23}, 18, {55407687.9, 27291991.2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Point p = MapProjection(c.coordinate, c.zoom, Rect()).worldPoint(c.coordinate);
        EXPECT_NEAR(p.x, c.expected.x, 1.0);
        EXPECT_NEAR(p.y, c.expected.y, 1.0);
    }
}

TEST(MapViewProjection, CentreLiesMidViewportAndPointsRoundTrip) {
    Coordinate hefei{31.82, 117.23};
    // A viewport whose bounds do not start at zero, as a scrolled view's may.
    Rect viewport(10, -20, 320, 480);
    MapProjection projection(hefei, 18, viewport);

    Point centre = projection.pointForCoordinate(hefei);
    EXPECT_NEAR(centre.x, viewport.midX(), 1e-6);
    EXPECT_NEAR(centre.y, viewport.midY(), 1e-6);

    for (Coordinate c : {Coordinate{31.8205, 117.2295}, Coordinate{31.81, 117.24}, hefei}) {
        Coordinate back = projection.coordinateForPoint(projection.pointForCoordinate(c));
        EXPECT_NEAR(back.latitude, c.latitude, 1e-9);
        EXPECT_NEAR(back.longitude, c.longitude, 1e-9);
    }
    // East is right, north is up.
    Point east = projection.pointForCoordinate({31.82, 117.231});
    Point north = projection.pointForCoordinate({31.821, 117.23});
    EXPECT_GT(east.x, centre.x);
    EXPECT_LT(north.y, centre.y);
}

TEST(MapViewProjection, LongitudesComeBackWithinTheWorld) {
    MapProjection projection({0, 179.99}, 10, Rect(0, 0, 320, 480));
    // Far right of a map centred just west of the antimeridian lies east of it, at -180 and up.
    Coordinate c = projection.coordinateForPoint({320, 240});
    EXPECT_GE(c.longitude, -180.0);
    EXPECT_LT(c.longitude, -179.0);
}

TEST(MapViewProjection, MetresPerPointShrinkWithZoomAndLatitude) {
    EXPECT_NEAR(MapProjection({0, 0}, 0, Rect()).metresPerPoint(), 156543.03, 0.01);
    EXPECT_NEAR(MapProjection({0, 0}, 1, Rect()).metresPerPoint(), 156543.03 / 2, 0.01);
    EXPECT_NEAR(MapProjection({60, 0}, 0, Rect()).metresPerPoint(), 156543.03 / 2, 0.01);
}

TEST(MapViewScaleBar, LongestRoundDistanceThatFits) {
    struct Case {
        double metresPerPoint;
        double metres;
        const char* label;
    };
    const Case cases[] = {
        {0.5075, 50, "50米"},        // zoom 18 over Hefei
        {1.0, 100, "100米"},         // exactly the longest bar
        {0.99, 50, "50米"},          // 100 m would be just too long
        {30, 2000, "2公里"},
        {9000, 500000, "500公里"},
        {0.001, 1, "1米"},           // nothing fits: one metre all the same
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        MapScaleBar bar = MapScaleBar::fitting(c.metresPerPoint);
        EXPECT_EQ(bar.metres, c.metres);
        EXPECT_EQ(bar.label, QString::fromUtf8(c.label));
        EXPECT_NEAR(bar.length, c.metres / c.metresPerPoint, 1e-9);
    }
}

}  // namespace
