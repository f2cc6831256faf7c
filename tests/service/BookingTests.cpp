// Bookings from submission to decision: the lists that show them, deleting, approving and
// rejecting, the one-student-per-coach-hour rule under concurrency, and durability.
#include "ServiceFixture.h"
#include "SqliteConnection.h"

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
    // 张三's general day also shows the hours 李四 holds with 张三's coach (11:00 and 15:00).
    EXPECT_EQ(starts(studentDay("1", "2015-06-02")["Info"]),
        (std::vector<std::string> { "2015/6/2 9:00:00", "2015/6/2 10:00:00", "2015/6/2 11:00:00", "2015/6/2 14:00:00",
            "2015/6/2 15:00:00" }));
    EXPECT_TRUE(studentDay("1", "2015-06-02", "2")["Info"].empty());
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
        EXPECT_EQ(reply["Info"].size(), 5u) << bound;
    }
}

TEST_F(BookingTest, AnHourTakenByAnotherStudentIsRefusedAndTheWholeSubmissionKeptOut)
{
    // 李四 holds 11:00 on 2015-06-02 with coach 1; 张三 asks for 12:00 and 11:00 at once.
    auto reply = submit({ bookingSlot("1", "2015-06-02", 12), bookingSlot("1", "2015-06-02", 11) });
    EXPECT_EQ(reply["err"], "101");
    EXPECT_FALSE(reply["msg"].get<std::string>().empty());
    EXPECT_EQ(studentDay("1", "2015-06-02")["Info"].size(), 5u); // no 12:00 left behind

    // A rejected booking frees its hour again.
    EXPECT_EQ(submit({ bookingSlot("2", "2015-06-02", 14, "2") })["err"], "100");
    // Two items for one hour in one submission.
    EXPECT_EQ(submit({ bookingSlot("1", "2015-06-05", 8), bookingSlot("1", "2015-06-05", 8) })["err"], "101");
    EXPECT_TRUE(studentDay("1", "2015-06-05")["Info"].empty());
}

// One hour of a coach goes to one student, whatever the booking type. The student's general day
// shows taken every hour that someone holds with the student's own coach, so that an hour shown
// free is never refused; other students' hours come without their names or phones.
TEST_F(BookingTest, TheGeneralDayShowsTakenTheHoursOthersHoldWithTheOwnCoach)
{
    // Besides the demo's bookings of 2015-06-02, 李四 takes a general hour with 张三's coach and
    // a free hour with another coach.
    ASSERT_EQ(submit({ bookingSlot("2", "2015-06-02", 12, "1") })["err"], "100");
    ASSERT_EQ(submit({ bookingSlot("2", "2015-06-02", 16, "2", "2") })["err"], "100");

    auto day = studentDay("1", "2015-06-02");
    ASSERT_EQ(day["err"], "1100");
    EXPECT_EQ(starts(day["Info"]),
        (std::vector<std::string> { "2015/6/2 9:00:00", "2015/6/2 10:00:00", "2015/6/2 11:00:00", "2015/6/2 12:00:00",
            "2015/6/2 14:00:00", "2015/6/2 15:00:00" }));
    for (const auto& booking : day["Info"]) {
        if (booking.contains("ID"))
            EXPECT_EQ(booking["YuyueName"], "张三") << booking.dump();
        else
            EXPECT_EQ(booking, (nlohmann::json { { "SDT", booking["SDT"] }, { "EDT", booking["EDT"] } })) << "no name, no phone";
    }

    // Every hour shown free is accepted, every hour held (by anyone) refused. 14:00 is the
    // student's own rejected booking: shown as it stands, and its hour free again.
    struct Case {
        int hour;
        const char* err;
    };
    const Case cases[] = { { 8, "100" }, { 9, "101" }, { 10, "101" }, { 11, "101" }, { 12, "101" }, { 13, "100" }, { 15, "101" },
        { 16, "100" }, { 17, "100" } };
    for (const Case& c : cases)
        EXPECT_EQ(submit({ bookingSlot("1", "2015-06-02", c.hour) })["err"], c.err) << c.hour;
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
    EXPECT_TRUE(coachSlots("2", "2015-06-02")["yuyueInfo"].empty());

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
    ASSERT_EQ(submit({ bookingSlot("2", "2015-06-02", 14) })["err"], "100");

    actAs(Demo::Coach);
    auto reapprove = post("/App/YuYueService/", requestItems(5, { { { "id", rejected[0] }, { "iftongyi", "1" }, { "jiaoLianID", "1" } } }));
    EXPECT_NE(reapprove["err"], "500");
    EXPECT_EQ(reapprove["msg"], "审核失败,该时段已有其他预约");
    EXPECT_EQ(ids(coachDay("2015-06-02", "0", "1")["yuyueInfo"]), rejected);

    // 李四's booking rejected too: two rejected bookings on one hour, and the hour free again.
    std::string newHolder;
    const auto undecided = coachDay("2015-06-02", "", "1");
    for (const auto& booking : undecided["yuyueInfo"])
        if (booking["SDT"] == "2015/6/2 14:00:00")
            newHolder = booking["ID"];
    ASSERT_FALSE(newHolder.empty());
    actAs(Demo::Coach);
    ASSERT_EQ(post("/App/YuYueService/", request(12, { { "type", "1" }, { "iftongyi", "0" }, { "ids", newHolder }, { "jiaolianID", "1" } }))["err"], "1200");
    EXPECT_EQ(coachDay("2015-06-02", "0", "1")["yuyueInfo"].size(), 2u);
    EXPECT_EQ(submit({ bookingSlot("1", "2015-06-02", 14) })["err"], "100");
}

