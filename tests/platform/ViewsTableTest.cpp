// Tables: cells for the rows in view only, the reuse queue, selection by touch, swipe to delete,
// and cells from nibs.
#include "platform/Bundle.h"
#include "platform/Button.h"
#include "platform/Label.h"
#include "platform/LoadError.h"
#include "platform/RunLoop.h"
#include "platform/SwipeGestureRecognizer.h"
#include "platform/TableView.h"
#include "platform/TableViewDataSource.h"
#include "platform/TableViewDelegate.h"
#include "platform/TouchSimulator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace ui;

namespace {

// Counts prepareForReuse calls and still calls the base, whose reset of highlight and selection
// the dequeue test checks.
class CountingCell : public TableViewCell {
public:
    using TableViewCell::TableViewCell;
    int reuses = 0;
    void prepareForReuse() override {
        ++reuses;
        TableViewCell::prepareForReuse();
    }
};

// A list of bookings: even rows are pending and may be deleted, odd rows may not.
class Bookings : public TableViewDataSource, public TableViewDelegate {
public:
    // The table's model; commitEditingStyle removes rows from it.
    std::vector<QString> rows;
    std::vector<std::string> journal;
    // Paths whose deletion was committed, in order.
    std::vector<IndexPath> committed;

    explicit Bookings(int count) {
        for (int i = 0; i < count; ++i) rows.push_back(QString("booking %1").arg(i));
    }

    int numberOfRowsInSection(TableView&, int) override { return static_cast<int>(rows.size()); }
    std::shared_ptr<TableViewCell> cellForRowAtIndexPath(TableView& table, const IndexPath& path) override {
        // Relies on the "booking" registration of the fixture: the table hands back a queued cell
        // or one made by the registration's factory.
        auto cell = table.dequeueReusableCellWithIdentifier("booking");
        cell->textLabel()->setText(rows[path.row]);
        return cell;
    }
    // Only even rows may be edited, so swiping left on row 1 shows no delete button.
    bool canEditRowAtIndexPath(TableView&, const IndexPath& path) override { return path.row % 2 == 0; }
    void commitEditingStyle(TableView& table, TableViewCell::EditingStyle style, const IndexPath& path) override {
        // The table should only ever commit a deletion here.
        ASSERT_EQ(style, TableViewCell::EditingStyle::Delete);
        committed.push_back(path);
        // The model loses the row before the table is told, so the row count the table reads
        // afterwards is already one less.
        rows.erase(rows.begin() + path.row);
        table.deleteRowsAtIndexPaths({path}, TableView::RowAnimation::Left);
    }
    QString titleForDeleteConfirmationButtonForRowAtIndexPath(TableView&, const IndexPath&) override {
        // The title checked on the delete button after a swipe.
        return QStringLiteral("删除");
    }
    void willBeginEditingRowAtIndexPath(TableView&, const IndexPath& p) override { note("will edit", p); }
    void didEndEditingRowAtIndexPath(TableView&, const IndexPath& p) override { note("did end editing", p); }
    void didHighlightRowAtIndexPath(TableView&, const IndexPath& p) override { note("highlight", p); }
    void didUnhighlightRowAtIndexPath(TableView&, const IndexPath& p) override { note("unhighlight", p); }
    void didSelectRowAtIndexPath(TableView&, const IndexPath& p) override { note("select", p); }
    void didDeselectRowAtIndexPath(TableView&, const IndexPath& p) override { note("deselect", p); }

private:
    // Entries read as the call and the row, such as "select 2".
    void note(const char* what, const IndexPath& p) { journal.push_back(std::string(what) + " " + std::to_string(p.row)); }
};

using Journal = std::vector<std::string>;

class ViewsTable : public ::testing::Test {
protected:
    void SetUp() override {
        RunLoop::main().useManualClock();
        root->addSubview(table);
        // Each call of the factory makes a new cell, so cellsMade counts fresh cells, not reused
        // ones.
        table->registerClass("booking", [this] {
            ++cellsMade;
            return std::make_shared<CountingCell>();
        });
        table->setDataSource(bookings);
        table->setDelegate(bookings);
        // 440 points of height at 44 a row gives the ten cells of rows 0 to 9.
        table->reloadData();
    }

