/*
 * Answers two read-only request types for schools. Type 4 lists the schools of the item's cityName
 * in the order set by the first sort key the item carries. Type 5 returns one school by Id.
 */
#include "SchoolHandler.h"

#include "RequestValues.h"

SchoolHandler::SchoolHandler()
{
    on(4, Storage::Access::Read, [](const ServiceCall& call, StorageSession& session) {
        const RequestItem& item = call.item();
        ListOrder order = sortOrder(item,
            { { "ordertypegrade", SortKey::Grade }, { "ordertypemoney", SortKey::Money }, { "ordertypehots", SortKey::Hots } });
        return ServiceReply::success(call.type, "数据加载完成").with("OrgInfo", recordsJson(session.schools(item.text("cityName"), order)));
    });
    on(5, Storage::Access::Read, [](const ServiceCall& call, StorageSession& session) {
        auto school = session.schoolDetail(call.item().text("Id"));
        // An unknown Id still answers with an empty OrgInfo array, under the type's refusal code
        // instead of success, so a client reading OrgInfo always finds an array.
        if (!school)
            return ServiceReply::failure(ServiceReply::refusalCode(call.type), "没有找到该驾校").with("OrgInfo", nlohmann::json::array());
        return ServiceReply::success(call.type, "获取数据成功").with("OrgInfo", nlohmann::json::array({ recordJson(*school) }));
    });
}
