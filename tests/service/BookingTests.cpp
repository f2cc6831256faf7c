// Bookings from submission to decision: the lists that show them, deleting, approving and
// rejecting, the one-student-per-coach-hour rule under concurrency, and durability.
#include "RawConnection.h"
#include "ServiceFixture.h"
#include "SqliteConnection.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <thread>

namespace {

// The demo city's authenticated student (1, 张三), the other student (2, 李四) and coach 1
// (王建国 of school 1). The clock stands at 2015-06-01 12:00. Each helper signs in as the person
// it acts for: the student it names, or the coach.
class BookingTest : public ServiceFixture {
protected:
    void SetUp() override
    {
        ServiceFixture::SetUp();
        seedDemo();
    }

    void asStudent(const std::string& student)
    {
        if (student == "1" || student == "2")
            actAs(student == "1" ? Demo::Student : Demo::OtherStudent);
    }
    // As the client sends it: "type" is the text "1"; sent as the student of the first item.
    nlohmann::json submit(nlohmann::json items)
    {
        if (!items.empty())
            asStudent(items[0]["SysRegID"]);
        return post("/App/YuYueService/", { { "type", "1" }, { "data", std::move(items) } }); }

    nlohmann::json studentDay(const std::string& student, const std::string& day, const std::string& type = "1")
    {
        asStudent(student);
        return post("/App/YuYueService/", request(11, { { "orgid", "1" }, { "SysRegId", student }, { "SearcheSDT", day + "  00:00:01" },
                                                     { "SearcheEDT", day + "  23:59:59 " }, { "type", type } }));
    }
    nlohmann::json coachDay(const std::string& day, std::optional<std::string> approval, const std::string& type)
    {
        nlohmann::json item = { { "orgid", "1" }, { "jiaoLianId", "1" }, { "searchesdt", day + "  00:00:01" },
            { "Searcheedt", day + "  23:59:59 " }, { "YuyueName", "" }, { "type", type } };
        if (approval)
            item["iftongyi"] = *approval;
        actAs(Demo::Coach);
        return post("/App/YuYueService/", request(7, item));
    }
    nlohmann::json ownBookings(const std::string& student, const std::string& type)
    {
        asStudent(student);
        return post("/App/YuYueService/", request(4, { { "orgid", "1" }, { "SysRegId", student }, { "type", type } }));
    }
    // Many students at once ask for one coach hour of the booking type.
    void raceForOneHour(const std::string& type, const std::string& day);

    // Coach 1 rejects its undecided booking of the day that starts at `start` ("2015/6/2 14:00:00").
    void rejectUndecided(const std::string& day, const std::string& start)
    {
        std::string id;
        const auto undecided = coachDay(day, "", "");
        for (const auto& booking : undecided["yuyueInfo"])
            if (booking["SDT"] == start)
                id = booking["ID"];
        ASSERT_FALSE(id.empty()) << start;
        actAs(Demo::Coach);
        ASSERT_EQ(post("/App/YuYueService/", request(12, { { "type", "1" }, { "iftongyi", "0" }, { "ids", id }, { "jiaolianID", "1" } }))["err"],
            "1200");
    }

    // The student, enrolled at school 1, learns subject two with the coach: what the school's
    // own tools record, written straight into the database.
    void learnsWithCoach(const std::string& student, const std::string& coach)
    {
        SqliteConnection db((m_folder / "service.db").string());
        db.run("INSERT INTO enrolments (school_id, name, status, enrolled_at) VALUES (1, '学员', '4', '2015-05-01 09:00:00')", {});
        std::int64_t enrolment = db.lastInsertId();
        db.run("INSERT INTO subject_assignments (enrolment_id, subject, coach_id) VALUES (?, '2', ?)", { enrolment, coach });
        db.run("UPDATE students SET school_id = 1, enrolment_id = ?, status = '4', authenticated = '1' WHERE id = ?", { enrolment, student });
    }

