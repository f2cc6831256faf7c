/*
 * Declares a view controller that is its own table's data source and delegate. viewDidLoad makes
 * the table, and the overridden callbacks supply its row count, cells, row and header heights and
 * tap handling.
 */
#pragma once
// A test screen: a plain table of twenty rows reading "text".
#include "platform/TableViewDataSource.h"
#include "platform/TableViewDelegate.h"
#include "platform/ViewController.h"

namespace ui {
class TableView;
}

class TestViewController : public ui::ViewController, public ui::TableViewDataSource, public ui::TableViewDelegate {
public:
    static void registerClass();
    const char* className() const override { return "TestViewController"; }
    void viewDidLoad() override;

    int numberOfRowsInSection(ui::TableView& table, int section) override;
    std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& table,
                                                             const ui::IndexPath& indexPath) override;
    double heightForRowAtIndexPath(ui::TableView& table, const ui::IndexPath& indexPath) override;
    double heightForHeaderInSection(ui::TableView& table, int section) override;
    void didSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& indexPath) override;

    // Set only by viewDidLoad, so it is null before the view loads.
    std::shared_ptr<ui::TableView> tableView;
};
