// The hub's per-device layout: the pages sit one screen apart and take the heights the device
// asks for, the tiles their side, and on every phone each entry of the learning page and each
// row of the personal centre lies wholly inside the visible page, above the bottom bar.
#include "HubFixture.h"

// Adds nothing to the hub fixture. The layout tests only read frames after showHub's layout.
class HubLayout : public HubFixture {};

namespace {

// The expected sizes for one screen. learningHeight and accountHeight are the heights of the pages
// pinned by con_learnCarL and con_accountL. tile is the side of every tile.
struct Device {
    ui::Size screen;
    double learningHeight;
    double accountHeight;
    double tile;
    double topViewTop;  // null (0) where the scene's own value stays
};

// One row per phone size. Only 320x480 checks the top view's y (113).
const Device devices[] = {
    {{320, 480}, 480, 382, 55, 113},
    {{320, 568}, 401, 382, 55, 0},
    {{375, 667}, 525, 535, 65, 0},
    {{414, 736}, 525, 535, 70, 0},
};

// Gives names such as "320x480" for the traces.
QString nameOf(const Device& device) {
    return QStringLiteral("%1x%2").arg(device.screen.width).arg(device.screen.height);
}

}  // namespace

TEST_F(HubLayout, PagesAndTilesTakeTheDevicesSizes) {
    for (const Device& device : devices) {
        SCOPED_TRACE(nameOf(device).toStdString());
        auto hub = showHub(device.screen);
        ASSERT_TRUE(hub);
        const double width = device.screen.width;

        // The learning page starts one screen width across and the account page two. At 375 wide
        // they sit at x 375 (height 525) and x 750 (height 535).
        EXPECT_EQ(pinnedBy(hub->con_learnCarL)->frame(), ui::Rect(width, 0, width, device.learningHeight));
        EXPECT_EQ(pinnedBy(hub->con_accountL)->frame(), ui::Rect(2 * width, 0, width, device.accountHeight));

        // The first five entries are the tiles' width constraints, in row order, and the last five
        // their height constraints.
        const ViewController::Constraint* tiles[] = {&hub->wybmWidthContraist,     &hub->xyxxWidthContraist,
                                                     &hub->bmxuzhiWidthContraist,  &hub->plwidthContraist,
                                                     &hub->jxzsWidthContraist,     &hub->wybmHeightContraist,
                                                     &hub->xyxinxiHeightContraist, &hub->bmxzHeightContraist,
                                                     &hub->plHeightContraist,      &hub->jxHeightContraist};
        for (const auto* tile : tiles) {
            const ui::Rect frame = pinnedBy(*tile)->frame();
            EXPECT_EQ(frame.size, (ui::Size{device.tile, device.tile}));
        }
        // The row of tiles is centred on the page, with even room: at both edges and between.
        std::vector<double> gaps;
        double right = 0;
        // Six gaps: from x 0 to the first tile, between neighbours, then to the right edge. At 320
        // wide with 55-point tiles, 320 minus 275 leaves 45, so 7.5 per gap.
        for (int i = 0; i < 5; ++i) {
            const ui::Rect frame = pinnedBy(*tiles[i])->frame();
            gaps.push_back(frame.x() - right);
            right = frame.maxX();
        }
        gaps.push_back(width - right);
        // Each gap must be within 0.01 of the first.
        for (double gap : gaps) EXPECT_NEAR(gap, gaps.front(), 0.01) << "gaps " << ::testing::PrintToString(gaps);
        // A zero topViewTop skips the check.
        if (device.topViewTop) {
            EXPECT_EQ(pinnedBy(hub->topViw_top)->frame().y(), device.topViewTop);
        }

        auto pages = hub->mScrollView.lock();
        // The content is three screens wide and only as tall as the scroll view, so it scrolls
        // sideways only.
        EXPECT_EQ(pages->contentSize(), (ui::Size{3 * width, pages->frame().height()}));
        // The bottom bar is 60 points high. At 320 wide the account button is the right third: x
        // about 213.33, width about 106.67.
        EXPECT_EQ(pages->frame().maxY(), device.screen.height - 60) << "the pages end at the bottom bar";
        EXPECT_EQ(hub->mBtnAccount()->frame(), ui::Rect(2 * width / 3, device.screen.height - 60, width / 3, 60));
    }
}

