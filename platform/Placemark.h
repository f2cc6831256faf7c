#pragma once
// One answer of reverse geocoding: the address of a place. The app reads its address dictionary,
// whose entries are "City" (e.g. "合肥市"), "State" (the province, e.g. "安徽省") and "Country"
// ("中国").
#include "platform/Coordinate.h"

#include <QJsonObject>

namespace ui {

class Placemark {
public:
    Placemark(const Coordinate& coordinate, const QJsonObject& addressDictionary)
        : m_coordinate(coordinate), m_addressDictionary(addressDictionary) {}

    // Where the named place lies (a city's seat), not the position that was looked up.
    const Coordinate& coordinate() const { return m_coordinate; }
    const QJsonObject& addressDictionary() const { return m_addressDictionary; }

private:
    Coordinate m_coordinate;
    QJsonObject m_addressDictionary;
};

}  // namespace ui
