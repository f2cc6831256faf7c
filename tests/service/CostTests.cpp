// What anyone can make the service spend without signing in stays bounded: a registration costs a
// password hash only with a right code and never holds up logins, a refused login waits for no
// password check, account names, feedback, SMS codes and the bodies being received all have
// bounds, and each bound answers with a message and a status that say what happened.
#include "AttemptLimiter.h"
#include "RawConnection.h"
#include "ServiceFixture.h"
#include "SqliteConnection.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

namespace {

using namespace std::chrono_literals;
using Clocked = std::chrono::steady_clock;

// A POST as the app sends it, from a loopback address of the test's choosing.
RawResponse postFrom(int port, const char* from, const std::string& path, const std::string& body)
{
    RawConnection connection(port, from);
    connection.send("POST " + path + " HTTP/1.1\r\nHost: x\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(body.size())
        + "\r\n\r\n" + body);
    return connection.readResponse();
}

nlohmann::json bodyOf(const RawResponse& response)
{
    auto reply = nlohmann::json::parse(response.body, nullptr, false);
    EXPECT_TRUE(reply.is_object()) << response.head << response.body;
    return reply.is_object() ? reply : nlohmann::json::object();
}

class CostTest : public ServiceFixture {
protected:
    // The service with the demo city, hashing passwords at the running service's cost, and an
    // account whose password was hashed at that cost (the demo city's were hashed cheaply).
    void startHashingForReal()
    {
        seedDemo();
        stopService();
        m_passwordCost = PasswordHasher::Cost::Interactive;
        startService();
        registerAndLogin(costlyPhone, costlyPassword);
        m_token.clear();
    }
    static constexpr const char* costlyPhone = "13912300000";
    static constexpr const char* costlyPassword = "xueche2016";

    Clocked::duration timedLogin(const std::string& phone, const std::string& password, const std::string& expectedErr)
    {
        auto started = Clocked::now();
        auto reply = studentLogin(phone, password);
        auto took = Clocked::now() - started;
        EXPECT_EQ(reply["err"], expectedErr) << reply.dump();
        return took;
    }

    // The median of three logins of the costly account, side by side with whatever runs.
    Clocked::duration medianLogin()
    {
        std::vector<Clocked::duration> times;
        for (int i = 0; i < 3; ++i)
            times.push_back(timedLogin(costlyPhone, costlyPassword, "300"));
        std::sort(times.begin(), times.end());
        return times[1];
    }

