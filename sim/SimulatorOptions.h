#pragma once
// The simulator's own command-line options (the app itself has none):
//   --device WxH        the phone's screen: 320x480, 320x568, 375x667 (the default) or 414x736
//   --location LAT,LON  the simulated position fix
//   --no-location       location services switched off
//   --screenshot FILE   render the screen to FILE once the app has settled, then exit (without a
//                       display the simulator draws offscreen)
//   --service URL       the web service's address for this run ("http://127.0.0.1:9002"); also
//                       read from the environment variable JIAXIAO_SERVICE. Without either the
//                       app uses the address it was built with.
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
    // Null: the app's own.
    QString serviceAddress;
    // Seconds of the app's own time the screenshot waits at most for animations and notices to end
    // (that time stands still while a request is out: SettleWatch).
    double settleTimeout = 5;

    // Declares the options on a parser, so that a program can add its own beside them.
    static void declare(QCommandLineParser& parser);
    // Reads them back after parsing; on a bad value returns nothing and says why in `error`.
    static std::optional<SimulatorOptions> read(const QCommandLineParser& parser, QString* error);

    // The environment variable that gives the service's address when --service does not.
    static constexpr const char* kServiceVariable = "JIAXIAO_SERVICE";

    // The phone sizes the simulator offers.
    static bool isKnownDevice(Size size);
};

}  // namespace ui
