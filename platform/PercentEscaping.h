#pragma once
// Makes an address of arbitrary text usable as a URL: every UTF-8 byte outside the URL's own
// characters (letters, digits, "-._~" and the delimiters ":/?#@!$&'()*+,;=") becomes "%XX", as
// the phone's UTF-8 percent escaping does. The delimiters stay, so a whole address can be passed;
// an existing "%" is escaped again, so pass raw text, not an address that is already escaped.
#include <QString>

namespace ui {

QString addingPercentEscapes(const QString& text);

}  // namespace ui
