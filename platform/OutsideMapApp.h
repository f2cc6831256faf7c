#pragma once
// The map kit's hand-over to the outside map application: a task (navigation, a search nearby, a
// place's page, a route) becomes an address of the map application's scheme that the application
// opens; the map application comes back through the caller's own scheme ("src"). The simulator
// shows the opened address.
#include "platform/Coordinate.h"

#include <QString>

namespace ui {

struct MapPlace {
    Coordinate coordinate;
    QString name;
};

// From one place to another (navigation and routes).
struct MapRouteOption {
    MapPlace start;
    MapPlace end;
    QString appScheme;
};

struct MapPoiNearbyOption {
    QString keyword;
    Coordinate centre;
    int radius = 0;  // metres
    QString appScheme;
};

struct MapPoiDetailOption {
    QString poiId;
    QString appScheme;
};

enum class MapOpenResult { Opened, OptionInvalid, NotOpened };
enum class MapRouteMode { Walking, Driving, Transit };

class OutsideMapApp {
public:
    OutsideMapApp() = delete;

    static MapOpenResult openNavigation(const MapRouteOption& option);
    static MapOpenResult openPoiNearby(const MapPoiNearbyOption& option);
    static MapOpenResult openPoiDetail(const MapPoiDetailOption& option);
    static MapOpenResult openRoute(MapRouteMode mode, const MapRouteOption& option);

    // The addresses themselves (empty for an option that names no valid place or scheme).
    static QString navigationAddress(const MapRouteOption& option);
    static QString poiNearbyAddress(const MapPoiNearbyOption& option);
    static QString poiDetailAddress(const MapPoiDetailOption& option);
    static QString routeAddress(MapRouteMode mode, const MapRouteOption& option);
};

}  // namespace ui
