#include "BookingHandler.h"
#include "AccessRules.h"

#include "DateTime.h"
#include "RequestValues.h"

#include <algorithm>


namespace {

constexpr int firstSlotHour = 8;
constexpr int lastSlotHour = 17;


// The subject a student is learning, from the learning status: "4" subject two, "5" subject three.
// An hour of a coach that someone holds, told without who holds it: only its start and end, the
// fields a slot screen reads to mark the hour taken.
Record takenHour(const Record& booking)
{
    return { { "SDT", fieldOf(booking, "SDT") }, { "EDT", fieldOf(booking, "EDT") } };
}

bool holdsItsHour(const Record& booking)
{
    // A rejected booking gives its hour back.
    return fieldOf(booking, "IFTongyi") != "0";
}

void requireBookingType(const std::string& type)
{
    if (type != "1" && type != "2" && type != "3")
        throw BadRequest("预约类型只能是1、2或3");
}

// The bounds of a day query; the kinds spell the keys "SearcheSDT", "searchesdt" and so on.
void readDayBounds(const RequestItem& item, BookingQuery& query)
{
    query.from = requiredDateTime(item, "SearcheSDT");
    query.to = requiredDateTime(item, "SearcheEDT");
}

} // namespace

BookingHandler::BookingHandler(const Clock& clock)
    : m_clock(clock)
{
    using Access = Storage::Access;
    on(1, Access::Write, &BookingHandler::submit);
    on(2, Access::Write, &BookingHandler::remove);
    on(4, Access::Read, &BookingHandler::studentBookings);
    on(5, Access::Write, &BookingHandler::approve);
    on(7, Access::Read, &BookingHandler::coachDay);
    on(11, Access::Read, &BookingHandler::studentDay);
    on(12, Access::Write, &BookingHandler::reject);
}

ServiceReply BookingHandler::submit(const ServiceCall& call, StorageSession& session)
{
    if (call.items.empty())
        throw BadRequest("至少选择一小时");
    std::string now = nowText(m_clock);
    for (const RequestItem& item : call.items) {
        auto start = DateTime::parse(item.text("SDT"));
        auto end = DateTime::parse(item.text("EDT"));
        if (!start || !end)
            throw BadRequest("预约时间格式错误");
        // A booking is one of the day's hour slots, 08:00 to 17:00; the uniqueness of a coach's
        // hour is kept on the slot's start.
        if (start->minute != 0 || start->second != 0 || start->hour < firstSlotHour || start->hour > lastSlotHour
            || end->dayText() != start->dayText() || end->storageText() <= start->storageText())
            throw BadRequest("预约时间不是有效的时段");
        std::string bookingType = item.text("type");
        requireBookingType(bookingType);
        requireStudent(call, item.text("SysRegID"));

        CoachAndStudent parties = requiredCoachAndStudent(call, session, item, "jiaoLianID", "约车申请提交失败");

        NewBooking booking;
        booking.coachId = parties.coachId;
        booking.schoolId = parties.schoolId;
        booking.studentId = parties.studentId;
        booking.start = start->storageText();
        booking.end = end->storageText();
        booking.day = start->dayText();
        booking.bookingType = bookingType;
        booking.studentName = item.textOr("YuyueName");
        booking.studentMobile = item.textOr("YuyueMobile");
        booking.remark = item.textOr("Remark");
        booking.subject = item.textOr("km");
        booking.createdAt = now;
        try {
            session.addBooking(booking);
        } catch (const StorageConflict&) {
            refuse(call, start->dayText() + " " + std::to_string(start->hour) + "点的时段已被预约,约车申请提交失败");
        }
    }
    return ServiceReply::success(call.type, "约车申请提交成功");
}

ServiceReply BookingHandler::remove(const ServiceCall& call, StorageSession& session)
{
    const RequestItem& item = call.item();
    std::string studentId = item.text("sysregid");
    requireStudent(call, studentId);
    for (const std::string& id : idList(item, "ids")) {
        auto state = session.bookingState(id);
        // Only the student's own booking, and only while no decision was taken on it.
        if (!state || state->studentId != studentId)
            refuse(call, "没有找到该预约");
        if (!state->approval.empty())
            refuse(call, "预约已审核,不能删除");
        session.removeBooking(id);
    }
    return ServiceReply::success(call.type, "删除成功");
}

