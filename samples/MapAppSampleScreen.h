#pragma once
// The map kit's sample of handing tasks to the outside map application: six rows, each opening
// the map application on a fixed sample task (navigation, a search nearby, a place's page, and
// walking, driving and public-transport routes).
#include "platform/TableViewDataSource.h"
#include "platform/TableViewDelegate.h"
#include "platform/ViewController.h"

#include <QStringList>

namespace ui {
class TableView;
}

class MapAppSampleScreen : public ui::ViewController, public ui::TableViewDataSource, public ui::TableViewDelegate {
public:
    static void registerClass();
    const char* className() const override { return "MapAppSampleScreen"; }
    void viewDidLoad() override;

    int numberOfRowsInSection(ui::TableView& table, int section) override;
    std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& table,
                                                             const ui::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& indexPath) override;

    void openNativeNavi();
    void openMapPoiNearby();
    void openMapPoiDetail();
    void openMapWalkingRoute();
    void openMapDrivingRoute();
    void openMapTransitRoute();

    QStringList titleArray;
    std::shared_ptr<ui::TableView> tableView;
};
