// The map view: annotation views from the delegate placed at their projected points, the pin that
// drops in, the user's location from the simulated fix, reuse and selection.
#include "platform/AnnotationView.h"
#include "platform/LocationManager.h"
#include "platform/MapView.h"
#include "platform/MapViewDelegate.h"
#include "platform/PinAnnotationView.h"
#include "platform/PointAnnotation.h"
#include "platform/RunLoop.h"
#include "platform/TouchSimulator.h"
#include "platform/UserLocation.h"
#include "platform/ViewAnimationRecorder.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace ui;

namespace {

// Used as the map centre in SetUp; most annotations sit on it or 0.001° east of it.
const Coordinate hefei{31.82, 117.23};

// Gives purple dropping pins for point annotations, reusing queued ones, and nothing for others.
struct PinDelegate : MapViewDelegate {
    // Every annotation the map asked about, including the user location, whereas given holds only
    // the views actually returned, so a reused view appears twice there.
    std::vector<std::shared_ptr<Annotation>> asked;
    std::vector<std::shared_ptr<AnnotationView>> given;

    std::shared_ptr<AnnotationView> viewForAnnotation(MapView& map, const std::shared_ptr<Annotation>& annotation) override {
        asked.push_back(annotation);
        // Anything that is not a point annotation, such as the user location, gets no view, which
        // leaves the map to supply its own.
        if (!std::dynamic_pointer_cast<PointAnnotation>(annotation)) return nullptr;
        // Dequeue before creating: a view released by removeAnnotation comes back here under the
        // same identifier, and only when the queue is empty is a new purple dropping pin built.
        auto view = map.dequeueReusableAnnotationViewWithIdentifier(QStringLiteral("myAnnotation"));
        if (!view) {
            auto pin = PinAnnotationView::create(annotation, QStringLiteral("myAnnotation"));
            pin->setPinColor(PinAnnotationView::PinColor::Purple);
            pin->setAnimatesDrop(true);
            pin->setCanShowCallout(true);
            view = pin;
        }
        given.push_back(view);
        return view;
    }
};

// Builds a standalone point annotation; it reaches the map only through addAnnotation.
std::shared_ptr<PointAnnotation> annotationAt(Coordinate coordinate, const QString& title) {
    auto annotation = PointAnnotation::create();
    annotation->setCoordinate(coordinate);
    annotation->setTitle(title);
    return annotation;
}

// Where a pin's tip stands: the bottom centre of its frame.
Point tipOf(const View& view) { return {view.frame().midX(), view.frame().maxY()}; }

// The manual clock means drop animations advance only when a test moves time. With zoom 18 centred
// on hefei in a 320 by 480 map, a pin on hefei has its tip at (160, 240).
class MapViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        RunLoop::main().useManualClock();
        map->setDelegate(delegate);
        map->setZoomLevel(18);
        map->setCenterCoordinate(hefei);
    }
    // The simulated fix and the services switch are static LocationManager settings, so they are
    // reset here to keep one test's location out of the next.
    void TearDown() override {
        LocationManager::setSimulatedLocation(std::nullopt);
        LocationManager::setLocationServicesEnabled(true);
    }

    std::shared_ptr<MapView> map = MapView::create(Rect(0, 0, 320, 480));
    // The fixture owns the delegate, which keeps it alive for as long as the map uses it.
    std::shared_ptr<PinDelegate> delegate = std::make_shared<PinDelegate>();
};

TEST_F(MapViewTest, DelegatesPinStandsOnItsCoordinateWithItsTitle) {
    auto school = annotationAt(hefei, QStringLiteral("合肥驾校"));
    map->addAnnotation(school);

    ASSERT_EQ(delegate->given.size(), 1u);
    auto view = map->viewForAnnotation(school);
    ASSERT_EQ(view, delegate->given.front());
    EXPECT_EQ(view->superview(), map);
    EXPECT_EQ(view->annotation()->title(), QStringLiteral("合肥驾校"));
    EXPECT_EQ(map->annotations(), std::vector<std::shared_ptr<Annotation>>{school});
    auto pin = std::dynamic_pointer_cast<PinAnnotationView>(view);
    ASSERT_TRUE(pin);
    EXPECT_EQ(pin->pinColor(), PinAnnotationView::PinColor::Purple);

    // At the map's centre, the tip stands mid-map.
    EXPECT_EQ(tipOf(*view), (Point{160, 240}));

    // 0.001° east at zoom 18 is 0.001/360 of a 256·2^18-point world.
    auto east = annotationAt({hefei.latitude, hefei.longitude + 0.001}, QStringLiteral("东"));
    map->addAnnotation(east);
    Point eastTip = tipOf(*map->viewForAnnotation(east));
    // The world at zoom 18 is 256·2^18 = 67,108,864 points wide, and 67,108,864 × 0.001 / 360 ≈
    // 186.4135 points. The latitude is unchanged, so y stays at 240.
    EXPECT_NEAR(eastTip.x, 160 + 186.4135, 1e-3);
    EXPECT_NEAR(eastTip.y, 240, 1e-9);
}

