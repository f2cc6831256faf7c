// Who may ask what: every request kind that acts for or reads about a person answers only the
// person's own sign-in token, refuses everyone else with the kind's refusal code and changes
// nothing; sign-in tokens lapse; and the token never shows where it must not.
#include "ServiceFixture.h"
#include "ServiceReply.h"
#include "SignInTokens.h"
#include "Storage.h"

#include <sodium.h>

#include <fstream>
#include <iterator>

namespace {

// The demo city (school 1 with coach 1 王建国 and its manager; students 1 张三 and 2 李四) with
// two more staff accounts: coach 2 (李秀英, school 1) and the manager of school 2.
class AccessTest : public ServiceFixture {
protected:
    // The base SetUp starts the service first. Seeding the demo comes before addStaff, because the
    // new staff belong to schools 1 and 2.
    void SetUp() override
    {
        ServiceFixture::SetUp();
        seedDemo();
        addStaff();
    }

    // A new service with a new demo city, the clock back at its start.
    void freshCity()
    {
        // The service is stopped before its folder is wiped, so no storage file is in use during
        // the removal. Resetting the clock to 2015-06-01 12:00 puts the booking hour in
        // protectedKinds back in the future.
        stopService();
        std::filesystem::remove_all(m_folder);
        std::filesystem::create_directories(m_folder);
        m_clock.set(localTime(2015, 6, 1, 12, 0));
        startService();
        seedDemo();
        addStaff();
    }

    // Both staff go in through one write session and count only once it commits. The minimal
    // hasher cost keeps the password hashing cheap.
    void addStaff()
    {
        auto session = m_app->storage().begin(Storage::Access::Write);
        PasswordHasher hasher(PasswordHasher::Cost::Minimal);
        // lixiuying is coach 2 of school 1 (Type "2"). tongda_admin is the manager of school 2
        // (Type "1").
        session->addStaff({ { "UserName", "lixiuying" }, { "Name", "李秀英" }, { "Type", "2" }, { "OrgID", "1" }, { "JiaoLianID", "2" } },
            hasher.hash("jiaolian456"));
        session->addStaff({ { "UserName", "tongda_admin" }, { "Name", "通达驾校管理员" }, { "Type", "1" }, { "OrgID", "2" } }, hasher.hash("guanli456"));
        session->commit();
    }

    // The order matters: protectedKinds lists people as the ints 0 to 5 in this same order, and
    // the tests cast them back.
    enum class Person { Student, OtherStudent, Coach, OtherCoach, Manager, OtherManager };

    // Demo people are signed in through tokenOf. The two added staff log in, and if the reply
    // carries no token the result is an empty string. Each call signs in anew.
    std::string signedIn(Person who)
    {
        switch (who) {
        case Person::Student:
            return tokenOf(Demo::Student);
        case Person::OtherStudent:
            return tokenOf(Demo::OtherStudent);
        case Person::Coach:
            return tokenOf(Demo::Coach);
        case Person::Manager:
            return tokenOf(Demo::Manager);
        case Person::OtherCoach:
            return staffLogin("lixiuying", "jiaolian456").value("token", "");
        case Person::OtherManager:
            return staffLogin("tongda_admin", "guanli456").value("token", "");
        }
        // This is reached only for a value outside the enum, and gives an empty token.
        return {};
    }

