#include "BookingHandler.h"
#include "AccessRules.h"

#include "SchoolClock.h"
#include "DateTime.h"
#include "RequestValues.h"

#include <algorithm>


namespace {

constexpr int firstSlotHour = 8;
constexpr int lastSlotHour = 17;
constexpr size_t slotsPerDay = lastSlotHour - firstSlotHour + 1;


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

void keepHoldingOnly(Records& bookings)
{
    bookings.erase(std::remove_if(bookings.begin(), bookings.end(), [](const Record& booking) { return !holdsItsHour(booking); }),
        bookings.end());
}

void sortByStart(Records& bookings)
{
    std::stable_sort(bookings.begin(), bookings.end(), [](const Record& a, const Record& b) { return fieldOf(a, "SDT") < fieldOf(b, "SDT"); });
}

// The kinds a student books: general ("1") and free ("2"). The companion booking ("3") is not
// open: no screen sends it and no coach's or manager's screen lists it for a decision, so a
// booking of it would hold a coach's hour that nobody can reject.
void requireBookingType(const ServiceCall& call, const std::string& type)
{
    if (type == "3")
        refuse(call, "陪练预约暂未开通,约车申请提交失败");
    if (type != "1" && type != "2")
        throw BadRequest("预约类型只能是1或2");
}

// "2015-06-02 9点", as a refusal names a slot.
std::string slotName(const DateTime& start) { return start.dayText() + " " + std::to_string(start.hour) + "点"; }

struct HourSlot {
    DateTime start;
    DateTime end;
};

// One of the day's hour slots, 08:00 to 17:00, ending within its hour (the screens send 08:00 to
// 08:59); the uniqueness of a coach's and of a student's hour is kept on the slot's start.
HourSlot requiredSlot(const RequestItem& item)
{
    auto start = DateTime::parse(item.text("SDT"));
    auto end = DateTime::parse(item.text("EDT"));
    if (!start || !end)
        throw BadRequest("预约时间格式错误");
    if (start->minute != 0 || start->second != 0 || start->hour < firstSlotHour || start->hour > lastSlotHour
        || end->dayText() != start->dayText() || end->hour != start->hour || end->storageText() <= start->storageText())
        throw BadRequest("预约时间不是有效的时段");
    return { *start, *end };
}

// Whether every item of the submission is stored already as a booking of the student that holds
// its hour, field for field: the same submission sent again (a network that resent it, a second
// tap) is answered as the success it was, not refused as an hour the student holds.
bool storedAlready(StorageSession& session, const std::string& studentId, const std::vector<RequestItem>& items)
{
    for (const RequestItem& item : items) {
        const HourSlot slot = requiredSlot(item);
        BookingQuery query;
        query.studentId = studentId;
        query.from = query.to = slot.start.storageText();
        const Records held = session.bookings(query);
        bool found = std::any_of(held.begin(), held.end(), [&](const Record& booking) {
            return holdsItsHour(booking) && fieldOf(booking, "JiaoLianID") == item.text("jiaoLianID")
                && fieldOf(booking, "EDT") == slot.end.storageText() && fieldOf(booking, "type") == item.text("type")
                && fieldOf(booking, "Remark") == item.textOr("Remark") && fieldOf(booking, "km") == item.textOr("km");
        });
        if (!found)
            return false;
    }
    return true;
}

} // namespace

