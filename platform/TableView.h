#pragma once
// A scrolling list of rows in sections. Only the rows in view have cells: rows that scroll away
// give their cells back to a reuse queue, from which the data source takes them again
// (dequeueReusableCellWithIdentifier). A tap highlights then selects a row; a leftward swipe on a
// row that the data source lets the user edit shows a delete button, and a tap on it commits the
// deletion.
#include "platform/IndexPath.h"
#include "platform/ScrollView.h"
#include "platform/TableViewCell.h"

#include <QString>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <vector>

namespace ui {

class SwipeGestureRecognizer;
class TableViewDataSource;
class TableViewDelegate;

class TableView : public ScrollView {
public:
    enum class Style { Plain, Grouped };
    enum class SeparatorStyle { None, SingleLine };
    enum class RowAnimation { None, Fade, Right, Left, Top, Bottom, Automatic };
    using CellFactory = std::function<std::shared_ptr<TableViewCell>()>;

    static constexpr double kDefaultRowHeight = 44;

    static std::shared_ptr<TableView> create(const Rect& frame = {}, Style style = Style::Plain);
    explicit TableView(const Rect& frame = {}, Style style = Style::Plain);
    ~TableView() override;
    const char* className() const override { return "TableView"; }

    Style style() const { return m_style; }

    std::shared_ptr<TableViewDataSource> dataSource() const { return m_dataSource.lock(); }
    void setDataSource(std::weak_ptr<TableViewDataSource> dataSource);
    // The table's delegate is also its scroll delegate.
    std::shared_ptr<TableViewDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<TableViewDelegate> delegate);

    double rowHeight() const { return m_rowHeight; }
    void setRowHeight(double height);
    double sectionHeaderHeight() const { return m_sectionHeaderHeight; }
    void setSectionHeaderHeight(double height) { m_sectionHeaderHeight = height; }
    double sectionFooterHeight() const { return m_sectionFooterHeight; }
    void setSectionFooterHeight(double height) { m_sectionFooterHeight = height; }
    SeparatorStyle separatorStyle() const { return m_separatorStyle; }
    void setSeparatorStyle(SeparatorStyle style) { m_separatorStyle = style; }
    const Color& separatorColor() const { return m_separatorColor; }
    void setSeparatorColor(const Color& color) { m_separatorColor = color; }
    bool allowsSelection() const { return m_allowsSelection; }
    void setAllowsSelection(bool allows) { m_allowsSelection = allows; }
    bool allowsMultipleSelection() const { return m_allowsMultipleSelection; }
    void setAllowsMultipleSelection(bool allows) { m_allowsMultipleSelection = allows; }

    // Views above the first section and below the last, as wide as the table.
    const std::shared_ptr<View>& tableHeaderView() const { return m_headerView; }
    void setTableHeaderView(const std::shared_ptr<View>& view);
    const std::shared_ptr<View>& tableFooterView() const { return m_footerView; }
    void setTableFooterView(const std::shared_ptr<View>& view);

    // Cells for an identifier come from a nib (its top-level view must be a TableViewCell) or
    // from a factory; the table gives them the identifier.
    void registerNib(const QString& nibName, const QString& reuseIdentifier);
    void registerClass(const QString& reuseIdentifier, CellFactory factory);
    // A queued cell of that identifier (after prepareForReuse), else a new one from its
    // registration, else null.
    std::shared_ptr<TableViewCell> dequeueReusableCellWithIdentifier(const QString& identifier);

    // Asks the data source again for everything; visible cells go back to the reuse queue and the
    // selection is cleared. The content offset stays, within the new content.
    void reloadData();
    // The data source has already dropped these rows; the table shows the rest.
    void deleteRowsAtIndexPaths(const std::vector<IndexPath>& indexPaths, RowAnimation animation);

    int numberOfSections();
    int numberOfRowsInSection(int section);
    Rect rectForRowAtIndexPath(const IndexPath& indexPath);
    std::optional<IndexPath> indexPathForRowAtPoint(Point point);
    std::optional<IndexPath> indexPathForCell(const TableViewCell& cell);
    // The cell of a row in view; null for a row out of view.
    std::shared_ptr<TableViewCell> cellForRowAtIndexPath(const IndexPath& indexPath);
    std::vector<std::shared_ptr<TableViewCell>> visibleCells();
    std::vector<IndexPath> indexPathsForVisibleRows();

    // From code: no delegate call, as on a phone.
    void selectRowAtIndexPath(const IndexPath& indexPath, bool animated);
    void deselectRowAtIndexPath(const IndexPath& indexPath, bool animated);
    std::optional<IndexPath> indexPathForSelectedRow() const;
    std::vector<IndexPath> indexPathsForSelectedRows() const;

    // The row showing its delete button, if any.
    std::optional<IndexPath> rowShowingDeleteConfirmation() const { return m_editingRow; }

    void layoutSubviews() override;
    void touchesBegan(const Touches& touches) override;
    void touchesMoved(const Touches&) override {}
    void touchesEnded(const Touches& touches) override;
    void touchesCancelled(const Touches& touches) override;

protected:
    void contentOffsetDidChange() override;

private:
    struct Section {
        double top = 0;
        double headerHeight = 0;
        double footerHeight = 0;
        std::vector<double> rowTops;
        std::vector<double> rowHeights;
        std::shared_ptr<View> header;
        std::shared_ptr<View> footer;
        double bottom() const;
    };

    void ensureLoaded();
    void computeLayout();
    // Every cell handed back, the rows measured again and the visible ones asked for anew.
    void rebuildCells();
    void tileCells();
    void placeCell(const IndexPath& indexPath);
    void recycle(const std::shared_ptr<TableViewCell>& cell);
    void recycleAllCells();
    bool isValid(const IndexPath& indexPath) const;
    bool rowOffersDelete(const IndexPath& indexPath);
    void showDeleteConfirmation(const IndexPath& indexPath);
    void endDeleteConfirmation(bool tellDelegate);
    void commitDelete(const IndexPath& indexPath);
    void setRowSelected(const IndexPath& indexPath, bool selected);
    void selectByTouch(const IndexPath& indexPath);
    void finishTouchHighlight();

    Style m_style;
    std::weak_ptr<TableViewDataSource> m_dataSource;
    std::weak_ptr<TableViewDelegate> m_delegate;
    double m_rowHeight = kDefaultRowHeight;
    double m_sectionHeaderHeight = 0;
    double m_sectionFooterHeight = 0;
    SeparatorStyle m_separatorStyle = SeparatorStyle::SingleLine;
    Color m_separatorColor = Color::rgb(200, 199, 204);
    bool m_allowsSelection = true;
    bool m_allowsMultipleSelection = false;
    std::shared_ptr<View> m_headerView;
    std::shared_ptr<View> m_footerView;

    bool m_needsReload = true;
    std::vector<Section> m_sections;
    std::map<IndexPath, std::shared_ptr<TableViewCell>> m_visibleCells;
    std::map<QString, std::vector<std::shared_ptr<TableViewCell>>> m_reuseQueue;
    std::map<QString, QString> m_nibs;
    std::map<QString, CellFactory> m_factories;
    std::set<IndexPath> m_selected;

    std::optional<IndexPath> m_touchedRow;
    std::optional<IndexPath> m_editingRow;
    std::optional<IndexPath> m_swipedRow;
    std::shared_ptr<SwipeGestureRecognizer> m_swipe;
};

}  // namespace ui
