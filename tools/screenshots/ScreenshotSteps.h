#pragma once
// The steps the screenshot tool's parts share: stop with a message, let the replies and their
// notices go by, and render the screen to a PNG file.
#include <QDir>
#include <QString>

[[noreturn]] void fail(const QString& message);
// Lets replies arrive and then the notices they show fade out, so that only the screen remains.
void settle();
void shoot(const QDir& folder, const QString& name);

// Signs the demo student in on the login screen that shows, then renders the ratings list, the
// rating form and the free booking's coach chooser with a school's coaches.
void shootStudentScreens(const QDir& folder);
