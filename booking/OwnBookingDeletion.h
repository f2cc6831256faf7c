#pragma once
// The deletion of a pending booking from a student's own list, which both booking screens make
// alike: the swiped row leaves the list at once, and its booking waits aside until the service
// has answered. On "200" the list shows "删除成功！"; when the service kept the booking, or never
// heard of the deletion, the row comes back where it was, so that the list does not claim a
// deletion that did not happen.
#include "platform/IndexPath.h"

#include <memory>
#include <vector>

namespace ui {
class TableView;
}
class ServiceReply;
class YuCheRecordModel;

class OwnBookingDeletion {
public:
    using Bookings = std::vector<std::shared_ptr<YuCheRecordModel>>;

    // Takes the row's booking out of the list and its row out of the table; null for a row that
    // is not there.
    std::shared_ptr<YuCheRecordModel> takeOut(Bookings& bookings, ui::TableView& table, const ui::IndexPath& indexPath);
    // The service's answer to the deletion of the booking taken out last. Notices only while the
    // screen is on show.
    void answered(const ServiceReply& reply, Bookings& bookings, const std::shared_ptr<ui::TableView>& table, bool onScreen);

    // The bookings of an own-bookings reply ("yuyueInfo"), in the service's order.
    static Bookings bookingsOf(const ServiceReply& reply);

private:
    std::shared_ptr<YuCheRecordModel> m_booking;
    size_t m_row = 0;
};