    // The free-booking screen's query of a coach's day: it names no student.
    nlohmann::json coachSlots(const std::string& coach, const std::string& day)
    {
        asStudent("1");
        return post("/App/YuYueService/", request(7, { { "orgid", "1" }, { "jiaoLianId", coach }, { "SearcheSDT", day + "  00:00:01" },
                                                   { "SearcheEDT", day + "  23:59:59 " }, { "type", "2" } }));
    }
    static std::vector<std::string> starts(const nlohmann::json& list)
    {
        std::vector<std::string> result;
        for (const auto& booking : list)
            result.push_back(booking["SDT"]);
        return result;
    }
    static std::vector<std::string> ids(const nlohmann::json& list)
    {
        std::vector<std::string> result;
        for (const auto& booking : list)
            result.push_back(booking["ID"]);
        return result;
    }
};

TEST_F(BookingTest, ASubmissionBecomesOneUndecidedBookingPerHour)
{
    auto reply = submit({ bookingSlot("1", "2015-06-03", 9), bookingSlot("1", "2015-06-03", 8) });
    ASSERT_EQ(reply["err"], "100") << reply.dump();

    auto day = studentDay("1", "2015-06-03");
    ASSERT_EQ(day["err"], "1100");
    EXPECT_EQ(starts(day["Info"]), (std::vector<std::string> { "2015/6/3 8:00:00", "2015/6/3 9:00:00" }));
    const auto& booking = day["Info"][0];
    EXPECT_EQ(booking["EDT"], "2015/6/3 8:59:00");
    EXPECT_EQ(booking["IFTongyi"], " ");
    EXPECT_EQ(booking["ifjs"], "0");
    EXPECT_EQ(booking["type"], "1");
    EXPECT_EQ(booking["JiaoLianName"], "王建国");
    EXPECT_EQ(booking["YuyueName"], "张三");

    auto pending = coachDay("2015-06-03", "", "1");
    ASSERT_EQ(pending["err"], "700");
    EXPECT_EQ(pending["yuyueInfo"].size(), 2u);
    EXPECT_TRUE(coachDay("2015-06-03", "1", "1")["yuyueInfo"].empty());
}

TEST_F(BookingTest, TheNumberTypeIsAcceptedToo)
{
    actAs(Demo::Student);
    EXPECT_EQ(post("/App/YuYueService/", requestItems(1, { bookingSlot("1", "2015-06-03", 10) }))["err"], "100");
}

TEST_F(BookingTest, ListsFilterByDayCoachStudentTypeAndDecision)
{
    // Demo bookings of coach 1 on 2015-06-02: 张三 9:00 pending, 10:00 approved, 14:00 rejected
    // (general); 李四 11:00 pending, 15:00 approved (free).
    // 张三's general day shows the hours 张三 holds and those 李四 holds with 张三's coach (11:00
    // and 15:00), whatever type the query names; the rejected 14:00 holds no hour.
    const std::vector<std::string> zhangsHours = { "2015/6/2 9:00:00", "2015/6/2 10:00:00", "2015/6/2 11:00:00", "2015/6/2 15:00:00" };
    EXPECT_EQ(starts(studentDay("1", "2015-06-02")["Info"]), zhangsHours);
    EXPECT_EQ(starts(studentDay("1", "2015-06-02", "2")["Info"]), zhangsHours);
    EXPECT_EQ(starts(studentDay("2", "2015-06-02", "2")["Info"]), (std::vector<std::string> { "2015/6/2 11:00:00", "2015/6/2 15:00:00" }));

    EXPECT_EQ(starts(coachDay("2015-06-02", "", "1")["yuyueInfo"]), (std::vector<std::string> { "2015/6/2 9:00:00" }));
    EXPECT_EQ(starts(coachDay("2015-06-02", "1", "1")["yuyueInfo"]), (std::vector<std::string> { "2015/6/2 10:00:00" }));
    EXPECT_EQ(starts(coachDay("2015-06-02", "0", "1")["yuyueInfo"]), (std::vector<std::string> { "2015/6/2 14:00:00" }));
    EXPECT_EQ(coachDay("2015-06-02", std::nullopt, "2")["yuyueInfo"].size(), 2u);
    EXPECT_TRUE(coachDay("2015-06-04", std::nullopt, "1")["yuyueInfo"].empty());

    auto own = ownBookings("2", "2");
    ASSERT_EQ(own["err"], "400");
    EXPECT_EQ(own["yuyueInfo"].size(), 3u);
    std::vector<std::string> states;
    for (const auto& booking : own["yuyueInfo"])
        states.push_back(booking["IFTongyi"]);
    EXPECT_EQ(states, (std::vector<std::string> { " ", " ", "1" }));
}

TEST_F(BookingTest, DayBoundsAreReadWhateverTheirBlanks)
{
    actAs(Demo::Student);
    for (const char* bound : { "2015-06-02  00:00:01", "2015-06-02 00:00:01", " 2015-06-02\t00:00:01 ", "2015/6/2 0:00:01" }) {
        auto reply = post("/App/YuYueService/", request(11, { { "orgid", "1" }, { "SysRegId", "1" }, { "SearcheSDT", bound },
                                                          { "SearcheEDT", "2015-06-02   23:59:59  " }, { "type", "1" } }));
        EXPECT_EQ(reply["err"], "1100") << bound;
        EXPECT_EQ(reply["Info"].size(), 4u) << bound;
    }
}

TEST_F(BookingTest, AnHourTakenByAnotherStudentIsRefusedAndTheWholeSubmissionKeptOut)
{
    // 李四 holds 11:00 on 2015-06-02 with coach 1; 张三 asks for 12:00 and 11:00 at once.
    auto reply = submit({ bookingSlot("1", "2015-06-02", 12), bookingSlot("1", "2015-06-02", 11) });
    EXPECT_EQ(reply["err"], "101");
    EXPECT_FALSE(reply["msg"].get<std::string>().empty());
    EXPECT_EQ(studentDay("1", "2015-06-02")["Info"].size(), 4u); // no 12:00 left behind

    // A rejected booking frees its hour again.
    EXPECT_EQ(submit({ bookingSlot("2", "2015-06-02", 14, "2") })["err"], "100");
    // Two items for one hour in one submission.
    EXPECT_EQ(submit({ bookingSlot("1", "2015-06-05", 8), bookingSlot("1", "2015-06-05", 8) })["err"], "101");
    EXPECT_TRUE(studentDay("1", "2015-06-05")["Info"].empty());
}

// What a day reply shows is what a booking gets: every hour shown taken is refused, every hour
// shown free is accepted unless it has begun (the screens mark begun hours themselves). Both
// screens' queries, the general day (type 11) and the free booking's coach day (type 7), show
// the hours the student cannot book: held with the coach (not rejected) by anyone, of either
// type, and the student's own hours with any coach.
class DayAsShownTest : public BookingTest {
protected:
    // 张三's own coach is coach 1; on 2015-06-02 at 10:30, besides the demo's bookings, 李四's
    // free 12:00 with coach 1 was rejected, 张三 holds a free 13:00 with coach 1 and a free 16:00
    // with coach 2, and 李四 a free 17:00 with coach 2.
    void SetUp() override
    {
        BookingTest::SetUp();
        ASSERT_EQ(submit({ bookingSlot("2", "2015-06-02", 12, "2") })["err"], "100");
        ASSERT_EQ(submit({ bookingSlot("1", "2015-06-02", 13, "2") })["err"], "100");
        ASSERT_EQ(submit({ bookingSlot("1", "2015-06-02", 16, "2", "2") })["err"], "100");
        ASSERT_EQ(submit({ bookingSlot("2", "2015-06-02", 17, "2", "2") })["err"], "100");
        ASSERT_NO_FATAL_FAILURE(rejectUndecided("2015-06-02", "2015/6/2 12:00:00"));
        m_clock.set(localTime(2015, 6, 2, 10, 30));
    }

    struct Hour {
        int hour;
        const char* what;
        bool shownTaken;
        bool begun;
    };
    static constexpr Hour hours[] = {
        { 8, "begun, nobody's", false, true },
        { 9, "begun, own pending", true, true },
        { 10, "begun, own approved", true, true },
        { 11, "another student's free booking with the own coach", true, false },
        { 12, "another student's, rejected", false, false },
        { 13, "own free booking with the own coach", true, false },
        { 14, "own general booking, rejected", false, false },
        { 15, "another student's approved free booking", true, false },
        { 16, "own free booking with another coach", true, false },
        { 17, "another student's booking with another coach", false, false },
    };

    static bool shows(const nlohmann::json& list, int hour)
    {
        std::string start = "2015/6/2 " + std::to_string(hour) + ":00:00";
        return std::any_of(list.begin(), list.end(), [&](const nlohmann::json& booking) { return booking["SDT"] == start; });
    }

