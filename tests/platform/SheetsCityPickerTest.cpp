// The province and city picker sheet, as the screens use it: opened with a title in a screen's
// view, wheels turned by a finger, closed or confirmed; the screen hears 0 or 1 and reads the
// chosen city's name.
#include "platform/ActionSheetDelegate.h"
#include "platform/Button.h"
#include "platform/CityPickerSheet.h"
#include "platform/CityTable.h"
#include "platform/CityWheels.h"
#include "platform/Label.h"
#include "platform/PickerView.h"
#include "platform/RunLoop.h"
#include "platform/TouchSimulator.h"

#include <gtest/gtest.h>

#include <vector>

using namespace ui;

namespace {

std::shared_ptr<const CityTable> smallTable() {
    return std::make_shared<CityTable>(std::vector<Province>{
        {QStringLiteral("北京市"), {{QStringLiteral("北京市"), {39.90, 116.41}}}},
        {QStringLiteral("安徽省"),
         {{QStringLiteral("合肥市"), {31.82, 117.23}}, {QStringLiteral("芜湖市"), {31.35, 118.43}}}},
        {QStringLiteral("吉林省"),
         {{QStringLiteral("长春市"), {43.82, 125.32}}, {QStringLiteral("延边朝鲜族自治州"), {42.89, 129.51}}}},
    });
}

// A screen that answers the sheet: what it heard, and what the sheet offered at that moment.
struct SheetScreen : ActionSheetDelegate {
    std::vector<int> indexes;
    std::vector<PickedCity> picked;
    bool sheetStillShownWhenTold = false;
    void actionSheet(const std::shared_ptr<View>& sheet, int index) override {
        indexes.push_back(index);
        auto cityPicker = std::dynamic_pointer_cast<CityPickerSheet>(sheet);
        ASSERT_TRUE(cityPicker);
        picked.push_back(cityPicker->locate());
        sheetStillShownWhenTold = sheet->superview() != nullptr;
    }
};

class SheetsCityPicker : public ::testing::Test {
protected:
    void SetUp() override {
        RunLoop::main().useManualClock();
        sheet->showInView(view);
    }
    void turn(int component, int rows) {
        if (rows == 0) return;
        PickerView& picker = *sheet->pickerView();
        double x = component == CityWheels::ProvinceWheel ? picker.widthForComponent(0) / 2
                                                          : picker.widthForComponent(0) + picker.widthForComponent(1) / 2;
        Point onRow{x, picker.bounds().midY() + rows * picker.rowHeightForComponent(component)};
        finger.tap(picker.convertPointTo(onRow, nullptr));
    }

    std::shared_ptr<View> view = View::create(Rect(0, 0, 414, 736));
    std::shared_ptr<SheetScreen> screen = std::make_shared<SheetScreen>();
    std::shared_ptr<CityPickerSheet> sheet = CityPickerSheet::create(QStringLiteral("定位城市"), screen, smallTable());
    TouchSimulator finger{view};
};

TEST_F(SheetsCityPicker, ConfirmAnswersOneWithTheCityNameWithoutItsSuffix) {
    EXPECT_EQ(sheet->titleLabel()->text(), QStringLiteral("定位城市"));
    EXPECT_EQ(sheet->frame(), Rect(0, 736 - 260, 414, 260));
    EXPECT_EQ(sheet->actionSheetDelegate(), screen);

    turn(CityWheels::ProvinceWheel, +1);
    EXPECT_EQ(sheet->pickerView()->numberOfRowsInComponent(CityWheels::CityWheel), 2);
    turn(CityWheels::CityWheel, +1);
    finger.tap(*sheet->confirmButton());

    ASSERT_EQ(screen->indexes, std::vector<int>{CityPickerSheet::confirmIndex});
    EXPECT_EQ(CityPickerSheet::confirmIndex, 1);
    const PickedCity& city = screen->picked.front();
    EXPECT_EQ(city.city, QStringLiteral("芜湖"));
    EXPECT_EQ(city.province, QStringLiteral("安徽省"));
    EXPECT_EQ(city.coordinate, (Coordinate{31.35, 118.43}));
    // The screen hears it while the sheet is still sliding out; then the sheet is gone.
    EXPECT_TRUE(screen->sheetStillShownWhenTold);
    RunLoop::main().advance(CityPickerSheet::slideDuration);
    EXPECT_EQ(sheet->superview(), nullptr);
}

TEST_F(SheetsCityPicker, CloseAnswersZero) {
    finger.tap(*sheet->closeButton());
    EXPECT_EQ(screen->indexes, std::vector<int>{CityPickerSheet::closeIndex});
    EXPECT_EQ(CityPickerSheet::closeIndex, 0);
    RunLoop::main().advance(CityPickerSheet::slideDuration);
    EXPECT_EQ(sheet->superview(), nullptr);
}

TEST_F(SheetsCityPicker, ChosenCityNames) {
    struct Case {
        int provinceRows, cityRows;
        const char* city;
    };
    const Case cases[] = {
        {0, 0, "北京"},              // a municipality lists itself
        {+1, 0, "合肥"},             // another province starts at its first city
        {+2, +1, "延边朝鲜族自治州"},  // a name without 市 stays whole
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.city);
        sheet->close();
        sheet = CityPickerSheet::create(QStringLiteral("定位城市"), screen, smallTable());
        sheet->showInView(view);
        turn(CityWheels::ProvinceWheel, c.provinceRows);
        turn(CityWheels::CityWheel, c.cityRows);
        EXPECT_EQ(sheet->locate().city, QString::fromUtf8(c.city));
    }
}

TEST_F(SheetsCityPicker, ASheetShownAgainWhileLeavingStays) {
    // The school directory keeps one sheet and may open it again at once.
    sheet->close();
    sheet->showInView(view);
    RunLoop::main().advance(CityPickerSheet::slideDuration);
    EXPECT_EQ(sheet->superview(), view);
    EXPECT_TRUE(sheet->isShowing());
    EXPECT_EQ(sheet->alpha(), 1);

    // Confirmed after its screen has gone, it still slides away.
    screen.reset();
    sheet->confirm();
    RunLoop::main().advance(CityPickerSheet::slideDuration);
    EXPECT_EQ(sheet->superview(), nullptr);
}

}  // namespace
