#pragma once
// Where a table's rows come from.
#include "platform/IndexPath.h"
#include "platform/TableViewCell.h"

#include <memory>

namespace ui {

class TableView;

class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;

    virtual int numberOfSectionsInTableView(TableView&) { return 1; }
    virtual int numberOfRowsInSection(TableView&, int section) = 0;
    virtual std::shared_ptr<TableViewCell> cellForRowAtIndexPath(TableView&, const IndexPath&) = 0;

    // A row offers swipe to delete when this allows it and the delegate's editing style for the
    // row is Delete. Off unless a data source says otherwise.
    virtual bool canEditRowAtIndexPath(TableView&, const IndexPath&) { return false; }
    // The user confirmed the edit (tapped the delete button).
    virtual void commitEditingStyle(TableView&, TableViewCell::EditingStyle, const IndexPath&) {}
};

}  // namespace ui
