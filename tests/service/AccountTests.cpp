// Sign-in, registration with SMS codes, identity authentication and what a student's account
// leads to: the subject coach, the study record and the rosters.
#include "ServiceFixture.h"
#include "SqliteConnection.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace {

// Every test starts from the base fixture's setup and then the demo data, so accounts such as
// 13800000001 and 13800000004 already exist before the first request.
class AccountTest : public ServiceFixture {
protected:
    void SetUp() override
    {
        ServiceFixture::SetUp();
        // seedDemo runs after the base setup, and the demo accounts, schools and enrolments it
        // adds are what every test below expects to find.
        seedDemo();
    }
    // Later requests act as the student who signed in last.
    nlohmann::json studentLogin(const std::string& phone, const std::string& password)
    {
        // A reply without a token leaves m_token as it was, so a refused sign-in does not replace
        // the student who signed in last.
        auto login = ServiceFixture::studentLogin(phone, password);
        if (login.contains("token"))
            m_token = login["token"];
        return login;
    }
    // Sends request type 5 with the ID and phone taken from a login record. IFjiazheng is fixed at
    // "1", inside the 1 to 3 range that the malformed-request test relies on.
    nlohmann::json authenticate(const nlohmann::json& user, const std::string& school, const std::string& card)
    {
        return post("/app/UserService/",
            request(5, { { "OrgId", school }, { "ID", user["ID"] }, { "IFjiazheng", "1" }, { "card", card }, { "phone", user["phone"] } }));
    }
};

// True if the record has any of the three password key spellings, or if its serialized text
// contains "argon2" anywhere, which also catches a hash left under some other key.
bool mentionsPassword(const nlohmann::json& record)
{
    std::string text = record.dump();
    return record.contains("PSD") || record.contains("psd") || record.contains("password") || text.find("argon2") != std::string::npos;
}

TEST_F(AccountTest, StudentLoginAnswersTheRecordTheClientReadsWithoutPassword)
{
    auto reply = studentLogin("13800000001", "xueche123");
    // Success codes are the request type times 100, so a type 3 sign-in answers "300". This demo
    // student already carries IFRegERP "1" and Status "4".
    ASSERT_EQ(reply["err"], "300");
    const auto& user = reply["userInfo"];
    for (const char* key : { "ID", "BMBiaoID", "IFRegERP", "Name", "OrgID", "OrgName", "Status", "phone" })
        EXPECT_TRUE(user.contains(key)) << key;
    EXPECT_EQ(user["IFRegERP"], "1");
    EXPECT_EQ(user["Status"], "4");
    EXPECT_EQ(user["OrgName"], "合肥新华驾校");
    EXPECT_FALSE(mentionsPassword(user));
}

TEST_F(AccountTest, SchoolLoginByMobileOrByAccountName)
{
    // Type 6 accepts either a Phone/PSD pair or a userName/psd pair. The coach signs in by mobile
    // and gets Type "2"; the manager signs in by account name and gets Type "1".
    auto coach = post("/APP/UserService/", request(6, { { "Phone", "13800000002" }, { "PSD", "jiaolian123" } }));
    ASSERT_EQ(coach["err"], "600") << coach.dump();
    EXPECT_EQ(coach["userInfo"]["Type"], "2");
    EXPECT_EQ(coach["userInfo"]["JiaoLianID"], "1");
    EXPECT_EQ(coach["userInfo"]["OrgID"], "1");
    EXPECT_FALSE(mentionsPassword(coach["userInfo"]));

    auto manager = post("/APP/UserService/", request(6, { { "userName", "xinhua_admin" }, { "psd", "guanli123" } }));
    ASSERT_EQ(manager["err"], "600") << manager.dump();
    EXPECT_EQ(manager["userInfo"]["Type"], "1");
    EXPECT_EQ(manager["userInfo"]["UserName"], "xinhua_admin");
    EXPECT_FALSE(mentionsPassword(manager["userInfo"]));
}