TEST_F(MapViewTest, PinsFollowTheRegion) {
    auto east = annotationAt({hefei.latitude, hefei.longitude + 0.001}, QStringLiteral("东"));
    map->addAnnotation(east);
    auto view = map->viewForAnnotation(east);

    // Zoom 17 halves the world's width, so the same 0.001° offset becomes about 93.2068 points.
    map->setZoomLevel(17);
    EXPECT_NEAR(tipOf(*view).x, 160 + 186.4135 / 2, 1e-3);

    // Re-centring on the annotation's own coordinate brings its tip to mid-map, x = 160.
    map->setCenterCoordinate(east->coordinate());
    EXPECT_NEAR(tipOf(*view).x, 160, 1e-6);

    // After the frame changes, the test runs layoutIfNeeded before checking. The centred tip
    // should then sit at the new middle: 414/2 = 207 and 736/2 = 368.
    map->setFrame(Rect(0, 0, 414, 736));
    map->layoutIfNeeded();
    EXPECT_NEAR(tipOf(*view).x, 207, 1e-6);
    EXPECT_NEAR(tipOf(*view).y, 368, 1e-6);
}

TEST_F(MapViewTest, ZoomLevelStaysWithinTheMapsRange) {
    // 25 is above the map's range and 0 is below it; each is clamped to the nearer bound.
    map->setZoomLevel(25);
    EXPECT_EQ(map->zoomLevel(), MapView::maxZoomLevel);
    map->setZoomLevel(0);
    EXPECT_EQ(map->zoomLevel(), MapView::minZoomLevel);
    map->setZoomLevel(18);
    // At zoom 18 over Hefei the projection tests give about 0.5075 metres per point, for which the
    // longest round distance that fits is 50 m.
    map->setShowsScale(true);
    EXPECT_EQ(map->scaleBar().label, QStringLiteral("50米"));
}

TEST_F(MapViewTest, DroppingPinFallsFromAboveTheMapToItsPlace) {
    auto& recorder = ViewAnimationRecorder::shared();
    auto school = annotationAt(hefei, QStringLiteral("合肥驾校"));
    map->addAnnotation(school);
    auto view = map->viewForAnnotation(school);
    // The start time is read once from the manual clock, so the recorder is sampled at exact
    // moments of the drop.
    double start = RunLoop::main().now();

    // The model is at its place at once; the drawing starts above the top edge.
    EXPECT_EQ(tipOf(*view), (Point{160, 240}));
    EXPECT_TRUE(recorder.isAnimating(*view, start));
    // A maxY at or above 0 means the whole pin is drawn above the map's top edge. At start +
    // dropDuration the drawn centre must equal the model's.
    EXPECT_LE(recorder.frame(*view, start).maxY(), 0);
    EXPECT_EQ(recorder.center(*view, start + PinAnnotationView::dropDuration), view->center());

    // A pin that does not drop just stands there.
    auto plain = PinAnnotationView::create(school, {});
    // Returns the same non-dropping pin for any annotation, so the annotation added below gets a
    // pin without a drop animation.
    struct Plain : MapViewDelegate {
        std::shared_ptr<AnnotationView> view;
        std::shared_ptr<AnnotationView> viewForAnnotation(MapView&, const std::shared_ptr<Annotation>&) override { return view; }
    };
    auto plainDelegate = std::make_shared<Plain>();
    plainDelegate->view = plain;
    // From here on, addAnnotation asks Plain instead of PinDelegate.
    map->setDelegate(plainDelegate);
    map->addAnnotation(annotationAt(hefei, QStringLiteral("静")));
    EXPECT_FALSE(recorder.isAnimating(*plain, start));
}

TEST_F(MapViewTest, WithoutADelegateViewAPointGetsARedPin) {
    // An empty weak pointer removes the delegate, so the map builds its own view: a red pin that
    // does not drop, with its tip on the coordinate.
    map->setDelegate(std::weak_ptr<MapViewDelegate>());
    auto school = annotationAt(hefei, QStringLiteral("合肥驾校"));
    map->addAnnotation(school);
    auto pin = std::dynamic_pointer_cast<PinAnnotationView>(map->viewForAnnotation(school));
    ASSERT_TRUE(pin);
    EXPECT_EQ(pin->pinColor(), PinAnnotationView::PinColor::Red);
    EXPECT_FALSE(pin->animatesDrop());
    EXPECT_EQ(tipOf(*pin), (Point{160, 240}));
}

