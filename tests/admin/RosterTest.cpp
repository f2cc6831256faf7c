// The student roster: this month's range by default, the request of a coach and of a manager,
// picked bounds sent at the next search with the search box's name, and its replies.
#include "AdminFixture.h"

#include "admin/JxStuMsgViewController.h"
#include "admin/StuCellView.h"
#include "platform/DatePickerSheet.h"
#include "platform/Label.h"
#include "platform/LayoutConstraint.h"
#include "platform/Storyboard.h"
#include "platform/TableView.h"
#include "platform/TextField.h"

namespace {

const QString kPath = QStringLiteral("/app/UserService/");

}  // namespace

class Roster : public AdminFixture {
protected:
    // Sets the screen size first so that anything the roster sizes from the screen sees it, signs
    // in with the given role, then presents the storyboard scene over a bare root without
    // animation. It returns only after no HTTP request is in flight, so the first load has been
    // answered before a test reads labels or rows.
    std::shared_ptr<JxStuMsgViewController> openRoster(const QString& role, ui::Size screen = {W, H}) {
        ui::Screen::main().setSize(screen);
        signIn("2", staffRecord(role));
        m_window = ui::Window::create();
        m_window->makeKeyAndVisible();
        auto root = ui::ViewController::create();
        m_window->setRootViewController(root);
        auto roster = std::dynamic_pointer_cast<JxStuMsgViewController>(
            ui::Storyboard::named("Main")->instantiateViewControllerWithIdentifier("JxStuMsgView"));
        root->presentViewController(roster, false);
        // Without this wait the labels and table could be read before the reply to the opening
        // request has been handled.
        waitFor([] { return ui::HttpClient::shared().requestsInFlight() == 0; }, "the roster");
        return roster;
    }
};

TEST_F(Roster, OpensOnThisMonthAndAsksAsACoachOrAsAManager) {
    m_server.answerJson(kPath,
                        R"({"err":"1000","Info":[{"Name":"王五","phone":"13700000000","Status":"4",)"
                        R"("StatusName":"科目二学习中","BMDT":"2015/9/3 10:00:00","Card":"340104199801010001"}]})");
    // The default range runs from the first of the current month to today. For a today of
    // "2015-09-17", left(8) keeps "2015-09-" and the first becomes "2015-09-01".
    const QString today = TevTools::getCurrentDate();
    const QString first = today.left(8) + "01";
    // Each role expects its own envelope type, and only one of the two roles puts a coach id into
    // the item.
    struct Case {
        const char* role;
        int type;
        bool namesCoach;
    };
    // Role "2" expects type 9 and "jiaolianid" "21"; role "1" expects type 10 and no coach key. A
    // single scripted "1000" reply serves both.
    for (const Case& c : {Case{"2", 9, true}, Case{"1", 10, false}}) {
        SCOPED_TRACE(c.role);
        auto roster = openRoster(c.role);
        EXPECT_EQ(roster->startTimeLable.lock()->text(), first);
        EXPECT_EQ(roster->endTimeLable.lock()->text(), today);
        // The type is read from the request envelope, not from the item that lastItem returns.
        EXPECT_EQ(bodiesTo(kPath).last().value("type"), QJsonValue(c.type));
        // At the default range the start is joined to its time with one space and the end with
        // two, and the expectation keeps both exactly as sent. After a pick, both bounds use two
        // spaces.
        QJsonObject expected{{"orgId", "3"}, {"searchesdt", first + " 00:00:00"}, {"searcheedt", today + "  23:59:59"}};
        if (c.namesCoach) expected.insert("jiaolianid", "21");
        EXPECT_EQ(lastItem(kPath), expected);
        // "1000" answers either type.
        EXPECT_TRUE(notices().contains("学员加载成功.."));
        auto table = roster->dateTableView.lock();
        ASSERT_EQ(table->numberOfRowsInSection(0), 1);
        // Cells exist only after the table has laid out, so cellForRowAtIndexPath would find
        // nothing before this.
        table->layoutIfNeeded();
        auto cell = std::dynamic_pointer_cast<StuCellView>(table->cellForRowAtIndexPath({0, 0}));
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->name.lock()->text(), "王五");
        // The status label is expected to show the raw "Status" code, not "StatusName".
        EXPECT_EQ(cell->status.lock()->text(), "4");
        EXPECT_EQ(cell->baomingDate.lock()->text(), "2015/9/3 10:00:00");
        // Lets this role's notices and requests finish before the next iteration opens another
        // roster in the same window.
        settle();
    }
}