    // Runs `work` on `threads` threads, again and again, until `measure` is done.
    template<typename Work, typename Measure>
    auto whileFlooding(int threads, Work work, Measure measure)
    {
        std::atomic<bool> stop = false;
        std::vector<std::thread> flood;
        for (int t = 0; t < threads; ++t)
            flood.emplace_back([&, t] {
                for (int n = 0; !stop; ++n)
                    work(t, n);
            });
        auto result = measure();
        stop = true;
        for (auto& thread : flood)
            thread.join();
        return result;
    }
};

// Registrations (with wrong codes, or with right ones) flooding the service: a login takes about
// as long as when the service is idle, measured side by side; before, it waited for every
// registration's hash queued ahead of it.
TEST_F(CostTest, RegistrationsDoNotHoldUpLogins)
{
    m_options.registrationsPerAddress = 1000000;
    m_smsPhonesPerAddress = 1000;
    startHashingForReal();
    const auto idle = medianLogin();

    auto wrongCodes = [&](int t, int n) {
        std::string phone = "139100" + std::to_string(10000 + t * 1000 + n % 1000);
        auto reply = post("/UserService.ashx", request(2, { { "phone", phone }, { "RndCode", "000000" }, { "password", "xueche2016" } }));
        EXPECT_EQ(reply["err"], "201");
    };
    const auto underWrongCodes = whileFlooding(16, wrongCodes, [&] { return medianLogin(); });
    EXPECT_LT(underWrongCodes, 4 * idle) << "idle " << idle.count() << ", flooded " << underWrongCodes.count();

    // Right codes: each registration is hashed, on threads of its own.
    constexpr int phones = 32;
    std::vector<std::string> codes;
    for (int p = 0; p < phones; ++p) {
        std::string phone = "1392000" + std::to_string(1000 + p);
        ASSERT_EQ(post("/APP/UserService/", request(1, { { "phone", phone } }))["err"], "100");
        codes.push_back(lastSmsCode(phone));
    }
    std::atomic<int> next = 0;
    auto rightCodes = [&](int, int) {
        int p = next++;
        if (p >= phones)
            return std::this_thread::yield();
        std::string phone = "1392000" + std::to_string(1000 + p);
        post("/UserService.ashx", request(2, { { "phone", phone }, { "RndCode", codes[p] }, { "password", "xueche2016" } }));
    };
    const auto underRightCodes = whileFlooding(16, rightCodes, [&] { return medianLogin(); });
    EXPECT_LT(underRightCodes, 4 * idle) << "idle " << idle.count() << ", flooded " << underRightCodes.count();
}

// A login the limiter refuses is answered at once, even while every password checker is busy:
// it does not queue behind the logins that are checked.
TEST_F(CostTest, ALoginRefusedByTheLimiterWaitsForNoPasswordCheck)
{
    startHashingForReal();
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(studentLogin("13800000004", "wrong")["err"], "301");
    const auto idle = medianLogin();
    auto busyLogins = [&](int, int) { studentLogin(costlyPhone, costlyPassword); };
    const auto refused = whileFlooding(8, busyLogins, [&] {
        std::vector<Clocked::duration> times;
        for (int i = 0; i < 3; ++i) {
            auto started = Clocked::now();
            HttpResult result = postRaw("/app/UserService/", request(3, { { "Phone", "13800000004" }, { "PSD", "xueche456" } }).dump());
            times.push_back(Clocked::now() - started);
            EXPECT_EQ(result.status, 429);
            auto reply = nlohmann::json::parse(result.body, nullptr, false);
            EXPECT_EQ(reply.value("err", ""), "301");
            EXPECT_EQ(reply.value("msg", ""), "登录失败次数过多,请稍后再试");
        }
        std::sort(times.begin(), times.end());
        return times[1];
    });
    EXPECT_LT(refused, idle) << "idle login " << idle.count() << ", refused while busy " << refused.count();
}

// A registration with a wrong SMS code is refused before its password is hashed: it is answered
// in a small part of the time one password check takes, measured side by side.
TEST_F(CostTest, AWrongCodeCostsNoPasswordHash)
{
    startHashingForReal();
    const auto idle = medianLogin();
    std::vector<Clocked::duration> times;
    for (int i = 0; i < 3; ++i) {
        auto started = Clocked::now();
        auto reply = post("/UserService.ashx", request(2, { { "phone", "13910000001" }, { "RndCode", "000000" }, { "password", "xueche2016" } }));
        times.push_back(Clocked::now() - started);
        EXPECT_EQ(reply["err"], "201");
    }
    std::sort(times.begin(), times.end());
    EXPECT_LT(4 * times[1], idle) << "idle login " << idle.count() << ", wrong code " << times[1].count();
}

TEST_F(CostTest, RegistrationsFromOneAddressAreBoundedPerHour)
{
    stopService();
    m_options.registrationsPerAddress = 3;
    startService();
    const std::string body = request(2, { { "phone", "13912345670" }, { "RndCode", "000000" }, { "password", "pw" } }).dump();
    for (int i = 0; i < 3; ++i) {
        RawResponse answer = postFrom(m_port, "127.0.0.1", "/UserService.ashx", body);
        EXPECT_EQ(answer.status, 200) << i;
        EXPECT_EQ(bodyOf(answer)["msg"], "验证码错误,注册失败") << i;
    }
    RawResponse bounded = postFrom(m_port, "127.0.0.1", "/UserService.ashx", body);
    EXPECT_EQ(bounded.status, 429);
    EXPECT_EQ(bodyOf(bounded)["err"], "201");
    EXPECT_EQ(bodyOf(bounded)["msg"], "注册过于频繁,请稍后再试");
    // Another address has its own allowance, and the hour ends.
    EXPECT_EQ(postFrom(m_port, "127.0.0.2", "/UserService.ashx", body).status, 200);
    m_clock.advance(3600);
    EXPECT_EQ(postFrom(m_port, "127.0.0.1", "/UserService.ashx", body).status, 200);
}

// Failed logins with 250 KiB names from ten addresses: refused as wrong without being kept, so
// the process does not grow by what they sent (about 50 MiB).
TEST_F(CostTest, OverlongAccountNamesAreRefusedWithoutBeingKept)
{
    stopService();
    m_limits.maxBodyBytes = 1 << 20;
    startService();
    seedDemo();
    const std::string longName(250 * 1024, '1');
    struct Login {
        const char* path;
        int type;
        const char* nameKey;
        const char* passwordKey;
    };
    const std::vector<Login> logins = { { "/app/UserService/", 3, "Phone", "PSD" }, { "/APP/UserService/", 6, "userName", "psd" },
        { "/APP/UserService/", 6, "Phone", "PSD" } };
    postFrom(m_port, "127.0.0.1", "/app/UserService/", request(3, { { "Phone", longName }, { "PSD", "x" } }).dump());
    const size_t before = residentBytes();
    for (int address = 0; address < 10; ++address) {
        const std::string from = "127.0.1." + std::to_string(address + 1);
        for (int n = 0; n < 20; ++n) {
            const Login& login = logins[n % logins.size()];
            std::string name = longName;
            name[n] = '2' + address % 8;
            RawResponse answer = postFrom(m_port, from.c_str(), login.path, request(login.type, { { login.nameKey, name }, { login.passwordKey, "x" } }).dump());
            auto reply = bodyOf(answer);
            EXPECT_EQ(reply["err"], std::to_string(login.type * 100 + 1));
            EXPECT_EQ(reply["msg"], "用户名或密码错误");
        }
    }
    const size_t after = residentBytes();
    EXPECT_LT(after, before + (8 << 20)) << "grew from " << before << " to " << after;
}

// The table of failed logins keeps its size, whatever keys come; the accounts that are shut out
// are the last to go.
TEST(AttemptLimiterTest, TheTableStaysWithinItsBoundAndKeepsTheShutOut)
{
    ManualClock clock(1000000);
    AttemptLimiter limiter(clock, 5, 100);
    for (int i = 0; i < 5; ++i)
        limiter.failed("student:13800000001");
    ASSERT_FALSE(limiter.allows("student:13800000001"));
    for (int i = 0; i < 1000; ++i) {
        limiter.failed("student:guess" + std::to_string(i));
        EXPECT_LE(limiter.trackedKeys(), 100u) << i;
    }
    EXPECT_FALSE(limiter.allows("student:13800000001"));
}

// Each pause in a row lasts twice the one before, up to an hour: the seventh (64 minutes by
// doubling) and every later one last exactly an hour.
TEST(AttemptLimiterTest, PausesDoubleUpToAnHourAndNoFurther)
{
    ManualClock clock(1000000);
    AttemptLimiter limiter(clock, 5);
    const std::int64_t expected[] = { 60, 120, 240, 480, 960, 1920, 3600, 3600 };
    for (std::int64_t pause : expected) {
        SCOPED_TRACE(pause);
        for (int i = 0; i < 5; ++i)
            limiter.failed("student:13800000001");
        clock.advance(pause - 1);
        EXPECT_FALSE(limiter.allows("student:13800000001"));
        clock.advance(1);
        EXPECT_TRUE(limiter.allows("student:13800000001"));
    }
}

TEST_F(CostTest, FeedbackIsBoundedInLengthAndPerAddress)
{
    stopService();
    m_options.feedbackPerAddress = 3;
    startService();
    struct Case {
        const char* what;
        std::string content;
        std::string contact;
        std::string err;
        std::string msg;
    };
    const std::string accepted = "感谢您的反馈,我们会尽快处理";
    const std::vector<Case> cases = {
        { "1000 characters", repeated("教", 1000), "13800000001", "100", accepted },
        { "1001 characters", repeated("教", 1001), "13800000001", "101", "反馈内容不能超过1000字" },
        { "1001 letters", std::string(1001, 'a'), "13800000001", "101", "反馈内容不能超过1000字" },
        { "contact of 51 characters", "教练很耐心", repeated("邮", 51), "101", "联系方式不能超过50字" },
        { "contact of 50 characters", "教练很耐心", repeated("邮", 50), "100", accepted },
    };
    for (const auto& c : cases) {
        RawResponse answer = postFrom(m_port, "127.0.0.3", "/App/FeedbackService", request(1, { { "content", c.content }, { "relation", c.contact } }).dump());
        EXPECT_EQ(answer.status, 200) << c.what;
        EXPECT_EQ(bodyOf(answer)["err"], c.err) << c.what;
        EXPECT_EQ(bodyOf(answer)["msg"], c.msg) << c.what;
    }
    // Two accepted above; one more this hour from that address.
    const std::string body = request(1, { { "content", "场地很好" }, { "relation", "13800000001" } }).dump();
    EXPECT_EQ(bodyOf(postFrom(m_port, "127.0.0.3", "/App/FeedbackService", body))["err"], "100");
    RawResponse bounded = postFrom(m_port, "127.0.0.3", "/App/FeedbackService", body);
    EXPECT_EQ(bounded.status, 429);
    EXPECT_EQ(bodyOf(bounded)["err"], "101");
    EXPECT_EQ(bodyOf(bounded)["msg"], "反馈提交过于频繁,请稍后再试");
    EXPECT_EQ(bodyOf(postFrom(m_port, "127.0.0.4", "/App/FeedbackService", body))["err"], "100");
    m_clock.advance(3600);
    EXPECT_EQ(bodyOf(postFrom(m_port, "127.0.0.3", "/App/FeedbackService", body))["err"], "100");
}

TEST_F(CostTest, EnrolmentsAreBoundedPerAddressAndHour)
{
    seedDemo();
    stopService();
    m_options.enrolmentsPerAddress = 3;
    startService();
    auto application = [](const std::string& school) {
        return request(1, enrolmentItem(school, "周八", "340104199701011234", "13912345678")).dump();
    };
    auto enrolments = [this] {
        SqliteConnection db((m_folder / "service.db").string());
        return std::stoll(db.queryOne("SELECT COUNT(*) AS n FROM enrolments", {})->at("n"));
    };
    const std::int64_t before = enrolments();
    // A refused application does not count.
    EXPECT_EQ(bodyOf(postFrom(m_port, "127.0.0.3", "/app/BMMobileService/", application("999")))["err"], "101");
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(bodyOf(postFrom(m_port, "127.0.0.3", "/app/BMMobileService/", application("1")))["err"], "100") << i;
    RawResponse bounded = postFrom(m_port, "127.0.0.3", "/app/BMMobileService/", application("1"));
    EXPECT_EQ(bounded.status, 429);
    EXPECT_EQ(bodyOf(bounded)["err"], "101");
    EXPECT_EQ(bodyOf(bounded)["msg"], "报名提交过于频繁,请稍后再试");
    EXPECT_EQ(enrolments(), before + 3);

    EXPECT_EQ(bodyOf(postFrom(m_port, "127.0.0.4", "/app/BMMobileService/", application("1")))["err"], "100") << "another address";
    m_clock.advance(3600);
    EXPECT_EQ(bodyOf(postFrom(m_port, "127.0.0.3", "/app/BMMobileService/", application("1")))["err"], "100") << "an hour later";
    EXPECT_EQ(enrolments(), before + 5);
}

// The largest bodies the app sends (a day's ten booking items; feedback at its longest, every
// character escaped as the strictest JSON writer would) fit the default body limit, which refuses
// anything much larger.
TEST_F(CostTest, TheAppsLargestRequestsFitTheBodyLimit)
{
    seedDemo();
    actAs(Demo::Student);
    nlohmann::json items = nlohmann::json::array();
    for (int hour = 8; hour < 18; ++hour)
        items.push_back(bookingSlot("1", "2015-06-03", hour));
    const std::string booking = requestItems(1, items).dump(-1, ' ', true);
    const std::string feedback = request(1, { { "content", repeated("教", 1000) }, { "relation", repeated("邮", 50) } }).dump(-1, ' ', true);
    for (const std::string* body : { &booking, &feedback }) {
        HttpResult result = postRaw(body == &booking ? "/App/YuYueService/" : "/App/FeedbackService", *body);
        EXPECT_NE(result.status, 413) << body->size() << " bytes";
        EXPECT_TRUE(nlohmann::json::parse(result.body, nullptr, false).is_object()) << result.body;
    }
    const std::string oversized = request(1, { { "content", std::string(20 * 1024, 'a') }, { "relation", "x" } }).dump();
    EXPECT_EQ(postRaw("/App/FeedbackService", oversized).status, 413);
}

// Connections that send bodies slowly hold no more than the budget together, nor those of one
// address more than its share, counted by the bytes that arrived: past it a connection is answered
// 503 as its bytes come, and a body that is done gives its room back.
TEST_F(CostTest, BodiesBeingReceivedAreBoundedInTotalAndPerAddress)
{
    const std::string body = request(1, { { "content", std::string(900, 'a') }, { "relation", "13800000001" } }).dump();
    const size_t heldBySlow = body.size() - 1;
    const std::string head = "POST /App/FeedbackService HTTP/1.1\r\nHost: x\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n";
    for (bool perAddress : { false, true }) {
        SCOPED_TRACE(perAddress ? "per address" : "in total");
        stopService();
        m_limits = {};
        (perAddress ? m_limits.maxPendingBodyBytesPerAddress : m_limits.maxPendingBodyBytes) = 4 * body.size();
        startService();
        std::vector<std::unique_ptr<RawConnection>> slow;
        for (int i = 0; i < 4; ++i) {
            slow.push_back(std::make_unique<RawConnection>(m_port, "127.0.0.2"));
            ASSERT_TRUE(slow.back()->send(head + body.substr(0, heldBySlow)));
        }
        for (int i = 0; i < 2000000 && m_app->pendingBodyBytes() < 4 * heldBySlow; ++i)
            std::this_thread::yield();
        ASSERT_EQ(m_app->pendingBodyBytes(), 4 * heldBySlow);

        // Its first bytes no longer fit.
        RawConnection turnedAway(m_port, "127.0.0.2");
        ASSERT_TRUE(turnedAway.send(head + body.substr(0, 10)));
        RawResponse answer = turnedAway.readResponse();
        EXPECT_EQ(answer.status, 503);
        EXPECT_EQ(bodyOf(answer)["err"], "-3");
        EXPECT_EQ(bodyOf(answer)["msg"], "服务器繁忙,请稍后再试");
        EXPECT_EQ(m_app->pendingBodyBytes(), 4 * heldBySlow);

        // Another address has its own share, but no room beyond the whole budget.
        RawConnection elsewhere(m_port, "127.0.0.3");
        ASSERT_TRUE(elsewhere.send(head + body.substr(0, 10)));
        if (perAddress) {
            for (int i = 0; i < 2000000 && m_app->pendingBodyBytes() < 4 * heldBySlow + 10; ++i)
                std::this_thread::yield();
            ASSERT_TRUE(elsewhere.send(body.substr(10)));
        }
        EXPECT_EQ(elsewhere.readResponse().status, perAddress ? 200 : 503);

        ASSERT_TRUE(slow.front()->send(body.substr(heldBySlow)));
        EXPECT_EQ(bodyOf(slow.front()->readResponse())["err"], "100");
        EXPECT_EQ(m_app->pendingBodyBytes(), 3 * heldBySlow);
        // A body that fits beside the others is taken.
        RawConnection admitted(m_port, "127.0.0.2");
        ASSERT_TRUE(admitted.send(head + body.substr(0, 10)));
        ASSERT_TRUE(admitted.send(body.substr(10)));
        EXPECT_EQ(admitted.readResponse().status, 200);
    }
}

TEST_F(CostTest, SmsCodesPerPhoneAreBoundedPerDay)
{
    const std::string phone = "13912347777";
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(post("/APP/UserService/", request(1, { { "phone", phone } }))["err"], "100") << i;
        m_clock.advance(60);
    }
    const std::string last = lastSmsCode(phone);
    HttpResult bounded = postRaw("/APP/UserService/", request(1, { { "phone", phone } }).dump());
    EXPECT_EQ(bounded.status, 429);
    auto reply = nlohmann::json::parse(bounded.body, nullptr, false);
    EXPECT_EQ(reply.value("err", ""), "101");
    EXPECT_EQ(reply.value("msg", ""), "该手机号码今天获取验证码的次数已达上限,请明天再试");
    EXPECT_EQ(lastSmsCode(phone), last) << "no code went out";
    m_clock.advance(24 * 3600);
    EXPECT_EQ(post("/APP/UserService/", request(1, { { "phone", phone } }))["err"], "100");
}

