// Picker wheels turned by the finger, and the busy indicator.
#include "platform/ActivityIndicator.h"
#include "platform/PickerView.h"
#include "platform/PickerViewDataSource.h"
#include "platform/PickerViewDelegate.h"
#include "platform/RunLoop.h"
#include "platform/TouchSimulator.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <vector>

using namespace ui;

namespace {

// A school wheel (one component), and optionally a second wheel of three rows.
class Schools : public PickerViewDataSource, public PickerViewDelegate {
public:
    // titleForRow reads these with names.value(row), which gives an empty string for a row outside
    // the list.
    QStringList names = {"一中驾校", "二中驾校", "三中驾校", "四中驾校", "五中驾校", "六中驾校"};
    bool twoWheels = false;
    // Each didSelectRow call, in the order it came.
    std::vector<std::pair<int, int>> selections;  // (row, component)
    // Together with askedBy, shows how often the picker asked for its components and which picker
    // asked.
    int componentQueries = 0;
    const PickerView* askedBy = nullptr;

    int numberOfComponentsInPickerView(PickerView& picker) override {
        ++componentQueries;
        askedBy = &picker;
        return twoWheels ? 2 : 1;
    }
    // The second wheel always has three rows, whatever the names.
    int numberOfRowsInComponent(PickerView&, int component) override {
        return component == 0 ? static_cast<int>(names.size()) : 3;
    }
    QString titleForRow(PickerView&, int row, int component) override {
        return component == 0 ? names.value(row) : QString::number(row);
    }
    // Every row is 40 points high, so the drag distances in the tests are counted in rows of 40.
    double rowHeightForComponent(PickerView&, int) override { return 40; }
    void didSelectRow(PickerView&, int row, int component) override { selections.push_back({row, component}); }
};

class ViewsPicker : public ::testing::Test {
protected:
    void SetUp() override {
        RunLoop::main().useManualClock();
        root->addSubview(picker);
        picker->setDataSource(schools);
        picker->setDelegate(schools);
    }

    std::shared_ptr<View> root = View::create({0, 0, 320, 480});
    // The middle band, where the selected row sits, is at y = 100 of the picker (y = 300 in root).
    std::shared_ptr<PickerView> picker = PickerView::create({0, 200, 320, 200});
    std::shared_ptr<Schools> schools = std::make_shared<Schools>();
    // The finger sends its touches in the root view's coordinates.
    TouchSimulator finger{root};
};

using Selections = std::vector<std::pair<int, int>>;

}  // namespace

TEST_F(ViewsPicker, DraggingTheWheelSelectsTheRowItBringsToTheMiddle) {
    EXPECT_EQ(picker->selectedRowInComponent(0), 0);
    // Two rows' worth upwards brings row 2 to the middle.
    finger.drag({160, 300}, {160, 220}, 8);
    // 300 to 220 is 80 points, two rows of 40, so row 0 becomes row 2.
    EXPECT_EQ(picker->selectedRowInComponent(0), 2);
    EXPECT_EQ(schools->selections, (Selections{{2, 0}}));
    // Downwards by a row and a bit: back one row.
    finger.drag({160, 300}, {160, 350}, 8);
    // 50 points down is 1.25 rows, which turns back by one row, from 2 to 1.
    EXPECT_EQ(picker->selectedRowInComponent(0), 1);
    // Far past either end stops at the end.
    finger.drag({160, 390}, {160, 10}, 8);
    // 380 points up is 9.5 rows, but with six names the wheel stops at row 5.
    EXPECT_EQ(picker->selectedRowInComponent(0), 5);
    // Less than half a row turns nothing, and nobody is told.
    finger.drag({160, 300}, {160, 285}, 4);
    // 15 points is less than half a 40-point row, so the selection stays where it was.
    EXPECT_EQ(picker->selectedRowInComponent(0), 5);
    EXPECT_EQ(schools->selections, (Selections{{2, 0}, {1, 0}, {5, 0}}));
}

TEST_F(ViewsPicker, TappingARowBelowTheMiddleSelectsIt) {
    // 40 points below the middle is one row below row 0.
    finger.tap({160, 300 + 40});
    EXPECT_EQ(picker->selectedRowInComponent(0), 1);
    finger.tap({160, 300});
    EXPECT_EQ(schools->selections, (Selections{{1, 0}})) << "a tap on the selected row changes nothing";
}

