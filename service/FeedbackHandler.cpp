#include "FeedbackHandler.h"

#include "RequestValues.h"

FeedbackHandler::FeedbackHandler(const Clock& clock)
{
    on(1, Storage::Access::Write, [&clock](const ServiceCall& call, StorageSession& session) {
        const RequestItem& item = call.item();
        std::string content = item.text("content");
        std::string contact = item.text("relation");
        if (content.empty())
            refuse(call, "反馈内容不能为空!");
        if (contact.empty())
            refuse(call, "联系方式不能为空");
        session.addFeedback(content, contact, item.textOr("userid"), nowText(clock));
        return ServiceReply::success(call.type, "感谢您的反馈,我们会尽快处理");
    });
}
