/*
 * Answers call type 4, with read access, with the session's news titles.
 */
#include "NewsHandler.h"

NewsHandler::NewsHandler()
{
    on(4, Storage::Access::Read, [](const ServiceCall& call, StorageSession& session) {
        return ServiceReply::success(call.type, "获取数据成功").with("NewsTitleInfo", recordsJson(session.newsTitles()));
    });
}