TEST_F(Roster, PickedBoundsAndTheTypedNameGoOutAtTheNextSearch) {
    m_server.answerJson(kPath, R"({"err":"901"})");
    auto roster = openRoster("2");
    EXPECT_TRUE(notices().contains("没有查到记录"));
    settle();
    // Counted after the opening load has settled, so the later comparison sees only sends caused
    // by the picker.
    const int before = bodiesTo(kPath).size();

    // Both labels open the same picker, and pickview() returns whichever sheet is showing.
    tap(*roster->startTimeLable.lock());
    ASSERT_NE(roster->pickview(), nullptr);
    // The picker confirms with a full timestamp string, and the label keeps only its date part:
    // "2015-08-03 00:00:00 +0000" shows as "2015-08-03".
    roster->datePickerDidConfirm(*roster->pickview(), "2015-08-03 00:00:00 +0000");
    tap(*roster->endTimeLable.lock());
    roster->datePickerDidConfirm(*roster->pickview(), "2015-08-31 00:00:00 +0000");
    EXPECT_EQ(roster->startTimeLable.lock()->text(), "2015-08-03");
    EXPECT_EQ(bodiesTo(kPath).size(), before);  // nothing sent until the search

    // The tap gives the name field focus, so the simulated typing lands in it.
    tap(*roster->userName.lock());
    ui::TouchSimulator::type("王");
    roster->search();
    settle();
    EXPECT_EQ(lastItem(kPath), (QJsonObject{{"orgId", "3"},
                                            {"searchesdt", "2015-08-03  00:00:00"},
                                            {"searcheedt", "2015-08-31  23:59:59"},
                                            {"name", "王"},
                                            {"jiaolianid", "21"}}));
}

// A "900" reply with an empty list keeps the table empty, so only the layout of the bar and the
// title is checked on each size.
TEST_F(Roster, EverySizeKeepsTheRangeOnTheScreenAndTheTitleCentred) {
    m_server.answerJson(kPath, R"({"err":"900","Info":[]})");
    for (ui::Size screen : {ui::Size{320, 480}, ui::Size{320, 568}, ui::Size{375, 667}, ui::Size{414, 736}}) {
        // Gives each size a single trace number, e.g. 375 × 1000 + 667 = 375667.
        SCOPED_TRACE(screen.width * 1000 + screen.height);
        auto roster = openRoster("1", screen);
        // Both 320-wide sizes (heights 480 and 568) expect the narrow constants; 375 and 414
        // expect the wide ones.
        const bool narrow = screen.width == 320;
        EXPECT_EQ(roster->stuNameConstraintWidth.lock()->constant(), narrow ? 160 : 200);
        EXPECT_EQ(roster->endTimeLeftContraistH.lock()->constant(), narrow ? 25 : 30);
        m_window->layoutIfNeeded();
        EXPECT_LE(roster->endTimeLable.lock()->frame().maxX(), screen.width);

        // The title, whole, in the middle of the screen.
        auto title = ui::Label::create();
        // Looks two levels down, at the roster view's subviews and their subviews, for the label
        // with the title text. If none matches, the blank label created above is checked instead
        // and the expectations fail.
        for (const auto& bar : roster->view()->subviews())
            for (const auto& view : bar->subviews())
                if (auto label = std::dynamic_pointer_cast<ui::Label>(view); label && label->text() == "学员信息")
                    title = label;
        // A null target converts to window coordinates, so midX can be compared with half the
        // screen width, e.g. 187.5 on a 375-wide screen.
        const ui::Rect shown = title->convertRectTo(title->bounds(), nullptr);
        EXPECT_DOUBLE_EQ(shown.midX(), screen.width / 2);
        EXPECT_EQ(shown.maxY(), 60) << "the title is the title bar's";
        EXPECT_EQ(title->lines(), QStringList({"学员信息"}));
        settle();
    }
}