TEST_F(AccountTest, WrongCredentialsAreRefusedWithAMessage)
{
    struct Case {
        int type;
        nlohmann::json item;
    };
    // The cases cover a wrong password, an unknown phone, an empty password and the wrong kind of
    // account for each request type.
    const std::vector<Case> cases = {
        { 3, { { "Phone", "13800000001" }, { "PSD", "wrong" } } },
        { 3, { { "Phone", "13899999999" }, { "PSD", "xueche123" } } },
        { 3, { { "Phone", "13800000002" }, { "PSD", "jiaolian123" } } }, // a coach is no student
        { 6, { { "Phone", "13800000002" }, { "PSD", "xueche123" } } },
        { 6, { { "userName", "xinhua_admin" }, { "psd", "" } } },
        { 6, { { "Phone", "13800000001" }, { "PSD", "xueche123" } } }, // a student is no school account
    };
    for (const auto& c : cases) {
        auto reply = post("/app/UserService/", request(c.type, c.item));
        // Failure codes are type*100+1, so type 3 gives "301" and type 6 gives "601". Every case
        // expects the same message, so the reply does not reveal whether the phone or the password
        // was wrong.
        EXPECT_EQ(reply["err"], std::to_string(c.type * 100 + 1)) << c.item.dump();
        EXPECT_EQ(reply["msg"], "用户名或密码错误");
        EXPECT_FALSE(reply.contains("userInfo"));
    }
}