ServiceReply BookingHandler::studentBookings(const ServiceCall& call, StorageSession& session)
{
    const RequestItem& item = call.item();
    BookingQuery query;
    query.studentId = item.text("SysRegId");
    requireStudent(call, *query.studentId);
    query.schoolId = nonEmptyText(item, "orgid");
    query.bookingType = nonEmptyText(item, "type");
    return ServiceReply::success(call.type, "获取数据成功").with("yuyueInfo", recordsJson(session.bookings(query)));
}

void BookingHandler::decide(const ServiceCall& call, StorageSession& session, const std::string& bookingId,
    const std::string& coachId, const std::string& approval)
{
    auto state = session.bookingState(bookingId);
    if (!state || state->coachId != coachId)
        refuse(call, "没有找到该预约,审核失败");
    if (state->settled == "1")
        refuse(call, "审核失败,预约已经结算");
    try {
        session.setApproval(bookingId, approval);
    } catch (const StorageConflict&) {
        refuse(call, "审核失败,该时段已有其他预约");
    }
}

ServiceReply BookingHandler::approve(const ServiceCall& call, StorageSession& session)
{
    if (call.items.empty())
        throw BadRequest("至少选择一条进行处理");
    for (const RequestItem& item : call.items)
        requireCoach(call, item.text("jiaoLianID"));
    for (const RequestItem& item : call.items)
        decide(call, session, item.text("id"), item.text("jiaoLianID"), "1");
    return ServiceReply::success(call.type, "审核成功");
}

ServiceReply BookingHandler::reject(const ServiceCall& call, StorageSession& session)
{
    const RequestItem& item = call.item();
    std::string coachId = item.text("jiaolianID");
    requireCoach(call, coachId);
    for (const std::string& id : idList(item, "ids"))
        decide(call, session, id, coachId, "0");
    return ServiceReply::success(call.type, "审核成功");
}

ServiceReply BookingHandler::coachDay(const ServiceCall& call, StorageSession& session)
{
    const RequestItem& item = call.item();
    BookingQuery query;
    query.coachId = item.text("jiaoLianId");
    query.schoolId = nonEmptyText(item, "orgid");
    query.bookingType = nonEmptyText(item, "type");
    query.studentName = nonEmptyText(item, "YuyueName");
    // Without "iftongyi" every booking is listed; "" asks for those without a decision.
    if (auto approval = item.optionalText("iftongyi")) {
        if (*approval != "" && *approval != "1" && *approval != "0")
            throw BadRequest("参数\"iftongyi\"只能是空、1或0");
        query.approval = *approval;
    }
    readDayBounds(item, query);
    // The coach and the school's manager read the coach's day, naming the student they look for.
    const SignedInPerson& person = requireSignedIn(call);
    if (person.role != SignedInPerson::Role::Student) {
        requireCoachOrManager(call, session, *query.coachId);
        return ServiceReply::success(call.type, "获取数据成功").with("yuyueInfo", recordsJson(session.bookings(query)));
    }
    // A student choosing an hour of the coach is shown every hour the coach has taken, whatever the
    // booking type, and never who took it.
    query.bookingType.reset();
    Records taken;
    for (const Record& booking : session.bookings(query))
        if (holdsItsHour(booking))
            taken.push_back(takenHour(booking));
    return ServiceReply::success(call.type, "获取数据成功").with("yuyueInfo", recordsJson(taken));
}

ServiceReply BookingHandler::studentDay(const ServiceCall& call, StorageSession& session)
{
    const RequestItem& item = call.item();
    BookingQuery query;
    query.studentId = item.text("SysRegId");
    requireStudent(call, *query.studentId);
    query.schoolId = nonEmptyText(item, "orgid");
    query.bookingType = nonEmptyText(item, "type");
    readDayBounds(item, query);
    Records day = session.bookings(query);
    // A general booking is with the coach of the subject being learned, whose hours go one
    // student each: the hours other students hold with that coach are listed too, as taken hours.
    if (query.bookingType == "1") {
        Records others = ownCoachHoursHeldByOthers(session, *query.studentId, query);
        day.insert(day.end(), others.begin(), others.end());
        std::stable_sort(day.begin(), day.end(),
            [](const Record& a, const Record& b) { return fieldOf(a, "SDT") < fieldOf(b, "SDT"); });
    }
    return ServiceReply::success(call.type, "获取数据成功").with("Info", recordsJson(day));
}

Records BookingHandler::ownCoachHoursHeldByOthers(StorageSession& session, const std::string& studentId, const BookingQuery& day)
{
    // The student books with the last coach assigned for the subject being learned.
    return session.ownCoachHoursHeldByOthers(studentId, day.from.value_or(""), day.to.value_or("\x7f"));
}
