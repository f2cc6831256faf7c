// The general booking's second tab: the student's own general bookings, and deleting pending ones.
#include "booking/FreedCarViewController.h"

#include "booking/OwnBookingRows.h"
#include "booking/PendingBookingDeletion.h"
#include "booking/ScreenPresence.h"
#include "booking/YueCheRecordCellTableViewCell.h"
#include "platform/TableView.h"
#include "platform/View.h"
#include "shell/core/KM2Model.h"
#include "shell/core/OverlayShortcuts.h"
#include "shell/core/RequestIndex.h"
#include "shell/core/ServiceRequest.h"
#include "shell/core/UserModel.h"
#include "shell/core/YuCheRecordModel.h"

// Asks for the student's general bookings (type "1") at the coach's organisation. The handler's
// lambda holds a shared pointer, which keeps the screen alive for as long as the callback is held.
void FreedCarViewController::findYyDateRecord() {
    ServiceRequest request(RequestIndex::OwnBookingsRequest(RequestIndex::OwnBookingsFor::GeneralBooking));
    request.addItem({{QStringLiteral("orgid"), kmModel ? kmModel->OrgID() : QString()},
                     {QStringLiteral("SysRegId"), regID},
                     {QStringLiteral("type"), QStringLiteral("1")}});
    auto screen = std::static_pointer_cast<FreedCarViewController>(shared_from_this());
    request.send(screen, [screen](const ServiceReply& reply) { screen->generalOwnBookingsHandler(reply); });
}

// Replaces the whole list on success and reloads the table.
void FreedCarViewController::generalOwnBookingsHandler(const ServiceReply& reply) {
    // On failure the old rows stay in place, and the error is shown only while the screen is
    // visible.
    if (!RequestIndex::OwnBookingsRequest(RequestIndex::OwnBookingsFor::GeneralBooking).succeeded(reply)) {
        if (isOnScreen(*this)) OverlayShortcuts::showError(QStringLiteral("没有查到相应的约车记录"));
        return;
    }
    // Old rows are dropped first, so a reply with no "yuyueInfo" entries empties the table.
    mDateSource.clear();
    for (const QJsonValue& entry : reply.payloadList(QStringLiteral("yuyueInfo")))
        mDateSource.push_back(YuCheRecordModel::initYueCheModel(entry.toObject()));
    // The table reloads before the success notice so the rows are already there when the notice
    // shows.
    lookYyTable.lock()->reloadData();
    if (isOnScreen(*this)) OverlayShortcuts::showSuccess(QStringLiteral("获取数据成功"));
}

int FreedCarViewController::numberOfRowsInSection(ui::TableView&, int) { return static_cast<int>(mDateSource.size()); }

std::shared_ptr<ui::TableViewCell> FreedCarViewController::cellForRowAtIndexPath(ui::TableView& table,
                                                                                 const ui::IndexPath& indexPath) {
    auto cell = YueCheRecordCellTableViewCell::dequeue(table);
    // at() throws when the table asks for a row past the end of mDateSource.
    OwnBookingRows::fill(*cell, *mDateSource.at(static_cast<size_t>(indexPath.row)));
    return cell;
}

// Every row may enter editing, but editingStyleForRowAtIndexPath gives the delete control only to
// pending bookings.
bool FreedCarViewController::canEditRowAtIndexPath(ui::TableView&, const ui::IndexPath&) { return true; }

ui::TableViewCell::EditingStyle FreedCarViewController::editingStyleForRowAtIndexPath(ui::TableView&,
                                                                                      const ui::IndexPath& indexPath) {
    const size_t row = static_cast<size_t>(indexPath.row);
    // A row out of range, or one that is not pending, gets no editing style.
    if (row < mDateSource.size() && OwnBookingRows::isPending(*mDateSource[row]))
        return ui::TableViewCell::EditingStyle::Delete;
    return ui::TableViewCell::EditingStyle::None;
}

QString FreedCarViewController::titleForDeleteConfirmationButtonForRowAtIndexPath(ui::TableView&,
                                                                                  const ui::IndexPath&) {
    return OwnBookingRows::deleteTitle();
}

void FreedCarViewController::commitEditingStyle(ui::TableView& table, ui::TableViewCell::EditingStyle style,
                                                const ui::IndexPath& indexPath) {
    if (style != ui::TableViewCell::EditingStyle::Delete) return;
    // m_deletion.takeOut decides whether a booking comes out of the rows, and the delete request
    // is sent only for a booking it returns.
    if (auto booking = m_deletion.takeOut(mDateSource, table, indexPath)) deleteTableItem(booking->ID());
}

void FreedCarViewController::deleteTableItem(const QString& identifier) {
    auto screen = std::static_pointer_cast<FreedCarViewController>(shared_from_this());
    // The delete names the booking, the student from userModel and type "1". A reply goes to
    // generalBookingDeleteHandler, and a notice that the request stopped goes to
    // m_deletion.stopped with the current rows and table.
    PendingBookingDeletion::request(identifier, userModel ? userModel->ID() : QString(), QStringLiteral("1"))
        .send(
            screen, [screen](const ServiceReply& reply) { screen->generalBookingDeleteHandler(reply); },
            [screen](const QString& notice) {
                screen->m_deletion.stopped(notice, screen->mDateSource, screen->lookYyTable.lock(),
                                           isOnScreen(*screen));
            });
}

void FreedCarViewController::generalBookingDeleteHandler(const ServiceReply& reply) {
    // findYyDateRecord is handed over so the list can be fetched again from the server.
    m_deletion.finish(reply, mDateSource, lookYyTable.lock(), isOnScreen(*this), [this] { findYyDateRecord(); });
}

// Both booking screens share the same helper for the table's extra lines.
void FreedCarViewController::setExtraCellLineHidden(const std::shared_ptr<ui::TableView>& table) {
    PendingBookingDeletion::hideExtraLines(table);
}
