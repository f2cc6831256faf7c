#pragma once
// A row's cell as the booking lists take it: a cell queued for reuse under the identifier, or else
// a new one from the nib (the nib's top view, which names the same identifier).
#include "platform/LoadError.h"
#include "platform/Nib.h"
#include "platform/TableView.h"

#include <QString>

#include <memory>

template <class Cell>
std::shared_ptr<Cell> reusableCell(ui::TableView& table, const QString& identifier, const QString& nibName) {
    if (auto queued = std::dynamic_pointer_cast<Cell>(table.dequeueReusableCellWithIdentifier(identifier))) return queued;
    auto cell = std::dynamic_pointer_cast<Cell>(ui::Nib::named(nibName)->instantiate());
    if (!cell) throw ui::LoadError("nib \"" + nibName.toStdString() + "\": its top view is of another class");
    if (cell->reuseIdentifier().isEmpty()) cell->setReuseIdentifier(identifier);
    return cell;
}
