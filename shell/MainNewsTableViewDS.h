#pragma once
// The rows of the hub's news table: row 0 is the banner's slot, an empty cell under the banner;
// rows 1 to n are the news items in the order the service sent them. Every row gets a new cell.
#include "platform/TableViewDataSource.h"
#include "shell/MainNewsData.h"

#include <optional>
#include <vector>

class MainNewsTableViewDS : public ui::TableViewDataSource {
public:
    // Keeps a copy of the rows.
    void initData(const std::vector<MainNewsData>& rows) { m_dataSource = rows; }
    // None until initData.
    const std::optional<std::vector<MainNewsData>>& dataSource() const { return m_dataSource; }

    int numberOfSectionsInTableView(ui::TableView&) override { return 1; }
    int numberOfRowsInSection(ui::TableView&, int section) override;
    std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath) override;

private:
    std::optional<std::vector<MainNewsData>> m_dataSource;
};
