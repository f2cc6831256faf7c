#include "FeedbackHandler.h"

#include "LimitRefusal.h"
#include "RequestValues.h"
#include "SchoolClock.h"

namespace {

constexpr std::int64_t hourSeconds = 3600;

// Characters of a UTF-8 text (the parser let only valid UTF-8 through): every byte but the
// continuation bytes starts one.
size_t characterCount(const std::string& text)
{
    size_t count = 0;
    for (unsigned char byte : text)
        count += (byte & 0xC0) != 0x80;
    return count;
}

} // namespace

FeedbackHandler::FeedbackHandler(const SchoolClock& clock, size_t feedbackPerAddressHourly)
    : m_clock(clock)
    , m_perAddress(clock, hourSeconds, feedbackPerAddressHourly)
{
    on(1, Storage::Access::Write, &FeedbackHandler::addFeedback);
}

ServiceReply FeedbackHandler::addFeedback(const ServiceCall& call, StorageSession& session)
{
    const RequestItem& item = call.item();
    std::string content = item.text("content");
    std::string contact = item.text("relation");
    if (content.empty())
        refuse(call, "反馈内容不能为空!");
    if (contact.empty())
        refuse(call, "联系方式不能为空");
    if (characterCount(content) > maxContentCharacters)
        refuse(call, "反馈内容不能超过" + std::to_string(maxContentCharacters) + "字");
    if (characterCount(contact) > maxContactCharacters)
        refuse(call, "联系方式不能超过" + std::to_string(maxContactCharacters) + "字");
    if (!m_perAddress.take(call.context.clientAddress))
        throw LimitRefusal(ServiceReply::refusalCode(call.type), "反馈提交过于频繁,请稍后再试");
    session.addFeedback(content, contact, item.textOr("userid"), m_clock.nowText());
    return ServiceReply::success(call.type, "感谢您的反馈,我们会尽快处理");
}
