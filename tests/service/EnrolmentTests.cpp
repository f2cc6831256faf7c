// Online enrolment is open to anyone: the service takes the applicant's learning status only from
// a valid sign-in, and bounds what one application may hold.
#include "ServiceFixture.h"
#include "SignInTokens.h"
#include "SqliteConnection.h"

namespace {

// Fixture for the enrolment endpoint. Each test starts on the demo data, sends forms through
// postAuthorized with an explicit Authorization header, and reads the stored rows straight from
// the service's database file.
class EnrolmentTest : public ServiceFixture {
protected:
    void SetUp() override
    {
        ServiceFixture::SetUp();
        seedDemo();
    }
    // An application to school 2, with the "Status" the form sends.
    static nlohmann::json form(const std::string& status) { return enrolmentItem("2", "周八", "340104199701011234", "13912345678", status); }
    nlohmann::json enrol(const nlohmann::json& item, const std::string& authorization)
    {
        return postAuthorized("/app/BMMobileService/", request(1, item), authorization);
    }
    // Opens a fresh SQLite connection on each call, so each check sees what the service has
    // committed so far, ordered by id; back() is the latest application.
    Records enrolments()
    {
        SqliteConnection db((m_folder / "service.db").string());
        return db.query("SELECT name, remark, status FROM enrolments ORDER BY id", {});
    }
};

TEST_F(EnrolmentTest, TheStatusIsTheSignedInStudentsOwnAndEveryoneElsesIsZero)
{
    struct Case {
        const char* who;
        std::string authorization;
        std::string statusSent;
        std::string statusStored;
    };
    // A new login replaces the account's earlier token: 张三 signs in once.
    const std::string zhang = "Bearer " + tokenOf(Demo::Student);
    // Each case sends a status and expects the stored one. Only 张三's valid token gives his own
    // status "4", whatever was sent, even "0". Every other sender, whether signed in,
    // unauthenticated, the coach or bearing an unknown token, is stored as "0".
    const std::vector<Case> cases = {
        { "a visitor", "", "5", "0" },
        { "张三, learning subject two", zhang, "5", "4" },
        { "张三 sending 0", zhang, "0", "4" },
        { "李四, not yet authenticated", "Bearer " + tokenOf(Demo::OtherStudent), "4", "0" },
        { "the coach", "Bearer " + tokenOf(Demo::Coach), "5", "0" },
        // Enrolment asks for no sign-in, so a token that is no good is not refused either.
        { "a token nobody was given", "Bearer " + std::string(64, 'a'), "5", "0" },
    };
    for (const auto& c : cases) {
        auto reply = enrol(form(c.statusSent), c.authorization);
        EXPECT_EQ(reply["err"], "100") << c.who << ": " << reply.dump();
        EXPECT_EQ(enrolments().back()["status"], c.statusStored) << c.who;
    }

    // The token is taken before the clock moves. Advancing by idleSeconds is expected to lapse it,
    // so the same student is then stored as "0".
    std::string lapsing = tokenOf(Demo::Student);
    m_clock.advance(SignInTokens::idleSeconds);
    EXPECT_EQ(enrol(form("5"), "Bearer " + lapsing)["err"], "100");
    EXPECT_EQ(enrolments().back()["status"], "0") << "a lapsed sign-in";

    // erase drops the key altogether, which differs from sending an empty string.
    nlohmann::json withoutStatus = form("");
    withoutStatus.erase("Status");
    EXPECT_EQ(enrol(withoutStatus, "")["err"], "100");
    EXPECT_EQ(enrolments().back()["status"], "0") << "no status sent";
}

TEST_F(EnrolmentTest, NameAndRemarkAreBoundedAndARefusedApplicationStoresNothing)
{
    struct Case {
        const char* what;
        const char* key;
        std::string value;
        std::string err;
        std::string msg;
    };
    // The bound counts characters, not bytes: 30 Chinese characters of several bytes each pass,
    // while 31 ASCII letters are refused. An empty name is accepted.
    const std::vector<Case> cases = {
        { "a name of 30 characters", "Name", repeated("欧", 30), "100", "报名成功" },
        { "a name of 31 characters", "Name", repeated("欧", 31), "101", "姓名不能超过30字" },
        { "a name of 31 letters", "Name", std::string(31, 'a'), "101", "姓名不能超过30字" },
        { "an empty name", "Name", "", "100", "报名成功" },
        { "a remark of 30 characters", "ReMark", repeated("练", 30), "100", "报名成功" },
        { "a remark of 31 characters", "ReMark", repeated("练", 31), "101", "备注不能超过30字" },
        { "a remark of 15 KB", "ReMark", std::string(15000, 'x'), "101", "备注不能超过30字" },
    };
    // stored is the expected row count and rises only for accepted cases, so a refused form that
    // still wrote a row shows up as a mismatch.
    size_t stored = enrolments().size();
    for (const auto& c : cases) {
        nlohmann::json item = form("0");
        item[c.key] = c.value;
        auto reply = enrol(item, "");
        EXPECT_EQ(reply["err"], c.err) << c.what;
        EXPECT_EQ(reply["msg"], c.msg) << c.what;
        if (c.err == "100")
            ++stored;
        EXPECT_EQ(enrolments().size(), stored) << c.what;
    }
}

} // namespace
