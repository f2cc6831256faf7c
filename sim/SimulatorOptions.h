#pragma once
// The simulator's own command-line options (the app itself has none):
//   --device WxH        the phone's screen: 320x480, 320x568, 375x667 (the default) or 414x736
//   --location LAT,LON  the simulated position fix
//   --no-location       location services switched off
//   --screenshot FILE   render the screen to FILE once the app has settled, then exit
#include "platform/Coordinate.h"
#include "platform/Geometry.h"

#include <QString>
#include <optional>

class QCommandLineParser;

namespace ui {

struct SimulatorOptions {
    Size device{375, 667};
    std::optional<Coordinate> location;
    bool locationServicesEnabled = true;
    QString screenshotPath;
    // Seconds the screenshot waits at most for requests and animations to end.
    double settleTimeout = 5;

    // Declares the options on a parser, so that a program can add its own beside them.
    static void declare(QCommandLineParser& parser);
    // Reads them back after parsing; on a bad value returns nothing and says why in `error`.
    static std::optional<SimulatorOptions> read(const QCommandLineParser& parser, QString* error);

    // The phone sizes the simulator offers.
    static bool isKnownDevice(Size size);
};

}  // namespace ui
