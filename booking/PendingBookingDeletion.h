#pragma once
// Deleting a pending booking from one of the student's own lists (the general booking's and the
// free booking's): the row leaves the list at once, the service is asked, and a deletion that the
// service did not carry out (refused, or never answered) brings the row back where it was, so the
// list never claims a deletion that did not happen. A refusal says why in the service's words, and
// the screen loads its list again: the booking may have changed meanwhile (the coach approved it).
#include "shell/core/ServiceRequest.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace ui {
class TableView;
struct IndexPath;
}  // namespace ui
class YuCheRecordModel;

class PendingBookingDeletion {
public:
    using Rows = std::vector<std::shared_ptr<YuCheRecordModel>>;

    // Takes the row's record out of `rows` and its row out of the table, sliding left; returns the
    // record, whose ID the deletion names. While a deletion is out, takes nothing and returns null.
    std::shared_ptr<YuCheRecordModel> takeOut(Rows& rows, ui::TableView& table, const ui::IndexPath& indexPath);

    // The deletion of a booking for the student, of a booking type (the booking delete kind, with
    // the busy guard). Send it with stopped() as its stop handler.
    static ServiceRequest request(const QString& bookingId, const QString& studentId, const QString& bookingType);

    // The reply: on "200" the notice "删除成功！", the table reloaded and its extra separator lines
    // hidden. Otherwise the row back in place, the service's "msg" (or "删除失败！") as an error
    // notice, and `loadList` (the screen's load of its list). Notices and the load only when
    // `showNotices` (the screen is still shown).
    void finish(const ServiceReply& reply, Rows& rows, const std::shared_ptr<ui::TableView>& table, bool showNotices,
                const std::function<void()>& loadList);
    // The busy guard stopped the reply (none came, or the connection broke off): the service may
    // not have deleted, so the row comes back, with the guard's notice when `showNotices`.
    void stopped(const QString& notice, Rows& rows, const std::shared_ptr<ui::TableView>& table, bool showNotices);

    // An empty, clear footer: no separator lines below the last row.
    static void hideExtraLines(const std::shared_ptr<ui::TableView>& table);

private:
    void putBack(Rows& rows, const std::shared_ptr<ui::TableView>& table);

    std::shared_ptr<YuCheRecordModel> m_record;
    size_t m_row = 0;
};
