#pragma once
// What a picker shows on its wheels and whom it tells when the user settles on a row.
#include <QString>

namespace ui {

class PickerView;

class PickerViewDelegate {
public:
    virtual ~PickerViewDelegate() = default;

    virtual QString titleForRow(PickerView&, int /*row*/, int /*component*/) { return {}; }
    // Defaults: the picker's row height, and its width shared equally by the wheels.
    virtual double rowHeightForComponent(PickerView& picker, int component);
    virtual double widthForComponent(PickerView& picker, int component);
    // The user turned a wheel (or tapped a row) and it came to rest on another row.
    virtual void didSelectRow(PickerView&, int /*row*/, int /*component*/) {}
};

}  // namespace ui
