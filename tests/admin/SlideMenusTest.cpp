// The two menus of the slide shell: the coach's days and modules, the school manager's date label
// and coaches, each choice pushing its screen without animation on a stack that only grows.
#include "AdminFixture.h"

#include "admin/CoachFreeCarViewController.h"
#include "admin/CoachPingJiaViewController.h"
#include "admin/LookYyRecoredViewController.h"
#include "admin/SlideMenuCell.h"
#include "admin/SlideMenuView1Controller.h"
#include "admin/SlideMenuViewController.h"
#include "admin/coachGeneralYyCarController.h"
#include "platform/DatePickerSheet.h"
#include "platform/Label.h"
#include "platform/TableView.h"

namespace {

// The tint of the chosen day row and the chosen module row. Rows that are not tinted stay white.
const ui::Color kChosen = ui::Color::rgb(122, 204, 119);

}  // namespace

class SlideMenus : public AdminFixture {
protected:
    // The fixture answers both spellings of the rating service path so that either one gets a
    // reply. The second coach has no "CarType".
    void SetUp() override {
        AdminFixture::SetUp();
        m_server.answerJson("/App/YuYueService/", R"({"err":"700","yuyueInfo":[]})");
        m_server.answerJson("/app/PingJiaService/", R"({"err":"600","pingjiaInfo":[]})");
        m_server.answerJson("/App/PingJiaService/", R"({"err":"600","pingjiaInfo":[]})");
        m_server.answerJson("/app/jiaoLianService/",
                            R"({"err":"400","Info":[{"JiaoLianID":"21","JiaoLianName":"王建亮","CarType":"C1"},)"
                            R"({"JiaoLianID":"22","JiaoLianName":"李秀英"}]})");
    }

    // Lays the table out first, because a row's cell exists only after layout.
    static std::shared_ptr<SlideMenuCell> cell(ui::TableView& table, int row) {
        table.layoutIfNeeded();
        return std::dynamic_pointer_cast<SlideMenuCell>(table.cellForRowAtIndexPath({0, row}));
    }
    // Opens the menu, as the menu button does, and touches a row of it.
    void choose(ui::TableView& table, int row) {
        shell()->open();
        ui::RunLoop::main().advance(SlideLayoutViewController::animationSeconds);
        tap(*cell(table, row));
    }
    // The depth of the content side's navigation stack; the shell's first screen counts as one.
    size_t stackSize() const { return content()->viewControllers().size(); }
};

TEST_F(SlideMenus, TheCoachMenuShowsFourDaysFromTodayAndTheFreeReviewChosen) {
    openShell("2");
    auto menu = std::dynamic_pointer_cast<SlideMenuViewController>(shell()->menuViewController());
    auto table = menu->tableView();
    const QString today = TevTools::getCurrentDate();
    const QStringList expected = {today,
                                  TevTools::getDateStr(today, 1),
                                  TevTools::getDateStr(today, 2),
                                  TevTools::getDateStr(today, 3),
                                  "模块功能选择",
                                  "普通约车",
                                  "自由约车",
                                  "查看评论"};
    EXPECT_EQ(menu->mDateSource(), expected);
    // The table sits at 20, 50 and is W − W/4 − 20 wide and H − 100 high. For example, on a width
    // of 320 it is 320 − 80 − 20 = 220 wide.
    EXPECT_EQ(table->frame(), ui::Rect(20, 50, W - W / 4 - 20, H - 100));
    for (int row = 0; row < 8; ++row) {
        SCOPED_TRACE(row);
        auto rowCell = cell(*table, row);
        ASSERT_NE(rowCell, nullptr);
        EXPECT_EQ(rowCell->textLabel()->text(), expected[row]);
        const ui::Color colour = rowCell->contentView()->backgroundColor();
        // Rows 0 (today) and 4 (the heading) have a fixed green. Among the rest, only row 6, the
        // module in use at the start, carries the chosen tint.
        if (row == 0 || row == 4)
            EXPECT_EQ(colour, ui::Color::rgb(0, 187, 2));
        else
            EXPECT_EQ(colour, row == 6 ? kChosen : ui::Color::white());
    }
}

TEST_F(SlideMenus, EachChoicePushesItsScreenAtOnceForTheChosenDayAndTheStackOnlyGrows) {
    openShell("2");
    auto menu = std::dynamic_pointer_cast<SlideMenuViewController>(shell()->menuViewController());
    auto table = menu->tableView();
    const QString today = TevTools::getCurrentDate();

    // Row 7 pushes a rating screen for today. The stack becomes 2, the first screen plus this one.
    choose(*table, 7);  // 查看评论
    auto ratings = visible<CoachPingJiaViewController>();
    ASSERT_NE(ratings, nullptr) << "pushed without animation: on top at once";
    EXPECT_EQ(ratings->currentTime(), today);
    EXPECT_EQ(stackSize(), 2u);
    // The content side slides back as the screen shows.
    EXPECT_EQ(content()->view()->center(), ui::Point(W / 2, H / 2));
    settle();

    // A day row pushes a new screen of the module in use for that day. timeType records the row
    // index of the day chosen.
    choose(*table, 2);  // the day after tomorrow, in the module chosen
    auto later = visible<CoachPingJiaViewController>();
    ASSERT_NE(later, nullptr);
    EXPECT_EQ(later->currentTime(), TevTools::getDateStr(today, 2));
    EXPECT_EQ(menu->timeType(), "2");
    // After a day choice, the day row and the module row are both tinted.
    EXPECT_EQ(cell(*table, 2)->contentView()->backgroundColor(), kChosen);
    EXPECT_EQ(cell(*table, 7)->contentView()->backgroundColor(), kChosen);
    settle();

    choose(*table, 5);  // 普通约车, for the chosen day
    auto general = visible<coachGeneralYyCarController>();
    ASSERT_NE(general, nullptr);
    EXPECT_EQ(general->currentTime(), TevTools::getDateStr(today, 2));
    settle();

    // Choosing the module already in use still pushes a fresh instance rather than reusing the one
    // on top.
    choose(*table, 5);  // the module chosen already: a new copy of it
    EXPECT_NE(visible<coachGeneralYyCarController>(), general);
    settle();

    // The heading row pushes nothing. The count of 5 is the first screen, two rating screens and
    // two general screens, and nothing earlier was popped.
    choose(*table, 4);  // the heading
    EXPECT_EQ(stackSize(), 5u);
    EXPECT_EQ(content()->viewControllers()[1], ratings);
}

