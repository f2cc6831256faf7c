#pragma once
// One position fix, as a location manager hands it to its delegate.
#include "platform/Coordinate.h"

#include <QString>

namespace ui {

class Location {
public:
    explicit Location(const Coordinate& coordinate) : m_coordinate(coordinate) {}

    const Coordinate& coordinate() const { return m_coordinate; }

    // For the log: "<+31.82000000,+117.23000000>".
    QString description() const {
        return QString::asprintf("<%+.8f,%+.8f>", m_coordinate.latitude, m_coordinate.longitude);
    }

private:
    Coordinate m_coordinate;
};

}  // namespace ui
