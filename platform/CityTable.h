#pragma once
// China's provinces (with the municipalities, autonomous regions, special administrative regions
// and Taiwan, as the province pickers list them) and the prefecture-level cities of each, with the
// coordinate of each city's seat. The province and city picker shows it; the geocoder searches it.
//
// The shipped table is resources/cities/cities.json:
//   {"provinces": [
//      {"name": "安徽省", "cities": [
//         {"name": "合肥市", "latitude": 31.82, "longitude": 117.23}, ...]}, ...]}
// Provinces and cities keep the file's order. Names are the official names with their suffix
// ("安徽省", "合肥市", "延边朝鲜族自治州"); a municipality or region without prefectures lists
// itself as its one city ("北京市" in "北京市").
#include "platform/Coordinate.h"

#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace ui {

struct City {
    QString name;
    Coordinate coordinate;
};

struct Province {
    QString name;
    std::vector<City> cities;
};

class CityTable {
public:
    // The table of the main bundle ("cities/cities.json"), read on first use. Throws
    // ui::LoadError when the file is missing or malformed: the app cannot ship without it.
    static std::shared_ptr<const CityTable> shipped();
    // Reads a table file; throws ui::LoadError naming the file and the fault.
    static std::shared_ptr<const CityTable> load(const QString& path);

    explicit CityTable(std::vector<Province> provinces) : m_provinces(std::move(provinces)) {}

    const std::vector<Province>& provinces() const { return m_provinces; }
    const Province* provinceNamed(const QString& name) const;

    struct Match {
        const Province* province = nullptr;
        const City* city = nullptr;
        double distanceMetres = 0;
    };
    // The city whose seat lies nearest to `coordinate`; nullopt for an empty table or an invalid
    // coordinate.
    std::optional<Match> nearestCity(const Coordinate& coordinate) const;

private:
    std::vector<Province> m_provinces;
};

}  // namespace ui
