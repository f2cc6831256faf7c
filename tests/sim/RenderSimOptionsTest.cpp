// The simulator's options as a person types them: phone sizes, a location, location services
// off, a screenshot file; anything else is refused with a reason.
#include "sim/SimulatorOptions.h"

#include <QCommandLineParser>
#include <gtest/gtest.h>

using namespace ui;

namespace {

// Declares the simulator's options and puts a program name in front, because QCommandLineParser
// takes the first argument as the program; a parse failure (an unknown option or a missing value)
// returns no options with the parser's message, otherwise read() checks the values.
std::optional<SimulatorOptions> parse(QStringList arguments, QString* error = nullptr) {
    QCommandLineParser parser;
    SimulatorOptions::declare(parser);
    arguments.prepend(QStringLiteral("jiaxiao"));
    if (!parser.parse(arguments)) {
        if (error) *error = parser.errorText();
        return std::nullopt;
    }
    return SimulatorOptions::read(parser, error);
}

// With no arguments, the defaults are a 375x667 device, location services on, no fixed location
// and no screenshot path.
TEST(RenderSimOptions, WithoutOptionsTheSimulatorIsAMidSizedPhoneWithLocationOnAndNoFix) {
    const auto options = parse({});
    ASSERT_TRUE(options);
    EXPECT_EQ(options->device, (Size{375, 667}));
    EXPECT_TRUE(options->locationServicesEnabled);
    EXPECT_FALSE(options->location);
    EXPECT_TRUE(options->screenshotPath.isEmpty());
}

TEST(RenderSimOptions, EveryPhoneSizeIsOffered) {
    // Each accepted size must round-trip as "WxH" with exactly the text given.
    for (const char* device : {"320x480", "320x568", "375x667", "414x736"}) {
        const auto options = parse({QStringLiteral("--device"), QString::fromLatin1(device)});
        ASSERT_TRUE(options) << device;
        EXPECT_EQ(QStringLiteral("%1x%2").arg(options->device.width).arg(options->device.height), device);
    }
}

TEST(RenderSimOptions, ALocationAndAScreenshotAreTakenAsGiven) {
    // A space after the comma in the location is accepted.
    const auto options = parse({QStringLiteral("--location"), QStringLiteral("31.82, 117.23"),
                                QStringLiteral("--screenshot"), QStringLiteral("out/hub.png")});
    ASSERT_TRUE(options);
    ASSERT_TRUE(options->location);
    EXPECT_DOUBLE_EQ(options->location->latitude, 31.82);
    EXPECT_DOUBLE_EQ(options->location->longitude, 117.23);
    EXPECT_EQ(options->screenshotPath, QStringLiteral("out/hub.png"));

    const auto off = parse({QStringLiteral("--no-location")});
    ASSERT_TRUE(off);
    EXPECT_FALSE(off->locationServicesEnabled);
}

TEST(RenderSimOptions, BadValuesAreRefusedWithAReasonThatNamesThem) {
    // Every case must fail with a non-empty reason; the three-argument case is a conflict between
    // a location and --no-location rather than a single bad value.
    const QStringList cases[] = {
        {QStringLiteral("--device"), QStringLiteral("400x400")},
        {QStringLiteral("--device"), QStringLiteral("big")},
        {QStringLiteral("--location"), QStringLiteral("31.82")},
        {QStringLiteral("--location"), QStringLiteral("north,east")},
        {QStringLiteral("--location"), QStringLiteral("95,117")},
        {QStringLiteral("--location"), QStringLiteral("31.82,117.23"), QStringLiteral("--no-location")},
        {QStringLiteral("--service"), QStringLiteral("file:///etc/passwd")},
        {QStringLiteral("--service"), QStringLiteral("127.0.0.1:9002")},
        {QStringLiteral("--service"), QStringLiteral("http://127.0.0.1:9002/app")},
        {QStringLiteral("--service"), QStringLiteral("http://")},
    };
    for (const QStringList& arguments : cases) {
        SCOPED_TRACE(arguments.join(' ').toStdString());
        QString error;
        EXPECT_FALSE(parse(arguments, &error));
        EXPECT_FALSE(error.isEmpty());
        // Only cases with one option and one value are checked for a reason that quotes that
        // value.
        if (arguments.size() == 2) {
            EXPECT_TRUE(error.contains(arguments[1])) << error.toStdString();
        }
    }
}

TEST(RenderSimOptions, TheServiceAddressComesFromTheOptionElseTheEnvironmentElseTheApp) {
    // Clears the variable so that an environment value set earlier cannot leak into the first
    // checks.
    qunsetenv(SimulatorOptions::kServiceVariable);
    EXPECT_TRUE(parse({})->serviceAddress.isNull()) << "the app keeps the address it was built with";
    // The trailing slash of the given address is dropped.
    EXPECT_EQ(parse({QStringLiteral("--service"), QStringLiteral("http://127.0.0.1:9010/")})->serviceAddress,
              QStringLiteral("http://127.0.0.1:9010"));
    // The variable is used when there is no --service option, and the option wins when both are
    // given.
    qputenv(SimulatorOptions::kServiceVariable, "https://jiaxiao.example.com");
    EXPECT_EQ(parse({})->serviceAddress, QStringLiteral("https://jiaxiao.example.com"));
    EXPECT_EQ(parse({QStringLiteral("--service"), QStringLiteral("http://127.0.0.1:9010")})->serviceAddress,
              QStringLiteral("http://127.0.0.1:9010"));
    // A bad value in the environment is refused like a bad option, and the reason quotes it.
    qputenv(SimulatorOptions::kServiceVariable, "not an address");
    QString error;
    EXPECT_FALSE(parse({}, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("not an address"))) << error.toStdString();
    // Clears the variable again so that the tests after this one see no service address.
    qunsetenv(SimulatorOptions::kServiceVariable);
}

}  // namespace
