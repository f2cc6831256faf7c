/*
 * Registers kind 4 as a read listing the coaches of "orgid", in the order that its sort keys
 * request.
 */
#include "CoachHandler.h"

#include "RequestValues.h"

CoachHandler::CoachHandler()
{
    on(4, Storage::Access::Read, [](const ServiceCall& call, StorageSession& session) {
        const RequestItem& item = call.item();
        ListOrder order = sortOrder(item, { { "ordertypefwshu", SortKey::ServiceCount }, { "ordertypexingji", SortKey::Stars } });
        return ServiceReply::success(call.type, "获取数据成功").with("Info", recordsJson(session.coaches(item.text("orgid"), order)));
    });
}
