// The practice-companion screen: a shell that only lays itself out for the small phones.
#include "StudentScreenFixture.h"

#include "booking/PeilianViewController.h"
#include "platform/Label.h"
#include "platform/LayoutConstraint.h"

class PeilianScreen : public StudentScreenFixture {};

TEST_F(PeilianScreen, MovesItsNoticeLeftOnlyOnTheNarrowPhones) {
    struct Case {
        ui::Size screen;
        double leading;
    };
    for (const Case& c : {Case{{320, 480}, 50}, Case{{320, 568}, 50}, Case{{375, 667}, 70}, Case{{414, 736}, 70}}) {
        SCOPED_TRACE(c.screen.width * 1000 + c.screen.height);
        auto screen = present<PeilianViewController>(QStringLiteral("peilianView"), c.screen);
        ASSERT_TRUE(screen);
        EXPECT_EQ(screen->peilianLeadingContraist.lock()->constant(), c.leading);
        auto notice = screen->peilianLeadingContraist.lock()->item();
        EXPECT_EQ(notice->frame().x(), c.leading);
        EXPECT_LE(notice->frame().maxX(), c.screen.width);
        // Every outlet of the scene is bound, and nothing else happens.
        EXPECT_TRUE(screen->startOrderHContraist.lock() && screen->selectCityLable.lock() && screen->coachTableView.lock() &&
                    screen->yueCheTableView.lock() && screen->lookYueCheRecordView.lock());
        EXPECT_TRUE(screen->mSourceData.empty());
        EXPECT_EQ(ui::HttpClient::shared().requestsInFlight(), 0);
    }
}
