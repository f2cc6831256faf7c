// A rating is its rater's, of the rater's own coach, and one student stores only a few a day:
// whatever the form's body says, the service files it under the signed-in account.
#include "ServiceFixture.h"
#include "SqliteConnection.h"

namespace {

class RatingTest : public ServiceFixture {
protected:
    void SetUp() override
    {
        ServiceFixture::SetUp();
        seedDemo();
    }
    // The form's body as the app writes it, for the demo student 张三 (ID 1) by default.
    static nlohmann::json form(const std::string& coach, const std::string& student = "1", const std::string& raterName = "张三")
    {
        return { { "OrgID", "1" }, { "JiaoLianID", coach }, { "JiaoLianName", "王建国" }, { "JiaoLianMobile", "13900000001" },
            { "PingJiaType_1", "1" }, { "PingJiaType_2", "0" }, { "remark", "差" }, { "CarNo", "皖A1234学" }, { "SysRegID", student },
            { "PingJiaName", raterName } };
    }
    nlohmann::json rate(const nlohmann::json& item) { return post("/app/PingJiaService/", request(1, item)); }
    HttpResult rateRaw(const nlohmann::json& item) { return postRaw("/app/PingJiaService/", request(1, item).dump()); }
    Records stored()
    {
        SqliteConnection db((m_folder / "service.db").string());
        return db.query("SELECT coach_id, student_id, rater_name, rated_at FROM ratings ORDER BY id", {});
    }
};

TEST_F(RatingTest, ARatingCarriesTheRatersOwnNameWhateverTheFormSays)
{
    actAs(Demo::Student);
    nlohmann::json withoutName = form("1");
    withoutName.erase("PingJiaName");
    for (const nlohmann::json& item : { form("1", "1", "李四"), form("1", "1", ""), withoutName }) {
        ASSERT_EQ(rate(item)["err"], "100") << item.dump();
        EXPECT_EQ(stored().back()["rater_name"], "张三") << item.dump();
    }

    actAs(Demo::Coach);
    auto ofDay = post("/App/PingJiaService/", request(6, { { "orgid", "1" }, { "jiaoLianId", "1" }, { "searchesdt", "2015-06-01  00:00:01" },
                                                           { "Searcheedt", "2015-06-01  23:59:59 " } }));
    ASSERT_EQ(ofDay["err"], "600");
    for (const auto& rating : ofDay["pingjiaInfo"])
        EXPECT_EQ(rating["PingjiaName"], "张三") << rating.dump();
}

TEST_F(RatingTest, OnlyACoachAssignedToTheStudentIsRated)
{
    const std::string notYourCoach = "只能评价为您分配的教练,评价失败";
    struct Case {
        const char* why;
        Demo who;
        nlohmann::json item;
    };
    const std::vector<Case> cases = {
        { "another coach of the student's school", Demo::Student, form("2") },
        { "a coach of another school", Demo::Student, form("4") },
        { "a student without a coach rating the demo coach", Demo::OtherStudent, form("1", "2", "李四") },
    };
    const size_t before = stored().size();
    for (const auto& c : cases) {
        actAs(c.who);
        auto reply = rate(c.item);
        EXPECT_EQ(reply["err"], "101") << c.why;
        EXPECT_EQ(reply["msg"], notYourCoach) << c.why;
    }
    EXPECT_EQ(stored().size(), before);

    // A coach assigned for the other subject is the student's coach too: the rating entry asks
    // for the coach of the subject chosen on the hub.
    {
        SqliteConnection db((m_folder / "service.db").string());
        db.run("INSERT INTO subject_assignments (enrolment_id, subject, coach_id) VALUES (1, '3', 2)", {});
    }
    actAs(Demo::Student);
    EXPECT_EQ(rate(form("2"))["err"], "100");
    EXPECT_EQ(stored().back()["coach_id"], "2");
}

// The demo gives 张三 two ratings this morning (the clock stands at 12:00); five a day in all.
TEST_F(RatingTest, AStudentStoresAFewRatingsADayAndMoreTheNextDay)
{
    actAs(Demo::Student);
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(rate(form("1"))["err"], "100") << i;
    const size_t before = stored().size();

    m_clock.set(localTime(2015, 6, 1, 23, 59) + 59);
    HttpResult bounded = rateRaw(form("1"));
    EXPECT_EQ(bounded.status, 429);
    auto reply = nlohmann::json::parse(bounded.body, nullptr, false);
    EXPECT_EQ(reply["err"], "101");
    EXPECT_EQ(reply["msg"], "每天最多只能提交5条评价,请明天再评价");
    EXPECT_EQ(stored().size(), before);

    m_clock.advance(1);
    EXPECT_EQ(rate(form("1"))["err"], "100") << "a new day at midnight";
}

} // namespace
