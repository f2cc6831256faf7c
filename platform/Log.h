#pragma once
// The app's log: free text to standard error, one line per call, no levels. Never pass it a
// password, a request body or a record that carries the sign-in record.
class QString;

namespace ui {

void log(const QString& text);

}  // namespace ui
