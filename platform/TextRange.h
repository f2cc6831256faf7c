#pragma once
// A range of a text in UTF-16 code units, as the keyboard and the text delegates count: a character
// outside the basic plane (an emoji) is two units.
namespace ui {

struct TextRange {
    int location = 0;
    int length = 0;
    friend bool operator==(const TextRange&, const TextRange&) = default;
    int end() const { return location + length; }
};

}  // namespace ui