    std::shared_ptr<View> root = View::create({0, 0, 320, 480});
    // Ten rows of 44 points in view.
    std::shared_ptr<TableView> table = TableView::create({0, 0, 320, 440});
    // A thousand rows of 44 points: 44000 points of content.
    std::shared_ptr<Bookings> bookings = std::make_shared<Bookings>(1000);
    int cellsMade = 0;
    TouchSimulator finger{root};
};

}  // namespace

TEST_F(ViewsTable, ScrollingALongTableReusesTheCellsOfRowsThatLeft) {
    EXPECT_EQ(table->visibleCells().size(), 10u);
    EXPECT_EQ(cellsMade, 10);
    EXPECT_EQ(table->contentSize().height, 44000);
    EXPECT_EQ(table->cellForRowAtIndexPath(IndexPath::forRow(20, 0)), nullptr) << "rows out of view have no cell";

    // Down the whole table, by the finger and by code.
    for (int i = 0; i < 20; ++i) {
        // Each drag moves 340 points upward in a fifth of a second; half a second more lets it
        // coast.
        finger.drag({160, 400}, {160, 60}, 10, 0.2);
        RunLoop::main().advance(0.5);
    }
    // Steps of 37 points are no multiple of 44, so rows enter and leave part-way, and the edges
    // often show eleven rows.
    for (double y = table->contentOffset().y; y < 40000; y += 37) table->setContentOffset({0, y});
    // Ten cells fit when the offset is a multiple of 44; part-way rows at both edges can need one
    // or two more.
    EXPECT_LE(cellsMade, 12) << "no more cells than fit in view, and one or two in between";

    const auto visible = table->indexPathsForVisibleRows();
    ASSERT_FALSE(visible.empty());
    for (const IndexPath& path : visible) {
        auto cell = std::dynamic_pointer_cast<CountingCell>(table->cellForRowAtIndexPath(path));
        ASSERT_TRUE(cell);
        EXPECT_GT(cell->reuses, 0) << "a recycled cell was prepared for reuse";
        EXPECT_EQ(cell->textLabel()->text(), QString("booking %1").arg(path.row)) << "and shows its new row";
        // A reused cell is moved to its new row: y is the row times 44.
        EXPECT_EQ(cell->frame(), Rect(0, path.row * 44.0, 320, 44));
        EXPECT_EQ(cell->superview(), table);
    }
}

TEST_F(ViewsTable, DequeueGivesAQueuedCellPreparedForReuseElseAFreshOne) {
    auto first = std::static_pointer_cast<CountingCell>(table->cellForRowAtIndexPath(IndexPath::forRow(0, 0)));
    first->setHighlighted(true);
    first->setSelected(true);
    // At an offset of 220, rows 5 to 14 are in view, so the five cells of rows 0 to 4 go to rows
    // 10 to 14.
    table->setContentOffset({0, 44 * 5});  // rows 0-4 leave the view, rows 10-14 come in

    EXPECT_EQ(cellsMade, 10) << "the rows that came in took the cells of the rows that left";
    // The first cell was reused for a row in view, so the table can name its path.
    auto row = table->indexPathForCell(*first);
    ASSERT_TRUE(row);
    EXPECT_GE(row->row, 10);
    EXPECT_EQ(first->reuses, 1);
    // The base prepareForReuse cleared the highlight and selection set above.
    EXPECT_FALSE(first->isHighlighted());
    EXPECT_FALSE(first->isSelected());
    EXPECT_EQ(first->textLabel()->text(), QString("booking %1").arg(row->row));

    // With the queue empty, the registration makes a new cell.
    auto fresh = std::static_pointer_cast<CountingCell>(table->dequeueReusableCellWithIdentifier("booking"));
    ASSERT_TRUE(fresh);
    EXPECT_EQ(cellsMade, 11);
    EXPECT_EQ(fresh->reuses, 0);
    EXPECT_EQ(fresh->reuseIdentifier(), "booking");
    // With no registration for an identifier, dequeue gives no cell.
    EXPECT_EQ(table->dequeueReusableCellWithIdentifier("unknown"), nullptr);
}

