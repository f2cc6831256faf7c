// The test screens: their buttons' titles and places, the twenty-row table, and the school sheet
// sample's plain sheet.
#include "ShellFixture.h"

#include "ScriptedServer.h"
#include "platform/Button.h"
#include "platform/HttpClient.h"
#include "platform/LayerAnimations.h"
#include "platform/PickerView.h"
#include "platform/Label.h"
#include "platform/TableView.h"
#include "platform/TouchSimulator.h"
#include "samples/SelectJxViewController.h"
#include "samples/TestViewController.h"
#include "samples/TestViewController2.h"
#include "samples/TestViewController3.h"
#include "samples/TextViewController4.h"
#include "shell/core/AppConfig.h"
#include "shell/core/JXView.h"
#include "shell/core/ShellCoreRegistration.h"

namespace {

// onlyButton looks only at the direct subviews. If it finds a second button it records a failure
// and keeps the last one. It returns null when there is no button, and callers assert on that.
std::shared_ptr<ui::Button> onlyButton(const ui::View& view) {
    std::shared_ptr<ui::Button> found;
    for (const auto& subview : view.subviews())
        if (auto button = std::dynamic_pointer_cast<ui::Button>(subview)) {
            EXPECT_FALSE(found) << "more than one button";
            found = button;
        }
    return found;
}

}  // namespace

class SampleTestScreens : public ShellFixture {};

TEST_F(SampleTestScreens, TheBookingKindChoosesTheTitlesPrefix) {
    const struct {
        const char* type;
        const char* expected;
    } cases[] = {
        {"1", "普通约车>>>08:00-09:00"},
        {"2", "自由约车>>>08:00-09:00"},
        {"3", "查看评论>>>08:00-09:00"},
        {"4", "08:00-09:00"},
        {"", "08:00-09:00"},
    };
    for (const auto& c : cases) {
        // Each case gets a new screen whose fields are set before view() is first called.
        auto screen = std::make_shared<TestViewController3>();
        screen->yueCheType = QString::fromUtf8(c.type);
        screen->timeStr = QStringLiteral("08:00-09:00");
        auto button = onlyButton(*screen->view());
        ASSERT_TRUE(button);
        // Types "1" to "3" add their prefix and ">>>" before the time, while "4" and the empty
        // type show the time alone.
        EXPECT_EQ(button->titleForState(ui::ControlState::Normal), QString::fromUtf8(c.expected)) << c.type;
        EXPECT_EQ(button->frame(), ui::Rect(50, 150, 200, 40));
    }
    // A null type is no kind either.
    auto screen = std::make_shared<TestViewController3>();
    // yueCheType is left unset here, so the title is the time alone.
    screen->timeStr = QStringLiteral("10:00");
    EXPECT_EQ(onlyButton(*screen->view())->titleForState(ui::ControlState::Normal), QStringLiteral("10:00"));
}

TEST_F(SampleTestScreens, TheButtonScreensShowOnePurpleButton) {
    // The two button screens are checked together, each paired with the title it must show.
    const std::pair<std::shared_ptr<ui::ViewController>, QString> screens[] = {
        {std::make_shared<TextViewController4>(), QStringLiteral("test4")},
        {std::make_shared<TestViewController2>(), QStringLiteral("test2")},
    };
    for (const auto& [screen, title] : screens) {
        EXPECT_EQ(screen->view()->backgroundColor(), ui::Color::white());
        auto button = onlyButton(*screen->view());
        ASSERT_TRUE(button);
        EXPECT_EQ(button->titleForState(ui::ControlState::Normal), title);
        EXPECT_EQ(button->frame(), ui::Rect(50, 150, 100, 40));
        EXPECT_EQ(button->backgroundColor(), ui::Color::purple());
    }
}

TEST_F(SampleTestScreens, TheTableHasTwentyTextRowsAndATapDeselects) {
    auto screen = std::make_shared<TestViewController>();
    auto window = showWindow();
    window->setRootViewController(screen);
    auto table = screen->tableView;
    ASSERT_TRUE(table);
    EXPECT_EQ(table->frame(), ui::Rect(0, 0, 320, 568));
    EXPECT_EQ(table->numberOfRowsInSection(0), 20);
    // The first row starts 10 below the table's top and is 50 high.
    EXPECT_EQ(table->rectForRowAtIndexPath(ui::IndexPath::forRow(0, 0)), ui::Rect(0, 10, 320, 50));
    auto cell = table->cellForRowAtIndexPath(ui::IndexPath::forRow(3, 0));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->textLabel()->text(), QStringLiteral("text"));
    EXPECT_EQ(cell->reuseIdentifier(), QStringLiteral("cellID"));

    // After the tap and one run-loop step, no row is left selected.
    ui::TouchSimulator(window).tap(*cell);
    ui::RunLoop::main().advance(1);
    EXPECT_FALSE(table->indexPathForSelectedRow());
}

TEST_F(SampleTestScreens, TheSchoolSheetSampleShowsThePlainSheetAndAsksForNoSchools) {
    registerShellCoreClasses();  // the sheet's nib
    ScriptedServer service;
    AppConfig::overrideServiceBaseAddress(service.baseAddress());
    auto screen = std::make_shared<SelectJxViewController>();
    auto window = showWindow();
    window->setRootViewController(screen);
    window->layoutIfNeeded();

    // The sheet is shown with a null sender.
    screen->showLocateView(nullptr);
    std::shared_ptr<JXView> sheet;
    // If more than one JXView is a subview, the last one found is kept.
    for (const auto& subview : screen->view()->subviews())
        if (auto found = std::dynamic_pointer_cast<JXView>(subview)) sheet = found;
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->jxTitleLable.lock()->text(), QStringLiteral("定位城市"));
    // The sheet sits flush with the bottom of the screen's view, at its left edge.
    EXPECT_EQ(sheet->frame().maxY(), screen->view()->bounds().height());
    EXPECT_EQ(sheet->frame().x(), 0);
    // In place at once: no slide, and no school list asked for.
    EXPECT_TRUE(ui::LayerAnimations::animations(*sheet).empty());
    ui::RunLoop::main().advance(1);
    // Waiting for in-flight requests to drain means a request the sheet had sent would show in the
    // count below.
    EXPECT_TRUE(ui::RunLoop::main().runUntil([] { return ui::HttpClient::shared().requestsInFlight() == 0; }, 20));
    EXPECT_EQ(service.requestCount(), 0);
    // The picker has no rows because no school list was loaded.
    EXPECT_EQ(sheet->jxPicker.lock()->numberOfRowsInComponent(0), 0);
}
