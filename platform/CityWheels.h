#pragma once
// The province and city wheels of the city picker: provinces on the left, the chosen province's
// cities on the right. Turning to another province shows its cities from the first.
#include "platform/PickerViewDataSource.h"
#include "platform/PickerViewDelegate.h"

#include <memory>

namespace ui {

class CityTable;
struct City;
struct Province;

class CityWheels : public PickerViewDataSource, public PickerViewDelegate {
public:
    enum Component { ProvinceWheel = 0, CityWheel = 1 };

    explicit CityWheels(std::shared_ptr<const CityTable> table) : m_table(std::move(table)) {}

    // Null while the table is empty.
    const Province* province() const;
    const City* city() const;

    int numberOfComponentsInPickerView(PickerView&) override { return 2; }
    int numberOfRowsInComponent(PickerView&, int component) override;
    QString titleForRow(PickerView&, int row, int component) override;
    void didSelectRow(PickerView& picker, int row, int component) override;

private:
    std::shared_ptr<const CityTable> m_table;
    int m_province = 0;
    int m_city = 0;
};

}  // namespace ui