TEST_F(SlideMenus, APickedStartDayRebuildsTheDaysAcrossTheMonthAndOpensTheModule) {
    openShell("2");
    auto menu = std::dynamic_pointer_cast<SlideMenuViewController>(shell()->menuViewController());
    // Row 1 is chosen first, so that timeType holds "1" when the picker later changes the days.
    choose(*menu->tableView(), 1);
    settle();
    // Row 0, today's row, opens the date picker, preset to the current date.
    choose(*menu->tableView(), 0);
    auto picker = menu->pickview();
    ASSERT_NE(picker, nullptr);
    EXPECT_TRUE(picker->isShowing());
    EXPECT_EQ(picker->date(), QDate::currentDate());

    menu->datePickerDidConfirm(*picker, "2015-09-29 00:00:00 +0000");
    // The four days are rebuilt from the picked day across the month end: 09-29, 09-30, 10-01,
    // 10-02.
    EXPECT_EQ(menu->mDateSource().mid(0, 4), QStringList({"2015-09-29", "2015-09-30", "2015-10-01", "2015-10-02"}));
    EXPECT_EQ(menu->clickDate(), "2015-09-29");
    EXPECT_EQ(menu->timeType(), "1");  // the tinted day row keeps its place
    // The module in use is still the free booking module from the start, so the picker pushes that
    // screen for the picked day.
    auto review = visible<CoachFreeCarViewController>();
    ASSERT_NE(review, nullptr);
    EXPECT_EQ(review->currentTime(), "2015-09-29");
}

TEST_F(SlideMenus, TheManagerMenuListsTheSchoolsCoachesAndOpensTheChosenCoachsDay) {
    openShell("1");
    auto menu = std::dynamic_pointer_cast<SlideMenuView1Controller>(shell()->menuViewController());
    // The manager's coach request names only the school, "3", with envelope type 4.
    EXPECT_EQ(lastItem("/app/jiaoLianService/"), (QJsonObject{{"orgid", "3"}}));
    EXPECT_EQ(bodiesTo("/app/jiaoLianService/").last().value("type"), QJsonValue(4));
    EXPECT_EQ(menu->lable()->text(), TevTools::getCurrentDate());
    ASSERT_EQ(menu->tableView()->numberOfRowsInSection(0), 2);
    EXPECT_EQ(cell(*menu->tableView(), 1)->textLabel()->text(), "李秀英");

    // A day picked before any coach only changes the label.
    shell()->open();
    ui::RunLoop::main().advance(SlideLayoutViewController::animationSeconds);
    // The date label opens the picker. With no coach chosen yet, the pick only updates the label
    // and pushes nothing, so the stack stays at 1.
    tap(*menu->lable());
    ASSERT_NE(menu->pickview(), nullptr);
    menu->datePickerDidConfirm(*menu->pickview(), "2015-09-17 00:00:00 +0000");
    EXPECT_EQ(menu->lable()->text(), "2015-09-17");
    EXPECT_EQ(stackSize(), 1u);

    // Choosing the second coach pushes the records screen for coach "22" on the day picked before.
    choose(*menu->tableView(), 1);
    auto records = visible<LookYyRecoredViewController>();
    ASSERT_NE(records, nullptr);
    EXPECT_EQ(records->coachId(), "22");
    EXPECT_EQ(records->dateStr(), "2015-09-17");
    // The chosen coach row turns grey and the other row stays white.
    EXPECT_EQ(cell(*menu->tableView(), 1)->contentView()->backgroundColor(), ui::Color::rgb(217, 217, 217));
    EXPECT_EQ(cell(*menu->tableView(), 0)->contentView()->backgroundColor(), ui::Color::white());
    settle();

    // A day picked with a coach chosen opens that coach's new day at once.
    menu->datePickerDidConfirm(*menu->pickview(), "2015-09-18 00:00:00 +0000");
    // With a coach chosen, the pick pushes a second records screen on top instead of changing the
    // first, which gives a stack of 3.
    EXPECT_EQ(visible<LookYyRecoredViewController>()->dateStr(), "2015-09-18");
    EXPECT_EQ(visible<LookYyRecoredViewController>()->coachId(), "22");
    EXPECT_EQ(stackSize(), 3u);
}
