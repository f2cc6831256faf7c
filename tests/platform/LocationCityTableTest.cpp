// The shipped province and city table, and how a malformed table file is refused.
#include "platform/CityTable.h"
#include "platform/LoadError.h"

#include <QFile>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The shipped table, reached from the test resources directory by going up three levels.
const QString kShippedTable = QStringLiteral(TEST_RESOURCES_DIR "/../../../resources/cities/cities.json");

class LocationCityTableTest : public ::testing::Test {
protected:
    // Loaded once for the whole suite. A malformed shipped file would throw LoadError here, as the
    // last test shows for bad tables.
    static void SetUpTestSuite() { s_table = ui::CityTable::load(kShippedTable); }
    // Releases the shared table so it does not outlive the suite.
    static void TearDownTestSuite() { s_table.reset(); }

    // A linear search within the province. Returns nullptr when either the province or the city is
    // missing, so callers must check before using the result.
    static const ui::City* city(const QString& province, const QString& name) {
        const ui::Province* p = s_table->provinceNamed(province);
        if (!p) return nullptr;
        for (const ui::City& c : p->cities)
            if (c.name == name) return &c;
        return nullptr;
    }

    static inline std::shared_ptr<const ui::CityTable> s_table;
};

TEST_F(LocationCityTableTest, ListsEveryProvincialUnitWithItsCities) {
    const auto& provinces = s_table->provinces();
    // 34 provincial units. The order checks below depend on the table's order, not on any sorting.
    ASSERT_EQ(provinces.size(), 34u);
    // The pickers' usual order begins with the municipalities of the north and ends with the SARs.
    EXPECT_EQ(provinces.front().name, QStringLiteral("北京市"));
    EXPECT_EQ(provinces.back().name, QStringLiteral("澳门特别行政区"));

    QSet<QString> provinceNames;
    for (const ui::Province& province : provinces) {
        SCOPED_TRACE(province.name.toStdString());
        // Every name must end in one of the four suffixes for provincial units.
        EXPECT_TRUE(province.name.endsWith(u"省") || province.name.endsWith(u"市") ||
                    province.name.endsWith(u"自治区") || province.name.endsWith(u"特别行政区"));
        // Checked before the insert, so the second appearance of a name is the one that fails.
        EXPECT_FALSE(provinceNames.contains(province.name));
        provinceNames.insert(province.name);
        // ASSERT stops the test at the first province with no cities, before the loop over its
        // cities runs.
        ASSERT_FALSE(province.cities.empty());
        QSet<QString> cityNames;
        for (const ui::City& c : province.cities) {
            EXPECT_FALSE(cityNames.contains(c.name)) << c.name.toStdString();
            cityNames.insert(c.name);
            // Inside the box that holds China, seas included.
            EXPECT_TRUE(c.coordinate.latitude > 3 && c.coordinate.latitude < 54) << c.name.toStdString();
            // The bounds are strict: a coordinate of exactly 0, or one left unset, falls outside
            // them.
            EXPECT_TRUE(c.coordinate.longitude > 73 && c.coordinate.longitude < 136) << c.name.toStdString();
        }
    }
}

TEST_F(LocationCityTableTest, ProvincesHaveTheirPrefectureLevelCities) {
    struct Count {
        const char16_t* province;
        size_t cities;
    };
    // Municipalities count as a single city that shares the province's name, which
    // CitiesSitAtTheirSeats relies on for Beijing.
    const Count counts[] = {{u"安徽省", 16}, {u"江苏省", 13}, {u"广东省", 21}, {u"北京市", 1}, {u"上海市", 1}};
    for (const auto& count : counts) {
        const ui::Province* province = s_table->provinceNamed(QString::fromUtf16(count.province));
        ASSERT_NE(province, nullptr);
        EXPECT_EQ(province->cities.size(), count.cities) << province->name.toStdString();
    }
    const ui::Province* anhui = s_table->provinceNamed(QStringLiteral("安徽省"));
    // The first city in the list, not a city chosen by sorting, must be the provincial capital.
    EXPECT_EQ(anhui->cities.front().name, QStringLiteral("合肥市"));
}

TEST_F(LocationCityTableTest, CitiesSitAtTheirSeats) {
    struct Seat {
        const char16_t* province;
        const char16_t* city;
        double latitude, longitude;
    };
    const Seat seats[] = {
        {u"安徽省", u"合肥市", 31.82, 117.23},
        {u"北京市", u"北京市", 39.90, 116.40},
        {u"广东省", u"广州市", 23.13, 113.26},
        {u"新疆维吾尔自治区", u"乌鲁木齐市", 43.83, 87.62},
        {u"吉林省", u"延边朝鲜族自治州", 42.89, 129.51},
    };
    for (const auto& seat : seats) {
        const ui::City* c = city(QString::fromUtf16(seat.province), QString::fromUtf16(seat.city));
        ASSERT_NE(c, nullptr) << QString::fromUtf16(seat.city).toStdString();
        // A tolerance of 0.05 degrees, roughly 5 km of latitude, around each listed seat.
        EXPECT_NEAR(c->coordinate.latitude, seat.latitude, 0.05);
        EXPECT_NEAR(c->coordinate.longitude, seat.longitude, 0.05);
    }
}

TEST(LocationCityTableFile, MalformedTableIsRefusedNamingTheFault) {
    struct Bad {
        const char* why;
        const char* json;
        const char* mentions;
    };
    // Each case pairs broken JSON with text its error must contain: the fault's wording, or the
    // name of the province or city at fault.
    const Bad bad[] = {
        {"not JSON", "{\"provinces\": [", "not a JSON object"},
        {"no provinces", R"({"provinces": []})", "no provinces"},
        {"province without cities", R"({"provinces": [{"name": "安徽省", "cities": []}]})", "安徽省"},
        {"city without latitude",
         R"({"provinces": [{"name": "安徽省", "cities": [{"name": "合肥市", "longitude": 117.23}]}]})", "合肥市"},
        {"coordinate off the globe",
         R"({"provinces": [{"name": "安徽省", "cities": [{"name": "合肥市", "latitude": 131.82, "longitude": 117.23}]}]})",
         "合肥市"},
        {"nameless city",
         R"({"provinces": [{"name": "安徽省", "cities": [{"latitude": 31.82, "longitude": 117.23}]}]})", "安徽省"},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const auto& b : bad) {
        SCOPED_TRACE(b.why);
        const QString path = dir.filePath(QStringLiteral("cities.json"));
        QFile file(path);
        // Truncate clears the previous case's longer contents, so each case reads only its own
        // JSON.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(b.json);
        file.close();
        try {
            ui::CityTable::load(path);
            // Reached only when load() returns normally. An exception other than LoadError would
            // escape the catch and fail the test.
            ADD_FAILURE() << "a malformed table was accepted";
        } catch (const ui::LoadError& error) {
            EXPECT_NE(std::string(error.what()).find(b.mentions), std::string::npos) << error.what();
        }
    }
    // A missing file is refused with the same error type.
    EXPECT_THROW(ui::CityTable::load(dir.filePath(QStringLiteral("absent.json"))), ui::LoadError);
}

}  // namespace
