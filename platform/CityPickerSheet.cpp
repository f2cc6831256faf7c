/*
 * Builds the picker's bar and wires a CityWheels object as both the picker's data source and its
 * delegate, so the wheels hold the province and city selection that locate() reads back. The two
 * bar buttons call close or confirm, and both go through finish.
 */
#include "platform/CityPickerSheet.h"

#include "platform/ActionSheetDelegate.h"
#include "platform/Button.h"
#include "platform/CityTable.h"
#include "platform/CityWheels.h"
#include "platform/Label.h"
#include "platform/PickerView.h"

namespace ui {

namespace {

constexpr double buttonWidth = 60;
constexpr double barMargin = 8;
const QString citySuffix = QStringLiteral("市");

QString shownCityName(const QString& tableName) {
    // The suffix is dropped only when something is left: a name that is just the suffix stays
    // whole, and names with another ending are untouched.
    if (tableName.size() > citySuffix.size() && tableName.endsWith(citySuffix)) return tableName.chopped(citySuffix.size());
    return tableName;
}

}  // namespace

std::shared_ptr<CityPickerSheet> CityPickerSheet::create(const QString& title, std::weak_ptr<ActionSheetDelegate> delegate,
                                                         std::shared_ptr<const CityTable> table) {
    return std::make_shared<CityPickerSheet>(title, std::move(delegate), std::move(table));
}

CityPickerSheet::CityPickerSheet(const QString& title, std::weak_ptr<ActionSheetDelegate> delegate,
                                 std::shared_ptr<const CityTable> table)
    : m_delegate(std::move(delegate)),
      m_wheels(std::make_shared<CityWheels>(table ? std::move(table) : CityTable::shipped())),
      m_titleLabel(Label::create(Rect(), title)),
      m_closeButton(addBarButton(QStringLiteral("关闭"), [this] { close(); })),
      m_confirmButton(addBarButton(QStringLiteral("确定"), [this] { confirm(); })) {
    m_titleLabel->setTextAlignment(TextAlignment::Center);
    m_titleLabel->setFont(Font::boldSystemFont(17));
    bar()->addSubview(m_titleLabel);
    pickerView()->setDataSource(m_wheels);
    pickerView()->setDelegate(m_wheels);
    layoutSubviews();
}

CityPickerSheet::~CityPickerSheet() = default;

QString CityPickerSheet::title() const { return m_titleLabel->text(); }

PickedCity CityPickerSheet::locate() const {
    PickedCity picked;
    if (const Province* province = m_wheels->province()) picked.province = province->name;
    if (const City* city = m_wheels->city()) {
        picked.city = shownCityName(city->name);
        picked.coordinate = city->coordinate;
    }
    return picked;
}

void CityPickerSheet::finish(int index) {
    // The sheet holds itself while sliding out and calling the delegate, so a delegate that drops
    // its last reference inside actionSheet cannot destroy the sheet mid-call. The same shared
    // pointer is what the delegate receives.
    auto self = shared_from_this();
    slideOut();
    if (auto d = delegate()) d->actionSheet(self, index);
}

void CityPickerSheet::layoutBar(double width) {
    m_closeButton->setFrame(Rect(barMargin, 0, buttonWidth, barHeight));
    m_confirmButton->setFrame(Rect(width - barMargin - buttonWidth, 0, buttonWidth, barHeight));
    const double titleX = barMargin + buttonWidth;
    // The title spans the room between the two buttons: a width of 320 gives titleX 68 and a title
    // 184 wide.
    m_titleLabel->setFrame(Rect(titleX, 0, width - 2 * titleX, barHeight));
}

}  // namespace ui
