/*
 * Parses the city table file into provinces and their cities, and answers lookups by province name
 * and by nearest city seat. load walks the "provinces" array through provinceFrom and each
 * "cities" array through cityFrom. Any missing name or number, empty list or rejected coordinate
 * aborts the whole load with a LoadError naming the file. shipped caches the main bundle's table
 * in a function-local static, so later calls share one table.
 */
#include "platform/CityTable.h"

#include "platform/Bundle.h"
#include "platform/LoadError.h"
#include "platform/ResourceJson.h"

#include <QJsonArray>
#include <QJsonObject>

namespace ui {

namespace {

// Every parse fault ends here, so each message reads "city table <path>: <fault>".
[[noreturn]] void fail(const QString& path, const QString& why) {
    throw LoadError(QStringLiteral("city table %1: %2").arg(path, why).toStdString());
}

QString requiredName(const QJsonObject& object, const QString& path, const QString& where) {
    const QString name = object.value(QStringLiteral("name")).toString();
    if (name.isEmpty()) fail(path, where + QStringLiteral(" has no name"));
    return name;
}

// Only a JSON number passes: a quoted "31.82" or an absent key fails instead of becoming 0.
double requiredDegrees(const QJsonObject& object, const char* key, const QString& path, const QString& city) {
    const QJsonValue value = object.value(QLatin1String(key));
    if (!value.isDouble()) fail(path, QStringLiteral("city %1 has no number \"%2\"").arg(city, QLatin1String(key)));
    return value.toDouble();
}

City cityFrom(const QJsonValue& value, const QString& path, const QString& province) {
    const QJsonObject object = value.toObject();
    City city;
    city.name = requiredName(object, path, QStringLiteral("a city of %1").arg(province));
    city.coordinate = {requiredDegrees(object, "latitude", path, city.name),
                       requiredDegrees(object, "longitude", path, city.name)};
    if (!city.coordinate.isValid()) fail(path, QStringLiteral("city %1 has a coordinate off the globe").arg(city.name));
    return city;
}

Province provinceFrom(const QJsonValue& value, const QString& path) {
    const QJsonObject object = value.toObject();
    Province province;
    province.name = requiredName(object, path, QStringLiteral("a province"));
    const QJsonArray cities = object.value(QStringLiteral("cities")).toArray();
    // A province without cities would leave the picker's second wheel empty.
    if (cities.isEmpty()) fail(path, QStringLiteral("province %1 has no cities").arg(province.name));
    for (const QJsonValue& city : cities) province.cities.push_back(cityFrom(city, path, province.name));
    return province;
}

}  // namespace

std::shared_ptr<const CityTable> CityTable::load(const QString& path) {
    const QJsonObject document = readResourceObject(path, QStringLiteral("city table %1").arg(path));
    const QJsonArray provinces = document.value(QStringLiteral("provinces")).toArray();
    // A missing or non-array "provinces" value reads as an empty array and fails here, as [] does.
    if (provinces.isEmpty()) fail(path, QStringLiteral("lists no provinces"));
    std::vector<Province> table;
    for (const QJsonValue& province : provinces) table.push_back(provinceFrom(province, path));
    return std::make_shared<const CityTable>(std::move(table));
}

std::shared_ptr<const CityTable> CityTable::shipped() {
    static std::shared_ptr<const CityTable> table;
    if (!table) {
        const QString path = Bundle::main().subBundle(QStringLiteral("cities")).pathForResource(QStringLiteral("cities"), QStringLiteral("json"));
        if (path.isNull())
            throw LoadError(("city table cities/cities.json is missing from " + Bundle::main().bundlePath()).toStdString());
        // If load throws, table stays null, so the next call reads the file again.
        table = load(path);
    }
    return table;
}

// A linear scan for the exact name; with duplicate names the first in file order wins.
const Province* CityTable::provinceNamed(const QString& name) const {
    for (const Province& province : m_provinces)
        if (province.name == name) return &province;
    return nullptr;
}

std::optional<CityTable::Match> CityTable::nearestCity(const Coordinate& coordinate) const {
    if (!coordinate.isValid()) return std::nullopt;
    std::optional<Match> best;
    for (const Province& province : m_provinces) {
        for (const City& city : province.cities) {
            const double distance = coordinate.distanceTo(city.coordinate);
            // Strict < keeps the earlier city on a tie, so ties go to file order; an empty table
            // leaves best empty.
            if (!best || distance < best->distanceMetres) best = Match{&province, &city, distance};
        }
    }
    return best;
}

}  // namespace ui
