/*
 * Runs the coach's menu: a fixed eight-row table. jumpPage builds the screen of the current module
 * and passes it to the shell's click handler. initTableDate rebuilds the rows from the start day.
 * Choosing a row, or confirming a new start day in the picker, updates the remembered module, day
 * or row, then calls jumpPage. The row tints follow the remembered module and date row.
 */
#include "admin/SlideMenuViewController.h"

#include "admin/CoachDayScreen.h"
#include "admin/SlideMenuCell.h"
#include "admin/SlideScreens.h"
#include "platform/DatePickerSheet.h"
#include "platform/Label.h"
#include "platform/TableView.h"
#include "shell/core/TevTools.h"

namespace {

const QString kCellId = QStringLiteral("cellID");
const ui::Color kChosen = ui::Color::rgb(122, 204, 119);
const ui::Color kHeading = ui::Color::rgb(0, 187, 2);
const ui::Color kTouched = ui::Color::rgb(123, 204, 119);

// Row 0 is the start day, which opens the picker. Rows 1 to 3 are the days built after it. Row 4
// is a heading, and rows 5 to 7 are the modules.
constexpr int kStartRow = 0;
constexpr int kHeadingRow = 4;
constexpr int kFirstModuleRow = 5;

// The module screens by the module number "1", "2", "3" (rows 5, 6, 7).
const char* moduleScreen(const QString& type) {
    // Any other module number gives null, and jumpPage then does nothing.
    if (type == QLatin1String("1")) return "coachGeneralCar";
    if (type == QLatin1String("2")) return "coachFreeCar";
    if (type == QLatin1String("3")) return "coachPingJia";
    return nullptr;
}

}  // namespace

void SlideMenuViewController::viewDidLoad() {
    SlideBaseViewController::viewDidLoad();
    const double width = TevTools::getScreenWidth();
    const double height = TevTools::getScreenHeight();
    view()->setBackgroundColor(ui::Color::rgb(239, 240, 241));

    m_tableView = ui::TableView::create(ui::Rect(20, 50, width - width / 4 - 20, height - 100));
    m_tableView->setBackgroundColor(ui::Color::clear());
    m_tableView->setTableFooterView(ui::View::create());
    auto self = std::static_pointer_cast<SlideMenuViewController>(shared_from_this());
    m_tableView->setDataSource(std::static_pointer_cast<ui::TableViewDataSource>(self));
    m_tableView->setDelegate(std::static_pointer_cast<ui::TableViewDelegate>(self));
    view()->addSubview(m_tableView);

    // The second module is chosen when the menu loads.
    m_type = QStringLiteral("2");
    m_startDate = TevTools::getCurrentDate();
    m_clickDate = m_startDate;
    initTableDate();
}

void SlideMenuViewController::setScale(double scale) { m_tableView->setTransform(ui::Transform::scale(scale, scale)); }

void SlideMenuViewController::initTableDate() {
    m_mDateSource = {m_startDate};
    // Each of rows 1 to 3 is built from the row above it by getDateStr with a step of 1.
    for (int row = 1; row <= 3; ++row) m_mDateSource << TevTools::getDateStr(m_mDateSource.last(), 1);
    m_mDateSource << QStringLiteral("模块功能选择") << QStringLiteral("普通约车") << QStringLiteral("自由约车")
                  << QStringLiteral("查看评论");
    m_tableView->reloadData();
}

int SlideMenuViewController::numberOfRowsInSection(ui::TableView&, int) { return int(m_mDateSource.size()); }

std::shared_ptr<ui::TableViewCell> SlideMenuViewController::cellForRowAtIndexPath(ui::TableView& table,
                                                                                  const ui::IndexPath& indexPath) {
    auto cell = std::dynamic_pointer_cast<SlideMenuCell>(table.dequeueReusableCellWithIdentifier(kCellId));
    if (!cell) cell = SlideMenuCell::create(kCellId);
    const int row = indexPath.row;

    ui::Color colour = ui::Color::white();
    // Row r is tinted when r − 5 + 1 equals the module number. For example, row 6 is tinted when
    // the module is "2".
    if (row >= kFirstModuleRow && row - kFirstModuleRow + 1 == m_type.toInt()) colour = kChosen;
    // A date row is tinted only after it has been chosen; m_timeType stays null until then.
    if (row >= 1 && row <= 3 && !m_timeType.isNull() && QString::number(row) == m_timeType) colour = kChosen;
    const bool plain = row == kStartRow || row == kHeadingRow;
    // Rows 0 and 4 always take the heading colour and show no touch colour, overriding either
    // tint.
    if (plain) colour = kHeading;
    cell->setContentColor(colour);
    cell->setSelectedColor(plain ? std::nullopt : std::optional<ui::Color>(kTouched));
    cell->textLabel()->setText(m_mDateSource.value(row));
    return cell;
}

void SlideMenuViewController::didSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& indexPath) {
    table.deselectRowAtIndexPath(indexPath, true);
    const int row = indexPath.row;
    if (row == kStartRow) {
        getPickTime();
        return;
    }
    if (row == kHeadingRow) return;
    // A date row records which row was chosen and that row's day, then opens the current module
    // for that day.
    if (row >= 1 && row <= 3) {
        m_timeType = QString::number(row);
        m_clickDate = m_mDateSource.value(row);
        jumpPage();
    } else if (row >= kFirstModuleRow && row <= kFirstModuleRow + 2) {
        // Without a click handler a module choice is not recorded, and the table is not reloaded.
        if (!menuClickBlock()) return;
        m_type = QString::number(row - kFirstModuleRow + 1);
        jumpPage();
    }
    // The reload repaints the tints after a date or module choice.
    m_tableView->reloadData();
}

void SlideMenuViewController::getPickTime() {
    m_pickview = ui::DatePickerSheet::create(TevTools::changeStrToDate(m_startDate));
    m_pickview->setDelegate(std::dynamic_pointer_cast<ui::DatePickerSheetDelegate>(shared_from_this()));
    m_pickview->showInView(SlideScreens::pickerHost(*this));
}

void SlideMenuViewController::datePickerDidConfirm(ui::DatePickerSheet&, const QString& result) {
    // The picked day becomes row 0, and rows 1 to 3 are rebuilt from it. m_timeType is kept, so
    // the tint stays on the same row number even though that row now holds a new date.
    m_startDate = result.left(10);
    m_clickDate = m_startDate;
    initTableDate();
    jumpPage();
}

void SlideMenuViewController::jumpPage() {
    const char* identifier = moduleScreen(m_type);
    if (!identifier) return;
    auto screen = SlideScreens::instantiate(superViewController(), QString::fromLatin1(identifier));
    // Only a CoachDayScreen receives the chosen day.
    if (auto day = std::dynamic_pointer_cast<CoachDayScreen>(screen)) day->setCurrentTime(m_clickDate);
    if (menuClickBlock()) menuClickBlock()(screen);
}
