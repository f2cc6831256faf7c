/*
 * Lays out a sectioned list from a data source and delegate and keeps cells only for rows in view.
 * computeLayout measures section and row positions from the delegate's heights and sets the
 * content size. tileCells then sends cells that left the bounds to per-identifier reuse queues and
 * asks the data source for rows newly in view, again on each offset change. Setters only mark
 * m_needsReload, and the next layout or query reloads. Selection is a set of index paths mirrored
 * on visible cells; touches highlight and select rows, and a left swipe on an editable row shows a
 * delete button.
 */
#include "platform/TableView.h"

#include "platform/LoadError.h"
#include "platform/Nib.h"
#include "platform/SwipeGestureRecognizer.h"
#include "platform/TableViewDataSource.h"
#include "platform/TableViewDelegate.h"
#include "platform/Touch.h"

#include <algorithm>

namespace ui {

// ---- Delegate defaults ----------------------------------------------------------------------

double TableViewDelegate::heightForRowAtIndexPath(TableView& table, const IndexPath&) { return table.rowHeight(); }
// Defaults fall back to the table's own values, so a delegate that overrides nothing gets uniform
// heights.
double TableViewDelegate::heightForHeaderInSection(TableView& table, int) { return table.sectionHeaderHeight(); }
double TableViewDelegate::heightForFooterInSection(TableView& table, int) { return table.sectionFooterHeight(); }

// Last row's bottom plus the footer, or header bottom plus footer for an empty section: top 0,
// header 10, rows at 10 and 54 each 44 tall, footer 10 gives 54 + 44 + 10 = 108.
double TableView::Section::bottom() const {
    double rows = rowTops.empty() ? top + headerHeight : rowTops.back() + rowHeights.back();
    return rows + footerHeight;
}

// ---- Set-up ---------------------------------------------------------------------------------

std::shared_ptr<TableView> TableView::create(const Rect& frame, Style style) {
    return std::make_shared<TableView>(frame, style);
}

TableView::TableView(const Rect& frame, Style style)
    : ScrollView(frame), m_style(style), m_swipe(SwipeGestureRecognizer::create(SwipeGestureRecognizer::Left)) {
    setBackgroundColor(style == Style::Plain ? Color::white() : Color::rgb(239, 239, 244));
    if (style == Style::Grouped) {
        // Grouped sections get 10-point header and footer gaps; plain ones keep the class
        // defaults.
        m_sectionHeaderHeight = 10;
        m_sectionFooterHeight = 10;
    }
    // The swipe only takes part on rows that may be deleted, so that elsewhere a horizontal drag
    // is left to whatever scrolls around the table.
    m_swipe->setShouldReceiveTouch([](GestureRecognizer& recognizer, const Touch& touch) {
        auto* table = dynamic_cast<TableView*>(recognizer.view());
        if (!table) return false;
        // Records the row under the touch as it arrives, for the target to use once the swipe is
        // recognised.
        table->m_swipedRow = table->indexPathForRowAtPoint(touch.locationInView(table));
        return table->m_swipedRow && table->rowOffersDelete(*table->m_swipedRow);
    });
    m_swipe->addTarget([](GestureRecognizer& recognizer) {
        auto* table = dynamic_cast<TableView*>(recognizer.view());
        // Acts on the row where the touch began, not where the finger ended.
        if (table && table->m_swipedRow) table->showDeleteConfirmation(*table->m_swipedRow);
    });
    addGestureRecognizer(m_swipe);
}

TableView::~TableView() = default;

void TableView::setDataSource(std::weak_ptr<TableViewDataSource> dataSource) {
    m_dataSource = std::move(dataSource);
    // Marked rather than reloaded at once; layoutSubviews or the next query performs the reload.
    m_needsReload = true;
    setNeedsLayout();
}

void TableView::setDelegate(std::weak_ptr<TableViewDelegate> delegate) {
    m_delegate = delegate;
    // The table delegate also receives the scroll view callbacks, converted to its base type.
    std::shared_ptr<ScrollViewDelegate> scrollDelegate = delegate.lock();
    ScrollView::setDelegate(scrollDelegate);
    m_needsReload = true;
    setNeedsLayout();
}

void TableView::setRowHeight(double height) {
    m_rowHeight = height;
    m_needsReload = true;
    setNeedsLayout();
}

void TableView::setTableHeaderView(const std::shared_ptr<View>& view) {
    // The old header leaves the view tree; computeLayout places the new one at the top of the
    // content.
    if (m_headerView) m_headerView->removeFromSuperview();
    m_headerView = view;
    if (view) addSubview(view);
    m_needsReload = true;
    setNeedsLayout();
}

void TableView::setTableFooterView(const std::shared_ptr<View>& view) {
    if (m_footerView) m_footerView->removeFromSuperview();
    m_footerView = view;
    if (view) addSubview(view);
    m_needsReload = true;
    setNeedsLayout();
}

// ---- Cells and reuse ------------------------------------------------------------------------

void TableView::registerNib(const QString& nibName, const QString& reuseIdentifier) {
    // Registering an identifier replaces any earlier nib or class for it.
    m_factories.erase(reuseIdentifier);
    m_nibs[reuseIdentifier] = nibName;
}

void TableView::registerClass(const QString& reuseIdentifier, CellFactory factory) {
    m_nibs.erase(reuseIdentifier);
    m_factories[reuseIdentifier] = std::move(factory);
}

std::shared_ptr<TableViewCell> TableView::dequeueReusableCellWithIdentifier(const QString& identifier) {
    // operator[] creates an empty queue for a new identifier.
    auto& queue = m_reuseQueue[identifier];
    if (!queue.empty()) {
        // The last cell recycled comes out first; prepareForReuse runs before the data source
        // fills it.
        auto cell = queue.back();
        queue.pop_back();
        cell->prepareForReuse();
        return cell;
    }
    std::shared_ptr<TableViewCell> cell;
    if (auto nib = m_nibs.find(identifier); nib != m_nibs.end()) {
        auto view = Nib::named(nib->second)->instantiate();
        cell = std::dynamic_pointer_cast<TableViewCell>(view);
        if (!cell) {
            throw LoadError("nib \"" + nib->second.toStdString() + "\" registered for cells \"" +
                            identifier.toStdString() + "\" holds a " + (view ? view->className() : "nothing") +
                            ", not a table cell");
        }
    } else if (auto factory = m_factories.find(identifier); factory != m_factories.end() && factory->second) {
        cell = factory->second();
    }
    // A new cell takes the identifier it was dequeued by unless it brings its own, so recycle
    // files it under that queue.
    if (cell && cell->reuseIdentifier().isEmpty()) cell->setReuseIdentifier(identifier);
    return cell;
}

void TableView::recycle(const std::shared_ptr<TableViewCell>& cell) {
    cell->removeFromSuperview();
    // Cells without an identifier are dropped rather than queued.
    if (!cell->reuseIdentifier().isEmpty()) m_reuseQueue[cell->reuseIdentifier()].push_back(cell);
}

void TableView::recycleAllCells() {
    // Moved out first, so recycle works through a local copy while the map is already empty.
    auto cells = std::move(m_visibleCells);
    m_visibleCells.clear();
    for (auto& [indexPath, cell] : cells) recycle(cell);
}

// ---- Layout ---------------------------------------------------------------------------------

void TableView::ensureLoaded() {
    if (m_needsReload) reloadData();
}

void TableView::computeLayout() {
    // Section header and footer views come anew from the delegate on each layout, so the old ones
    // leave the tree first.
    for (auto& section : m_sections) {
        if (section.header) section.header->removeFromSuperview();
        if (section.footer) section.footer->removeFromSuperview();
    }
    m_sections.clear();

    auto source = m_dataSource.lock();
    auto delegate = m_delegate.lock();
    const double width = bounds().width();
    double y = 0;
    if (m_headerView) {
        m_headerView->setFrame({0, 0, width, m_headerView->frame().height()});
        y = m_headerView->frame().height();
    }
    // Negative counts count as zero; with no data source there are no sections, but the table
    // header and footer still lay out.
    const int sections = source ? std::max(0, source->numberOfSectionsInTableView(*this)) : 0;
    for (int s = 0; s < sections; ++s) {
        Section section;
        section.top = y;
        // With a delegate its answers are used, even when they only return the defaults.
        section.headerHeight = delegate ? delegate->heightForHeaderInSection(*this, s) : m_sectionHeaderHeight;
        section.footerHeight = delegate ? delegate->heightForFooterInSection(*this, s) : m_sectionFooterHeight;
        y += section.headerHeight;
        const int rows = std::max(0, source->numberOfRowsInSection(*this, s));
        for (int r = 0; r < rows; ++r) {
            // With a 10-point header at y = 0 and 44-point rows, row tops are 10, 54, 98, and y is
            // 142 after three rows, before the footer.
            const double h = delegate ? delegate->heightForRowAtIndexPath(*this, IndexPath::forRow(r, s)) : m_rowHeight;
            section.rowTops.push_back(y);
            section.rowHeights.push_back(h);
            y += h;
        }
        y += section.footerHeight;
        if (delegate) {
            section.header = delegate->viewForHeaderInSection(*this, s);
            section.footer = delegate->viewForFooterInSection(*this, s);
        }
        if (section.header) {
            section.header->setFrame({0, section.top, width, section.headerHeight});
            addSubview(section.header);
        }
        if (section.footer) {
            // y already includes the footer here, so the footer starts at y minus its height.
            section.footer->setFrame({0, y - section.footerHeight, width, section.footerHeight});
            addSubview(section.footer);
        }
        m_sections.push_back(std::move(section));
    }
    if (m_footerView) {
        m_footerView->setFrame({0, y, width, m_footerView->frame().height()});
        y += m_footerView->frame().height();
    }
    // As wide as the bounds; the height is the running total from the header to the table footer.
    setContentSize({width, y});
}

void TableView::reloadData() {
    m_needsReload = false;
    // A reload puts any delete button away without telling the delegate, and forgets the
    // selection.
    endDeleteConfirmation(false);
    m_selected.clear();
    rebuildCells();
}

void TableView::deleteRowsAtIndexPaths(const std::vector<IndexPath>& indexPaths, RowAnimation) {
    endDeleteConfirmation(false);
    // Selected rows below a deleted one move up with it.
    std::set<IndexPath> selected;
    // Selection {row 5} with rows 1 and 5 deleted: row 5 goes. Selection {row 7} with rows 1 and 3
    // of the same section deleted: it becomes row 5.
    for (IndexPath path : m_selected) {
        bool deleted = false;
        int shift = 0;
        for (const IndexPath& gone : indexPaths) {
            if (gone == path) deleted = true;
            if (gone.section == path.section && gone.row < path.row) ++shift;
        }
        if (!deleted) selected.insert(IndexPath::forRow(path.row - shift, path.section));
    }
    m_selected = std::move(selected);
    // rebuildCells reads the row counts from the data source again, so the table shows whatever it
    // reports now.
    rebuildCells();
}

void TableView::rebuildCells() {
    // A pending touch could name a row that no longer exists.
    m_touchedRow.reset();
    // Every cell goes back to the queues before layout, so each visible row gets a fresh
    // cellForRowAtIndexPath call.
    recycleAllCells();
    computeLayout();
    // The offset stays where it was, unless the content no longer reaches that far. Moving it
    // places cells already, which must then show the selection as it now stands.
    setContentOffset(clamped(contentOffset()));
    // Needed because applyOffset does nothing for an unchanged offset, and then no tiling would
    // happen.
    tileCells();
}

bool TableView::isValid(const IndexPath& indexPath) const {
    // Checks against the computed layout, not the data source.
    return indexPath.section >= 0 && indexPath.section < static_cast<int>(m_sections.size()) && indexPath.row >= 0 &&
           indexPath.row < static_cast<int>(m_sections[indexPath.section].rowTops.size());
}

void TableView::tileCells() {
    const Rect visible = bounds();
    // First drops cells whose row vanished or scrolled out of the bounds.
    for (auto it = m_visibleCells.begin(); it != m_visibleCells.end();) {
        if (isValid(it->first) && rectForRowAtIndexPath(it->first).intersects(visible)) {
            ++it;
            continue;
        }
        auto cell = it->second;
        it = m_visibleCells.erase(it);
        recycle(cell);
    }
    for (int s = 0; s < static_cast<int>(m_sections.size()); ++s) {
        const Section& section = m_sections[s];
        // Sections wholly above or below the visible band are skipped.
        if (section.bottom() <= visible.minY() || section.top >= visible.maxY()) continue;
        // The first row whose bottom is below the top of the view, then on while rows start above its bottom.
        auto first = std::upper_bound(section.rowTops.begin(), section.rowTops.end(), visible.minY());
        // upper_bound finds the first row starting below the top edge; the row before it may still
        // reach into view. Tops 0, 44, 88 and a top edge at 50: upper_bound is index 2, so
        // scanning starts at row 1.
        int r = std::max(0, static_cast<int>(first - section.rowTops.begin()) - 1);
        for (; r < static_cast<int>(section.rowTops.size()) && section.rowTops[r] < visible.maxY(); ++r) {
            // Zero-height rows get no cell, and a row ending exactly at the top edge is not in
            // view.
            if (section.rowHeights[r] > 0 && section.rowTops[r] + section.rowHeights[r] > visible.minY())
                placeCell(IndexPath::forRow(r, s));
        }
    }
    const double width = visible.width();
    for (auto* view : {m_headerView.get(), m_footerView.get()}) {
        // Only the width follows the bounds; header and footer keep their y from computeLayout.
        if (view) view->setFrame({0, view->frame().y(), width, view->frame().height()});
    }
}

void TableView::placeCell(const IndexPath& indexPath) {
    const Rect rect = rectForRowAtIndexPath(indexPath);
    auto it = m_visibleCells.find(indexPath);
    // A cell already in view is kept and only given its current frame.
    std::shared_ptr<TableViewCell> cell = it != m_visibleCells.end() ? it->second : nullptr;
    if (!cell) {
        auto source = m_dataSource.lock();
        if (!source) return;
        cell = source->cellForRowAtIndexPath(*this, indexPath);
        if (!cell) return;
        m_visibleCells[indexPath] = cell;
        // Behind the header and footer views.
        insertSubview(cell, 0);
        // Selection is set only when a cell is first placed; later changes reach it through
        // setRowSelected.
        cell->setSelected(m_selected.count(indexPath) > 0);
    }
    cell->setFrame(rect);
    // Lays the cell out at its new size now rather than at the next layout pass.
    cell->layoutIfNeeded();
}

void TableView::layoutSubviews() {
    ScrollView::layoutSubviews();
    // reloadData ends in tileCells, so returning here skips nothing.
    if (m_needsReload) return reloadData();
    tileCells();
}

// Each scroll step re-tiles, so cells appear and recycle as the offset moves.
void TableView::contentOffsetDidChange() { tileCells(); }

// ---- Queries --------------------------------------------------------------------------------

int TableView::numberOfSections() {
    // Each query reloads first when marked, so answers reflect the current data source.
    ensureLoaded();
    return static_cast<int>(m_sections.size());
}

int TableView::numberOfRowsInSection(int section) {
    ensureLoaded();
    if (section < 0 || section >= static_cast<int>(m_sections.size())) return 0;
    return static_cast<int>(m_sections[section].rowTops.size());
}

Rect TableView::rectForRowAtIndexPath(const IndexPath& indexPath) {
    ensureLoaded();
    if (!isValid(indexPath)) return {};
    const Section& section = m_sections[indexPath.section];
    return {0, section.rowTops[indexPath.row], bounds().width(), section.rowHeights[indexPath.row]};
}

std::optional<IndexPath> TableView::indexPathForRowAtPoint(Point point) {
    ensureLoaded();
    // A linear scan through all rows: the first whose span [top, top + height) holds the y wins;
    // zero-height rows never match and x is not checked.
    for (int s = 0; s < static_cast<int>(m_sections.size()); ++s) {
        const Section& section = m_sections[s];
        for (int r = 0; r < static_cast<int>(section.rowTops.size()); ++r) {
            if (point.y >= section.rowTops[r] && point.y < section.rowTops[r] + section.rowHeights[r])
                return IndexPath::forRow(r, s);
        }
    }
    return std::nullopt;
}

// Only cells in view have index paths; a queued cell gives none.
std::optional<IndexPath> TableView::indexPathForCell(const TableViewCell& cell) {
    ensureLoaded();
    for (const auto& [indexPath, visible] : m_visibleCells) {
        if (visible.get() == &cell) return indexPath;
    }
    return std::nullopt;
}

std::shared_ptr<TableViewCell> TableView::cellForRowAtIndexPath(const IndexPath& indexPath) {
    ensureLoaded();
    auto it = m_visibleCells.find(indexPath);
    return it != m_visibleCells.end() ? it->second : nullptr;
}

std::vector<std::shared_ptr<TableViewCell>> TableView::visibleCells() {
    ensureLoaded();
    std::vector<std::shared_ptr<TableViewCell>> cells;
    for (const auto& [indexPath, cell] : m_visibleCells) cells.push_back(cell);
    return cells;
}

std::vector<IndexPath> TableView::indexPathsForVisibleRows() {
    ensureLoaded();
    std::vector<IndexPath> paths;
    for (const auto& [indexPath, cell] : m_visibleCells) paths.push_back(indexPath);
    return paths;
}

// ---- Selection ------------------------------------------------------------------------------

void TableView::setRowSelected(const IndexPath& indexPath, bool selected) {
    if (selected) {
        m_selected.insert(indexPath);
    } else {
        m_selected.erase(indexPath);
    }
    if (auto it = m_visibleCells.find(indexPath); it != m_visibleCells.end()) it->second->setSelected(selected);
}

void TableView::selectRowAtIndexPath(const IndexPath& indexPath, bool) {
    ensureLoaded();
    if (!isValid(indexPath)) return;
    if (!m_allowsMultipleSelection) {
        // Iterates a copy because setRowSelected erases from m_selected.
        for (IndexPath other : std::set<IndexPath>(m_selected)) setRowSelected(other, false);
    }
    setRowSelected(indexPath, true);
}

void TableView::deselectRowAtIndexPath(const IndexPath& indexPath, bool) { setRowSelected(indexPath, false); }

std::optional<IndexPath> TableView::indexPathForSelectedRow() const {
    if (m_selected.empty()) return std::nullopt;
    // The lowest index path, since the set is ordered.
    return *m_selected.begin();
}

std::vector<IndexPath> TableView::indexPathsForSelectedRows() const {
    return std::vector<IndexPath>(m_selected.begin(), m_selected.end());
}

void TableView::selectByTouch(const IndexPath& indexPath) {
    auto delegate = m_delegate.lock();
    // With multiple selection a tap on a selected row deselects it; with single selection it stays
    // selected and didSelect is sent again.
    if (m_allowsMultipleSelection && m_selected.count(indexPath)) {
        setRowSelected(indexPath, false);
        if (delegate) delegate->didDeselectRowAtIndexPath(*this, indexPath);
        return;
    }
    if (!m_allowsMultipleSelection) {
        // Each other row deselected here is reported to the delegate, unlike selectRowAtIndexPath.
        for (IndexPath other : std::set<IndexPath>(m_selected)) {
            if (other == indexPath) continue;
            setRowSelected(other, false);
            if (delegate) delegate->didDeselectRowAtIndexPath(*this, other);
        }
    }
    setRowSelected(indexPath, true);
    if (delegate) delegate->didSelectRowAtIndexPath(*this, indexPath);
}

// ---- Touches --------------------------------------------------------------------------------

void TableView::touchesBegan(const Touches& touches) {
    m_touchedRow.reset();
    // A touch anywhere while a delete button shows only puts the button away.
    if (m_editingRow) {
        endDeleteConfirmation(true);
        return;
    }
    if (!m_allowsSelection || touches.empty()) return;
    // Only the first touch decides the row.
    auto indexPath = indexPathForRowAtPoint(touches.front()->locationInView(this));
    if (!indexPath) return;
    m_touchedRow = indexPath;
    // The row is only highlighted here; it is selected when the touch ends.
    if (auto cell = cellForRowAtIndexPath(*indexPath)) cell->setHighlighted(true);
    if (auto delegate = m_delegate.lock()) delegate->didHighlightRowAtIndexPath(*this, *indexPath);
}

void TableView::finishTouchHighlight() {
    // Requires m_touchedRow to be set; both callers check it first.
    if (auto cell = cellForRowAtIndexPath(*m_touchedRow)) cell->setHighlighted(false);
    if (auto delegate = m_delegate.lock()) delegate->didUnhighlightRowAtIndexPath(*this, *m_touchedRow);
}

void TableView::touchesEnded(const Touches&) {
    if (!m_touchedRow) return;
    auto keep = weak_from_this().lock();  // a selection may take the table off the screen
    finishTouchHighlight();
    const IndexPath indexPath = *m_touchedRow;
    m_touchedRow.reset();
    // The row may be gone if the data changed during the touch.
    if (isValid(indexPath)) selectByTouch(indexPath);
}

void TableView::touchesCancelled(const Touches&) {
    if (!m_touchedRow) return;
    // A cancelled touch unhighlights without selecting.
    finishTouchHighlight();
    m_touchedRow.reset();
}

// ---- Swipe to delete ------------------------------------------------------------------------

bool TableView::rowOffersDelete(const IndexPath& indexPath) {
    auto source = m_dataSource.lock();
    // Needs a data source that allows editing the row; with no delegate the style is Delete.
    if (!source || !isValid(indexPath) || !source->canEditRowAtIndexPath(*this, indexPath)) return false;
    auto delegate = m_delegate.lock();
    const auto style = delegate ? delegate->editingStyleForRowAtIndexPath(*this, indexPath) : TableViewCell::EditingStyle::Delete;
    return style == TableViewCell::EditingStyle::Delete;
}

void TableView::showDeleteConfirmation(const IndexPath& indexPath) {
    // Only one row shows a delete button at a time; the previous one is put away with
    // didEndEditing.
    endDeleteConfirmation(true);
    auto cell = cellForRowAtIndexPath(indexPath);
    // A row without a cell in view shows nothing, and the delegate hears nothing.
    if (!cell) return;
    auto delegate = m_delegate.lock();
    if (delegate) delegate->willBeginEditingRowAtIndexPath(*this, indexPath);
    const QString title = delegate ? delegate->titleForDeleteConfirmationButtonForRowAtIndexPath(*this, indexPath)
                                   : QStringLiteral("Delete");
    m_editingRow = indexPath;
    std::weak_ptr<View> weak = weak_from_this();
    // The button callback holds the table weakly and the index path by value.
    cell->showDeleteConfirmation(title, [weak, indexPath] {
        if (auto table = std::static_pointer_cast<TableView>(weak.lock())) table->commitDelete(indexPath);
    });
}

void TableView::endDeleteConfirmation(bool tellDelegate) {
    if (!m_editingRow) return;
    const IndexPath indexPath = *m_editingRow;
    m_editingRow.reset();
    if (auto cell = cellForRowAtIndexPath(indexPath)) cell->hideDeleteConfirmation();
    // reloadData and deletions pass false and put the button away silently.
    if (!tellDelegate) return;
    if (auto delegate = m_delegate.lock()) delegate->didEndEditingRowAtIndexPath(*this, indexPath);
}

void TableView::commitDelete(const IndexPath& indexPath) {
    // Keeps the table alive while the data source and delegate run.
    auto keep = weak_from_this().lock();
    if (m_editingRow == indexPath) {
        m_editingRow.reset();
        if (auto cell = cellForRowAtIndexPath(indexPath)) cell->hideDeleteConfirmation();
    }
    // The button is already hidden and m_editingRow cleared, so changes the data source makes
    // during the commit see no editing row.
    if (auto source = m_dataSource.lock()) source->commitEditingStyle(*this, TableViewCell::EditingStyle::Delete, indexPath);
    if (auto delegate = m_delegate.lock()) delegate->didEndEditingRowAtIndexPath(*this, indexPath);
}

}  // namespace ui
