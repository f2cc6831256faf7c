// Reverse geocoding against the shipped city table: the nearest seat within the search radius.
#include "platform/Bundle.h"
#include "platform/CityTable.h"
#include "platform/Geocoder.h"
#include "platform/RunLoop.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

const QString kResources = QStringLiteral(TEST_RESOURCES_DIR "/../../../resources");

struct Answer {
    std::vector<ui::Placemark> placemarks;
    QString error;
};

// Runs the queue once and does not wait in a loop, so the answer has to be posted to the main run
// loop and ready without a timer or another thread.
Answer geocode(const ui::Geocoder& geocoder, ui::Coordinate coordinate) {
    int calls = 0;
    Answer answer;
    geocoder.reverseGeocodeLocation(coordinate, [&](const std::vector<ui::Placemark>& placemarks, const QString& error) {
        ++calls;
        answer = {placemarks, error};
    });
    // Checked before the run loop turns: a completion called inline would already have raised the
    // count.
    EXPECT_EQ(calls, 0) << "the completion ran inside the call";
    ui::RunLoop::main().runPending();
    EXPECT_EQ(calls, 1);
    return answer;
}

class LocationGeocoderTest : public ::testing::Test {
protected:
    // One table shared by every test in the suite.
    static void SetUpTestSuite() { s_table = ui::CityTable::load(kResources + QStringLiteral("/cities/cities.json")); }
    static void TearDownTestSuite() { s_table.reset(); }
    void SetUp() override { ui::RunLoop::main().useManualClock(); }

    static inline std::shared_ptr<const ui::CityTable> s_table;
};

TEST_F(LocationGeocoderTest, FixGivesTheCityAndProvinceOfTheNearestSeat) {
    struct Case {
        const char* where;
        ui::Coordinate fix;
        const char16_t* city;
        const char16_t* province;
    };
    // The Ma'anshan, Nanjing and Langfang cases sit close to another seat or across a border, so
    // choosing the nearest seat decides the answer.
    const Case cases[] = {
        {"Hefei", {31.82, 117.23}, u"合肥市", u"安徽省"},
        {"Hefei's outskirts", {31.70, 117.05}, u"合肥市", u"安徽省"},
        {"Beijing", {39.91, 116.40}, u"北京市", u"北京市"},
        {"Shanghai", {31.20, 121.50}, u"上海市", u"上海市"},
        // Ma'anshan lies 50 km from Nanjing across the Anhui-Jiangsu border.
        {"Ma'anshan", {31.69, 118.50}, u"马鞍山市", u"安徽省"},
        {"Nanjing", {32.04, 118.78}, u"南京市", u"江苏省"},
        // Langfang lies between Beijing and Tianjin.
        {"Langfang", {39.52, 116.70}, u"廊坊市", u"河北省"},
        {"Yanji", {42.90, 129.50}, u"延边朝鲜族自治州", u"吉林省"},
    };
    const ui::Geocoder geocoder(s_table);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        const Answer answer = geocode(geocoder, c.fix);
        EXPECT_TRUE(answer.error.isEmpty()) << answer.error.toStdString();
        ASSERT_EQ(answer.placemarks.size(), 1u);
        // The address dictionary carries City, State and Country keys.
        const QJsonObject address = answer.placemarks.front().addressDictionary();
        EXPECT_EQ(address.value("City").toString(), QString::fromUtf16(c.city));
        EXPECT_EQ(address.value("State").toString(), QString::fromUtf16(c.province));
        EXPECT_EQ(address.value("Country").toString(), QStringLiteral("中国"));
    }
}

TEST_F(LocationGeocoderTest, NoPlacemarkFarFromEveryCity) {
    struct Case {
        const char* where;
        ui::Coordinate fix;
    };
    // NaN compares false with everything, so no seat can be found near it. The expected result is
    // still an error, not an empty success.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] = {
        {"open sea east of Taiwan", {20.0, 130.0}},
        {"Paris", {48.86, 2.35}},
        {"latitude off the globe", {131.82, 117.23}},
        {"no number", {nan, nan}},
    };
    const ui::Geocoder geocoder(s_table);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        const Answer answer = geocode(geocoder, c.fix);
        EXPECT_TRUE(answer.placemarks.empty());
        EXPECT_FALSE(answer.error.isEmpty());
    }
}

TEST_F(LocationGeocoderTest, SearchStopsAtTheRadius) {
    // One seat on the equator: a degree of latitude is about 111 km.
    const auto table = std::make_shared<const ui::CityTable>(
        std::vector<ui::Province>{{QStringLiteral("测试省"), {{QStringLiteral("测试市"), {0, 100}}}}});
    const ui::Geocoder geocoder(table);
    // 111195 metres per degree of latitude, so a radius of 111195 metres would be exactly one
    // degree. Points at 0.98 and 1.02 of the radius fall just inside and just outside it.
    const double degreesToRadius = ui::Geocoder::searchRadiusMetres / 111195.0;
    EXPECT_EQ(geocode(geocoder, {degreesToRadius * 0.98, 100}).placemarks.size(), 1u);
    EXPECT_TRUE(geocode(geocoder, {degreesToRadius * 1.02, 100}).placemarks.empty());
}

TEST_F(LocationGeocoderTest, AppGeocoderReadsTheTableOfTheMainBundle) {
    const QString previous = ui::Bundle::main().bundlePath();
    ui::Bundle::setMainPath(kResources);
    // The bundle path is restored right after construction, so the geocoder must read its table
    // when it is constructed, not later.
    const ui::Geocoder geocoder;
    ui::Bundle::setMainPath(previous);
    const Answer answer = geocode(geocoder, {31.82, 117.23});
    ASSERT_EQ(answer.placemarks.size(), 1u);
    EXPECT_EQ(answer.placemarks.front().addressDictionary().value("City").toString(), QStringLiteral("合肥市"));
}

}  // namespace
