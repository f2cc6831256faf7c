/*
 * Answers rating requests. Type 1 stores a student's rating of an assigned coach, type 2 removes
 * the student's own ratings, type 4 lists one student's ratings, and type 6 lists one coach's
 * ratings within a time span. The constructor registers the first two as writes and the two lists
 * as reads. Submission validates the input, checks the caller's identity and the coach assignment,
 * and counts today's ratings against the daily cap given to the constructor. Both lists pass the
 * stored records through ratingsJson, which reshapes the two answer fields.
 */
#include "RatingHandler.h"

#include "AccessRules.h"
#include "LimitRefusal.h"
#include "RequestValues.h"
#include "SchoolClock.h"

namespace {

// The client reads the star count and the yes/no answer from "pingjiaDetail", in that order.
nlohmann::json ratingsJson(Records ratings)
{
    // The records are taken by value because each one is edited here before it is turned into
    // JSON.
    nlohmann::json list = nlohmann::json::array();
    for (Record& rating : ratings) {
        std::string stars = fieldOf(rating, "PingJiaType_1");
        std::string answer = fieldOf(rating, "PingJiaType_2");
        // The two answer fields are erased so that they appear only inside "pingjiaDetail" and not
        // again as plain fields of the entry.
        rating.erase("PingJiaType_1");
        rating.erase("PingJiaType_2");
        nlohmann::json entry = recordJson(rating);
        // For example, stars "4" and answer "1" become [{"value":"4"},{"value":"1"}]. A record
        // missing either field gets "" there, from fieldOf.
        entry["pingjiaDetail"] = nlohmann::json::array({ { { "value", stars } }, { { "value", answer } } });
        list.push_back(std::move(entry));
    }
    return list;
}

} // namespace

RatingHandler::RatingHandler(const SchoolClock& clock, size_t ratingsPerStudentDaily)
    : m_clock(clock)
    , m_ratingsPerStudentDaily(ratingsPerStudentDaily)
{
    using Access = Storage::Access;
    on(1, Access::Write, &RatingHandler::submit);
    on(2, Access::Write, &RatingHandler::cancel);
    on(4, Access::Read, &RatingHandler::studentRatings);
    on(6, Access::Read, &RatingHandler::coachDayRatings);
}

ServiceReply RatingHandler::submit(const ServiceCall& call, StorageSession& session)
{
    const RequestItem& item = call.item();
    std::string stars = item.text("PingJiaType_1");
    std::string answer = item.text("PingJiaType_2");
    // The star count must be exactly one character from '0' to '5'. "", "10" and "6" are all
    // refused before any storage is read.
    if (stars.size() != 1 || stars[0] < '0' || stars[0] > '5')
        throw BadRequest("星级只能是0到5");
    if (answer != "0" && answer != "1")
        throw BadRequest("参数\"PingJiaType_2\"只能是0或1");
    requireStudent(call, item.text("SysRegID"));

    CoachAndStudent parties = requiredCoachAndStudent(call, session, item, "JiaoLianID", "评价失败");
    // The coach must exist and the student must exist, and the coach must also be the one assigned
    // to this student.
    if (!session.isAssignedCoach(parties.student.id, parties.coachId))
        refuse(call, "只能评价为您分配的教练,评价失败");
    DateTime now = m_clock.now();
    DateTime startOfDay = now;
    // Midnight of the clock's current day: a time of 14:37:05 becomes 00:00:00 on the same date.
    // Ratings given since then count against the cap, so with a cap of 3 the fourth rating of a
    // day is refused with a limit refusal.
    startOfDay.hour = startOfDay.minute = startOfDay.second = 0;
    if (session.ratingsGivenSince(parties.student.id, startOfDay.storageText()) >= static_cast<std::int64_t>(m_ratingsPerStudentDaily))
        throw LimitRefusal(ServiceReply::refusalCode(call.type),
            "每天最多只能提交" + std::to_string(m_ratingsPerStudentDaily) + "条评价,请明天再评价");

    NewRating rating;
    rating.coachId = parties.coachId;
    rating.schoolId = parties.schoolId;
    rating.studentId = parties.student.id;
    rating.stars = stars;
    rating.answer = answer;
    // The remark is optional; a missing one is stored as "".
    rating.remark = item.textOr("remark");
    // The form sends the student's name too; the rating carries the account's, as a booking does.
    rating.raterName = parties.student.name;
    // The same moment used for the daily count is stored, so this rating counts toward today's
    // window.
    rating.ratedAt = now.storageText();
    session.addRating(rating);
    return ServiceReply::success(call.type, "感谢您的评价");
}

ServiceReply RatingHandler::cancel(const ServiceCall& call, StorageSession& session)
{
    // A student cancels only the own ratings.
    const SignedInPerson& person = requireSignedIn(call);
    if (person.role != SignedInPerson::Role::Student)
        refuseNotYours(call);
    // idList drops duplicates and blanks and refuses an empty list. Each removal is keyed by the
    // signed-in student's id as well, and an id that gives false refuses the request.
    for (const std::string& id : idList(call.item(), "ids")) {
        if (!session.removeRating(id, person.id))
            refuse(call, "没有找到该评价,取消失败");
    }
    return ServiceReply::success(call.type, "取消成功");
}

ServiceReply RatingHandler::studentRatings(const ServiceCall& call, StorageSession& session)
{
    const RequestItem& item = call.item();
    RatingQuery query;
    query.studentId = item.text("SysRegID");
    requireStudent(call, *query.studentId);
    // An empty or missing "orgid" leaves the school unset in the query.
    query.schoolId = nonEmptyText(item, "orgid");
    return ServiceReply::success(call.type, "数据加载成功").with("pingjiaInfo", ratingsJson(session.ratings(query)));
}

ServiceReply RatingHandler::coachDayRatings(const ServiceCall& call, StorageSession& session)
{
    const RequestItem& item = call.item();
    RatingQuery query;
    query.coachId = item.text("jiaoLianId");
    requireCoachOrManager(call, session, *query.coachId);
    query.schoolId = nonEmptyText(item, "orgid");
    // Both bounds are required and are rewritten into storage text form; text that is not a
    // date-time is a bad request.
    query.from = requiredDateTime(item, "searchesdt");
    query.to = requiredDateTime(item, "Searcheedt");
    return ServiceReply::success(call.type, "获取评价记录成功").with("pingjiaInfo", ratingsJson(session.ratings(query)));
}