TEST_F(ViewsTable, SwipeToDeleteOnlyWhereTheDataSourceAllows) {
    // The middle of a row: row 2 is at y 110.
    auto rowCenter = [&](int row) { return Point{160, row * 44.0 + 22}; };

    // Row 1 is odd, so the data source refuses its editing.
    finger.swipe(rowCenter(1), SwipeGestureRecognizer::Left);
    EXPECT_FALSE(table->rowShowingDeleteConfirmation()) << "row 1 may not be deleted";
    EXPECT_FALSE(table->cellForRowAtIndexPath(IndexPath::forRow(1, 0))->isShowingDeleteConfirmation());

    // Row 2 may be edited, but a rightward swipe does not offer deletion.
    finger.swipe(rowCenter(2), SwipeGestureRecognizer::Right);
    EXPECT_FALSE(table->rowShowingDeleteConfirmation()) << "only a leftward swipe";

    bookings->journal.clear();
    finger.swipe(rowCenter(2), SwipeGestureRecognizer::Left);
    // The path of the one row showing its delete button, if any.
    ASSERT_EQ(table->rowShowingDeleteConfirmation(), IndexPath::forRow(2, 0));
    auto cell = table->cellForRowAtIndexPath(IndexPath::forRow(2, 0));
    auto button = cell->deleteConfirmationButton();
    ASSERT_TRUE(button);
    EXPECT_EQ(button->currentTitle(), QStringLiteral("删除"));
    EXPECT_EQ(bookings->journal, (Journal{"will edit 2"})) << "the swipe neither highlights nor selects the row";

    // Tapping the button commits the deletion, and the data source removes the row.
    finger.tap(*button);
    EXPECT_EQ(bookings->committed, (std::vector<IndexPath>{IndexPath::forRow(2, 0)}));
    EXPECT_EQ(bookings->journal, (Journal{"will edit 2", "did end editing 2"}));
    EXPECT_EQ(table->numberOfRowsInSection(0), 999);
    // Row 3's booking moved up into row 2.
    EXPECT_EQ(table->cellForRowAtIndexPath(IndexPath::forRow(2, 0))->textLabel()->text(), "booking 3");
    EXPECT_FALSE(table->rowShowingDeleteConfirmation());
}

TEST_F(ViewsTable, ATouchElsewherePutsTheDeleteButtonAwayWithoutDeleting) {
    finger.swipe({160, 22}, SwipeGestureRecognizer::Left);
    ASSERT_TRUE(table->rowShowingDeleteConfirmation());
    bookings->journal.clear();
    // A tap on row 5, away from the button.
    finger.tap({160, 5 * 44 + 22});
    EXPECT_FALSE(table->rowShowingDeleteConfirmation());
    EXPECT_TRUE(bookings->committed.empty());
    // The tap only puts the button away: row 5 is neither highlighted nor selected.
    EXPECT_EQ(bookings->journal, (Journal{"did end editing 0"})) << "that tap selects nothing";
}

TEST_F(ViewsTable, DelegateEditingStyleNoneOffersNoDelete) {
    class NoEditing : public Bookings {
    public:
        using Bookings::Bookings;
        // The delegate's editing style wins over the data source: row 0 is even but offers no
        // delete.
        TableViewCell::EditingStyle editingStyleForRowAtIndexPath(TableView&, const IndexPath&) override {
            return TableViewCell::EditingStyle::None;
        }
    };
    auto plain = std::make_shared<NoEditing>(5);
    table->setDataSource(plain);
    table->setDelegate(plain);
    finger.swipe({160, 22}, SwipeGestureRecognizer::Left);
    EXPECT_FALSE(table->rowShowingDeleteConfirmation());
}

