// The service under a crowd and under attack on loopback: idle and slow connections cost no
// one else anything, oversized or unlengthed requests are refused without the process growing,
// connections over the limits are turned away, and every refusal is JSON.
#include "HttpServer.h"
#include "RawConnection.h"
#include "ServiceFixture.h"

#include <httplib.h>

#include <chrono>
#include <memory>
#include <thread>

namespace {

using namespace std::chrono_literals;

// A bound for "answered at once" that no loaded machine misses, but an order of magnitude under
// the stalls of a server that gives connections threads (5 s to 60 s).
constexpr auto prompt = 3s;

class LimitTest : public ServiceFixture {
protected:
    // Waits (bounded) until the service counts the connections as open.
    bool serviceHolds(size_t connections)
    {
        for (int i = 0; i < 2000000 && m_app->openConnections() < connections; ++i)
            std::this_thread::yield();
        return m_app->openConnections() >= connections;
    }

    // A request as a client on a fresh connection sends it, and how long its answer took.
    std::pair<nlohmann::json, std::chrono::steady_clock::duration> timedNewsList()
    {
        auto started = std::chrono::steady_clock::now();
        auto reply = post("/app/newsservice/", request(4, nlohmann::json::object()));
        return { reply, std::chrono::steady_clock::now() - started };
    }
};

TEST_F(LimitTest, IdleKeepAliveAndByteAtATimeConnectionsDoNotHoldUpOtherClients)
{
    seedDemo();
    constexpr size_t idle = 200, trickling = 8;
    std::vector<std::unique_ptr<RawConnection>> idleConnections, tricklers;
    // Idle keep-alive connections: one request answered, then silence.
    for (size_t i = 0; i < idle; ++i) {
        idleConnections.push_back(std::make_unique<RawConnection>(m_port));
        if (i % 20 == 0) {
            ASSERT_TRUE(idleConnections.back()->send("POST /app/newsservice/ HTTP/1.1\r\nHost: a\r\nContent-Length: 22\r\n\r\n{\"type\":4,\"data\":[{}]}"));
            EXPECT_EQ(idleConnections.back()->readResponse().status, 200);
        }
    }
    const std::string head = "POST /app/newsservice/ HTTP/1.1\r\nHost: slow.example\r\nX-Padding: " + std::string(2000, 'p') + "\r\n";
    for (size_t i = 0; i < trickling; ++i)
        tricklers.push_back(std::make_unique<RawConnection>(m_port));
    ASSERT_TRUE(serviceHolds(idle + trickling));

    // Between the normal requests every trickler sends one byte more of its head.
    size_t position = 0;
    for (int round = 0; round < 30; ++round) {
        for (auto& trickler : tricklers)
            trickler->send(head.substr(position, 1));
        ++position;
        auto [reply, took] = timedNewsList();
        EXPECT_EQ(reply["err"], "400") << reply.dump();
        EXPECT_LT(took, prompt) << "round " << round;
    }
    // The idle ones are still served on their connection.
    ASSERT_TRUE(idleConnections.front()->send("POST /app/newsservice/ HTTP/1.1\r\nHost: a\r\nContent-Length: 22\r\n\r\n{\"type\":4,\"data\":[{}]}"));
    EXPECT_EQ(idleConnections.front()->readResponse().status, 200);
}

// One deadline for the whole head, and one for the whole body once the head is in: a client
// sending a byte now and then renews neither.
TEST_F(LimitTest, TheHeadAndBodyDeadlinesAreTotalsThatTricklingBytesDoNotRenew)
{
    struct Case {
        const char* name;
        std::chrono::milliseconds HttpLimits::*deadline;
        std::string opening; // sent at once
        std::string trickled; // then a byte of it every 100 ms
    };
    const std::vector<Case> cases = {
        { "head", &HttpLimits::headTimeout, "", "POST /app/newsservice/ HTTP/1.1\r\nHost: x\r\nX-Padding: " + std::string(4000, 'p') },
        { "body", &HttpLimits::bodyTimeout, "POST /App/FeedbackService HTTP/1.1\r\nHost: x\r\nContent-Length: 16000\r\n\r\n",
            std::string(16000, 'a') },
    };
    for (const auto& c : cases) {
        stopService();
        m_limits = {};
        m_limits.*c.deadline = 1s;
        startService();
        RawConnection trickler(m_port);
        ASSERT_TRUE(trickler.send(c.opening)) << c.name;
        // For at most 20 s: a deadline renewed at each byte never ends this.
        bool closed = false;
        for (size_t i = 0; i < 200 && !closed; ++i) {
            trickler.send(c.trickled.substr(i % c.trickled.size(), 1));
            closed = trickler.closedWithin(100ms);
        }
        EXPECT_TRUE(closed) << c.name;
    }
}

// Thousands of heads from several addresses, each announcing the largest body and sending none of
// it, cost the bodies' budget nothing: while they stay open, a login, a day query and the news list
// from another address are answered as ever. (Counted by what they announce, the heads alone would
// take the whole budget.)
TEST_F(LimitTest, HeadsThatAnnounceBodiesAndSendNoneHoldUpNoOtherClient)
{
    seedDemo();
    constexpr size_t heads = 2100, addresses = 10;
    ASSERT_GT(heads * m_limits.maxBodyBytes, m_limits.maxPendingBodyBytes);
    const std::string head = "POST /App/FeedbackService HTTP/1.1\r\nHost: x\r\nContent-Type: application/json\r\nContent-Length: "
        + std::to_string(m_limits.maxBodyBytes) + "\r\n\r\n";
    std::vector<std::unique_ptr<RawConnection>> flood;
    for (size_t i = 0; i < heads; ++i) {
        std::string from = "127.0.0." + std::to_string(2 + i % addresses);
        flood.push_back(std::make_unique<RawConnection>(m_port, from.c_str()));
        ASSERT_TRUE(flood.back()->send(head)) << i;
    }
    ASSERT_TRUE(serviceHolds(heads));

    auto login = studentLogin("13800000001", "xueche123");
    EXPECT_EQ(login["err"], "300") << login.dump();
    m_token = login.value("token", "");
    const std::string day = "2015-06-02";
    auto dayQuery = post("/App/YuYueService/", request(11, { { "orgid", "1" }, { "SysRegId", "1" }, { "SearcheSDT", day + "  00:00:01" }, { "SearcheEDT", day + "  23:59:59 " }, { "type", "1" } }));
    EXPECT_EQ(dayQuery["err"], "1100") << dayQuery.dump();
    EXPECT_EQ(post("/app/newsservice/", request(4, nlohmann::json::object()))["err"], "400");
    // The flood is still there: none of it was answered or closed.
    EXPECT_GE(m_app->openConnections(), heads);
}

TEST_F(LimitTest, AKeptAliveConnectionIsClosedWhenIdleTooLong)
{
    stopService();
    m_limits.idleTimeout = 1s;
    startService();
    RawConnection client(m_port);
    ASSERT_TRUE(client.send("POST /app/newsservice/ HTTP/1.1\r\nHost: a\r\nContent-Length: 22\r\n\r\n{\"type\":4,\"data\":[{}]}"));
    EXPECT_EQ(client.readResponse().status, 200);
    EXPECT_TRUE(client.closedWithin(20s));
}

TEST_F(LimitTest, OversizedHeadsAndBodiesAreRefusedWithoutTheProcessGrowing)
{
    struct FloodCase {
        const char* name;
        std::string head;
        bool chunked;
        int status;
    };
    const std::vector<FloodCase> cases = {
        { "endless header", "POST /App/FeedbackService HTTP/1.1\r\nHost: x\r\nX-Fill: ", false, 431 },
        { "endless chunked body",
            "POST /App/FeedbackService HTTP/1.1\r\nHost: x\r\nContent-Type: application/json\r\nTransfer-Encoding: chunked\r\n\r\n", true, 413 },
        { "body over the limit by its length", "POST /App/FeedbackService HTTP/1.1\r\nHost: x\r\nContent-Length: 1073741824\r\n\r\n", false, 413 },
        { "body without a length", "POST /App/FeedbackService HTTP/1.1\r\nHost: x\r\nContent-Type: application/json\r\n\r\n", false, 411 },
    };
    constexpr size_t sent = 64 << 20;
    std::string letters(64 * 1024, 'a');
    // Chunks of 64 KiB, each with its size line: the parser sees a well-formed, endless body.
    std::string chunk = "10000\r\n" + letters + "\r\n";
    // Warm up, so that the first case does not pay for memory every later one reuses.
    post("/app/newsservice/", request(4, nlohmann::json::object()));
    size_t before = residentBytes();
    for (const auto& c : cases) {
        RawConnection attacker(m_port);
        RawResponse answer = attacker.flood(c.head, c.chunked ? chunk : letters, sent);
        // The answer may be lost when the service cuts a sender off; if it came, it is JSON.
        if (answer.status != 0) {
            EXPECT_EQ(answer.status, c.status) << c.name;
            auto reply = nlohmann::json::parse(answer.body, nullptr, false);
            ASSERT_TRUE(reply.is_object()) << c.name << ": " << answer.body;
            EXPECT_EQ(reply["err"], "-1") << c.name;
            EXPECT_TRUE(reply["msg"].is_string()) << c.name;
        }
    }
    size_t after = residentBytes();
    // 256 MiB went out; a server that buffered it would have grown by about as much.
    EXPECT_LT(after, before + (24 << 20)) << "grew from " << before << " to " << after;
    EXPECT_EQ(post("/app/newsservice/", request(4, nlohmann::json::object()))["err"], "400");
}

TEST_F(LimitTest, ConnectionsOverTheLimitsAreTurnedAwayWithAJsonAnswer)
{
    for (bool perAddress : { true, false }) {
        stopService();
        m_limits = {};
        (perAddress ? m_limits.maxConnectionsPerAddress : m_limits.maxConnections) = 4;
        startService();
        std::vector<std::unique_ptr<RawConnection>> held;
        for (int i = 0; i < 4; ++i)
            held.push_back(std::make_unique<RawConnection>(m_port));
        ASSERT_TRUE(serviceHolds(4));

        RawConnection turnedAway(m_port);
        RawResponse answer = turnedAway.readResponse();
        EXPECT_EQ(answer.status, 503) << perAddress;
        auto reply = nlohmann::json::parse(answer.body, nullptr, false);
        ASSERT_TRUE(reply.is_object()) << answer.body;
        EXPECT_EQ(reply["err"], "-3");
        EXPECT_EQ(m_app->openConnections(), 4u);

        // A place that frees up is taken again.
        held.pop_back();
        bool served = false;
        for (int attempt = 0; attempt < 2000 && !served; ++attempt)
            served = postRaw("/app/newsservice/", R"({"type":4,"data":[{}]})").status == 200;
        EXPECT_TRUE(served) << perAddress;
    }
}

// What no client library sends: every answer is still a JSON object with "err" and "msg" and
// the status that says what went wrong; no exception text, no plain text.
TEST_F(LimitTest, MalformedRequestsAreAnsweredWithJsonAndTheRightStatus)
{
    seedDemo();
    struct RawCase {
        const char* name;
        std::string request;
        int status;
        std::string err;
    };
    const std::string json = R"({"type":4,"data":[{}]})";
    auto post = [&](const std::string& path, const std::string& extraHeaders, const std::string& body) {
        return "POST " + path + " HTTP/1.1\r\nHost: x\r\n" + extraHeaders + "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
    };
    const std::vector<RawCase> cases = {
        { "GET of a service path", "GET /app/newsservice/ HTTP/1.1\r\nHost: x\r\n\r\n", 405, "-2" },
        { "GET of no page", "GET /no/such/page.html HTTP/1.1\r\nHost: x\r\n\r\n", 404, "-2" },
        { "PUT", "PUT /app/newsservice/ HTTP/1.1\r\nHost: x\r\nContent-Length: 0\r\n\r\n", 405, "-2" },
        { "DELETE", "DELETE /News/APPleNewsDetail.aspx HTTP/1.1\r\nHost: x\r\n\r\n", 405, "-2" },
        { "unknown path", post("/app/nothing/", "", json), 404, "-2" },
        { "body not JSON", post("/app/newsservice/", "", "<html>"), 400, "-1" },
        { "not HTTP", "HELLO THERE\r\n\r\n", 400, "-1" },
        { "bad header line", "POST /app/newsservice/ HTTP/1.1\r\nHost x\r\n\r\n", 400, "-1" },
        { "two lengths that differ", "POST /app/newsservice/ HTTP/1.1\r\nHost: x\r\nContent-Length: 2\r\nContent-Length: 5\r\n\r\n{}", 400, "-1" },
        { "absolute target", "GET http://evil.example/app/newsservice/ HTTP/1.1\r\nHost: x\r\n\r\n", 400, "-1" },
        { "Host that is not UTF-8", "POST /app/newsservice/ HTTP/1.1\r\nHost: \xff\xfe\r\nContent-Length: 22\r\n\r\n" + json, 200, "400" },
        { "type beyond any integer", post("/app/newsservice/", "", R"({"type":4294967300,"data":[{}]})"), 400, "-1" },
    };
    for (const auto& c : cases) {
        RawConnection client(m_port);
        ASSERT_TRUE(client.send(c.request)) << c.name;
        RawResponse answer = client.readResponse();
        EXPECT_EQ(answer.status, c.status) << c.name << "\n" << answer.head;
        EXPECT_NE(answer.head.find("application/json"), std::string::npos) << c.name << "\n" << answer.head;
        auto reply = nlohmann::json::parse(answer.body, nullptr, false);
        ASSERT_TRUE(reply.is_object()) << c.name << ": " << answer.body;
        EXPECT_EQ(reply["err"], c.err) << c.name << ": " << answer.body;
        EXPECT_TRUE(reply["msg"].is_string() && !reply["msg"].get<std::string>().empty()) << c.name;
        if (c.status == 405) {
            EXPECT_NE(answer.head.find("Allow: "), std::string::npos) << c.name;
        }
    }
}

// Picture addresses come from the service's own address; a "Host" a client makes up (or one that
// is not even text) changes nothing.
TEST_F(LimitTest, PictureAddressesIgnoreTheHostHeader)
{
    seedDemo();
    const std::string expected = "http://127.0.0.1:" + std::to_string(m_port) + "/demo/images/";
    for (std::string host : { std::string("evil.example"), std::string("\xff\xfe\xfd") }) {
        httplib::Client client("127.0.0.1", m_port);
        auto result = client.Post("/app/JiaoLianService", { { "Host", host } }, request(4, { { "orgid", "1" } }).dump(), "application/json");
        ASSERT_TRUE(result);
        EXPECT_EQ(result->status, 200);
        auto reply = nlohmann::json::parse(result->body, nullptr, false);
        ASSERT_TRUE(reply.is_object() && !reply["Info"].empty()) << result->body;
        std::string photo = reply["Info"][0]["PathUrl"];
        EXPECT_EQ(photo.rfind(expected, 0), 0u) << photo;
    }
}

TEST_F(LimitTest, ASecondServiceOnTheSameAddressFailsAtOnce)
{
    ServiceOptions options;
    options.port = m_port;
    options.databasePath = (m_folder / "second.db").string();
    options.smsOutboxPath = (m_folder / "second-outbox.txt").string();
    ServiceApp::Wiring wiring;
    wiring.logRequests = false;
    ServiceApp second(options, wiring);
    EXPECT_THROW(second.bind(), AddressInUse);
    // The first still answers every request itself.
    EXPECT_EQ(post("/app/newsservice/", request(4, nlohmann::json::object()))["err"], "400");
}

} // namespace