TEST_F(AccountTest, RegistrationWithTheSmsCodeCreatesALoginAndStoresNoPasswordInTheClear)
{
    // A fresh registration gets IFRegERP "0" because it is not yet linked to any enrolment.
    auto user = registerAndLogin("13912345678", "s3cret-pass");
    EXPECT_EQ(user["phone"], "13912345678");
    EXPECT_EQ(user["IFRegERP"], "0");
    // The code is used up.
    auto again = post("/UserService.ashx", request(2, { { "phone", "13912345678" }, { "RndCode", lastSmsCode("13912345678") }, { "password", "x" } }));
    EXPECT_EQ(again["err"], "201");
    // Nothing in the database file spells the password.
    m_app.reset();
    std::ifstream file(m_folder / "service.db", std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::ifstream wal(m_folder / "service.db-wal", std::ios::binary);
    bytes.append((std::istreambuf_iterator<char>(wal)), std::istreambuf_iterator<char>());
    EXPECT_EQ(bytes.find("s3cret-pass"), std::string::npos);
}

TEST_F(AccountTest, RegistrationRefusesAWrongExpiredOrMissingCode)
{
    const std::string phone = "13912340000";
    // No code was ever requested for this phone, so any RndCode is refused.
    auto refused = post("/UserService.ashx", request(2, { { "phone", phone }, { "RndCode", "123456" }, { "password", "pw" } }));
    EXPECT_EQ(refused["err"], "201");
    EXPECT_EQ(refused["msg"], "验证码错误,注册失败");

    // Type 1 requests an SMS code, and "100" means a code was issued.
    ASSERT_EQ(post("/APP/UserService/", request(1, { { "phone", phone } }))["err"], "100");
    std::string code = lastSmsCode(phone);
    ASSERT_EQ(code.size(), 6u);
    // Picks a six-digit code that surely differs from the real one: "000001" if the real code is
    // "000000", otherwise "000000".
    std::string wrong = code == "000000" ? "000001" : "000000";
    EXPECT_EQ(post("/UserService.ashx", request(2, { { "phone", phone }, { "RndCode", wrong }, { "password", "pw" } }))["err"], "201");

    // After ten minutes on the test clock the correct code is refused too. The following login
    // answering "301" shows that none of the three attempts created an account.
    m_clock.advance(10 * 60);
    EXPECT_EQ(post("/UserService.ashx", request(2, { { "phone", phone }, { "RndCode", code }, { "password", "pw" } }))["err"], "201");
    EXPECT_EQ(post("/app/UserService/", request(3, { { "Phone", phone }, { "PSD", "pw" } }))["err"], "301");
}

TEST_F(AccountTest, ACodeCannotBeAskedForAgainWithinAMinute)
{
    const std::string phone = "13912341111";
    ASSERT_EQ(post("/APP/UserService/", request(1, { { "phone", phone } }))["err"], "100");
    std::string first = lastSmsCode(phone);
    // At 59 seconds the repeat request is refused. The extra second on the next step brings the
    // gap to exactly 60, which is enough for a new code.
    m_clock.advance(59);
    // postRaw is used so the HTTP status can be checked as well as the body's err.
    HttpResult tooSoon = postRaw("/APP/UserService/", request(1, { { "phone", phone } }).dump());
    EXPECT_EQ(tooSoon.status, 429) << "a bound reached";
    EXPECT_EQ(nlohmann::json::parse(tooSoon.body, nullptr, false).value("err", ""), "101");
    // The refused request must not have replaced the stored code.
    EXPECT_EQ(lastSmsCode(phone), first);
    m_clock.advance(1);
    EXPECT_EQ(post("/APP/UserService/", request(1, { { "phone", phone } }))["err"], "100");
    // Only the newest code registers.
    std::string second = lastSmsCode(phone);
    // The new code may by chance equal the first. Only when they differ can the old one be shown
    // to be refused.
    if (second != first) {
        EXPECT_EQ(post("/UserService.ashx", request(2, { { "phone", phone }, { "RndCode", first }, { "password", "pw" } }))["err"], "201");
    }
    // "200" is registration success.
    EXPECT_EQ(post("/UserService.ashx", request(2, { { "phone", phone }, { "RndCode", second }, { "password", "pw" } }))["err"], "200");
}

TEST_F(AccountTest, SmsCodeForAnInvalidNumberIsRefusedAndNotSent)
{
    // The inputs are an empty string, ten digits, a leading 2 and a trailing letter. Each is
    // refused with "101", and an empty lastSmsCode shows that no code was recorded.
    for (const char* phone : { "", "1380000000", "23800000001", "1380000000a" }) {
        EXPECT_EQ(post("/APP/UserService/", request(1, { { "phone", phone } }))["err"], "101") << phone;
        EXPECT_EQ(lastSmsCode(phone), "") << phone;
    }
}

TEST_F(AccountTest, AnAlreadyRegisteredPhoneIsNotRegisteredTwice)
{
    ASSERT_EQ(post("/APP/UserService/", request(1, { { "phone", "13800000001" } }))["err"], "100");
    auto reply = post("/UserService.ashx",
        request(2, { { "phone", "13800000001" }, { "RndCode", lastSmsCode("13800000001") }, { "password", "other" } }));
    // "202" is kept apart from "201": the code was right but the phone already has an account.
    // Afterwards the old password still signs in and the new one does not.
    EXPECT_EQ(reply["err"], "202");
    EXPECT_EQ(studentLogin("13800000001", "xueche123")["err"], "300");
    EXPECT_EQ(studentLogin("13800000001", "other")["err"], "301");
}

TEST_F(AccountTest, AuthenticationLinksTheStudentToTheSchoolsEnrolment)
{
    auto user = studentLogin("13800000004", "xueche456")["userInfo"];
    // This demo student starts unauthenticated, so every refusal below can be checked against
    // IFRegERP staying "0".
    ASSERT_EQ(user["IFRegERP"], "0");

    struct Refusal {
        const char* why;
        std::string school;
        std::string card;
        nlohmann::json user;
    };
    // Same record, but with the phone of the other demo student, whose account already exists.
    nlohmann::json otherPhone = user;
    otherPhone["phone"] = "13800000001";
    const std::vector<Refusal> refusals = {
        { "no enrolment with this card", "1", "340104199001019999", user },
        { "enrolment at another school", "2", "340104199001011234", user },
        { "card of a bad shape", "1", "34010419900101123x", user },
        { "phone of another account", "1", "340104199001011234", otherPhone },
        { "card of another student's enrolment", "1", "340104199505051234", user },
    };
    // Each refusal must answer "501" with a non-empty message. The login afterwards confirms that
    // none of them linked the account.
    for (const auto& r : refusals) {
        auto reply = authenticate(r.user, r.school, r.card);
        EXPECT_EQ(reply["err"], "501") << r.why;
        EXPECT_FALSE(reply["msg"].get<std::string>().empty()) << r.why;
    }
    EXPECT_EQ(studentLogin("13800000004", "xueche456")["userInfo"]["IFRegERP"], "0");

    // School 1 with the card ending in 1234 is accepted with "500". The next login then shows
    // IFRegERP "1", OrgID "1", Status "4" and a BMBiaoID.
    auto accepted = authenticate(user, "1", "340104199001011234");
    EXPECT_EQ(accepted["err"], "500") << accepted.dump();
    auto after = studentLogin("13800000004", "xueche456")["userInfo"];
    EXPECT_EQ(after["IFRegERP"], "1");
    EXPECT_EQ(after["OrgID"], "1");
    EXPECT_EQ(after["Status"], "4");
    EXPECT_FALSE(after["BMBiaoID"].get<std::string>().empty());
}

// A stranger who knows 李四's card, and files an application of their own under it, gets
// neither 李四's enrolment nor the study record; 李四 still gets the own enrolment afterwards.
TEST_F(AccountTest, AuthenticationLinksOnlyAnEnrolmentFiledWithTheAccountsOwnPhone)
{
    const std::string card = "340104199001011234"; // 李四's, enrolled at school 1 with 13800000004
    // The token is cleared so the stranger's application is filed without the signed-in student's
    // token.
    m_token.clear();
    // An application of the stranger's own under 李四's card, filed after 李四's.
    ASSERT_EQ(post("/app/BMMobileService/", request(1, enrolmentItem("1", "冒名", card, "13912340000", "5")))["err"], "100");

    auto stranger = registerAndLogin("13912340001", "moming123");
    const std::string notFound
        = "没有找到您在该驾校的报名信息,请核对驾校和身份证号码,并用报名时填写的手机号码登录后认证";
    struct Attempt {
        const char* why;
        nlohmann::json item;
        std::string msg;
    };
    // Builds a type 5 item for school 1 and the shared card, taking the ID and phone as given.
    auto asStranger = [&](std::string id, std::string phone) {
        return nlohmann::json { { "OrgId", "1" }, { "ID", id }, { "IFjiazheng", "1" }, { "card", card }, { "phone", phone } };
    };
    // The three attempts use the stranger's own ID and phone, then the stranger's ID with the
    // victim's phone, then the victim's account ID "2". Each expects its own message.
    const std::vector<Attempt> attempts = {
        { "the card alone", asStranger(stranger["ID"], stranger["phone"]), notFound },
        { "the victim's phone in the item", asStranger(stranger["ID"], "13800000004"), "账号信息不符,认证失败" },
        { "the victim's account in the item", asStranger("2", "13800000004"), "无权查看或操作他人的信息" },
    };
    for (const auto& a : attempts) {
        auto reply = post("/app/UserService/", request(5, a.item));
        EXPECT_EQ(reply["err"], "501") << a.why;
        EXPECT_EQ(reply["msg"], a.msg) << a.why;
    }
    // The stranger's account stays unlinked after all three attempts.
    EXPECT_EQ(studentLogin("13912340001", "moming123")["userInfo"]["IFRegERP"], "0");

    // The rightful student is still accepted. The study record then shows that student's own name,
    // phone and Status "4", not the stranger's newer application.
    auto li = studentLogin("13800000004", "xueche456")["userInfo"];
    ASSERT_EQ(authenticate(li, "1", card)["err"], "500");
    li = studentLogin("13800000004", "xueche456")["userInfo"];
    EXPECT_EQ(li["Status"], "4");
    // Type 4 fetches the study record, keyed by the school and the BMBiaoID the login now reports.
    auto record = post("/app/UserService/", request(4, { { "OrgID", "1" }, { "BMBiaoID", li["BMBiaoID"] } }));
    ASSERT_EQ(record["err"], "400") << record.dump();
    EXPECT_EQ(record["data"]["xuyuan"][0]["Name"], "李四");
    EXPECT_EQ(record["data"]["xuyuan"][0]["phone"], "13800000004");
    EXPECT_EQ(record["data"]["xuyuan"][0]["Status"], "4");
}

// A student who applied more than once is linked to the newest of the own applications, never to
// a newer one filed by someone else with the same card.
TEST_F(AccountTest, AuthenticationLinksTheNewestOfTheStudentsOwnEnrolments)
{
    const std::string card = "340104199001011234";
    // Each filing clears the token first and expects "100".
    auto apply = [&](const std::string& name, const std::string& phone) {
        m_token.clear();
        EXPECT_EQ(post("/app/BMMobileService/", request(1, enrolmentItem("1", name, card, phone)))["err"], "100");
    };
    apply("李四", "13800000004");
    std::string newest;
    {
        SqliteConnection db((m_folder / "service.db").string());
        newest = db.queryOne("SELECT MAX(id) AS id FROM enrolments", {})->at("id");
    }
    apply("别人", "13912340002");

    auto li = studentLogin("13800000004", "xueche456")["userInfo"];
    ASSERT_EQ(authenticate(li, "1", card)["err"], "500");
    li = studentLogin("13800000004", "xueche456")["userInfo"];
    // The link goes to the id noted before the stranger's filing, so the larger, foreign id is
    // passed over. Status "0" belongs to the fresh application rather than the demo enrolment's
    // "4".
    EXPECT_EQ(li["BMBiaoID"], newest);
    EXPECT_EQ(li["Status"], "0");
}

// The client takes every answer to an authentication but "501" for acceptance, so a request the
// service cannot even read must be refused with "501" too, never with the shared error codes.
TEST_F(AccountTest, MalformedAuthenticationIsRefusedWithTheCodeTheClientTests)
{
    auto user = studentLogin("13800000004", "xueche456")["userInfo"];
    const nlohmann::json valid = { { "OrgId", "1" }, { "ID", user["ID"] }, { "IFjiazheng", "1" },
        { "card", "340104199001011234" }, { "phone", user["phone"] } };
    struct Case {
        const char* why;
        const char* key;
        nlohmann::json value; // null removes the key
    };
    const std::vector<Case> cases = {
        { "licence status outside 1 to 3", "IFjiazheng", "4" },
        { "no licence status", "IFjiazheng", nullptr },
        { "no card", "card", nullptr },
        { "no school", "OrgId", nullptr },
        { "student identifier as a number", "ID", 7 },
    };
    // Each case copies the valid item and then removes the key when the value is null, or
    // overwrites it otherwise; for example, ID becomes the number 7 instead of a string.
    for (const auto& c : cases) {
        nlohmann::json item = valid;
        if (c.value.is_null())
            item.erase(c.key);
        else
            item[c.key] = c.value;
        auto reply = post("/app/UserService/", request(5, item));
        EXPECT_EQ(reply["err"], "501") << c.why << ": " << reply.dump();
        EXPECT_FALSE(reply["msg"].get<std::string>().empty()) << c.why;
    }
    // requestItems with an empty array sends a type 5 request that carries no item.
    EXPECT_EQ(post("/app/UserService/", requestItems(5, nlohmann::json::array()))["err"], "501") << "no item at all";
    // None of the malformed requests linked the student.
    EXPECT_EQ(studentLogin("13800000004", "xueche456")["userInfo"]["IFRegERP"], "0");
}

TEST_F(AccountTest, SubjectCoachOfTheLearningSubject)
{
    actAs(Demo::Student);
    // Type 7 asks for the subject two coach and type 8 for the subject three coach, both with the
    // same fields.
    auto subjectTwo = post("/app/UserService/", request(7, { { "type", "1" }, { "orgid", "1" }, { "SysRegId", "1" }, { "bmbiaoid", "1" } }));
    ASSERT_EQ(subjectTwo["err"], "700");
    ASSERT_EQ(subjectTwo["data"].size(), 1u);
    const auto& coach = subjectTwo["data"].back();
    EXPECT_EQ(coach["JiaoLianID"], "1");
    EXPECT_EQ(coach["JiaoLianName"], "王建国");
    EXPECT_EQ(coach["JiaoLianMobile"], "13900000001");
    EXPECT_EQ(coach["CarNo"], "皖A1234学");
    EXPECT_EQ(coach["OrgID"], "1");

    auto subjectThree = post("/app/UserService/", request(8, { { "type", "1" }, { "orgid", "1" }, { "SysRegId", "1" }, { "bmbiaoid", "1" } }));
    EXPECT_EQ(subjectThree["err"], "800");
    // An empty coach list for subject three is still success, "800", not an error.
    EXPECT_TRUE(subjectThree["data"].empty());

    // Another student's enrolment is not handed out.
    auto foreign = post("/app/UserService/", request(7, { { "type", "1" }, { "orgid", "1" }, { "SysRegId", "2" }, { "bmbiaoid", "1" } }));
    EXPECT_EQ(foreign["err"], "701");
}

TEST_F(AccountTest, StudyRecordHoldsTheFiveLists)
{
    actAs(Demo::Student);
    auto reply = post("/app/UserService/", request(4, { { "OrgID", "1" }, { "BMBiaoID", "1" } }));
    ASSERT_EQ(reply["err"], "400");
    const auto& data = reply["data"];
    ASSERT_TRUE(data.is_object());
    // All five lists must be arrays, even when empty as km3 and km4 are.
    for (const char* list : { "km1", "km2", "km3", "km4", "xuyuan" })
        EXPECT_TRUE(data[list].is_array()) << list;
    EXPECT_EQ(data["xuyuan"].back()["Name"], "张三");
    EXPECT_EQ(data["xuyuan"].back()["StatusName"], "科目二学习中");
    EXPECT_EQ(data["km1"].back()["KSScore"], "96");
    EXPECT_EQ(data["km2"].back()["JiaoLianName"], "王建国");
    EXPECT_TRUE(data["km3"].empty());
    EXPECT_TRUE(data["km4"].empty());

    // The same BMBiaoID asked under school 2 must not succeed, and its xuyuan list must hold
    // nothing.
    auto otherSchool = post("/app/UserService/", request(4, { { "OrgID", "2" }, { "BMBiaoID", "1" } }));
    EXPECT_NE(otherSchool["err"], "400");
    EXPECT_TRUE(otherSchool["data"]["xuyuan"].empty());
}

TEST_F(AccountTest, RosterOfTheSchoolAndOfOneCoach)
{
    // The range starts at the beginning of 2015-05-01 and ends on 2015-06-01; the manager's school
    // roster for it holds five students.
    nlohmann::json range = { { "orgId", "1" }, { "searchesdt", "2015-05-01 00:00:00" }, { "searcheedt", "2015-06-01  23:59:59" } };
    actAs(Demo::Manager);
    auto school = post("/app/UserService/", request(10, range));
    ASSERT_EQ(school["err"], "1000");
    EXPECT_EQ(school["Info"].size(), 5u);
    for (const char* key : { "BMBiaoID", "BMDT", "ID", "JFDT", "Name", "OrgID", "Status", "StatusName", "phone" })
        EXPECT_TRUE(school["Info"][0].contains(key)) << key;
    // The roster shows no identity-card numbers, and none are sent.
    for (const auto& student : school["Info"])
        EXPECT_FALSE(student.contains("Card")) << student.dump();

    nlohmann::json ofCoach = range;
    ofCoach["jiaolianid"] = "1";
    actAs(Demo::Coach);
    // Type 9 is one coach's roster and needs jiaolianid. Names are sorted before the comparison,
    // so the order of the reply is not tested.
    auto coach = post("/app/UserService/", request(9, ofCoach));
    ASSERT_EQ(coach["err"], "900");
    std::vector<std::string> names;
    for (const auto& student : coach["Info"])
        names.push_back(student["Name"]);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string> { "张三", "王五", "赵六" }));

    nlohmann::json lastWeek = range;
    // Moving the start to 2015-05-25 leaves three of the five students in the school roster.
    lastWeek["searchesdt"] = "2015-05-25  00:00:00";
    actAs(Demo::Manager);
    EXPECT_EQ(post("/app/UserService/", request(10, lastWeek))["Info"].size(), 3u);
    actAs(Demo::Coach);

    nlohmann::json noCoach = range; // a coach's roster without the coach is a bad request
    // Without jiaolianid the reply is "-1", not the type's own failure code "901".
    EXPECT_EQ(post("/app/UserService/", request(9, noCoach))["err"], "-1");
}

} // namespace