TEST_F(ViewsPicker, EachWheelTurnsOnItsOwn) {
    schools->twoWheels = true;
    picker->reloadAllComponents();
    // Two wheels share the 320-point width equally, 160 each, so x = 240 falls on the second
    // wheel.
    EXPECT_DOUBLE_EQ(picker->widthForComponent(1), 160);
    finger.drag({240, 300}, {240, 220}, 8);
    EXPECT_EQ(picker->selectedRowInComponent(0), 0);
    EXPECT_EQ(picker->selectedRowInComponent(1), 2);
    EXPECT_EQ(schools->selections, (Selections{{2, 1}}));
}

TEST_F(ViewsPicker, SelectionFromCodeAndReloadsKeepRowsThatStillExist) {
    // Selecting a row from code does not call didSelectRow.
    picker->selectRow(4, 0, true);
    EXPECT_EQ(picker->selectedRowInComponent(0), 4);
    EXPECT_TRUE(schools->selections.empty()) << "code is not the user";
    // There is no row 9 among six, so the call changes nothing.
    picker->selectRow(9, 0, false);
    EXPECT_EQ(picker->selectedRowInComponent(0), 4) << "no such row";

    schools->names = {"一中驾校", "二中驾校"};
    // With only two names, row 4 is gone and the selection moves to the last row, 1.
    picker->reloadComponent(0);
    EXPECT_EQ(picker->selectedRowInComponent(0), 1);
    schools->names.clear();
    picker->reloadAllComponents();
    // With no rows at all, no row is selected and the answer is -1.
    EXPECT_EQ(picker->selectedRowInComponent(0), -1);
    // The school list arrives: the wheel shows it from its first row.
    schools->names = {"一中驾校", "二中驾校", "三中驾校"};
    picker->reloadAllComponents();
    // From no selection, a new list starts at its first row.
    EXPECT_EQ(picker->selectedRowInComponent(0), 0);
    EXPECT_EQ(picker->titleForRow(2, 0), QStringLiteral("三中驾校"));
}

TEST_F(ViewsPicker, AConstPickerAnswersEveryReadLoadingItsRowsOnce) {
    // What the renderer holds: a picker it may only read.
    const PickerView& shown = *picker;
    // The first read through a const picker loads its components; every read after that uses what
    // was loaded.
    EXPECT_EQ(shown.numberOfRowsInComponent(0), 6);
    EXPECT_EQ(shown.numberOfComponents(), 1);
    EXPECT_EQ(shown.selectedRowInComponent(0), 0);
    EXPECT_EQ(shown.titleForRow(1, 0), QStringLiteral("二中驾校"));
    EXPECT_DOUBLE_EQ(shown.rowHeightForComponent(0), 40);
    EXPECT_DOUBLE_EQ(shown.widthForComponent(0), 320);
    // Points are in the picker's own coordinates: y = 100 is inside its 200-point height, while y
    // = 250 is below it and hits no wheel.
    EXPECT_EQ(shown.componentAtPoint({160, 100}), 0);
    EXPECT_EQ(shown.componentAtPoint({160, 250}), -1);
    EXPECT_EQ(schools->componentQueries, 1) << "loaded on the first read, then kept";
    EXPECT_EQ(schools->askedBy, picker.get()) << "the data source is handed the picker itself";
}

TEST(ViewsActivityIndicator, HidesWhileStoppedUnlessToldOtherwise) {
    auto spinner = ActivityIndicator::create(ActivityIndicator::Style::WhiteLarge);
    EXPECT_EQ(spinner->frame().size, (Size{37, 37}));
    EXPECT_TRUE(spinner->isHidden());
    spinner->startAnimating();
    EXPECT_TRUE(spinner->isAnimating());
    EXPECT_FALSE(spinner->isHidden());
    spinner->stopAnimating();
    EXPECT_TRUE(spinner->isHidden());
    // Turning off hidesWhenStopped while the indicator is stopped shows it at once.
    spinner->setHidesWhenStopped(false);
    EXPECT_FALSE(spinner->isHidden());
    spinner->startAnimating();
    spinner->stopAnimating();
    EXPECT_FALSE(spinner->isHidden());
}