// Five wrong tries spend a code; a new code gives five more, but not past the day's bound: then
// even the right code is refused until the day is over.
TEST_F(CostTest, WrongSmsCodesPerPhoneAreBoundedPerDayOverAllCodes)
{
    const std::string phone = "13912348888";
    auto registerWith = [&](const std::string& code) {
        return postRaw("/UserService.ashx", request(2, { { "phone", phone }, { "RndCode", code }, { "password", "xueche2016" } }).dump());
    };
    auto newCode = [&] {
        m_clock.advance(60);
        EXPECT_EQ(post("/APP/UserService/", request(1, { { "phone", phone } }))["err"], "100");
        std::string code = lastSmsCode(phone);
        return std::make_pair(code, code == "000000" ? std::string("000001") : std::string("000000"));
    };
    for (int round = 0; round < 2; ++round) {
        auto [right, wrong] = newCode();
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(nlohmann::json::parse(registerWith(wrong).body)["err"], "201");
    }
    auto [right, wrong] = newCode();
    HttpResult bounded = registerWith(right);
    EXPECT_EQ(bounded.status, 429);
    auto reply = nlohmann::json::parse(bounded.body, nullptr, false);
    EXPECT_EQ(reply.value("err", ""), "201");
    EXPECT_EQ(reply.value("msg", ""), "验证码错误次数过多,请明天再试");

    m_clock.advance(24 * 3600);
    auto [nextDay, unused] = newCode();
    EXPECT_EQ(nlohmann::json::parse(registerWith(nextDay).body)["err"], "200");
}

} // namespace
