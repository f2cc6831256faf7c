/*
 * Registers kind 4 as a read that lists up to twenty banner pictures of the requested "type", with
 * "count" required.
 */
#include "BannerHandler.h"

#include "RequestValues.h"

#include <algorithm>
#include <string>

namespace {
constexpr int mostPictures = 20;
}

BannerHandler::BannerHandler()
{
    on(4, Storage::Access::Read, [](const ServiceCall& call, StorageSession& session) {
        const RequestItem& item = call.item();
        std::string countText = item.text("count");
        // One to three digits keep stoi from throwing or overflowing; "0" passes and asks for
        // none, and 500 is capped to 20.
        if (countText.empty() || countText.size() > 3 || countText.find_first_not_of("0123456789") != std::string::npos)
            throw BadRequest("参数\"count\"必须是数字");
        int count = std::min(std::stoi(countText), mostPictures);
        return ServiceReply::success(call.type, "获取数据成功").with("Info", recordsJson(session.banners(item.text("type"), count)));
    });
}