TEST_F(MapViewTest, UserLocationComesFromTheSimulatedFix) {
    // 0.0005° north of the map centre, so the marker is drawn above y = 240.
    Coordinate here{hefei.latitude + 0.0005, hefei.longitude};
    LocationManager::setSimulatedLocation(here);

    // Turning this on asks the delegate once, about the user location. PinDelegate returns nothing
    // for it, so the map uses its own marker, which is not a pin.
    map->setShowsUserLocation(true);
    auto user = map->userLocation();
    ASSERT_TRUE(user);
    EXPECT_EQ(user->coordinate(), here);
    // The delegate was asked, gave nothing, and the map shows its own marker centred on the fix.
    ASSERT_EQ(delegate->asked.size(), 1u);
    EXPECT_EQ(delegate->asked.front(), user);
    auto marker = map->viewForAnnotation(user);
    ASSERT_TRUE(marker);
    EXPECT_FALSE(std::dynamic_pointer_cast<PinAnnotationView>(marker));
    Point expected = map->convertCoordinateToPoint(here);
    EXPECT_NEAR(marker->center().x, expected.x, 1e-9);
    EXPECT_NEAR(marker->center().y, expected.y, 1e-9);
    EXPECT_LT(marker->center().y, 240);  // north of the centre
    // The user location is shown but is not listed among annotations().
    EXPECT_TRUE(map->annotations().empty());

    // The device moves: the next layout follows it.
    LocationManager::setSimulatedLocation(hefei);
    // A new simulated fix takes effect at the next layout. The same UserLocation object is kept
    // and moved, so its marker follows the fix to mid-map.
    map->setNeedsLayout();
    map->layoutIfNeeded();
    EXPECT_EQ(map->userLocation(), user);
    EXPECT_EQ(marker->center(), (Point{160, 240}));

    // Location services turned off: the location goes.
    LocationManager::setLocationServicesEnabled(false);
    map->setNeedsLayout();
    map->layoutIfNeeded();
    EXPECT_FALSE(map->userLocation());
    EXPECT_FALSE(marker->superview());
}

TEST_F(MapViewTest, NoFixNoUserLocation) {
    // TearDown left no simulated fix, so nothing is shown and the map has no subviews at all.
    map->setShowsUserLocation(true);
    EXPECT_FALSE(map->userLocation());
    EXPECT_TRUE(map->subviews().empty());
}

TEST_F(MapViewTest, RemovedAnnotationsViewIsReusedForTheNextOne) {
    auto first = annotationAt(hefei, QStringLiteral("一"));
    map->addAnnotation(first);
    auto firstView = map->viewForAnnotation(first);
    // The annotation is selected before removal so the test can check that removing it also clears
    // the selection.
    map->selectAnnotation(first);

    map->removeAnnotation(first);
    EXPECT_FALSE(firstView->superview());
    EXPECT_FALSE(map->selectedAnnotation());
    EXPECT_TRUE(map->annotations().empty());

    auto second = annotationAt({hefei.latitude, hefei.longitude + 0.001}, QStringLiteral("二"));
    map->addAnnotation(second);
    auto secondView = map->viewForAnnotation(second);
    // The removed view was queued under "myAnnotation" and handed back by PinDelegate's dequeue,
    // now carrying the new annotation, deselected, and placed at the new coordinate.
    EXPECT_EQ(secondView, firstView);
    EXPECT_EQ(secondView->annotation(), second);
    EXPECT_FALSE(secondView->isSelected());
    EXPECT_NEAR(tipOf(*secondView).x, 160 + 186.4135, 1e-3);

    // The queue gave its one view away.
    EXPECT_FALSE(map->dequeueReusableAnnotationViewWithIdentifier(QStringLiteral("myAnnotation")));
}

TEST_F(MapViewTest, OneSelectedAnnotationShowsItsCallout) {
    auto first = annotationAt(hefei, QStringLiteral("一"));
    auto second = annotationAt({hefei.latitude, hefei.longitude + 0.001}, QStringLiteral("二"));
    map->addAnnotation(first);
    map->addAnnotation(second);
    auto firstView = map->viewForAnnotation(first);
    auto secondView = map->viewForAnnotation(second);

    // PinDelegate's pins can show a callout, so selecting one shows its callout.
    map->selectAnnotation(first);
    EXPECT_TRUE(firstView->isShowingCallout());
    // Only one annotation is selected at a time: selecting the second deselects the first.
    map->selectAnnotation(second);
    EXPECT_FALSE(firstView->isSelected());
    EXPECT_TRUE(secondView->isShowingCallout());
    EXPECT_EQ(map->selectedAnnotation(), second);

    // An annotation the map does not show cannot be selected.
    map->selectAnnotation(annotationAt(hefei, QStringLiteral("外")));
    EXPECT_EQ(map->selectedAnnotation(), second);
}

TEST_F(MapViewTest, TapOnAPinSelectsItAndATapOnTheGroundDeselects) {
    auto school = annotationAt(hefei, QStringLiteral("合肥驾校"));
    map->addAnnotation(school);
    auto view = map->viewForAnnotation(school);
    TouchSimulator finger(map);

    // A finger that slid off the pin before lifting selects nothing.
    finger.drag({160, 230}, {40, 400});
    EXPECT_FALSE(map->selectedAnnotation());

    // tap returns the view it hit; hitting the pin selects its annotation.
    EXPECT_EQ(finger.tap(Point{160, 230}), view);
    EXPECT_EQ(map->selectedAnnotation(), school);
    EXPECT_TRUE(view->isShowingCallout());

    // (40, 400) hits only the map, which clears the selection.
    EXPECT_EQ(finger.tap(Point{40, 400}), map);
    EXPECT_FALSE(map->selectedAnnotation());
    EXPECT_FALSE(view->isSelected());
}

}  // namespace
