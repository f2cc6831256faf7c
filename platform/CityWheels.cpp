/*
 * Feeds a two-wheel picker from a shared city table and keeps the chosen province and city as row
 * indices. The picker asks for row counts and titles per wheel, and didSelectRow moves the
 * indices. Choosing a province resets the city index to 0 and reloads the city wheel, so its next
 * rows come from the new province.
 */
#include "platform/CityWheels.h"

#include "platform/CityTable.h"
#include "platform/PickerView.h"

namespace ui {

const Province* CityWheels::province() const {
    const auto& provinces = m_table->provinces();
    // An index past the end, as with an empty table, gives null instead of reading out of range.
    return m_province < static_cast<int>(provinces.size()) ? &provinces[m_province] : nullptr;
}

const City* CityWheels::city() const {
    const Province* chosen = province();
    if (!chosen || m_city >= static_cast<int>(chosen->cities.size())) return nullptr;
    return &chosen->cities[m_city];
}

int CityWheels::numberOfRowsInComponent(PickerView&, int component) {
    if (component == ProvinceWheel) return static_cast<int>(m_table->provinces().size());
    if (component == CityWheel) {
        const Province* chosen = province();
        return chosen ? static_cast<int>(chosen->cities.size()) : 0;
    }
    return 0;
}

QString CityWheels::titleForRow(PickerView&, int row, int component) {
    const auto& provinces = m_table->provinces();
    if (component == ProvinceWheel && row >= 0 && row < static_cast<int>(provinces.size())) return provinces[row].name;
    const Province* chosen = province();
    if (component == CityWheel && chosen && row >= 0 && row < static_cast<int>(chosen->cities.size()))
        return chosen->cities[row].name;
    return {};
}

void CityWheels::didSelectRow(PickerView& picker, int row, int component) {
    if (component == CityWheel) {
        m_city = row;
        return;
    }
    if (component != ProvinceWheel) return;
    m_province = row;
    m_city = 0;
    picker.reloadComponent(CityWheel);
    picker.selectRow(0, CityWheel);
}

}  // namespace ui
