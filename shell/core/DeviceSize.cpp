/*
 * Classifies a screen by its size in points and picks a constraint constant for that size from a
 * PerSize table. of matches the sizes, current feeds it the main screen's bounds, and setConstants
 * applies the chosen value only to constraints that are still alive.
 */
#include "shell/core/DeviceSize.h"

#include "platform/LayoutConstraint.h"
#include "platform/Screen.h"

DeviceSize DeviceSize::of(double width, double height) {
    // A 320-wide screen needs an exact height, so 320×600 becomes Other; 375 and 414 match at any
    // height.
    if (width == 320 && height == 480) return DeviceSize(Kind::Phone320x480);
    if (width == 320 && height == 568) return DeviceSize(Kind::Phone320x568);
    if (width == 375) return DeviceSize(Kind::Phone375);
    if (width == 414) return DeviceSize(Kind::Phone414);
    return DeviceSize(Kind::Other);
}

DeviceSize DeviceSize::current() {
    const ui::Rect bounds = ui::Screen::main().bounds();
    return of(bounds.width(), bounds.height());
}

std::optional<double> DeviceSize::valueIn(const PerSize& values) const {
    switch (m_kind) {
    case Kind::Phone320x480: return values.at320x480;
    case Kind::Phone320x568: return values.at320x568;
    case Kind::Phone375: return values.at375;
    case Kind::Phone414: return values.at414;
    case Kind::Other: break;
    }
    return std::nullopt;
}

void DeviceSize::setConstants(Constraints constraints, const PerSize& values) const {
    if (const std::optional<double> value = valueIn(values)) setConstants(constraints, *value);
}

void DeviceSize::setConstants(Constraints constraints, double value) {
    // Constraints whose owner is already gone fail to lock and are skipped.
    for (const auto& outlet : constraints)
        if (auto constraint = outlet.lock()) constraint->setConstant(value);
}
