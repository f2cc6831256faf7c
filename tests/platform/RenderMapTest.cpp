// The map as drawn without tiles: ground and grid that follow the region, the pin standing on its
// annotation's point, the user's location, a selected annotation's callout and the scale bar.
#include "RenderPixels.h"

#include "platform/AnnotationView.h"
#include "platform/LocationManager.h"
#include "platform/MapView.h"
#include "platform/PinAnnotationView.h"
#include "platform/PointAnnotation.h"
#include "platform/Renderer.h"
#include "platform/RunLoop.h"

#include <gtest/gtest.h>

using namespace ui;
using namespace render_test;

namespace {

// The starting centre of every test; annotations and the user's fix are placed as small offsets
// from it.
const Coordinate kSchool{31.8206, 117.2272};

class RenderMap : public ::testing::Test {
protected:
    // The manual clock keeps anything animated from moving between renders, and a fixed centre and
    // zoom make convertCoordinateToPoint give the same points in every run.
    void SetUp() override {
        RunLoop::main().useManualClock();
        map->setCenterCoordinate(kSchool);
        map->setZoomLevel(16);
    }
    // The simulated location is set on LocationManager rather than on this map, so it is cleared
    // after each test to keep a fix from reaching later tests.
    void TearDown() override { LocationManager::setSimulatedLocation(std::nullopt); }

    // The pixel counts below read this picture at one pixel a point.
    QImage render() { return Renderer().render(*map); }
    std::shared_ptr<PointAnnotation> school() {
        auto annotation = PointAnnotation::create();
        annotation->setCoordinate(kSchool);
        annotation->setTitle(QStringLiteral("合肥新安驾校"));
        return annotation;
    }

    // With a 300 x 300 map the centre coordinate sits on row 150, which the callout test's
    // rectangle builds on.
    std::shared_ptr<MapView> map = MapView::create(Rect(0, 0, 300, 300));
};

TEST_F(RenderMap, APinStandsWithItsTipOnTheAnnotationsPointInItsColour) {
    auto annotation = school();
    annotation->setCoordinate({kSchool.latitude + 0.001, kSchool.longitude - 0.001});
    map->addAnnotation(annotation);
    auto pin = std::dynamic_pointer_cast<PinAnnotationView>(map->viewForAnnotation(annotation));
    ASSERT_TRUE(pin);
    pin->setPinColor(PinAnnotationView::PinColor::Purple);
    const Point point = map->convertCoordinateToPoint(annotation->coordinate());
    const QImage image = render();

    // pinTint() gives fractions, so fromRgbF is used; reading the tint back means the test follows
    // whatever colour Purple stands for, and 20 per channel allows for antialiased edges.
    const QColor tint = QColor::fromRgbF(pin->pinTint().r, pin->pinTint().g, pin->pinTint().b);
    auto isTint = [&](const QColor& c) {
        return std::abs(c.red() - tint.red()) < 20 && std::abs(c.green() - tint.green()) < 20 &&
               std::abs(c.blue() - tint.blue()) < 20;
    };
    // A 20-point-wide rectangle centred on the point, from 36 to 18 points above it, where the
    // head stands when the tip is on the point.
    const Rect head(point.x - 10, point.y - 36, 20, 18);
    EXPECT_GT(countPixels(image, head, 1, isTint), 80) << "the head above the point";
    // Equal counts mean no pixel outside the head, of ground, grid or needle, matches the tint.
    EXPECT_EQ(countPixels(image, map->bounds(), 1, isTint), countPixels(image, head, 1, isTint)) << "nowhere else";
    EXPECT_GT(countPixels(image, Rect(point.x - 2, point.y - 6, 4, 5), 1, [](const QColor& c) { return c.lightness() < 150; }),
              0)
        << "the needle reaches down to the point";
}

TEST_F(RenderMap, TheUsersLocationShowsAsABlueDotAtTheFix) {
    const Coordinate fix{kSchool.latitude - 0.0015, kSchool.longitude + 0.001};
    LocationManager::setSimulatedLocation(fix);
    map->setShowsUserLocation(true);
    const Point point = map->convertCoordinateToPoint(fix);
    const QColor centre = pixelAt(render(), point, 1);
    EXPECT_GT(centre.blue(), 200);
    EXPECT_LT(centre.red(), 60);
}

TEST_F(RenderMap, ASelectedAnnotationShowsItsTitleInACalloutAboveItsView) {
    auto annotation = school();
    map->addAnnotation(annotation);
    map->viewForAnnotation(annotation)->setCanShowCallout(true);
    // Before selection nothing dark lies in the rows above the pin's top, so the dark pixels seen
    // after selectAnnotation come from the callout.
    const Rect above(0, 0, 300, 150 - PinAnnotationView::pinSize.height);
    EXPECT_EQ(countPixels(render(), above, 1, isDark), 0);
    map->selectAnnotation(annotation);
    EXPECT_GT(countPixels(render(), above, 1, isDark), 100) << "the title's glyphs";
}

TEST_F(RenderMap, TheGroundAndGridFollowTheRegionAndTheScaleBarShowsWhenAsked) {
    const QImage before = render();
    EXPECT_GT(distinctColours(before), 1) << "a grid on the ground";
    map->setCenterCoordinate({kSchool.latitude, kSchool.longitude + 0.0005});
    EXPECT_NE(render(), before) << "panning moves the grid";

    // The lower-left corner stays free of dark pixels until the scale bar is asked for.
    const Rect corner(0, 250, 150, 50);
    EXPECT_EQ(countPixels(render(), corner, 1, isDark), 0);
    map->setShowsScale(true);
    EXPECT_GT(countPixels(render(), corner, 1, isDark), 100) << "bar and distance";
}

}  // namespace
