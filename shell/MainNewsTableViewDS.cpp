#include "shell/MainNewsTableViewDS.h"

#include "shell/MainNewsTBCell.h"

int MainNewsTableViewDS::numberOfRowsInSection(ui::TableView&, int) {
    if (!m_dataSource) return 0;
    return static_cast<int>(m_dataSource->size()) + 1;
}

std::shared_ptr<ui::TableViewCell> MainNewsTableViewDS::cellForRowAtIndexPath(ui::TableView&,
                                                                              const ui::IndexPath& indexPath) {
    // Cells are made anew for every row, never taken from the reuse queue: the list is short and
    // each cell keeps its row's news identifier for the tap that opens it.
    if (indexPath.row == 0) return MainNewsTBCell::createWithGuide(ui::TableViewCell::Style::Default);
    auto cell = MainNewsTBCell::create();
    const auto index = static_cast<size_t>(indexPath.row - 1);
    if (m_dataSource && index < m_dataSource->size()) cell->setData((*m_dataSource)[index]);
    return cell;
}
