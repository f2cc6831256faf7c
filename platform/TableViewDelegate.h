#pragma once
// What a table asks and tells the screen about its rows, besides its scrolling.
#include "platform/IndexPath.h"
#include "platform/ScrollViewDelegate.h"
#include "platform/TableViewCell.h"

#include <QString>
#include <memory>

namespace ui {

class TableView;
class View;

class TableViewDelegate : public virtual ScrollViewDelegate {
public:
    // Heights default to the table's rowHeight, sectionHeaderHeight and sectionFooterHeight.
    virtual double heightForRowAtIndexPath(TableView& table, const IndexPath&);
    virtual double heightForHeaderInSection(TableView& table, int section);
    virtual double heightForFooterInSection(TableView& table, int section);
    virtual std::shared_ptr<View> viewForHeaderInSection(TableView&, int /*section*/) { return nullptr; }
    virtual std::shared_ptr<View> viewForFooterInSection(TableView&, int /*section*/) { return nullptr; }

    // A finger went down on a row (highlight) and came up (select).
    virtual void didHighlightRowAtIndexPath(TableView&, const IndexPath&) {}
    virtual void didUnhighlightRowAtIndexPath(TableView&, const IndexPath&) {}
    virtual void didSelectRowAtIndexPath(TableView&, const IndexPath&) {}
    virtual void didDeselectRowAtIndexPath(TableView&, const IndexPath&) {}

    // Swipe to delete.
    virtual TableViewCell::EditingStyle editingStyleForRowAtIndexPath(TableView&, const IndexPath&) {
        return TableViewCell::EditingStyle::Delete;
    }
    virtual QString titleForDeleteConfirmationButtonForRowAtIndexPath(TableView&, const IndexPath&) {
        return QStringLiteral("Delete");
    }
    virtual void willBeginEditingRowAtIndexPath(TableView&, const IndexPath&) {}
    virtual void didEndEditingRowAtIndexPath(TableView&, const IndexPath&) {}
};

}  // namespace ui