TEST_F(ViewsTable, TapsHighlightThenSelectAndMoveTheSelection) {
    // y 98 lies in row 2, which runs from 88 to 132.
    finger.tap({160, 2 * 44 + 10});
    finger.tap({160, 3 * 44 + 10});
    // Each tap highlights and unhighlights its row; then the old row is deselected before the new
    // one is selected.
    EXPECT_EQ(bookings->journal,
              (Journal{"highlight 2", "unhighlight 2", "select 2", "highlight 3", "unhighlight 3", "deselect 2", "select 3"}));
    EXPECT_EQ(table->indexPathForSelectedRow(), IndexPath::forRow(3, 0));
    EXPECT_TRUE(table->cellForRowAtIndexPath(IndexPath::forRow(3, 0))->isSelected());
    EXPECT_FALSE(table->cellForRowAtIndexPath(IndexPath::forRow(2, 0))->isSelected());

    // From code, nobody is told.
    bookings->journal.clear();
    // Deselecting from code, even animated, calls no delegate method.
    table->deselectRowAtIndexPath(IndexPath::forRow(3, 0), true);
    EXPECT_FALSE(table->indexPathForSelectedRow());
    EXPECT_FALSE(table->cellForRowAtIndexPath(IndexPath::forRow(3, 0))->isSelected());
    EXPECT_TRUE(bookings->journal.empty());

    // With several allowed, a second tap on a row deselects it.
    table->setAllowsMultipleSelection(true);
    // y 10 is row 0, y 54 row 1; the third tap on row 0 deselects it, leaving row 1.
    finger.tap({160, 10});
    finger.tap({160, 54});
    finger.tap({160, 10});
    EXPECT_EQ(table->indexPathsForSelectedRows(), (std::vector<IndexPath>{IndexPath::forRow(1, 0)}));
    EXPECT_EQ(bookings->journal.back(), "deselect 0");
}

TEST_F(ViewsTable, ADragHighlightsNoRowAndASelectedRowStaysSelectedWhenItReturns) {
    finger.tap({160, 10});
    bookings->journal.clear();
    // A quick drag of 300 points upward scrolls row 0 out of view.
    finger.drag({160, 400}, {160, 100}, 10, 0.1);
    RunLoop::main().advance(2);
    EXPECT_TRUE(bookings->journal.empty()) << "scrolling ticks no row";

    table->setContentOffset({0, 0});
    // The table keeps the selection, not the cell, so whichever cell now shows row 0 shows it
    // selected.
    EXPECT_TRUE(table->cellForRowAtIndexPath(IndexPath::forRow(0, 0))->isSelected());
}

TEST_F(ViewsTable, DeletingRowsThatPullTheOffsetBackShowsTheSelectionWhereItMoved) {
    // Twenty rows make 880 points of content, so the largest offset is 880 - 440 = 440.
    bookings->rows.resize(20);
    table->reloadData();
    table->setContentOffset({0, 440});  // rows 10-19 in view
    table->selectRowAtIndexPath(IndexPath::forRow(15, 0), false);

    // Five rows above go: the content shrinks below the offset, which is pulled back to show
    // rows 5-14, and the selected row is now row 10.
    std::vector<IndexPath> gone;
    for (int row = 0; row < 5; ++row) gone.push_back(IndexPath::forRow(row, 0));
    // The model loses the five rows before the table is told.
    bookings->rows.erase(bookings->rows.begin(), bookings->rows.begin() + 5);
    table->deleteRowsAtIndexPaths(gone, TableView::RowAnimation::Fade);

    // Fifteen rows make 660 points, so the largest offset is 660 - 440 = 220.
    EXPECT_EQ(table->contentOffset(), (Point{0, 220}));
    // The selection moves with its row: 15 - 5 = 10.
    EXPECT_EQ(table->indexPathForSelectedRow(), IndexPath::forRow(10, 0));
    const auto visible = table->indexPathsForVisibleRows();
    ASSERT_EQ(visible.size(), 10u);
    for (const IndexPath& path : visible) {
        SCOPED_TRACE(path.row);
        // Only the cell of row 10 is selected; no other cell in view keeps a selection.
        EXPECT_EQ(table->cellForRowAtIndexPath(path)->isSelected(), path.row == 10);
    }
}

