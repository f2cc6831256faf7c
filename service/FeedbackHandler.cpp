/*
 * Stores feedback sent from the app. addFeedback, registered as call type 1 with write access,
 * requires non-empty content and contact and bounds their lengths. It then counts the submission
 * against the client address's hourly limit and stores it with the sign-in's person id as sender
 * and the clock's time.
 */
#include "FeedbackHandler.h"

#include "LimitRefusal.h"
#include "RequestValues.h"
#include "SchoolClock.h"

FeedbackHandler::FeedbackHandler(const SchoolClock& clock, size_t feedbackPerAddressHourly)
    : m_clock(clock)
    , m_perAddress(clock, WindowCounter::hourSeconds, feedbackPerAddressHourly)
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
    requireAtMostCharacters(call, content, maxContentCharacters, "反馈内容");
    requireAtMostCharacters(call, contact, maxContactCharacters, "联系方式");
    // A refused take throws LimitRefusal with the call's refusal code instead of storing anything.
    if (!m_perAddress.take(call.context.clientAddress))
        throw LimitRefusal(ServiceReply::refusalCode(call.type), "反馈提交过于频繁,请稍后再试");
    // The form names its sender too; only the sign-in is believed, so nobody files words under
    // another account. A visitor's feedback has no sender.
    const std::string sender = call.signIn.status == SignIn::Status::Valid ? call.signIn.person.id : "";
    session.addFeedback(content, contact, sender, m_clock.nowText());
    return ServiceReply::success(call.type, "感谢您的反馈,我们会尽快处理");
}