TEST_F(HubLayout, WideScreensRaiseTheEntriesAndRows) {
    // Only the 375 and 414 wide devices.
    for (const Device& device : {devices[2], devices[3]}) {
        SCOPED_TRACE(nameOf(device).toStdString());
        auto hub = showHub(device.screen);
        ASSERT_TRUE(hub);
        // Each top puts its view 20 points into its block.
        for (const auto* top :
             {&hub->zjBtn_ZjView_top, &hub->sxBtn_view_top, &hub->sjBtn_view_top, &hub->zxBtn_view_top,
              &hub->zjBtn_view_top, &hub->mn_btn_view_top, &hub->ct_btn_view_top, &hub->sc_btn_view_top,
              &hub->pc_btn_view_top, &hub->yyBtn_view_top, &hub->pjBtn_view_top, &hub->kqbdBtn_View_top,
              &hub->ksmjBtn_view_top, &hub->zcBtnTop, &hub->fkBtnTop, &hub->aboutBtnTop, &hub->phoneBtnTop})
            EXPECT_EQ(pinnedBy(*top)->frame().y(), 20);
        for (const auto* top : {&hub->zcLableTop, &hub->zcArrowTop, &hub->fkLableTop, &hub->fkArrowTop,
                                &hub->aboutLableTop, &hub->aboutArrowTop, &hub->phoneLableTop, &hub->phoneArrowTop})
            EXPECT_EQ(pinnedBy(*top)->frame().y(), 30);
        EXPECT_EQ(pinnedBy(hub->loginBtnTop)->frame().y(), 30);
        EXPECT_EQ(pinnedBy(hub->loginLableTop)->frame().y(), 40);
        EXPECT_EQ(pinnedBy(hub->loginArrowTop)->frame().y(), 40);

        for (const auto* block : {&hub->con_modelView, &hub->con_belowView})
            EXPECT_EQ(pinnedBy(*block)->frame().height(), 60);
        for (const auto* block : {&hub->con_zjView, &hub->con_mnView, &hub->con_yyView})
            EXPECT_EQ(pinnedBy(*block)->frame().height(), 80);
        EXPECT_EQ(pinnedBy(hub->con_login_view)->frame().height(), 130);
        for (const auto* row : {&hub->con_registView, &hub->con_aboutUs_view, &hub->con_phone_view, &hub->con_fkView})
            EXPECT_EQ(pinnedBy(*row)->frame().height(), 80);
    }
}

TEST_F(HubLayout, EveryEntryAndRowIsWhollyVisibleOnEveryPhone) {
    for (const Device& device : devices) {
        SCOPED_TRACE(nameOf(device).toStdString());
        auto hub = showHub(device.screen);
        ASSERT_TRUE(hub);
        auto pages = hub->mScrollView.lock();
        const double width = device.screen.width;
        const double height = pages->frame().height();

        struct Target {
            const char* name;
            int page;
            std::shared_ptr<ui::View> view;
        };
        // The entry is the icon's superview, the whole tappable block rather than the icon alone.
        const auto entry = [](const ViewController::Constraint& icon) { return pinnedBy(icon)->superview(); };
        const std::vector<Target> targets = {
            {"enrolment tile", 1, pinnedBy(hub->wybmWidthContraist)},
            {"student tile", 1, pinnedBy(hub->xyxxWidthContraist)},
            {"notes tile", 1, pinnedBy(hub->bmxuzhiWidthContraist)},
            {"companion tile", 1, pinnedBy(hub->plwidthContraist)},
            {"schools tile", 1, pinnedBy(hub->jxzsWidthContraist)},
            {"subject two", 1, hub->km2Btn.lock()},
            {"subject three", 1, hub->km3Btn.lock()},
            {"booking", 1, entry(hub->yyImgW)},
            {"rating", 1, hub->pingJiaView.lock()},
            {"exam tips", 1, entry(hub->ksmjImgW)},
            {"must-read", 1, entry(hub->kqbdImgW)},
            {"mock exam", 1, entry(hub->mn_btn_view_top)},
            {"subject one", 1, hub->kmOne.lock()},
            {"subject four", 1, hub->kmFour.lock()},
            {"login row", 2, hub->loginView.lock()},
            {"registration row", 2, hub->registView.lock()},
            {"about row", 2, hub->aboutUsView.lock()},
            {"hotline row", 2, hub->playPhoneView.lock()},
            {"feedback row", 2, hub->yijianFakuiView.lock()},
        };
        const ui::Rect tileRow[] = {
            pinnedBy(hub->wybmWidthContraist)->frame(), pinnedBy(hub->xyxxWidthContraist)->frame(),
            pinnedBy(hub->bmxuzhiWidthContraist)->frame(), pinnedBy(hub->plwidthContraist)->frame(),
            pinnedBy(hub->jxzsWidthContraist)->frame()};
        // Neighbouring tiles must not overlap.
        for (int i = 1; i < 5; ++i) EXPECT_FALSE(tileRow[i].intersects(tileRow[i - 1])) << "tile " << i;

        for (const Target& target : targets) {
            SCOPED_TRACE(target.name);
            ASSERT_TRUE(target.view);
            // Converts to the scroll view's coordinates, so the page offset applies. On a 320 wide
            // phone, page 2 spans x 640 to 960.
            const ui::Rect onPages = target.view->convertRectTo(target.view->bounds(), pages.get());
            const ui::Rect page(target.page * width, 0, width, height);
            // The rectangle survives intersection unchanged only if it lies wholly inside the
            // page.
            EXPECT_EQ(onPages.intersected(page), onPages)
                << "at " << onPages.x() << "," << onPages.y() << " " << onPages.width() << "x" << onPages.height();
        }
    }
}
