/*
 * Finds the city nearest a position in a city table, using the shipped table when none is given.
 * It yields one placemark with the city, province and country, or an error text, and always
 * delivers the result later through the main run loop.
 */
#include "platform/Geocoder.h"

#include "platform/CityTable.h"
#include "platform/RunLoop.h"

namespace ui {

Geocoder::Geocoder(std::shared_ptr<const CityTable> table)
    : m_table(table ? std::move(table) : CityTable::shipped()) {}

void Geocoder::reverseGeocodeLocation(const Coordinate& coordinate, Completion completion) const {
    std::vector<Placemark> placemarks;
    QString error;
    const auto match = m_table->nearestCity(coordinate);
    if (!coordinate.isValid()) {
        error = QStringLiteral("The position is not a valid coordinate.");
    } else if (!match || match->distanceMetres > searchRadiusMetres) {
        // searchRadiusMetres of 150000 divides to 150, so the text reads "150 km". No match at all
        // and a match beyond the radius give the same error.
        error = QStringLiteral("No city is known within %1 km of this position.").arg(searchRadiusMetres / 1000);
    } else {
        placemarks.emplace_back(match->city->coordinate, QJsonObject{{QStringLiteral("City"), match->city->name},
                                                                     {QStringLiteral("State"), match->province->name},
                                                                     {QStringLiteral("Country"), QStringLiteral("中国")}});
    }
    // Posting instead of calling means the completion runs only after this method has returned.
    // The placemarks are moved into the task and the error is copied, so the task uses nothing of
    // the geocoder.
    RunLoop::main().post([completion = std::move(completion), placemarks = std::move(placemarks), error] {
        if (completion) completion(placemarks, error);
    });
}

}  // namespace ui
