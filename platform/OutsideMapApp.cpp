/*
 * Builds addresses in an outside map app's URL scheme for navigation, nearby search, place detail
 * and directions, and asks the application to open them. Each builder checks its option first and
 * returns an empty string when the option is rejected. Otherwise it assembles query items ending
 * with "src", which carries the caller's scheme, under a task path. The open functions pass the
 * builder's result to open(), which turns an empty address into OptionInvalid.
 */
#include "platform/OutsideMapApp.h"

#include "platform/Application.h"

#include <QUrl>
#include <QUrlQuery>

namespace ui {

namespace {

// Each task path, such as "navi" or "place/search", is appended to this base.
const QString kScheme = QStringLiteral("baidumap://map/");

// A caller's scheme is letters, digits, "+", "-" and "." after a letter, as address schemes are.
bool isScheme(const QString& scheme) {
    if (scheme.isEmpty() || !scheme.front().isLetter()) return false;
    for (QChar c : scheme)
        if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != u'+' && c != u'-' && c != u'.') return false;
    return true;
}

QString place(const MapPlace& place) {
    // Six decimals are kept. A coordinate of 31.2, 121.5 becomes "latlng:31.200000,121.500000",
    // followed by "|name:" and the name when one is given.
    QString text = QStringLiteral("latlng:%1,%2")
                       .arg(place.coordinate.latitude, 0, 'f', 6)
                       .arg(place.coordinate.longitude, 0, 'f', 6);
    if (!place.name.isEmpty()) text += QStringLiteral("|name:") + place.name;
    return text;
}

QString address(const QString& task, const QUrlQuery& query) {
    QUrl url(kScheme + task);
    url.setQuery(query);
    // FullyEncoded percent-encodes non-ASCII characters, such as a place name in Chinese.
    return url.toString(QUrl::FullyEncoded);
}

bool isRoute(const MapRouteOption& option) {
    // A route needs valid coordinates at both ends and a valid caller scheme.
    return option.start.coordinate.isValid() && option.end.coordinate.isValid() && isScheme(option.appScheme);
}

MapOpenResult open(const QString& address) {
    // An empty address means the option was rejected. That is reported apart from NotOpened, which
    // means openURL failed.
    if (address.isEmpty()) return MapOpenResult::OptionInvalid;
    return Application::shared().openURL(address) ? MapOpenResult::Opened : MapOpenResult::NotOpened;
}

}  // namespace

QString OutsideMapApp::navigationAddress(const MapRouteOption& option) {
    if (!isRoute(option)) return {};
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("origin"), place(option.start));
    query.addQueryItem(QStringLiteral("destination"), place(option.end));
    query.addQueryItem(QStringLiteral("src"), option.appScheme);
    return address(QStringLiteral("navi"), query);
}

QString OutsideMapApp::poiNearbyAddress(const MapPoiNearbyOption& option) {
    // The keyword must be non-empty, the centre valid, the radius positive and the scheme valid.
    if (option.keyword.isEmpty() || !option.centre.isValid() || option.radius <= 0 || !isScheme(option.appScheme))
        return {};
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("query"), option.keyword);
    query.addQueryItem(
        QStringLiteral("location"),
        QStringLiteral("%1,%2").arg(option.centre.latitude, 0, 'f', 6).arg(option.centre.longitude, 0, 'f', 6));
    query.addQueryItem(QStringLiteral("radius"), QString::number(option.radius));
    query.addQueryItem(QStringLiteral("src"), option.appScheme);
    return address(QStringLiteral("place/search"), query);
}

QString OutsideMapApp::poiDetailAddress(const MapPoiDetailOption& option) {
    if (option.poiId.isEmpty() || !isScheme(option.appScheme)) return {};
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("uid"), option.poiId);
    query.addQueryItem(QStringLiteral("src"), option.appScheme);
    return address(QStringLiteral("place/detail"), query);
}

QString OutsideMapApp::routeAddress(MapRouteMode mode, const MapRouteOption& option) {
    if (!isRoute(option)) return {};
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("origin"), place(option.start));
    query.addQueryItem(QStringLiteral("destination"), place(option.end));
    // Any mode other than walking or driving is sent as transit.
    const char* modeName = mode == MapRouteMode::Walking   ? "walking"
                           : mode == MapRouteMode::Driving ? "driving"
                                                           : "transit";
    query.addQueryItem(QStringLiteral("mode"), QString::fromLatin1(modeName));
    query.addQueryItem(QStringLiteral("src"), option.appScheme);
    return address(QStringLiteral("direction"), query);
}

MapOpenResult OutsideMapApp::openNavigation(const MapRouteOption& option) { return open(navigationAddress(option)); }
MapOpenResult OutsideMapApp::openPoiNearby(const MapPoiNearbyOption& option) { return open(poiNearbyAddress(option)); }
MapOpenResult OutsideMapApp::openPoiDetail(const MapPoiDetailOption& option) { return open(poiDetailAddress(option)); }
MapOpenResult OutsideMapApp::openRoute(MapRouteMode mode, const MapRouteOption& option) {
    return open(routeAddress(mode, option));
}

}  // namespace ui
