#pragma once
// What every screenshot tool does around its screens: it reads "FOLDER [--device WxH]
// [--service URL]", gives the app a fresh world (the manual clock, the resources beside the tool, a
// user-defaults file and a picture cache in a temporary folder, the chosen phone size, no location
// fix), and renders the screen into the folder at two pixels a point.
#include "platform/Geometry.h"

#include <QDir>
#include <QString>
#include <QTemporaryDir>

class QCoreApplication;

// Says what went wrong, naming the tool, and ends it with exit code 1.
[[noreturn]] void fail(const QString& message);

// Lets replies arrive and then the notices they show fade out, `rounds` times, so that only the
// screen remains; fails when the service did not answer in time, and with `everyRequestAnswered`
// also when a request got no answer at all (a refused or failed request completes at once, leaving
// an empty page to picture).
void settleScreen(int rounds, bool everyRequestAnswered);

// Renders the screen as it stands to FOLDER/name.
void shoot(const QDir& folder, const QString& name);

class ScreenshotSetup {
public:
    static constexpr double scale = 2;

    // Exits with the usage on wrong arguments and through fail() when the folders cannot be made.
    ScreenshotSetup(const QCoreApplication& app, const QString& description);

    const QDir& folder() const { return m_folder; }
    const ui::Size& screenSize() const { return m_screenSize; }

private:
    QDir m_folder;
    QTemporaryDir m_data;
    ui::Size m_screenSize;
};
