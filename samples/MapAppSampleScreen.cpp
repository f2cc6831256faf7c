/*
 * Shows a table of six task names and, on a tap, hands the matching fixed sample task to
 * ui::OutsideMapApp, then logs its answer. A row's index picks both the title in titleArray and
 * the method in the tasks table, so the two lists must keep the same order. Each task method
 * builds its option with kReturnScheme and passes the result to logAnswer.
 */
#include "samples/MapAppSampleScreen.h"

#include "platform/ClassRegistry.h"
#include "platform/Label.h"
#include "platform/Log.h"
#include "platform/OutsideMapApp.h"
#include "platform/TableView.h"

namespace {

const QString kCellId = QStringLiteral("MapAppSampleCell");
// The address the map application comes back through.
const QString kReturnScheme = QStringLiteral("jiaxiao");

// The sample trip: from the city government of 合肥 to 合肥南站.
ui::MapRouteOption sampleTrip() {
    // Navigation and all three routes use this same trip, built anew on each call.
    return {{{31.820587, 117.227239}, QStringLiteral("合肥市政府")},
            {{31.798013, 117.290317}, QStringLiteral("合肥南站")},
            kReturnScheme};
}

const char* resultText(ui::MapOpenResult result) {
    switch (result) {
    case ui::MapOpenResult::Opened: return "opened";
    case ui::MapOpenResult::OptionInvalid: return "option invalid";
    case ui::MapOpenResult::NotOpened: return "not opened";
    }
    // Reached only for a value outside the three named results, which then logs an empty answer.
    return "";
}

void logAnswer(const char* task, ui::MapOpenResult result) {
    // Writes a line such as "driving route: opened".
    ui::log(QStringLiteral("%1: %2").arg(QLatin1String(task), QLatin1String(resultText(result))));
}

}  // namespace

void MapAppSampleScreen::registerClass() { UI_REGISTER_CLASS(MapAppSampleScreen); }

void MapAppSampleScreen::viewDidLoad() {
    titleArray = {QStringLiteral("调起地图导航"),     QStringLiteral("调起周边检索"),
                  QStringLiteral("调起地点详情页"),   QStringLiteral("调起步行路线规划"),
                  QStringLiteral("调起驾车路线规划"), QStringLiteral("调起公交路线规划")};
    // The table fills the view's bounds as they are at load time.
    tableView = ui::TableView::create(view()->bounds(), ui::TableView::Style::Plain);
    auto self = std::static_pointer_cast<MapAppSampleScreen>(shared_from_this());
    tableView->setDataSource(self);
    tableView->setDelegate(self);
    view()->addSubview(tableView);
}

int MapAppSampleScreen::numberOfRowsInSection(ui::TableView&, int) { return static_cast<int>(titleArray.size()); }

std::shared_ptr<ui::TableViewCell> MapAppSampleScreen::cellForRowAtIndexPath(ui::TableView& table,
                                                                             const ui::IndexPath& indexPath) {
    auto cell = table.dequeueReusableCellWithIdentifier(kCellId);
    if (!cell) cell = ui::TableViewCell::create(ui::TableViewCell::Style::Default, kCellId);
    // QStringList::value gives an empty string for a row past the list's end, so no title is read
    // out of range.
    cell->textLabel()->setText(titleArray.value(indexPath.row));
    return cell;
}

void MapAppSampleScreen::didSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& indexPath) {
    // The row is deselected with animation so it does not stay highlighted after the map
    // application is asked.
    table.deselectRowAtIndexPath(indexPath, true);
    using Task = void (MapAppSampleScreen::*)();
    // Indexed by row in the order of titleArray: row 0 opens navigation and row 5 a transit route.
    static constexpr Task tasks[] = {
        &MapAppSampleScreen::openNativeNavi,      &MapAppSampleScreen::openMapPoiNearby,
        &MapAppSampleScreen::openMapPoiDetail,    &MapAppSampleScreen::openMapWalkingRoute,
        &MapAppSampleScreen::openMapDrivingRoute, &MapAppSampleScreen::openMapTransitRoute};
    // Rows outside the six entries are skipped rather than called through an index past the table.
    if (indexPath.row >= 0 && indexPath.row < static_cast<int>(std::size(tasks))) (this->*tasks[indexPath.row])();
}

void MapAppSampleScreen::openNativeNavi() { logAnswer("navigation", ui::OutsideMapApp::openNavigation(sampleTrip())); }

void MapAppSampleScreen::openMapPoiNearby() {
    ui::MapPoiNearbyOption option{QStringLiteral("驾校"), {31.820587, 117.227239}, 3000, kReturnScheme};
    logAnswer("nearby search", ui::OutsideMapApp::openPoiNearby(option));
}

void MapAppSampleScreen::openMapPoiDetail() {
    ui::MapPoiDetailOption option{QStringLiteral("65e1ee886c885190f60e77ff"), kReturnScheme};
    logAnswer("place detail", ui::OutsideMapApp::openPoiDetail(option));
}

void MapAppSampleScreen::openMapWalkingRoute() {
    logAnswer("walking route", ui::OutsideMapApp::openRoute(ui::MapRouteMode::Walking, sampleTrip()));
}

void MapAppSampleScreen::openMapDrivingRoute() {
    logAnswer("driving route", ui::OutsideMapApp::openRoute(ui::MapRouteMode::Driving, sampleTrip()));
}

void MapAppSampleScreen::openMapTransitRoute() {
    logAnswer("transit route", ui::OutsideMapApp::openRoute(ui::MapRouteMode::Transit, sampleTrip()));
}
