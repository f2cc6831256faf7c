/*
 * Carries out the two halves of deleting one of the student's own pending bookings: takeOut
 * removes the row from the list and the table and keeps the booking and its row aside, and
 * answered either confirms the deletion or puts the kept booking back. The kept booking and its
 * row are the state the two calls share, so answered must follow the takeOut it answers.
 * bookingsOf turns the reply's "yuyueInfo" list into booking models.
 */
#include "booking/OwnBookingDeletion.h"

#include "platform/TableView.h"
#include "shell/core/OverlayShortcuts.h"
#include "shell/core/ReplyGuard.h"
#include "shell/core/ServiceReply.h"
#include "shell/core/YuCheRecordModel.h"

#include <QJsonArray>

std::shared_ptr<YuCheRecordModel> OwnBookingDeletion::takeOut(Bookings& bookings, ui::TableView& table,
                                                              const ui::IndexPath& indexPath) {
    const size_t row = static_cast<size_t>(indexPath.row);
    // The sign is checked before the unsigned row is compared, so row -1 returns null without
    // touching the list.
    if (indexPath.row < 0 || row >= bookings.size()) return nullptr;
    m_booking = bookings[row];
    m_row = row;
    bookings.erase(bookings.begin() + static_cast<std::ptrdiff_t>(row));
    table.deleteRowsAtIndexPaths({indexPath}, ui::TableView::RowAnimation::Left);
    return m_booking;
}

void OwnBookingDeletion::answered(const ServiceReply& reply, Bookings& bookings, const std::shared_ptr<ui::TableView>& table,
                                  bool onScreen) {
    // The kept booking is cleared on every outcome, so a second reply finds nothing to restore.
    const auto booking = std::exchange(m_booking, nullptr);
    if (reply.code().is(u"200")) {
        if (onScreen) OverlayShortcuts::showSuccess(QStringLiteral("删除成功！"));
        table->reloadData();
        // No separators below the last row.
        auto footer = ui::View::create();
        footer->setBackgroundColor(ui::Color::clear());
        table->setTableFooterView(footer);
        return;
    }
    if (booking) {
        // The saved row is clamped to the list's size: with 2 bookings left and row 5 saved, the
        // booking goes to index 2, the end.
        const size_t row = std::min(m_row, bookings.size());
        bookings.insert(bookings.begin() + static_cast<std::ptrdiff_t>(row), booking);
        table->reloadData();
    }
    // The busy notice shows only for a reply without data; a refusal that carries data restores
    // the row silently.
    if (!reply.hasData() && onScreen) OverlayShortcuts::showError(ReplyGuard::busyNotice());
}

OwnBookingDeletion::Bookings OwnBookingDeletion::bookingsOf(const ServiceReply& reply) {
    Bookings bookings;
    for (const QJsonValue& entry : reply.payloadList(QStringLiteral("yuyueInfo")))
        bookings.push_back(YuCheRecordModel::initYueCheModel(entry.toObject()));
    return bookings;
}
