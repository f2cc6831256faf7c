#pragma once
// Horizontal alignment of text in labels, buttons' titles and text fields.
namespace ui {

enum class TextAlignment { Left, Center, Right };

}  // namespace ui