// A database from before the coach's two booking indexes became one: on the service's next start
// its bookings stay, the hour rule still holds, and a coach's day is read through the new index.
TEST_F(BookingTest, AnOlderDatabaseKeepsItsBookingsAndTheHourRuleAfterTheUpgrade)
{
    ASSERT_EQ(submit({ bookingSlot("2", "2015-06-02", 14) })["err"], "100");
    stopService();
    {
        // The demo's bookings, 14:00 rejected and taken again, in the older shape.
        SqliteConnection old((m_folder / "service.db").string());
        old.exec(R"sql(
DROP INDEX bookings_by_coach_hour;
CREATE UNIQUE INDEX bookings_one_per_coach_hour ON bookings(coach_id, start_at) WHERE approval <> '0';
CREATE INDEX bookings_by_coach ON bookings(coach_id, start_at);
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
        EXPECT_EQ(names, (std::vector<std::string> { "bookings_by_coach_hour", "bookings_by_student" }));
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
    // Fresh students, each booking coach 1 at 2015-06-10 09:00 at the same moment.
    constexpr int racers = 24;
    stopService();
    m_smsPhonesPerAddress = racers;
    startService();
    std::vector<std::string> students, tokens;
    for (int i = 0; i < racers; ++i) {
        m_clock.advance(61);
        students.push_back(registerAndLogin("139" + day.substr(8, 2) + "00" + std::to_string(1000 + i), "pw")["ID"]);
        tokens.push_back(m_token);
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
    for (int hour = 8; hour <= 17; ++hour) {
        if (submit({ bookingSlot(hour % 2 ? "1" : "2", "2015-06-12", hour, "1") })["err"] == "100")
            acknowledged.push_back(std::to_string(hour));
    }
    ASSERT_EQ(acknowledged.size(), 10u);
    auto before = coachDay("2015-06-12", std::nullopt, "1")["yuyueInfo"];

    stopService();
    startService();

    auto after = coachDay("2015-06-12", std::nullopt, "1");
    ASSERT_EQ(after["err"], "700");
    EXPECT_EQ(after["yuyueInfo"], before);
    EXPECT_EQ(after["yuyueInfo"].size(), 10u);
    // The hour rule still holds after the restart.
    EXPECT_EQ(submit({ bookingSlot("1", "2015-06-12", 8) })["err"], "101");
}

} // namespace
