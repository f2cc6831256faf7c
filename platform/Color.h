/*
 * A plain RGBA value with named presets and memberwise equality. rgb divides 0–255 channels by
 * 255, so rgb(255, 51, 0) gives {1, 0.2, 0, 1}.
 */
#pragma once
// An RGBA colour, components from 0 to 1.
namespace ui {

struct Color {
    double r = 0, g = 0, b = 0, a = 0;
    friend bool operator==(const Color&, const Color&) = default;

    static Color rgb(int red, int green, int blue, double alpha = 1.0) {
        return {red / 255.0, green / 255.0, blue / 255.0, alpha};
    }
    static Color clear() { return {0, 0, 0, 0}; }
    static Color white() { return {1, 1, 1, 1}; }
    static Color black() { return {0, 0, 0, 1}; }
    static Color gray() { return {0.5, 0.5, 0.5, 1}; }
    static Color lightGray() { return {2.0 / 3, 2.0 / 3, 2.0 / 3, 1}; }
    static Color darkGray() { return {1.0 / 3, 1.0 / 3, 1.0 / 3, 1}; }
    static Color red() { return {1, 0, 0, 1}; }
    static Color green() { return {0, 1, 0, 1}; }
    static Color blue() { return {0, 0, 1, 1}; }
    static Color orange() { return {1, 0.5, 0, 1}; }
    static Color purple() { return {0.5, 0, 0.5, 1}; }
    Color withAlpha(double alpha) const { return {r, g, b, alpha}; }
    // Any alpha at or below zero counts as clear, whatever the colour channels hold.
    bool isClear() const { return a <= 0; }
};

}  // namespace ui