    // Reads the screen's day once, then books each hour with the screen's booking type. Each
    // booking carries a remark of its own, so that none is a copy of one the student holds (a
    // copy is answered as the success it was).
    void checkEveryHour(const std::function<nlohmann::json()>& dayReply, const std::string& bookingType)
    {
        const nlohmann::json shown = dayReply();
        for (const Hour& h : hours) {
            SCOPED_TRACE(std::to_string(h.hour) + ":00, " + h.what);
            EXPECT_EQ(shows(shown, h.hour), h.shownTaken);
            nlohmann::json item = bookingSlot("1", "2015-06-02", h.hour, bookingType);
            item["Remark"] = "再约一次";
            bool accepted = submit({ item })["err"] == "100";
            EXPECT_EQ(accepted, !shows(shown, h.hour) && !h.begun);
        }
    }
};

TEST_F(DayAsShownTest, TheGeneralDayShowsTakenExactlyTheHoursAGeneralBookingIsRefused)
{
    auto day = studentDay("1", "2015-06-02");
    ASSERT_EQ(day["err"], "1100");
    // Other students' hours come without their names or phones; the student's own in full.
    for (const auto& booking : day["Info"]) {
        if (booking.contains("ID"))
            EXPECT_EQ(booking["YuyueName"], "张三") << booking.dump();
        else
            EXPECT_EQ(booking, (nlohmann::json { { "SDT", booking["SDT"] }, { "EDT", booking["EDT"] } })) << "no name, no phone";
    }
    checkEveryHour([this] { return studentDay("1", "2015-06-02")["Info"]; }, "1");
}

TEST_F(DayAsShownTest, TheFreeBookingsCoachDayShowsTakenExactlyTheHoursAFreeBookingIsRefused)
{
    auto day = coachSlots("1", "2015-06-02");
    ASSERT_EQ(day["err"], "700");
    for (const auto& booking : day["yuyueInfo"])
        EXPECT_EQ(booking, (nlohmann::json { { "SDT", booking["SDT"] }, { "EDT", booking["EDT"] } })) << "no name, no phone";
    checkEveryHour([this] { return coachSlots("1", "2015-06-02")["yuyueInfo"]; }, "2");
}

TEST_F(BookingTest, TheFreeBookingsQueryShowsEveryHourTheCoachHoldsWithoutNames)
{
    // Coach 1 on 2015-06-02: 张三 9:00 (pending) and 10:00 (approved) general, 14:00 rejected;
    // 李四 11:00 and 15:00 free.
    auto day = coachSlots("1", "2015-06-02");
    ASSERT_EQ(day["err"], "700");
    EXPECT_EQ(starts(day["yuyueInfo"]),
        (std::vector<std::string> { "2015/6/2 9:00:00", "2015/6/2 10:00:00", "2015/6/2 11:00:00", "2015/6/2 15:00:00" }));
    for (const auto& booking : day["yuyueInfo"])
        EXPECT_EQ(booking, (nlohmann::json { { "SDT", booking["SDT"] }, { "EDT", booking["EDT"] } })) << "no name, no phone";
    // Another coach's day shows the asking student's own hours, held with coach 1.
    EXPECT_EQ(starts(coachSlots("2", "2015-06-02")["yuyueInfo"]), (std::vector<std::string> { "2015/6/2 9:00:00", "2015/6/2 10:00:00" }));

    // What it shows free, a free booking gets; what it shows taken, a free booking is refused.
    for (int hour = 8; hour <= 17; ++hour) {
        bool taken = hour == 9 || hour == 10 || hour == 11 || hour == 15;
        EXPECT_EQ(submit({ bookingSlot("1", "2015-06-02", hour, "2") })["err"], taken ? "101" : "100") << hour;
    }
    // The coach's own review still names every student.
    auto review = coachDay("2015-06-02", std::nullopt, "2");
    ASSERT_FALSE(review["yuyueInfo"].empty());
    EXPECT_FALSE(review["yuyueInfo"][0]["YuyueName"].get<std::string>().empty());
}

TEST_F(BookingTest, SubmissionsThatAreNotAnHourSlotOrNameNobodyAreRefused)
{
    struct Case {
        const char* why;
        nlohmann::json item;
        std::string err;
    };
    auto with = [](nlohmann::json item, const char* key, const char* value) {
        item[key] = value;
        return item;
    };
    const nlohmann::json good = bookingSlot("1", "2015-06-06", 9);
    const std::vector<Case> cases = {
        { "half past", with(good, "SDT", "2015-06-06 09:30"), "-1" },
        { "before eight", with(good, "SDT", "2015-06-06 07:00"), "-1" },
        { "after the last slot", with(with(good, "SDT", "2015-06-06 18:00"), "EDT", "2015-06-06  18:59"), "-1" },
        { "end on another day", with(good, "EDT", "2015-06-07  09:59"), "-1" },
        { "no start", with(good, "SDT", ""), "-1" },
        { "unknown booking type", with(good, "type", "4"), "-1" },
        { "unknown coach", with(good, "jiaoLianID", "999"), "101" },
        { "unknown student", with(good, "SysRegID", "999"), "101" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(submit({ c.item })["err"], c.err) << c.why;
    EXPECT_TRUE(studentDay("1", "2015-06-06")["Info"].empty());
    EXPECT_EQ(submit({})["err"], "-1");
}

TEST_F(BookingTest, ABookingOfAnUnknownCoachOrStudentSaysWhoIsUnknown)
{
    struct Case {
        const char* coach;
        const char* student;
        std::string msg;
    };
    const Case cases[] = {
        { "999", "1", "教练不存在,约车申请提交失败" },
        // A student books only in the own name.
        { "1", "999", "无权查看或操作他人的信息" },
        { "999", "999", "无权查看或操作他人的信息" },
    };
    for (const Case& c : cases) {
        auto reply = submit({ bookingSlot(c.student, "2015-06-06", 9, "1", c.coach) });
        EXPECT_EQ(reply["err"], "101") << c.coach << " " << c.student;
        EXPECT_EQ(reply["msg"], c.msg) << c.coach << " " << c.student;
    }
    EXPECT_TRUE(studentDay("1", "2015-06-06")["Info"].empty());
}

TEST_F(BookingTest, ApproveAndRejectSetTheDecisionTheListsShow)
{
    ASSERT_EQ(submit({ bookingSlot("1", "2015-06-03", 8), bookingSlot("1", "2015-06-03", 9), bookingSlot("1", "2015-06-03", 10) })["err"], "100");
    auto bookingIds = ids(coachDay("2015-06-03", "", "1")["yuyueInfo"]);
    ASSERT_EQ(bookingIds.size(), 3u);

    actAs(Demo::Coach);
    auto approve = post("/App/YuYueService/",
        requestItems(5, { { { "id", bookingIds[2] }, { "edt", "" }, { "type", "1" }, { "orgID", "1" }, { "sdt", "" }, { "iftongyi", "1" }, { "jiaoLianID", "1" } },
                            { { "id", bookingIds[0] }, { "edt", "" }, { "type", "1" }, { "orgID", "1" }, { "sdt", "" }, { "iftongyi", "1" }, { "jiaoLianID", "1" } } }));
    ASSERT_EQ(approve["err"], "500") << approve.dump();
    auto reject = post("/App/YuYueService/", request(12, { { "type", "1" }, { "iftongyi", "0" }, { "ids", bookingIds[1] }, { "jiaolianID", "1" } }));
    ASSERT_EQ(reject["err"], "1200") << reject.dump();

    EXPECT_EQ(ids(coachDay("2015-06-03", "1", "1")["yuyueInfo"]), (std::vector<std::string> { bookingIds[0], bookingIds[2] }));
    EXPECT_EQ(ids(coachDay("2015-06-03", "0", "1")["yuyueInfo"]), (std::vector<std::string> { bookingIds[1] }));
    EXPECT_TRUE(coachDay("2015-06-03", "", "1")["yuyueInfo"].empty());

    // The rejected one can be approved again from the rejected tab.
    actAs(Demo::Coach);
    auto reapprove = post("/App/YuYueService/", requestItems(5, { { { "id", bookingIds[1] }, { "iftongyi", "1" }, { "jiaoLianID", "1" } } }));
    EXPECT_EQ(reapprove["err"], "500");
    EXPECT_EQ(coachDay("2015-06-03", "1", "1")["yuyueInfo"].size(), 3u);
}

// Rejected bookings give their hour up for good: several may share it, and one of them is
// approved again only while nobody else holds the hour.
TEST_F(BookingTest, ARejectedBookingIsApprovedAgainOnlyWhileItsHourIsFree)
{
    // Coach 1 on 2015-06-02: 张三's 14:00 was rejected; 李四 takes the hour.
    auto rejected = ids(coachDay("2015-06-02", "0", "1")["yuyueInfo"]);
    ASSERT_EQ(rejected.size(), 1u);
    ASSERT_EQ(submit({ bookingSlot("2", "2015-06-02", 14, "2") })["err"], "100");

    actAs(Demo::Coach);
    auto reapprove = post("/App/YuYueService/", requestItems(5, { { { "id", rejected[0] }, { "iftongyi", "1" }, { "jiaoLianID", "1" } } }));
    EXPECT_NE(reapprove["err"], "500");
    EXPECT_EQ(reapprove["msg"], "审核失败,该时段已有其他预约");
    EXPECT_EQ(ids(coachDay("2015-06-02", "0", "1")["yuyueInfo"]), rejected);

    // 李四's booking rejected too: two rejected bookings on one hour, and the hour free again.
    ASSERT_NO_FATAL_FAILURE(rejectUndecided("2015-06-02", "2015/6/2 14:00:00"));
    EXPECT_EQ(coachDay("2015-06-02", "0", "")["yuyueInfo"].size(), 2u);
    EXPECT_EQ(submit({ bookingSlot("1", "2015-06-02", 14) })["err"], "100");
}

// A database from before the coach's two booking indexes became one (and before the student's
// index held the decision): on the service's next start its bookings stay, the hour rule still
// holds, and a coach's day is read through the new index.
TEST_F(BookingTest, AnOlderDatabaseKeepsItsBookingsAndTheHourRuleAfterTheUpgrade)
{
    ASSERT_EQ(submit({ bookingSlot("2", "2015-06-02", 14, "2") })["err"], "100");
    stopService();
    {
        // The demo's bookings, 14:00 rejected and taken again, in the older shape.
        SqliteConnection old((m_folder / "service.db").string());
        old.exec(R"sql(
DROP INDEX bookings_by_coach_hour;
CREATE UNIQUE INDEX bookings_one_per_coach_hour ON bookings(coach_id, start_at) WHERE approval <> '0';
CREATE INDEX bookings_by_coach ON bookings(coach_id, start_at);
DROP INDEX bookings_by_student_hour;
CREATE INDEX bookings_by_student ON bookings(student_id, start_at);
UPDATE schema_version SET version = 2;
)sql");
    }
    startService();
    {
        SqliteConnection upgraded((m_folder / "service.db").string());
        auto indexes = upgraded.query("SELECT name FROM sqlite_master WHERE type = 'index' AND tbl_name = 'bookings' ORDER BY name", {});
        std::vector<std::string> names;
        for (const auto& row : indexes)
            names.push_back(row.at("name"));
        EXPECT_EQ(names, (std::vector<std::string> { "bookings_by_coach_hour", "bookings_by_student_hour" }));
        auto plan = upgraded.query("EXPLAIN QUERY PLAN SELECT id FROM bookings WHERE coach_id = ? AND start_at >= ? AND start_at <= ?", { "1", "a", "b" });
        ASSERT_FALSE(plan.empty());
        EXPECT_NE(plan.front().at("detail").find("bookings_by_coach_hour"), std::string::npos) << plan.front().at("detail");
    }
    EXPECT_EQ(coachDay("2015-06-02", "0", "1")["yuyueInfo"].size(), 1u);
    EXPECT_EQ(submit({ bookingSlot("1", "2015-06-02", 14) })["err"], "101");
    EXPECT_EQ(submit({ bookingSlot("1", "2015-06-02", 16) })["err"], "100");
}

TEST_F(BookingTest, ASettledBookingRefusesTheWholeDecision)
{
    // Demo booking 2 (2015-06-01 08:00) is approved and settled; booking 5 (2015-06-02 09:00) is pending.
    actAs(Demo::Coach);
    auto approve = post("/App/YuYueService/", requestItems(5, { { { "id", "5" }, { "iftongyi", "1" }, { "jiaoLianID", "1" } },
                                                                  { { "id", "2" }, { "iftongyi", "1" }, { "jiaoLianID", "1" } } }));
    EXPECT_EQ(approve["err"], "501");
    auto reject = post("/App/YuYueService/", request(12, { { "type", "1" }, { "iftongyi", "0" }, { "ids", "5,2" }, { "jiaolianID", "1" } }));
    EXPECT_EQ(reject["err"], "1201");
    actAs(Demo::Coach);
    // Booking 5 stayed pending: nothing of either refused request was kept.
    EXPECT_EQ(ids(coachDay("2015-06-02", "", "1")["yuyueInfo"]), (std::vector<std::string> { "5" }));
    auto settled = coachDay("2015-06-01", std::nullopt, "1")["yuyueInfo"];
    ASSERT_FALSE(settled.empty());
    EXPECT_EQ(settled[0]["ifjs"], "1");
    EXPECT_EQ(settled[0]["IFTongyi"], "1");
}

TEST_F(BookingTest, ACoachDecidesOnlyOwnBookings)
{
    actAs(Demo::Coach);
    auto approve = post("/App/YuYueService/", requestItems(5, { { { "id", "5" }, { "iftongyi", "1" }, { "jiaoLianID", "2" } } }));
    EXPECT_EQ(approve["err"], "501");
    auto reject = post("/App/YuYueService/", request(12, { { "type", "1" }, { "iftongyi", "0" }, { "ids", "5" }, { "jiaolianID", "2" } }));
    EXPECT_EQ(reject["err"], "1201");
    EXPECT_EQ(post("/App/YuYueService/", request(12, { { "type", "1" }, { "iftongyi", "0" }, { "ids", "999" }, { "jiaolianID", "1" } }))["err"], "1201");
    EXPECT_EQ(ids(coachDay("2015-06-02", "", "1")["yuyueInfo"]), (std::vector<std::string> { "5" }));
}

TEST_F(BookingTest, DeletingRemovesOnlyTheStudentsOwnUndecidedBooking)
{
    struct Case {
        const char* why;
        std::string ids;
        std::string student;
        std::string err;
    };
    const std::vector<Case> cases = {
        { "approved", "6", "1", "201" },
        { "rejected", "7", "1", "201" },
        { "another student's", "8", "1", "201" },
        { "unknown", "999", "1", "201" },
        { "own pending with an approved one", "5,6", "1", "201" },
        { "no identifier", "", "1", "-1" },
    };
    for (const auto& c : cases) {
        actAs(Demo::Student);
        auto reply = post("/app/YuYueService/", request(2, { { "ids", c.ids }, { "sysregid", c.student }, { "type", "1" } }));
        EXPECT_EQ(reply["err"], c.err) << c.why;
    }
    EXPECT_EQ(ids(ownBookings("1", "1")["yuyueInfo"]).size(), 6u);

    actAs(Demo::Student);
    auto deleted = post("/app/YuYueService/", request(2, { { "ids", "5" }, { "sysregid", "1" }, { "type", "1" } }));
    EXPECT_EQ(deleted["err"], "200");
    auto remaining = ids(ownBookings("1", "1")["yuyueInfo"]);
    EXPECT_EQ(std::count(remaining.begin(), remaining.end(), "5"), 0);
    EXPECT_EQ(remaining.size(), 5u);
}

TEST_F(BookingTest, ManyStudentsRacingForOneCoachHourStoreExactlyOneBooking)
{
    for (const char* type : { "1", "2" }) {
        SCOPED_TRACE(type);
        raceForOneHour(type, type == std::string("1") ? "2015-06-10" : "2015-06-11");
    }
}

void BookingTest::raceForOneHour(const std::string& type, const std::string& day)
{
    // Fresh students learning with coach 1, each booking coach 1 at 09:00 of the day at the
    // same moment.
    constexpr int racers = 24;
    stopService();
    m_smsPhonesPerAddress = racers;
    startService();
    std::vector<std::string> students, tokens;
    for (int i = 0; i < racers; ++i) {
        m_clock.advance(61);
        students.push_back(registerAndLogin("139" + day.substr(8, 2) + "00" + std::to_string(1000 + i), "pw")["ID"]);
        tokens.push_back(m_token);
        learnsWithCoach(students.back(), "1");
    }
    std::vector<std::string> codes(racers);
    std::vector<std::thread> threads;
    std::atomic<bool> go { false };
    for (int i = 0; i < racers; ++i) {
        threads.emplace_back([&, i] {
            while (!go)
                std::this_thread::yield();
            HttpResult result = postWith("/App/YuYueService/",
                nlohmann::json { { "type", "1" }, { "data", { bookingSlot(students[i], day, 9, type) } } }.dump(), "Bearer " + tokens[i]);
            auto reply = nlohmann::json::parse(result.body, nullptr, false);
            codes[i] = reply.is_object() && reply["err"].is_string() ? reply["err"].get<std::string>() : "no reply";
        });
    }
    go = true;
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(std::count(codes.begin(), codes.end(), "100"), 1);
    EXPECT_EQ(std::count(codes.begin(), codes.end(), "101"), racers - 1);
    EXPECT_EQ(coachDay(day, std::nullopt, type)["yuyueInfo"].size(), 1u);
}

TEST_F(BookingTest, EveryAcknowledgedBookingSurvivesARestart)
{
    std::vector<std::string> acknowledged;
    // 张三 books general hours with the own coach, 李四 (who has no coach yet) free ones.
    for (int hour = 8; hour <= 17; ++hour) {
        bool zhang = hour % 2;
        if (submit({ bookingSlot(zhang ? "1" : "2", "2015-06-12", hour, zhang ? "1" : "2") })["err"] == "100")
            acknowledged.push_back(std::to_string(hour));
    }
    ASSERT_EQ(acknowledged.size(), 10u);
    auto before = coachDay("2015-06-12", std::nullopt, "")["yuyueInfo"];

    stopService();
    startService();

    auto after = coachDay("2015-06-12", std::nullopt, "");
    ASSERT_EQ(after["err"], "700");
    EXPECT_EQ(after["yuyueInfo"], before);
    EXPECT_EQ(after["yuyueInfo"].size(), 10u);
    // The hour rule still holds after the restart.
    EXPECT_EQ(submit({ bookingSlot("1", "2015-06-12", 8) })["err"], "101");
}

// A booking is one hour slot of a day still to come, within the bounded window ahead; the clock
// stands at 2015-06-01 12:00.
TEST_F(BookingTest, OnlyAnHourSlotNotYetBegunAndWithinAYearAheadIsBooked)
{
    struct Case {
        const char* why;
        const char* day;
        int hour;
        const char* err;
    };
    const Case cases[] = {
        { "a century ago", "1900-01-01", 9, "101" },
        { "a past year", "2014-12-31", 9, "101" },
        { "yesterday", "2015-05-31", 17, "101" },
        { "an hour of today that has ended", "2015-06-01", 10, "101" },
        { "the hour of today that begins now", "2015-06-01", 12, "101" },
        { "the next hour of today", "2015-06-01", 13, "100" },
        { "the last day of the window", "2016-05-31", 9, "100" },
        { "the day after the window", "2016-06-01", 9, "101" },
        { "the end of the calendar", "9999-12-31", 17, "101" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(submit({ bookingSlot("1", c.day, c.hour, "2", "2") })["err"], c.err) << c.why;
    auto refused = submit({ bookingSlot("1", "2015-06-01", 11, "2", "2") });
    EXPECT_EQ(refused["msg"], "2015-06-01 11点的时段已经开始,约车申请提交失败");
    EXPECT_EQ(submit({ bookingSlot("1", "2016-06-01", 9, "2", "2") })["msg"], "只能预约365天之内的时段,约车申请提交失败");
}

TEST_F(BookingTest, ABookingEndsWithinTheHourItStarts)
{
    struct Case {
        const char* why;
        const char* start;
        const char* end;
        const char* err;
    };
    const Case cases[] = {
        { "a working day", "2015-06-06 10:00", "2015-06-06  17:59", "-1" },
        { "into the next hour", "2015-06-06 10:00", "2015-06-06  11:00", "-1" },
        { "ends as it starts", "2015-06-06 10:00", "2015-06-06  10:00", "-1" },
        { "the screens' slot", "2015-06-06 10:00", "2015-06-06  10:59", "100" },
    };
    for (const Case& c : cases) {
        nlohmann::json item = bookingSlot("1", "2015-06-06", 10, "2", "2");
        item["SDT"] = c.start;
        item["EDT"] = c.end;
        EXPECT_EQ(submit({ item })["err"], c.err) << c.why;
    }
    // The day bookings of 10:00 to 17:59 once let through.
    EXPECT_EQ(submit({ bookingSlot("2", "2015-06-06", 11, "2", "2") })["err"], "100");
}

// A student sits in one car at a time: one booking an hour, whatever the coach and the type.
TEST_F(BookingTest, AStudentHoldsOneBookingAnHourWithAnyCoach)
{
    struct Case {
        const char* why;
        nlohmann::json first;
        nlohmann::json second;
    };
    const Case cases[] = {
        { "general, then free with another coach", bookingSlot("1", "2015-06-03", 9, "1", "1"), bookingSlot("1", "2015-06-03", 9, "2", "2") },
        { "free, then general with the own coach", bookingSlot("1", "2015-06-04", 9, "2", "2"), bookingSlot("1", "2015-06-04", 9, "1", "1") },
        { "free with two coaches", bookingSlot("1", "2015-06-05", 9, "2", "2"), bookingSlot("1", "2015-06-05", 9, "2", "3") },
    };
    for (const Case& c : cases) {
        ASSERT_EQ(submit({ c.first })["err"], "100") << c.why;
        auto second = submit({ c.second });
        EXPECT_EQ(second["err"], "101") << c.why;
        EXPECT_EQ(second["msg"].get<std::string>().substr(0, 6), "你在") << c.why;
    }
    // The other student still books those hours of the other coaches.
    EXPECT_EQ(submit({ bookingSlot("2", "2015-06-03", 9, "2", "2") })["err"], "100");
}

// Approving a rejected booking again gives the student the hour back: refused while the student
// holds the hour with another coach.
TEST_F(BookingTest, ARejectedBookingIsNotApprovedAgainWhileItsStudentHoldsTheHourElsewhere)
{
    // 张三's general 14:00 of 2015-06-02 with coach 1 was rejected; 张三 books 14:00 with coach 2.
    auto rejected = ids(coachDay("2015-06-02", "0", "1")["yuyueInfo"]);
    ASSERT_EQ(rejected.size(), 1u);
    ASSERT_EQ(submit({ bookingSlot("1", "2015-06-02", 14, "2", "2") })["err"], "100");
    actAs(Demo::Coach);
    auto reapprove = post("/App/YuYueService/", requestItems(5, { { { "id", rejected[0] }, { "iftongyi", "1" }, { "jiaoLianID", "1" } } }));
    EXPECT_EQ(reapprove["err"], "501");
    EXPECT_EQ(reapprove["msg"], "审核失败,该学员在这个时段已有其他预约");
    EXPECT_EQ(ids(coachDay("2015-06-02", "0", "1")["yuyueInfo"]), rejected);
}

// A general booking is with the coach the student learns the current subject with; the free
// booking chooses any coach.
TEST_F(BookingTest, AGeneralBookingIsWithTheStudentsOwnCoachOnly)
{
    struct Case {
        const char* why;
        nlohmann::json item;
        const char* err;
        const char* msg;
    };
    const Case cases[] = {
        { "general with the own coach", bookingSlot("1", "2015-06-03", 8, "1", "1"), "100", "约车申请提交成功" },
        { "general with another coach", bookingSlot("1", "2015-06-03", 9, "1", "2"), "101", "普通预约只能预约自己的科目教练,约车申请提交失败" },
        { "general without a coach", bookingSlot("2", "2015-06-03", 10, "1", "1"), "101", "还没有分配科目教练,不能普通预约" },
        { "free with another coach", bookingSlot("1", "2015-06-03", 11, "2", "2"), "100", "约车申请提交成功" },
        { "free without a coach", bookingSlot("2", "2015-06-03", 12, "2", "1"), "100", "约车申请提交成功" },
    };
    for (const Case& c : cases) {
        auto reply = submit({ c.item });
        EXPECT_EQ(reply["err"], c.err) << c.why;
        EXPECT_EQ(reply["msg"], c.msg) << c.why;
    }
    EXPECT_EQ(starts(studentDay("1", "2015-06-03")["Info"]),
        (std::vector<std::string> { "2015/6/3 8:00:00", "2015/6/3 11:00:00", "2015/6/3 12:00:00" }));
}

// A submission holds one day's hours at most, and is refused whole, whichever item breaks the
// rule: nothing of it is stored. Each good item comes first and is a free booking, which 张三
// has none of before.
TEST_F(BookingTest, ARefusedSubmissionStoresNoneOfItsHours)
{
    nlohmann::json wholeDay = nlohmann::json::array();
    for (int hour = 8; hour <= 17; ++hour)
        wholeDay.push_back(bookingSlot("1", "2015-06-03", hour, "2", "2"));
    nlohmann::json elevenItems = wholeDay;
    elevenItems.push_back(bookingSlot("1", "2015-06-04", 8, "2", "2"));

    struct Case {
        const char* why;
        nlohmann::json items;
    };
    const Case cases[] = {
        { "more than a day's ten slots", elevenItems },
        { "two days", { bookingSlot("1", "2015-06-03", 8, "2", "2"), bookingSlot("1", "2015-06-04", 9, "2", "2") } },
        { "a begun hour", { bookingSlot("1", "2015-06-01", 13, "2", "2"), bookingSlot("1", "2015-06-01", 9, "2", "2") } },
        { "general with another coach", { bookingSlot("1", "2015-06-03", 8, "2", "2"), bookingSlot("1", "2015-06-03", 9, "1", "2") } },
        // 张三 holds 9:00 of 2015-06-02 with coach 1, 李四 holds 11:00.
        { "an hour the student holds with another coach", { bookingSlot("1", "2015-06-02", 8, "2", "2"), bookingSlot("1", "2015-06-02", 9, "2", "3") } },
        { "an hour of the coach taken", { bookingSlot("1", "2015-06-02", 8, "2", "1"), bookingSlot("1", "2015-06-02", 11, "2", "1") } },
        { "not a slot", { bookingSlot("1", "2015-06-03", 8, "2", "2"), bookingSlot("1", "2015-06-03", 18, "2", "2") } },
    };
    for (const Case& c : cases) {
        auto reply = submit(c.items);
        EXPECT_NE(reply["err"], "100") << c.why;
        EXPECT_TRUE(ownBookings("1", "2")["yuyueInfo"].empty()) << c.why;
    }
    EXPECT_EQ(submit(elevenItems)["msg"], "一次最多预约同一天的10个时段,约车申请提交失败");
    EXPECT_EQ(submit({ bookingSlot("1", "2015-06-03", 8, "2", "2"), bookingSlot("1", "2015-06-04", 9, "2", "2") })["msg"],
        "一次只能预约同一天的时段,约车申请提交失败");
    EXPECT_EQ(submit(wholeDay)["err"], "100");
    EXPECT_EQ(ownBookings("1", "2")["yuyueInfo"].size(), 10u);
}

// A student holds a bounded number of hours still to come; hours that have begun or were
// rejected no longer count.
TEST_F(BookingTest, AStudentHoldsABoundedNumberOfUpcomingHours)
{
    // The demo gives 张三 three upcoming hours (today 15:00, and 9:00 and 10:00 of 2015-06-02).
    auto dayOfTen = [](const std::string& day) {
        nlohmann::json items = nlohmann::json::array();
        for (int hour = 8; hour <= 17; ++hour)
            items.push_back(bookingSlot("1", day, hour, "2", "2"));
        return items;
    };
    for (int day = 10; day <= 18; ++day)
        ASSERT_EQ(submit(dayOfTen("2015-06-" + std::to_string(day)))["err"], "100") << day;
    // 93 upcoming hours: seven more fit, eight not.
    nlohmann::json sevenMore = nlohmann::json::array(), eightMore = nlohmann::json::array();
    for (int hour = 8; hour <= 15; ++hour) {
        if (hour < 15)
            sevenMore.push_back(bookingSlot("1", "2015-06-20", hour, "2", "2"));
        eightMore.push_back(bookingSlot("1", "2015-06-20", hour, "2", "2"));
    }
    auto refused = submit(eightMore);
    EXPECT_EQ(refused["err"], "101");
    EXPECT_EQ(refused["msg"], "未开始的预约最多100小时,约车申请提交失败");
    ASSERT_EQ(submit(sevenMore)["err"], "100");
    EXPECT_EQ(submit({ bookingSlot("1", "2015-06-21", 8, "2", "2") })["err"], "101");

    // Once today's 15:00 has begun, one more hour fits.
    m_clock.set(localTime(2015, 6, 1, 15, 30));
    EXPECT_EQ(submit({ bookingSlot("1", "2015-06-21", 8, "2", "2") })["err"], "100");
    EXPECT_EQ(submit({ bookingSlot("1", "2015-06-21", 9, "2", "2") })["err"], "101");
    // A rejected hour frees its place.
    ASSERT_NO_FATAL_FAILURE(rejectUndecided("2015-06-02", "2015/6/2 9:00:00"));
    EXPECT_EQ(submit({ bookingSlot("1", "2015-06-21", 9, "2", "2") })["err"], "100");
}

// Every booking query spans a bounded number of days (the screens ask one), refused beyond it
// with the kind's own refusal code; the coach's and the manager's queries keep working.
TEST_F(BookingTest, ABookingQuerySpansAtMostAMonthOfDays)
{
    struct Case {
        const char* why;
        const char* from;
        const char* to;
        bool answered;
    };
    const Case cases[] = {
        { "one day", "2015-06-02  00:00:01", "2015-06-02  23:59:59 ", true },
        { "31 days", "2015-06-01  00:00:00", "2015-07-01  23:59:59", true },
        { "32 days", "2015-06-01  00:00:00", "2015-07-02  00:00:00", false },
        { "a century", "2000-01-01 00:00:00", "2100-12-31 23:59:59", false },
        { "backwards", "2015-06-02  00:00:00", "2015-06-01  00:00:00", true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        actAs(Demo::Student);
        auto general = post("/App/YuYueService/", request(11, { { "orgid", "1" }, { "SysRegId", "1" }, { "SearcheSDT", c.from },
                                                          { "SearcheEDT", c.to }, { "type", "1" } }));
        EXPECT_EQ(general["err"], c.answered ? "1100" : "1101");
        auto free = post("/App/YuYueService/", request(7, { { "orgid", "1" }, { "jiaoLianId", "1" }, { "SearcheSDT", c.from },
                                                       { "SearcheEDT", c.to }, { "type", "2" } }));
        EXPECT_EQ(free["err"], c.answered ? "700" : "701");
        for (Demo staff : { Demo::Coach, Demo::Manager }) {
            actAs(staff);
            auto review = post("/App/YuYueService/", request(7, { { "orgid", "1" }, { "jiaoLianId", "1" }, { "searchesdt", c.from },
                                                             { "Searcheedt", c.to }, { "YuyueName", "" }, { "type", "1" } }));
            EXPECT_EQ(review["err"], c.answered ? "700" : "701");
        }
    }
    actAs(Demo::Student);
    auto refused = post("/App/YuYueService/", request(11, { { "orgid", "1" }, { "SysRegId", "1" }, { "SearcheSDT", "2000-01-01" },
                                                      { "SearcheEDT", "2100-12-31" }, { "type", "1" } }));
    EXPECT_EQ(refused["msg"], "查询的时间跨度不能超过31天");
    // The whole month holds the demo's bookings of coach 1 from today on.
    actAs(Demo::Coach);
    auto month = post("/App/YuYueService/", request(7, { { "orgid", "1" }, { "jiaoLianId", "1" }, { "searchesdt", "2015-06-01" },
                                                    { "Searcheedt", "2015-07-01" }, { "YuyueName", "" }, { "type", "1" } }));
    EXPECT_EQ(month["yuyueInfo"].size(), 5u);
}

// The schools' clock decides, whatever zone the host runs in: at 02:30 UTC it is 10:30 in 合肥,
// so that day's 10:00 has begun; at 20:30 UTC it is already the next day there, which moves
// the window ahead with it.
TEST_F(BookingTest, TheSchoolsClockDecidesWhateverZoneTheHostRunsIn)
{
    const std::optional<std::string> hostZone = std::getenv("TZ") ? std::optional<std::string>(std::getenv("TZ")) : std::nullopt;
    int hour = 11;
    for (const char* zone : { "UTC", "Asia/Shanghai", "America/New_York" }) {
        SCOPED_TRACE(zone);
        setenv("TZ", zone, 1);
        tzset();
        m_clock.set(utcTime(2015, 6, 3, 2, 30));
        auto begun = submit({ bookingSlot("1", "2015-06-03", 10, "2", "2") });
        EXPECT_EQ(begun["msg"], "2015-06-03 10点的时段已经开始,约车申请提交失败");
        EXPECT_EQ(submit({ bookingSlot("1", "2015-06-03", hour, "2", "2") })["err"], "100");
        m_clock.set(utcTime(2015, 6, 2, 20, 30));
        EXPECT_EQ(submit({ bookingSlot("1", "2016-06-02", hour, "2", "2") })["err"], "100") << "the window's last day";
        EXPECT_EQ(submit({ bookingSlot("1", "2016-06-03", hour, "2", "2") })["err"], "101") << "the day after it";
        ++hour;
    }
    if (hostZone)
        setenv("TZ", hostZone->c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

// The companion booking ("3") is not open: no screen sends it, and no coach's screen lists it
// to decide on. A stored one is still listed as such.
TEST_F(BookingTest, ACompanionBookingIsRefusedAndOnesStoredBeforeStayListed)
{
    auto refused = submit({ bookingSlot("2", "2015-06-03", 9, "3", "1") });
    EXPECT_EQ(refused["err"], "101");
    EXPECT_EQ(refused["msg"], "陪练预约暂未开通,约车申请提交失败");
    EXPECT_TRUE(ownBookings("2", "3")["yuyueInfo"].empty());
    // The hour stays the coach's to give: 张三 books it with the own coach.
    EXPECT_EQ(submit({ bookingSlot("1", "2015-06-03", 9, "1", "1") })["err"], "100");

    {
        SqliteConnection db((m_folder / "service.db").string());
        db.run(R"sql(INSERT INTO bookings (coach_id, student_id, school_id, start_at, end_at, day, booking_type, student_name,
                                           student_mobile, remark, subject, created_at)
                     VALUES (1, 2, 1, '2015-06-04 10:00:00', '2015-06-04 10:59:00', '2015-06-04', '3', '李四', '13800000004', '', '',
                             '2015-05-30 10:00:00'))sql",
            {});
    }
    auto stored = ownBookings("2", "3")["yuyueInfo"];
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0]["Typename"], "陪练");
}

// A booking carries the name and phone of the student signed in, whatever the items say.
TEST_F(BookingTest, ABookingCarriesTheAccountsNameAndPhone)
{
    nlohmann::json item = bookingSlot("2", "2015-06-03", 9, "2", "1");
    item["YuyueName"] = "张三";
    item["YuyueMobile"] = "13800000001";
    ASSERT_EQ(submit({ item })["err"], "100");
    auto pending = coachDay("2015-06-03", "", "2")["yuyueInfo"];
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0]["YuyueName"], "李四");
    EXPECT_EQ(pending[0]["YuyueMobile"], "13800000004");
    EXPECT_EQ(pending[0]["SysRegID"], "2");
}

// Approving a rejected booking again gives the student the hour back: refused when the student
// already holds as many upcoming hours as one may.
TEST_F(BookingTest, ARejectedBookingIsNotApprovedAgainPastTheStudentsUpcomingHours)
{
    // 张三 holds three upcoming hours (today 15:00, and 9:00 and 10:00 of 2015-06-02); the
    // general 14:00 of 2015-06-02 was rejected.
    m_options.bookings.upcomingHoursPerStudent = 4;
    stopService();
    startService();
    auto rejected = ids(coachDay("2015-06-02", "0", "1")["yuyueInfo"]);
    ASSERT_EQ(rejected.size(), 1u);
    ASSERT_EQ(submit({ bookingSlot("1", "2015-06-03", 8, "2", "2") })["err"], "100");
    auto approveAgain = [&] {
        actAs(Demo::Coach);
        return post("/App/YuYueService/", requestItems(5, { { { "id", rejected[0] }, { "iftongyi", "1" }, { "jiaoLianID", "1" } } }));
    };
    auto refused = approveAgain();
    EXPECT_EQ(refused["err"], "501");
    EXPECT_EQ(refused["msg"], "审核失败,该学员未开始的预约已达4小时");
    EXPECT_EQ(ids(coachDay("2015-06-02", "0", "1")["yuyueInfo"]), rejected);
    // Once one of them is rejected, the hour may be approved again.
    ASSERT_NO_FATAL_FAILURE(rejectUndecided("2015-06-02", "2015/6/2 9:00:00"));
    EXPECT_EQ(approveAgain()["err"], "500");
}

// The same submission sent again (the network resent it, the student tapped twice) is answered
// as the success it was and stores nothing more; anything less than the same items, stored,
// is refused as before.
TEST_F(BookingTest, ASubmissionStoredAlreadyIsAnsweredAsASuccess)
{
    const nlohmann::json first = { bookingSlot("1", "2015-06-03", 9, "2", "1"), bookingSlot("1", "2015-06-03", 10, "2", "1") };
    ASSERT_EQ(submit(first)["err"], "100");
    auto again = submit(first);
    EXPECT_EQ(again["err"], "100");
    EXPECT_EQ(again["msg"], "约车申请提交成功");

    nlohmann::json otherCoach = first, otherRemark = first, otherType = first, oneMore = first;
    otherCoach[1]["jiaoLianID"] = "3";
    otherRemark[0]["Remark"] = "换个时间";
    // General bookings with the student's own coach: refused only as hours the student holds.
    otherType[0]["type"] = otherType[1]["type"] = "1";
    oneMore.push_back(bookingSlot("1", "2015-06-03", 11, "2", "1"));
    struct Case {
        const char* why;
        nlohmann::json items;
    };
    const Case cases[] = {
        { "one item with another coach", otherCoach },
        { "one item with another remark", otherRemark },
        { "the same hours as general bookings", otherType },
        { "one hour more", oneMore },
        { "the other student", { bookingSlot("2", "2015-06-03", 9, "2", "1") } },
    };
    for (const Case& c : cases) {
        auto reply = submit(c.items);
        EXPECT_EQ(reply["err"], "101") << c.why;
    }
    EXPECT_EQ(starts(ownBookings("1", "2")["yuyueInfo"]), (std::vector<std::string> { "2015/6/3 9:00:00", "2015/6/3 10:00:00" }));

    // A rejected booking holds nothing: the same hour sent again is a new booking.
    ASSERT_NO_FATAL_FAILURE(rejectUndecided("2015-06-03", "2015/6/3 9:00:00"));
    EXPECT_EQ(submit({ first[0] })["err"], "100");
    EXPECT_EQ(ownBookings("1", "2")["yuyueInfo"].size(), 3u);
}

// A client whose connection closed after the service read its booking, before the reply, sends
// it again on a new connection: the booking is stored once and the second copy is answered as
// a success.
TEST_F(BookingTest, ABookingSentAgainAfterTheConnectionClosedIsStoredOnceAndSucceeds)
{
    const std::string body = nlohmann::json { { "type", "1" }, { "data", { bookingSlot("1", "2015-06-03", 9, "2", "2") } } }.dump();
    // Signed in anew for each copy: the waiting below signs in too, which replaces the token.
    const auto wire = [&] {
        actAs(Demo::Student);
        return "POST /App/YuYueService/ HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\nAuthorization: Bearer " + m_token
            + "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
    };
    {
        RawConnection gone(m_port);
        ASSERT_TRUE(gone.send(wire()));
        // Gone before the reply: the service answers into a closed connection.
    }
    // The first copy is stored before the second is sent, as on a phone whose request was
    // resent after its connection closed.
    for (int wait = 0; wait < 2000 && ownBookings("1", "2")["yuyueInfo"].empty(); ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    RawConnection again(m_port);
    ASSERT_TRUE(again.send(wire()));
    RawResponse reply = again.readResponse();
    ASSERT_EQ(reply.status, 200) << reply.body;
    EXPECT_EQ(nlohmann::json::parse(reply.body)["err"], "100");
    EXPECT_EQ(starts(ownBookings("1", "2")["yuyueInfo"]), (std::vector<std::string> { "2015/6/3 9:00:00" }));
}

// The own coach is the coach assigned last for the subject being learned: a student given a
// new coach books general hours with the new one, and sees the new coach's hours as taken.
TEST_F(BookingTest, TheOwnCoachIsTheOneAssignedLastForTheSubject)
{
    ASSERT_NO_FATAL_FAILURE(learnsWithCoach("2", "2"));
    {
        SqliteConnection db((m_folder / "service.db").string());
        db.run("INSERT INTO subject_assignments (enrolment_id, subject, coach_id) SELECT enrolment_id, '2', 1 FROM students WHERE id = 2", {});
    }
    EXPECT_EQ(submit({ bookingSlot("2", "2015-06-03", 9, "1", "2") })["msg"], "普通预约只能预约自己的科目教练,约车申请提交失败");
    EXPECT_EQ(submit({ bookingSlot("2", "2015-06-03", 10, "1", "1") })["err"], "100");
    // 张三 holds 9:00 and 10:00 of 2015-06-02 with coach 1; 李四's general day shows them taken.
    auto day = studentDay("2", "2015-06-02");
    EXPECT_EQ(starts(day["Info"]), (std::vector<std::string> { "2015/6/2 9:00:00", "2015/6/2 10:00:00", "2015/6/2 11:00:00", "2015/6/2 15:00:00" }));
}

} // namespace
