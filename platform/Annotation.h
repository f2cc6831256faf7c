#pragma once
// Something the map marks at a coordinate, with the texts its callout shows. The map asks its
// delegate for the view that draws it.
#include "platform/Coordinate.h"

#include <QString>

namespace ui {

class Annotation {
public:
    virtual ~Annotation() = default;

    const Coordinate& coordinate() const { return m_coordinate; }
    void setCoordinate(const Coordinate& coordinate) { m_coordinate = coordinate; }
    // Null texts for none.
    const QString& title() const { return m_title; }
    void setTitle(const QString& title) { m_title = title; }
    const QString& subtitle() const { return m_subtitle; }
    void setSubtitle(const QString& subtitle) { m_subtitle = subtitle; }

protected:
    Annotation() = default;

private:
    Coordinate m_coordinate;
    QString m_title;
    QString m_subtitle;
};

}  // namespace ui
