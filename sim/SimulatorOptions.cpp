/*
 * Declares the simulator's command-line options once and reads them back into a SimulatorOptions.
 * read() checks the device size, the location, the location switch and the service address in
 * turn, and stops at the first failure with a message. declare() and read() share the same option
 * objects from declared(), so the parser recognises the values that read() asks for.
 */
#include "sim/SimulatorOptions.h"

#include <QCommandLineParser>
#include <QRegularExpression>
#include <QUrl>

#include <algorithm>

namespace ui {

namespace {

// The only screen sizes --device accepts, compared exactly.
const Size kDevices[] = {{320, 480}, {320, 568}, {375, 667}, {414, 736}};

// The options as the parser knows them, made once.
struct Declared {
    QCommandLineOption device{QStringLiteral("device"),
                              QStringLiteral("Screen size in points: 320x480, 320x568, 375x667 or 414x736."),
                              QStringLiteral("WxH"), QStringLiteral("375x667")};
    QCommandLineOption location{QStringLiteral("location"),
                                QStringLiteral("The simulated position, in degrees north and east."),
                                QStringLiteral("LAT,LON")};
    QCommandLineOption noLocation{QStringLiteral("no-location"), QStringLiteral("Location services off.")};
    QCommandLineOption screenshot{QStringLiteral("screenshot"),
                                  QStringLiteral("Render the screen to FILE (PNG) once the app has settled, then exit."),
                                  QStringLiteral("FILE")};
    QCommandLineOption service{QStringLiteral("service"),
                               QStringLiteral("The web service's address, e.g. http://127.0.0.1:9002 (default: $%1, "
                                              "else the address the app was built with).")
                                   .arg(QString::fromLatin1(SimulatorOptions::kServiceVariable)),
                               QStringLiteral("URL")};
};

// Built on first call; both declare() and read() must use these same objects.
const Declared& declared() {
    static const Declared options;
    return options;
}

}  // namespace

void SimulatorOptions::declare(QCommandLineParser& parser) {
    parser.addOptions(
        {declared().device, declared().location, declared().noLocation, declared().screenshot, declared().service});
}

bool SimulatorOptions::isKnownDevice(Size size) { return std::find(std::begin(kDevices), std::end(kDevices), size) != std::end(kDevices); }

std::optional<SimulatorOptions> SimulatorOptions::read(const QCommandLineParser& parser, QString* error) {
    SimulatorOptions options;
    // Gives nullopt, so each check can return it; a null `error` just gets no message.
    auto fail = [error](const QString& message) {
        if (error) *error = message;
        return std::nullopt;
    };

    // Digits only: "375.5x667" or " 375x667" fails the match.
    static const QRegularExpression sizePattern(QStringLiteral("^(\\d+)x(\\d+)$"));
    const QString device = parser.value(declared().device);
    const auto size = sizePattern.match(device);
    if (!size.hasMatch()) return fail(QStringLiteral("--device wants WxH, e.g. 375x667, not \"%1\"").arg(device));
    // "414x736" gives 414 by 736 points.
    options.device = {size.captured(1).toDouble(), size.captured(2).toDouble()};
    if (!isKnownDevice(options.device))
        return fail(QStringLiteral("--device %1 is no phone size: use 320x480, 320x568, 375x667 or 414x736").arg(device));

    if (parser.isSet(declared().location)) {
        const QStringList parts = parser.value(declared().location).split(QLatin1Char(','));
        bool latOk = false, lonOk = false;
        Coordinate place;
        // "31.82,117.23" splits into two parts; any other count leaves both flags false and fails.
        if (parts.size() == 2) {
            place.latitude = parts[0].trimmed().toDouble(&latOk);
            place.longitude = parts[1].trimmed().toDouble(&lonOk);
        }
        // A number that does not parse, or a place that isValid refuses, fails the same way.
        if (!latOk || !lonOk || !place.isValid())
            return fail(QStringLiteral("--location wants LAT,LON in degrees, e.g. 31.82,117.23, not \"%1\"")
                            .arg(parser.value(declared().location)));
        options.location = place;
    }
    options.locationServicesEnabled = !parser.isSet(declared().noLocation);
    if (options.location && !options.locationServicesEnabled)
        return fail(QStringLiteral("--location and --no-location contradict each other"));
    // Empty when unset, which Simulator::run takes as a live session rather than a screenshot.
    options.screenshotPath = parser.value(declared().screenshot);

    // The command-line flag wins over the environment variable.
    const QString service = parser.isSet(declared().service) ? parser.value(declared().service)
                                                              : qEnvironmentVariable(kServiceVariable);
    // With no address from either source, serviceAddress keeps its default.
    if (!service.isEmpty()) {
        // The app appends its paths to the address: a scheme and a host, and nothing after them.
        QUrl url(service, QUrl::StrictMode);
        const bool web = url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https");
        if (!url.isValid() || !web || url.host().isEmpty() || !url.query().isEmpty() || !url.fragment().isEmpty() ||
            (!url.path().isEmpty() && url.path() != QLatin1String("/")))
            return fail(QStringLiteral("--service (or $%1) wants an address like http://127.0.0.1:9002, not \"%2\"")
                            .arg(QString::fromLatin1(kServiceVariable), service));
        url.setPath(QString());
        options.serviceAddress = url.toString();
    }
    return options;
}

}  // namespace ui
