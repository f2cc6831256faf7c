/*
 * Builds a 320 by 568 table on load and serves as both its data source and its delegate. The table
 * shows twenty reused cells that all read "text", each 50 points high under a 10-point section
 * header, and each row is deselected as soon as it is tapped.
 */
#include "samples/TestViewController.h"

#include "platform/ClassRegistry.h"
#include "platform/Label.h"
#include "platform/TableView.h"

namespace {
const QString kCellId = QStringLiteral("cellID");
}

void TestViewController::registerClass() { UI_REGISTER_CLASS(TestViewController); }

void TestViewController::viewDidLoad() {
    // The frame is fixed rather than taken from the view, so the table does not follow the view's
    // size.
    tableView = ui::TableView::create(ui::Rect(0, 0, 320, 568), ui::TableView::Style::Plain);
    auto self = std::static_pointer_cast<TestViewController>(shared_from_this());
    tableView->setDelegate(self);
    tableView->setDataSource(self);
    view()->addSubview(tableView);
}

int TestViewController::numberOfRowsInSection(ui::TableView&, int) { return 20; }

std::shared_ptr<ui::TableViewCell> TestViewController::cellForRowAtIndexPath(ui::TableView& table,
                                                                             const ui::IndexPath&) {
    // All cells share one identifier, so cells scrolled off the screen come back here instead of
    // new ones being made.
    auto cell = table.dequeueReusableCellWithIdentifier(kCellId);
    if (!cell) cell = ui::TableViewCell::create(ui::TableViewCell::Style::Default, kCellId);
    cell->textLabel()->setText(QStringLiteral("text"));
    return cell;
}

double TestViewController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) { return 50; }

double TestViewController::heightForHeaderInSection(ui::TableView&, int) { return 10; }

void TestViewController::didSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& indexPath) {
    table.deselectRowAtIndexPath(indexPath, true);
}
