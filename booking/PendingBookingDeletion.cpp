/*
 * Runs the deletion of a pending booking in three steps: takeOut removes the row and holds its
 * record, request builds the service call, and finish or stopped settles it. The held record and
 * its index are the state shared between takeOut and the settling calls, and while a record is
 * held, takeOut refuses another. Success drops the record and hides the extra separator lines; a
 * failure or a stop puts the record back through putBack.
 */
#include "booking/PendingBookingDeletion.h"

#include "platform/IndexPath.h"
#include "platform/TableView.h"
#include "platform/View.h"
#include "shell/core/OverlayShortcuts.h"
#include "shell/core/RequestIndex.h"
#include "shell/core/YuCheRecordModel.h"

#include <algorithm>
#include <utility>

std::shared_ptr<YuCheRecordModel> PendingBookingDeletion::takeOut(Rows& rows, ui::TableView& table,
                                                                  const ui::IndexPath& indexPath) {
    // One deletion at a time: the row of the one still out must come back if it fails.
    if (m_record) return nullptr;
    const size_t row = static_cast<size_t>(indexPath.row);
    // A negative row converts to a very large unsigned value, so it fails this check as well.
    if (row >= rows.size()) return nullptr;
    m_record = rows[row];
    m_row = row;
    rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(row));
    table.deleteRowsAtIndexPaths({indexPath}, ui::TableView::RowAnimation::Left);
    return m_record;
}

ServiceRequest PendingBookingDeletion::request(const QString& bookingId, const QString& studentId,
                                               const QString& bookingType) {
    ServiceRequest request(RequestIndex::BookingDeleteRequest());
    request.addItem({{QStringLiteral("ids"), bookingId},
                     {QStringLiteral("sysregid"), studentId},
                     {QStringLiteral("type"), bookingType}});
    return request;
}

void PendingBookingDeletion::finish(const ServiceReply& reply, Rows& rows, const std::shared_ptr<ui::TableView>& table,
                                    bool showNotices, const std::function<void()>& loadList) {
    if (RequestIndex::BookingDeleteRequest().succeeded(reply)) {
        // Dropping the record here is what lets the next takeOut proceed.
        m_record = nullptr;
        if (showNotices) OverlayShortcuts::showSuccess(QStringLiteral("删除成功！"));
        table->reloadData();
        hideExtraLines(table);
        return;
    }
    // The row is restored before any notice or reload, so it comes back even when the screen is
    // gone.
    putBack(rows, table);
    // A screen that is no longer shown keeps the restored row and asks for no reload.
    if (!showNotices) return;
    OverlayShortcuts::showError(reply.msgOr(QStringLiteral("删除失败！")));
    // The list keeps the restored row until the screen's load brings fresh data.
    loadList();
}

void PendingBookingDeletion::stopped(const QString& notice, Rows& rows, const std::shared_ptr<ui::TableView>& table,
                                     bool showNotices) {
    putBack(rows, table);
    if (showNotices) OverlayShortcuts::showError(notice);
}

void PendingBookingDeletion::putBack(Rows& rows, const std::shared_ptr<ui::TableView>& table) {
    const auto record = std::exchange(m_record, nullptr);
    // Nothing is held when no takeOut preceded or the deletion has already settled, so a repeated
    // stop or failure changes nothing.
    if (!record) return;
    // Clamped to the list's size: with 3 rows left and row 4 saved, the record goes to index 3,
    // the end.
    rows.insert(rows.begin() + static_cast<std::ptrdiff_t>(std::min(m_row, rows.size())), record);
    table->reloadData();
}

void PendingBookingDeletion::hideExtraLines(const std::shared_ptr<ui::TableView>& table) {
    auto footer = ui::View::create();
    footer->setBackgroundColor(ui::Color::clear());
    table->setTableFooterView(footer);
}