    // Everything a refused request could have changed.
    nlohmann::json snapshot()
    {
        auto session = m_app->storage().begin(Storage::Access::Read);
        nlohmann::json state;
        state["bookings"] = recordsJson(session->bookings({}));
        state["ratings"] = recordsJson(session->ratings({}));
        for (const char* student : { "1", "2" })
            state["students"].push_back(recordJson(*session->studentById(student)));
        return state;
    }
};

// Each kind is one request (path and body) and the err code it gives on success. The people who
// must be accepted and those who must be refused are given as Person ints.
struct ProtectedKind {
    const char* name;
    std::string path;
    nlohmann::json body;
    std::string success;
    std::vector<int> owners; // AccessTest::Person values accepted
    std::vector<int> others; // AccessTest::Person values refused
};

// This is coach 1 of school 1 on 2015-06-02. The doubled and trailing spaces in the times are sent
// exactly as written.
const nlohmann::json coachDayItem = { { "orgid", "1" }, { "jiaoLianId", "1" }, { "searchesdt", "2015-06-02  00:00:01" },
    { "Searcheedt", "2015-06-02  23:59:59 " }, { "type", "1" } };
const nlohmann::json ratingsDayItem = { { "orgid", "1" }, { "jiaoLianId", "1" }, { "searchesdt", "2015-06-01  00:00:00" },
    { "Searcheedt", "2015-06-01  23:59:59 " } };
// The school-1 roster runs from 2015-05-01 to the end of 2015-06-01.
const nlohmann::json rosterRange = { { "orgId", "1" }, { "searchesdt", "2015-05-01 00:00:00" }, { "searcheedt", "2015-06-01  23:59:59" } };

std::vector<ProtectedKind> protectedKinds()
{
    using P = int;
    // These ints mirror the order of AccessTest::Person, so the lists below can name people.
    const P student = 0, otherStudent = 1, coach = 2, otherCoach = 3, manager = 4, otherManager = 5;
    // The coach's roster is the school range narrowed to coach 1.
    nlohmann::json rosterOfCoach = rosterRange;
    rosterOfCoach["jiaolianid"] = "1";
    return {
        // An hour still to come once the test's clock has moved a week on (to 2015-06-08 12:00).
        { "booking submission", "/App/YuYueService/", { { "type", "1" }, { "data", { bookingSlot("1", "2015-06-09", 9) } } }, "100", { student },
            { otherStudent, coach, manager } },
        { "booking deletion", "/app/YuYueService/", request(2, { { "ids", "5" }, { "sysregid", "1" }, { "type", "1" } }), "200", { student },
            { otherStudent, coach } },
        { "own booking list", "/App/YuYueService/", request(4, { { "orgid", "1" }, { "SysRegId", "1" }, { "type", "1" } }), "400", { student },
            { otherStudent, coach, manager } },
        { "own day bookings", "/App/YuYueService/",
            request(11, { { "orgid", "1" }, { "SysRegId", "1" }, { "SearcheSDT", "2015-06-02  00:00:01" }, { "SearcheEDT", "2015-06-02  23:59:59 " },
                            { "type", "1" } }),
            "1100", { student }, { otherStudent, coach } },
        { "booking approval", "/App/YuYueService/", requestItems(5, { { { "id", "5" }, { "iftongyi", "1" }, { "jiaoLianID", "1" } } }), "500",
            { coach }, { otherCoach, manager, student } },
        { "booking rejection", "/App/YuYueService/", request(12, { { "type", "1" }, { "iftongyi", "0" }, { "ids", "5" }, { "jiaolianID", "1" } }),
            "1200", { coach }, { otherCoach, manager, student } },
        { "coach's day bookings", "/App/YuYueService/", request(7, coachDayItem), "700", { coach, manager }, { otherCoach, otherManager } },
        { "rating submission", "/app/PingJiaService/",
            request(1, { { "JiaoLianID", "1" }, { "SysRegID", "1" }, { "PingJiaType_1", "4" }, { "PingJiaType_2", "1" }, { "remark", "耐心" } }), "100",
            { student }, { otherStudent, coach } },
        { "rating cancel", "/app/PingJiaService/", request(2, { { "ids", "1" } }), "200", { student }, { otherStudent, coach, manager } },
        { "own ratings", "/app/PingJiaService/", request(4, { { "orgid", "1" }, { "SysRegID", "1" } }), "400", { student }, { otherStudent, coach } },
        { "coach's day ratings", "/App/PingJiaService/", request(6, ratingsDayItem), "600", { coach, manager },
            { otherCoach, otherManager, student } },
        { "subject coach", "/app/UserService/", request(7, { { "type", "1" }, { "orgid", "1" }, { "SysRegId", "1" }, { "bmbiaoid", "1" } }), "700",
            { student }, { otherStudent, coach } },
        { "study record", "/app/UserService/", request(4, { { "OrgID", "1" }, { "BMBiaoID", "1" } }), "400", { student }, { otherStudent, manager } },
        { "identity authentication", "/app/UserService/",
            request(5, { { "OrgId", "1" }, { "ID", "2" }, { "IFjiazheng", "1" }, { "card", "340104199001011234" }, { "phone", "13800000004" } }), "500",
            { otherStudent }, { student, manager } },
        { "coach's roster", "/app/UserService/", request(9, rosterOfCoach), "900", { coach }, { otherCoach, otherManager, student } },
        { "school's roster", "/app/UserService/", request(10, rosterRange), "1000", { manager }, { otherManager, coach, student } },
    };
}

// A refusal code is the success code plus one, so "700" becomes "701".
std::string refusalOf(const std::string& success) { return std::to_string(std::stoi(success) + 1); }

TEST_F(AccessTest, EveryProtectedKindRefusesAnyoneButItsOwnPersonAndChangesNothing)
{
    for (const auto& kind : protectedKinds()) {
        SCOPED_TRACE(kind.name);
        // The refusal code and the starting state are fixed once per kind, before any request is
        // made.
        const std::string refusal = refusalOf(kind.success);
        const nlohmann::json before = snapshot();
        // A refused sign-in is marked 401, so that the client forgets it; another person's data
        // is a 403 (or, where a person sees only their own, the kind's plain refusal), which
        // leaves the sign-in alone.
        struct Refused {
            std::string why;
            std::string authorization;
            std::string msg; // empty: any message
            int status; // 0: 403 or 200, never 401
        };
        // These four carry no usable Bearer token. Each must be a 401 with its exact message.
        std::vector<Refused> refused = {
            { "no token", "", "请先登录", 401 },
            { "another scheme", "Basic " + signedIn(static_cast<Person>(kind.owners[0])), "登录已失效,请重新登录", 401 },
            { "a malformed token", "Bearer not-a-token", "登录已失效,请重新登录", 401 },
            { "a token nobody was given", "Bearer " + std::string(64, 'a'), "登录已失效,请重新登录", 401 },
        };
        // A signed-in person who is not allowed gets status 0 here, which means 403 or 200 and
        // never 401, with any message that is not empty.
        for (int other : kind.others)
            refused.push_back({ "person " + std::to_string(other), "Bearer " + signedIn(static_cast<Person>(other)), "", 0 });
        for (const auto& r : refused) {
            // The body is sent pretty-printed with two-space indentation.
            HttpResult answer = postWith(kind.path, kind.body.dump(2), r.authorization);
            if (r.status)
                EXPECT_EQ(answer.status, r.status) << r.why << ": " << answer.body;
            else
                EXPECT_TRUE(answer.status == 403 || answer.status == 200) << r.why << " answered " << answer.status << ": " << answer.body;
            // Parsing without exceptions turns a body that is not JSON into a discarded value, so
            // the is_object assertion reports it.
            auto reply = nlohmann::json::parse(answer.body, nullptr, false);
            ASSERT_TRUE(reply.is_object()) << r.why << ": " << answer.body;
            EXPECT_EQ(reply["err"], refusal) << r.why << ": " << reply.dump();
            ASSERT_TRUE(reply["msg"].is_string()) << r.why;
            if (!r.msg.empty())
                EXPECT_EQ(reply["msg"], r.msg) << r.why;
            else
                EXPECT_FALSE(reply["msg"].get<std::string>().empty()) << r.why;
            // No refusal reply may carry a token field.
            EXPECT_FALSE(reply.contains("token")) << r.why;
            EXPECT_EQ(snapshot(), before) << r.why << " changed something";
        }

        // A token that lapsed: a week without use.
        std::string lapsing = signedIn(static_cast<Person>(kind.owners[0]));
        // Advancing exactly the idle time lapses the fresh token. Elsewhere, one second less still
        // works.
        m_clock.advance(SignInTokens::idleSeconds);
        HttpResult expiredAnswer = postWith(kind.path, kind.body.dump(2), "Bearer " + lapsing);
        EXPECT_EQ(expiredAnswer.status, 401) << expiredAnswer.body;
        auto expired = nlohmann::json::parse(expiredAnswer.body, nullptr, false);
        EXPECT_EQ(expired["err"], refusal) << expired.dump();
        EXPECT_EQ(expired["msg"], "登录已过期,请重新登录");
        EXPECT_EQ(snapshot(), before) << "an expired token changed something";

        // Each owner signs in afresh, after the week's advance, and must get a 200 with the kind's
        // success code. This is why the booking submission asks for 2015-06-09.
        for (int owner : kind.owners) {
            HttpResult acceptedAnswer = postWith(kind.path, kind.body.dump(2), "Bearer " + signedIn(static_cast<Person>(owner)));
            EXPECT_EQ(acceptedAnswer.status, 200) << acceptedAnswer.body;
            auto accepted = nlohmann::json::parse(acceptedAnswer.body, nullptr, false);
            EXPECT_EQ(accepted["err"], kind.success) << "person " << owner << ": " << accepted.dump();
            EXPECT_FALSE(accepted.contains("token"));
        }
        // Each kind starts again from the demo city.
        freshCity();
    }
}

// Someone signed in who asks after another person's data is told so with 403: their own sign-in
// is good, so nothing marks it as refused (401).
TEST_F(AccessTest, AnotherPersonsDataIsRefusedWith403)
{
    const std::string otherStudent = "Bearer " + signedIn(Person::OtherStudent);
    const std::string coach = "Bearer " + signedIn(Person::Coach);
    const struct {
        const char* what;
        std::string path;
        nlohmann::json body;
        std::string authorization;
        const char* msg;
    } cases[] = {
        { "a student's own bookings", "/App/YuYueService/", request(4, { { "orgid", "1" }, { "SysRegId", "1" }, { "type", "1" } }), otherStudent,
            "无权查看或操作他人的信息" },
        { "another coach's roster", "/app/UserService/", request(9, { { "orgId", "1" }, { "searchesdt", "2015-05-01 00:00:00" },
                                                                      { "searcheedt", "2015-06-01  23:59:59" }, { "jiaolianid", "2" } }),
            coach, "无权查看其他教练的学员" },
        { "another's study record", "/app/UserService/", request(4, { { "OrgID", "1" }, { "BMBiaoID", "1" } }), otherStudent,
            "无权查看他人的学习记录" },
    };
    for (const auto& c : cases) {
        HttpResult answer = postWith(c.path, c.body.dump(2), c.authorization);
        EXPECT_EQ(answer.status, 403) << c.what << ": " << answer.body;
        auto reply = nlohmann::json::parse(answer.body, nullptr, false);
        EXPECT_EQ(reply.value("msg", ""), c.msg) << c.what;
    }
}

// The coach's day read by a student choosing an hour: the hours taken, and nothing of who took them.
TEST_F(AccessTest, AStudentSeesWhichHoursOfACoachAreTakenButNotByWhom)
{
    // post sends the request as the other student, who is not coach 1.
    m_token = tokenOf(Demo::OtherStudent);
    auto reply = post("/App/YuYueService/", request(7, coachDayItem));
    ASSERT_EQ(reply["err"], "700") << reply.dump();
    ASSERT_FALSE(reply["yuyueInfo"].empty());
    // Every returned booking has its start time, SDT, but neither the booker's name nor mobile.
    for (const auto& booking : reply["yuyueInfo"]) {
        EXPECT_TRUE(booking.contains("SDT"));
        EXPECT_FALSE(booking.contains("YuyueName")) << booking.dump();
        EXPECT_FALSE(booking.contains("YuyueMobile")) << booking.dump();
    }
}

// fileHolds reads the whole file as bytes and looks for the text. A file that cannot be opened
// reads as empty and gives false.
bool fileHolds(const std::filesystem::path& path, const std::string& text)
{
    std::ifstream file(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    return bytes.find(text) != std::string::npos;
}

TEST_F(AccessTest, TheTokenShowsOnlyInTheLoginsReply)
{
    auto login = studentLogin("13800000001", "xueche123");
    ASSERT_EQ(login["err"], "300");
    std::string token = login["token"];
    // The token must be 64 characters long.
    EXPECT_EQ(token.size(), 64u) << "256 random bits in hex";
    // Another student's login gets a different token.
    EXPECT_NE(studentLogin("13800000004", "xueche456")["token"], token);
    auto staff = staffLogin("xinhua_admin", "guanli123");
    ASSERT_EQ(staff["err"], "600");
    EXPECT_TRUE(staff["token"].is_string());

    m_token = token;
    // With m_token set to the student's token, every protected kind's reply body is searched for
    // that token.
    for (const auto& kind : protectedKinds()) {
        HttpResult result = postRaw(kind.path, kind.body.dump());
        EXPECT_EQ(result.body.find(token), std::string::npos) << kind.name;
    }
    // Logged without it, whether the request was accepted or refused.
    for (const auto& line : loggedLines())
        EXPECT_EQ(line.find(token), std::string::npos) << line;
    // The log is not empty, so the search above actually checked something.
    EXPECT_FALSE(loggedLines().empty());
    // Not in the database, neither in the clear nor as its text in any other form.
    stopService();
    // Only the top-level entries of the service folder are searched, each read as raw bytes.
    for (const auto& entry : std::filesystem::directory_iterator(m_folder))
        EXPECT_FALSE(fileHolds(entry.path(), token)) << entry.path();
}

TEST_F(AccessTest, ATokenLapsesAfterAWeekUnusedOrAMonthInAllAndANewLoginReplacesIt)
{
    const auto ownList = request(4, { { "orgid", "1" }, { "SysRegId", "1" }, { "type", "1" } });
    auto asks = [&](const std::string& token) { return postAuthorized("/App/YuYueService/", ownList, "Bearer " + token); };

    // Used every six days it stays alive until the month is over.
    std::string token = tokenOf(Demo::Student);
    // The token is used on days 6, 12, 18 and 24: four uses, each within the idle week, so each
    // keeps it alive.
    for (int day = 6; day < 30; day += 6) {
        m_clock.advance(6 * 24 * 3600);
        ASSERT_EQ(asks(token)["err"], "400") << "day " << day;
    }
    // The clock has moved 4 × 6 days. This advance brings the token's age to exactly
    // lifetimeSeconds, and it lapses even though it was used recently.
    m_clock.advance(SignInTokens::lifetimeSeconds - 24 * 6 * 3600 * 4);
    auto lapsed = asks(token);
    EXPECT_EQ(lapsed["err"], "401");
    EXPECT_EQ(lapsed["msg"], "登录已过期,请重新登录");

    // Unused, it lapses after a week to the second.
    token = tokenOf(Demo::Student);
    // At one second short of the idle time the token still works. That use renews it, so the full
    // idle time then lapses it.
    m_clock.advance(SignInTokens::idleSeconds - 1);
    EXPECT_EQ(asks(token)["err"], "400");
    m_clock.advance(SignInTokens::idleSeconds);
    EXPECT_EQ(asks(token)["err"], "401");

    // A new login replaces the earlier token.
    std::string first = tokenOf(Demo::Student);
    // A second login for the same student replaces the first token. The old one then gets the
    // "invalid" message, not the "expired" one.
    std::string second = tokenOf(Demo::Student);
    EXPECT_EQ(asks(second)["err"], "400");
    auto replaced = asks(first);
    EXPECT_EQ(replaced["err"], "401");
    EXPECT_EQ(replaced["msg"], "登录已失效,请重新登录");

    // A restart signs everyone out.
    stopService();
    // After a restart the newest token is refused.
    startService();
    EXPECT_EQ(asks(second)["err"], "401");
}

TEST_F(AccessTest, FailedLoginsPauseTheAccountForAGrowingTime)
{
    // Five wrong passwords in a row pause the account.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(studentLogin("13800000001", "wrong")["msg"], "用户名或密码错误") << i;
    // The right password does not help while the account is paused.
    auto paused = studentLogin("13800000001", "xueche123");
    // While paused, even the right password gets err "301" and no token.
    EXPECT_EQ(paused["err"], "301");
    EXPECT_EQ(paused["msg"], "登录失败次数过多,请稍后再试");
    EXPECT_FALSE(paused.contains("token"));
    // Another account is not held up.
    EXPECT_EQ(studentLogin("13800000004", "xueche456")["err"], "300");

    // After one minute the first pause is over.
    m_clock.advance(60);
    EXPECT_EQ(studentLogin("13800000001", "xueche123")["err"], "300");

    // Failing again pauses it for twice as long; unknown accounts are counted the same way.
    for (const char* account : { "13800000001", "13899999999" }) {
        SCOPED_TRACE(account);
        for (int round = 0; round < 2; ++round) {
            for (int i = 0; i < 5; ++i)
                studentLogin(account, "wrong");
        if (round == 0)
            m_clock.advance(60);
        }
        m_clock.advance(60);
        EXPECT_EQ(studentLogin(account, "wrong")["msg"], "登录失败次数过多,请稍后再试") << "still paused after a minute";
        m_clock.advance(60);
        EXPECT_EQ(studentLogin(account, "wrong")["msg"], "用户名或密码错误") << "free again after two";
    }
    // An unknown staff account, failing once, gets the plain wrong-password message.
    EXPECT_EQ(staffLogin("nobody", "x")["msg"], "用户名或密码错误");
}

TEST_F(AccessTest, FailedLoginsFromOneAddressPauseItWhateverTheAccounts)
{
    // Twenty failed staff logins from one address, each to a different made-up account, pause the
    // address as a whole.
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(staffLogin("guess" + std::to_string(i), "wrong")["err"], "601") << i;
    // The right staff password is then refused with "601" too, until a minute has passed.
    auto paused = staffLogin("xinhua_admin", "guanli123");
    EXPECT_EQ(paused["err"], "601");
    EXPECT_EQ(paused["msg"], "登录失败次数过多,请稍后再试");
    m_clock.advance(60);
    EXPECT_EQ(staffLogin("xinhua_admin", "guanli123")["err"], "600");
}

TEST_F(AccessTest, AnSmsCodeTakesAFewWrongTriesThenIsSpent)
{
    const std::string phone = "13912340000";
    auto registration = [&](const std::string& code) {
        return post("/UserService.ashx", request(2, { { "phone", phone }, { "RndCode", code }, { "password", "xueche2016" } }));
    };
    // err "100" means a code was sent to the phone.
    ASSERT_EQ(post("/APP/UserService/", request(1, { { "phone", phone } }))["err"], "100");
    std::string code = lastSmsCode(phone);
    // The wrong code is chosen so that it always differs from the real one.
    std::string wrong = code == "000000" ? "000001" : "000000";
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(registration(wrong)["err"], "201") << i;
    // Five wrong tries spend the code, so the right one fails afterwards.
    EXPECT_EQ(registration(code)["err"], "201") << "the right code after five wrong ones";

    // A new code, a minute later, works.
    m_clock.advance(60);
    // A minute later the phone can ask again, and a new code is issued.
    ASSERT_EQ(post("/APP/UserService/", request(1, { { "phone", phone } }))["err"], "100");
    // One wrong try, with a code that differs from the new one, does not spend it. The new code
    // then registers with "200".
    EXPECT_EQ(registration(wrong == lastSmsCode(phone) ? code : wrong)["err"], "201");
    EXPECT_EQ(registration(lastSmsCode(phone))["err"], "200");
}

TEST_F(AccessTest, OneAddressAsksCodesForAFewPhonesAnHour)
{
    // Five different phones from one address are each sent a code.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(post("/APP/UserService/", request(1, { { "phone", "1391234000" + std::to_string(i) } }))["err"], "100") << i;
    // The sixth phone within the hour gets 429 with err "101", and no code is sent to it.
    HttpResult bounded = postRaw("/APP/UserService/", request(1, { { "phone", "13912340009" } }).dump());
    EXPECT_EQ(bounded.status, 429) << "a bound reached";
    auto refused = nlohmann::json::parse(bounded.body, nullptr, false);
    EXPECT_EQ(refused.value("err", ""), "101");
    EXPECT_FALSE(refused.value("msg", "").empty());
    EXPECT_TRUE(lastSmsCode("13912340009").empty()) << "nothing sent";
    // A phone already asked for still gets its new code after the minute.
    m_clock.advance(60);
    // A phone already asked for gets a new code after the minute.
    EXPECT_EQ(post("/APP/UserService/", request(1, { { "phone", "13912340001" } }))["err"], "100");
    m_clock.advance(3600);
    // After a further hour, the refused phone is served.
    EXPECT_EQ(post("/APP/UserService/", request(1, { { "phone", "13912340009" } }))["err"], "100");
}

TEST_F(AccessTest, CodesAreKeptUnderTheServersSecretAndNeverLogged)
{
    const std::string phone = "13912345678";
    ASSERT_EQ(post("/APP/UserService/", request(1, { { "phone", phone } }))["err"], "100");
    std::string code = lastSmsCode(phone);
    ASSERT_EQ(code.size(), 6u);
    // Neither the code nor the full phone number may appear in any log line.
    for (const auto& line : loggedLines()) {
        EXPECT_EQ(line.find(code), std::string::npos) << line;
        EXPECT_EQ(line.find(phone), std::string::npos) << line;
    }
    // The log shows the phone masked to its first three and last two digits.
    bool masked = false;
    for (const auto& line : loggedLines())
        masked = masked || line.find("139******78") != std::string::npos;
    EXPECT_TRUE(masked) << "the log notes the code went out";

    // The secret file must hold 32 bytes and be readable and writable by its owner only.
    std::filesystem::path secret = m_folder / "service.db.secret";
    ASSERT_TRUE(std::filesystem::exists(secret));
    EXPECT_EQ(std::filesystem::status(secret).permissions() & std::filesystem::perms::all,
        std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_EQ(std::filesystem::file_size(secret), 32u);

    // The stored hash is keyed: hashing the phone and the code without the secret finds nothing.
    std::string storedHash = m_app->storage().begin(Storage::Access::Read)->smsCode(phone)->codeHash;
    // The stored hash is 64 hex characters, a 32-byte digest.
    EXPECT_EQ(storedHash.size(), 64u);
    // An unkeyed BLAKE2b hash (libsodium's generichash with a null key) of "phone:code" must not
    // match what is stored.
    std::string input = phone + ":" + code;
    unsigned char digest[crypto_generichash_BYTES];
    crypto_generichash(digest, sizeof digest, reinterpret_cast<const unsigned char*>(input.data()), input.size(), nullptr, 0);
    char hex[sizeof digest * 2 + 1];
    sodium_bin2hex(hex, sizeof hex, digest, sizeof digest);
    EXPECT_NE(storedHash, hex);
    // The same secret survives a restart, so codes sent before it still register.
    stopService();
    // The same secret is used after the restart, so the code sent before it still registers with
    // "200".
    startService();
    EXPECT_EQ(post("/UserService.ashx", request(2, { { "phone", phone }, { "RndCode", code }, { "password", "xueche2016" } }))["err"], "200");
}

} // namespace