TEST_F(ViewsTable, HeaderFooterAndSectionsPlaceTheRows) {
    class TwoSections : public TableViewDataSource, public TableViewDelegate {
    public:
        int numberOfSectionsInTableView(TableView&) override { return 2; }
        // Section 0 has two rows, section 1 three.
        int numberOfRowsInSection(TableView&, int section) override { return section == 0 ? 2 : 3; }
        std::shared_ptr<TableViewCell> cellForRowAtIndexPath(TableView&, const IndexPath&) override {
            return TableViewCell::create();
        }
        // Rows are 100 points in section 0 and 60 in section 1.
        double heightForRowAtIndexPath(TableView&, const IndexPath& p) override { return p.section == 0 ? 100 : 60; }
        double heightForHeaderInSection(TableView&, int) override { return 20; }
    };
    auto sections = std::make_shared<TwoSections>();
    // A table header 50 points high comes first.
    table->setTableHeaderView(View::create({0, 0, 100, 50}));
    auto footer = View::create({0, 0, 100, 10});
    table->setTableFooterView(footer);
    table->setDataSource(sections);
    table->setDelegate(sections);
    table->reloadData();

    // The first row starts below the table header and the section header: 50 + 20 = 70.
    EXPECT_EQ(table->rectForRowAtIndexPath(IndexPath::forRow(0, 0)), Rect(0, 70, 320, 100));
    // Header 50, section header 20, two rows of 100, section header 20, three rows of 60, footer 10.
    EXPECT_EQ(table->rectForRowAtIndexPath(IndexPath::forRow(1, 1)), Rect(0, 350, 320, 60));
    // The footer starts where the last row ends: 350 + 2 × 60 = 470.
    EXPECT_EQ(footer->frame(), Rect(0, 470, 320, 10));
    EXPECT_EQ(table->contentSize().height, 480);
    // Section 1's header runs from 270 to 290, its first row from 290 to 350, so y 300 is that row
    // and y 280 is the header.
    EXPECT_EQ(table->indexPathForRowAtPoint({10, 300}), IndexPath::forRow(0, 1));
    EXPECT_FALSE(table->indexPathForRowAtPoint({10, 280}).has_value()) << "a section header is no row";

    // A shorter list pulls a scrolled table back within its content.
    table->setContentOffset({0, 60});
    sections.reset();
    auto few = std::make_shared<Bookings>(2);
    table->setTableHeaderView(nullptr);
    table->setTableFooterView(nullptr);
    table->setDataSource(few);
    table->setDelegate(few);
    // Two rows of 44 points fill less than the 440-point view, so the offset of 60 goes back to 0.
    table->reloadData();
    EXPECT_EQ(table->contentOffset().y, 0);
    EXPECT_EQ(table->visibleCells().size(), 2u);
}

TEST_F(ViewsTable, CellsFromARegisteredNib) {
    // The nibs below are looked up under the test resources.
    Bundle::setMainPath(TEST_RESOURCES_DIR);
    class FromNib : public TableViewDataSource {
    public:
        int numberOfRowsInSection(TableView&, int) override { return 3; }
        std::shared_ptr<TableViewCell> cellForRowAtIndexPath(TableView& table, const IndexPath&) override {
            return table.dequeueReusableCellWithIdentifier("viewsRow");
        }
    };
    auto source = std::make_shared<FromNib>();
    // The nib named first gives the cells for the identifier "viewsRow".
    table->registerNib("ViewsRowCell", "viewsRow");
    // With no delegate every row takes the table's row height, set to 60.
    table->setDelegate({});
    table->setRowHeight(60);
    table->setDataSource(source);
    table->reloadData();

    auto cells = table->visibleCells();
    ASSERT_EQ(cells.size(), 3u);
    // Each row has its own cell built from the nib.
    EXPECT_NE(cells[0], cells[1]) << "each row has its own tree";
    for (const auto& cell : cells) {
        EXPECT_EQ(cell->reuseIdentifier(), "viewsRow");
        EXPECT_EQ(cell->selectionStyle(), TableViewCell::SelectionStyle::None);
        // The label from the nib is found by its tag.
        auto label = std::dynamic_pointer_cast<Label>(cell->viewWithTag(7));
        ASSERT_TRUE(label);
        EXPECT_EQ(label->text(), QStringLiteral("待审核"));
    }
    // The third row starts after two rows of 60.
    EXPECT_EQ(cells[2]->frame(), Rect(0, 120, 320, 60));

    // A nib whose view is no cell is a fault of the resources, named as such.
    table->registerNib("ViewsPlainPanel", "panel");
    try {
        // The error comes on dequeue, when the nib is loaded and its view turns out to be no cell.
        table->dequeueReusableCellWithIdentifier("panel");
        ADD_FAILURE() << "no error";
    } catch (const LoadError& error) {
        // The message names the nib that failed.
        EXPECT_NE(std::string(error.what()).find("ViewsPlainPanel"), std::string::npos) << error.what();
    }
}