BookingHandler::BookingHandler(const SchoolClock& clock, const BookingLimits& limits)
    : m_clock(clock)
    , m_limits(limits)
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
    // The screens book hours of one day at a time.
    if (call.items.size() > slotsPerDay)
        refuse(call, "一次最多预约同一天的" + std::to_string(slotsPerDay) + "个时段,约车申请提交失败");
    const DateTime now = m_clock.now();
    const std::string nowStored = now.storageText();
    std::string studentId;
    bool ownCoachRead = false;
    std::optional<std::string> ownCoach;
    std::string day;
    for (const RequestItem& item : call.items) {
        const HourSlot slot = requiredSlot(item);
        const DateTime& start = slot.start;
        if (!day.empty() && start.dayText() != day)
            refuse(call, "一次只能预约同一天的时段,约车申请提交失败");
        day = start.dayText();
        std::string bookingType = item.text("type");
        requireBookingType(call, bookingType);
        requireStudent(call, item.text("SysRegID"));

        CoachAndStudent parties = requiredCoachAndStudent(call, session, item, "jiaoLianID", "约车申请提交失败");
        if (start.storageText() <= nowStored)
            refuse(call, slotName(start) + "的时段已经开始,约车申请提交失败");
        if (start.dayNumber() - now.dayNumber() > m_limits.daysAhead)
            refuse(call, "只能预约" + std::to_string(m_limits.daysAhead) + "天之内的时段,约车申请提交失败");
        // A general booking is with the student's own coach for the subject being learned (the
        // coach the booking screen fetched); the free booking chooses any coach.
        if (bookingType == "1") {
            if (!ownCoachRead) {
                ownCoach = session.ownCoach(parties.student.id);
                ownCoachRead = true;
            }
            if (!ownCoach)
                refuse(call, "还没有分配科目教练,不能普通预约");
            if (*ownCoach != parties.coachId)
                refuse(call, "普通预约只能预约自己的科目教练,约车申请提交失败");
        }

        NewBooking booking;
        booking.coachId = parties.coachId;
        booking.schoolId = parties.schoolId;
        booking.studentId = parties.student.id;
        booking.start = start.storageText();
        booking.end = slot.end.storageText();
        booking.day = day;
        booking.bookingType = bookingType;
        // The screens send the student's name and phone too; the booking carries the account's.
        booking.studentName = parties.student.name;
        booking.studentMobile = parties.student.phone;
        booking.remark = item.textOr("Remark");
        booking.subject = item.textOr("km");
        booking.createdAt = nowStored;
        try {
            session.addBooking(booking);
        } catch (const StudentHourConflict&) {
            // Only a first item can find its own earlier copy: a later one follows items that
            // were not stored yet.
            if (&item == &call.items.front() && storedAlready(session, parties.student.id, call.items))
                return ServiceReply::success(call.type, "约车申请提交成功");
            refuse(call, "你在" + slotName(start) + "已有预约,约车申请提交失败");
        } catch (const StorageConflict&) {
            refuse(call, slotName(start) + "的时段已被预约,约车申请提交失败");
        }
        studentId = parties.student.id;
    }
    // Every item is the signed-in student's own; counted with this submission's hours in.
    if (static_cast<std::uint64_t>(session.upcomingHours(studentId, nowStored)) > m_limits.upcomingHoursPerStudent)
        refuse(call, "未开始的预约最多" + std::to_string(m_limits.upcomingHoursPerStudent) + "小时,约车申请提交失败");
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
    } catch (const StudentHourConflict&) {
        refuse(call, "审核失败,该学员在这个时段已有其他预约");
    } catch (const StorageConflict&) {
        refuse(call, "审核失败,该时段已有其他预约");
    }
    // A rejected booking approved again is the student's hour once more: it counts against the
    // student's bound as a new booking would.
    if (state->approval == "0" && approval != "0"
        && static_cast<std::uint64_t>(session.upcomingHours(state->studentId, m_clock.nowText())) > m_limits.upcomingHoursPerStudent)
        refuse(call, "审核失败,该学员未开始的预约已达" + std::to_string(m_limits.upcomingHoursPerStudent) + "小时");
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
    // The coach and the school's manager read the coach's day, naming the student they look for.
    const SignedInPerson& person = requireSignedIn(call);
    if (person.role != SignedInPerson::Role::Student)
        requireCoachOrManager(call, session, *query.coachId);
    readDayBounds(call, item, query);
    if (person.role != SignedInPerson::Role::Student) {
        query.schoolId = nonEmptyText(item, "orgid");
        query.bookingType = nonEmptyText(item, "type");
        query.studentName = nonEmptyText(item, "YuyueName");
        // Without "iftongyi" every booking is listed; "" asks for those without a decision.
        if (auto approval = item.optionalText("iftongyi")) {
            if (*approval != "" && *approval != "1" && *approval != "0")
                throw BadRequest("参数\"iftongyi\"只能是空、1或0");
            query.approval = *approval;
        }
        return ServiceReply::success(call.type, "获取数据成功").with("yuyueInfo", recordsJson(session.bookings(query)));
    }
    // A student choosing an hour of the coach is shown, as taken and without who took them, the
    // hours the student cannot book: every hour the coach holds, whatever the booking type, and
    // the student's own hours with any coach.
    Records taken = session.bookings(query);
    query.coachId.reset();
    query.studentId = person.id;
    Records own = session.bookings(query);
    taken.insert(taken.end(), own.begin(), own.end());
    keepHoldingOnly(taken);
    sortByStart(taken);
    Records hours;
    for (const Record& booking : taken)
        if (hours.empty() || fieldOf(hours.back(), "SDT") != fieldOf(booking, "SDT"))
            hours.push_back(takenHour(booking));
    return ServiceReply::success(call.type, "获取数据成功").with("yuyueInfo", recordsJson(hours));
}

ServiceReply BookingHandler::studentDay(const ServiceCall& call, StorageSession& session)
{
    const RequestItem& item = call.item();
    BookingQuery query;
    query.studentId = item.text("SysRegId");
    requireStudent(call, *query.studentId);
    readDayBounds(call, item, query);
    // The general booking's day lists the hours the student cannot book: the student's own hours
    // with any coach, of any type and school (the student sits in one car at a time), and, as
    // taken hours without names, those other students hold with the student's own coach, the
    // coach of a general booking. A rejected booking holds no hour, so it is not listed.
    Records day = session.bookings(query);
    keepHoldingOnly(day);
    Records others = session.ownCoachHoursHeldByOthers(*query.studentId, *query.from, *query.to);
    day.insert(day.end(), others.begin(), others.end());
    sortByStart(day);
    return ServiceReply::success(call.type, "获取数据成功").with("Info", recordsJson(day));
}

// The bounds of a day query; the kinds spell the keys "SearcheSDT", "searchesdt" and so on. A
// query spans a bounded number of days, so that no caller reads a coach's years at once.
void BookingHandler::readDayBounds(const ServiceCall& call, const RequestItem& item, BookingQuery& query) const
{
    query.from = requiredDateTime(item, "SearcheSDT");
    query.to = requiredDateTime(item, "SearcheEDT");
    long days = DateTime::parse(*query.to)->dayNumber() - DateTime::parse(*query.from)->dayNumber() + 1;
    if (days > m_limits.queryDays)
        refuse(call, "查询的时间跨度不能超过" + std::to_string(m_limits.queryDays) + "天");
}
