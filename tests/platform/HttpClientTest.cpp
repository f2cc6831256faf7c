// The HTTP client against a real server on loopback: what arrives at the server, and what the
// completion reports for bodies, statuses, empty replies, refused connections and timeouts; and
// the shared URL cache: what it keeps, within its capacity, and the requests that ignore it or
// take only from it.
#include "ClosingTestServer.h"
#include "HttpTestServer.h"

#include "platform/HttpClient.h"
#include "platform/RunLoop.h"
#include "platform/UrlCache.h"

#include <QHostAddress>
#include <QTcpServer>

#include <gtest/gtest.h>

#include <optional>

namespace {

constexpr double kWallTimeout = 20;

struct Received {
    std::string method, contentType, body;
};

class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        ui::RunLoop::main().useManualClock();
        auto& routes = m_server.server();
        routes.Get("/json", [](const httplib::Request&, httplib::Response& r) {
            r.set_content(R"({"err":"700"})", "application/json");
        });
        routes.Get("/missing", [](const httplib::Request&, httplib::Response& r) {
            r.status = 404;
            r.set_content("not here", "text/plain");
        });
        // Refusals that the service answers with a JSON body beside an error status.
        for (const int status : {400, 401, 403, 413, 429, 503}) {
            routes.Get("/status/" + std::to_string(status), [status](const httplib::Request&, httplib::Response& r) {
                r.status = status;
                r.set_content(R"({"err":"-1"})", "application/json");
            });
        }
        routes.Get("/empty", [](const httplib::Request&, httplib::Response& r) { r.status = 200; });
        routes.Get("/no-content", [](const httplib::Request&, httplib::Response& r) { r.status = 204; });
        routes.Get("/failing", [](const httplib::Request&, httplib::Response& r) {
            r.status = 500;
            r.set_content("<html>error</html>", "text/html");
        });
        routes.Post("/echo", [this](const httplib::Request& request, httplib::Response& r) {
            std::lock_guard lock(m_receivedMutex);
            m_received = Received{request.method, request.get_header_value("Content-Type"), request.body};
            r.set_content("{}", "application/json");
        });
        // 64 KiB, announced by its length or sent in chunks without one.
        const std::string big(64 * 1024, 'x');
        routes.Get("/big", [big](const httplib::Request&, httplib::Response& r) { r.set_content(big, "text/plain"); });
        routes.Get("/chunked", [big](const httplib::Request&, httplib::Response& r) {
            r.set_chunked_content_provider("text/plain", [big, sent = 0](size_t, httplib::DataSink& sink) mutable {
                if (sent++ < 16) sink.write(big.data(), 4096);
                else sink.done();
                return true;
            });
        });
        m_server.addHeldRoute("/hang");
        m_server.start();
    }

    // Sends and waits for the completion; fails the test unless it runs exactly once, and never
    // inside send() itself.
    // The request counts as in flight from send until its completion is posted, whatever the
    // outcome.
    ui::HttpResponse sendAndWait(const ui::HttpRequest& request) {
        int calls = 0;
        ui::HttpResponse response;
        auto& client = ui::HttpClient::shared();
        EXPECT_EQ(client.requestsInFlight(), 0);
        client.send(request, [&](const ui::HttpResponse& r) {
            ++calls;
            response = r;
            EXPECT_EQ(ui::HttpClient::shared().requestsInFlight(), 0) << "still counted in its completion";
        });
        EXPECT_EQ(client.requestsInFlight(), 1);
        EXPECT_EQ(calls, 0) << "the completion ran inside send()";
        EXPECT_TRUE(ui::RunLoop::main().runUntil([&] { return calls > 0; }, kWallTimeout));
        ui::RunLoop::main().advance(120);  // past any timeout a stray second report could wait for
        EXPECT_EQ(calls, 1);
        return response;
    }

    static ui::HttpRequest get(const QString& url) { return ui::HttpRequest{"GET", url, {}, {}}; }

    HttpTestServer m_server;
    std::mutex m_receivedMutex;  // written on the server's thread
    Received m_received;
};

struct ReplyCase {
    const char* path;
    int status;
    std::optional<QByteArray> body;
};

TEST_F(HttpClientTest, ReportsStatusAndBodyOfEveryReply) {
    // An HTTP error status is an answer, not a connection error; an empty reply is "no body".
    const ReplyCase cases[] = {
        {"/json", 200, QByteArray(R"({"err":"700"})")},
        {"/missing", 404, QByteArray("not here")},
        {"/failing", 500, QByteArray("<html>error</html>")},
        {"/status/400", 400, QByteArray(R"({"err":"-1"})")},
        {"/status/401", 401, QByteArray(R"({"err":"-1"})")},
        {"/status/403", 403, QByteArray(R"({"err":"-1"})")},
        {"/status/413", 413, QByteArray(R"({"err":"-1"})")},
        {"/status/429", 429, QByteArray(R"({"err":"-1"})")},
        {"/status/503", 503, QByteArray(R"({"err":"-1"})")},
        {"/empty", 200, std::nullopt},
        {"/no-content", 204, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const ui::HttpResponse response = sendAndWait(get(m_server.url(c.path)));
        EXPECT_EQ(response.status, c.status);
        EXPECT_EQ(response.body, c.body);
        EXPECT_TRUE(response.error.isEmpty()) << response.error.toStdString();
    }
}

TEST_F(HttpClientTest, SendsMethodHeadersAndBodyAsGiven) {
    const QByteArray body = QStringLiteral("{\n    \"name\": \"张三 \\\"引号\\\"\"\n}").toUtf8();
    const ui::HttpResponse response =
        sendAndWait({"POST", m_server.url("/echo"), {{"Content-Type", "application/json"}}, body});
    EXPECT_EQ(response.status, 200);
    std::lock_guard lock(m_receivedMutex);
    EXPECT_EQ(m_received.method, "POST");
    EXPECT_EQ(m_received.contentType, "application/json");
    EXPECT_EQ(QByteArray::fromStdString(m_received.body), body);
}

TEST_F(HttpClientTest, RefusedConnectionGivesErrorWithoutReply) {
    // A port that was just free: nothing listens on it any more.
    QTcpServer probe;
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
    const quint16 closedPort = probe.serverPort();
    probe.close();

    const ui::HttpResponse response = sendAndWait(get(QStringLiteral("http://127.0.0.1:%1/json").arg(closedPort)));
    EXPECT_EQ(response.status, 0);
    EXPECT_FALSE(response.body.has_value());
    EXPECT_FALSE(response.error.isEmpty());
}

TEST_F(HttpClientTest, SilentServerRunsIntoTheRequestTimeout) {
    ui::HttpRequest request = get(m_server.url("/hang"));
    request.timeoutSeconds = 0.3;
    const ui::HttpResponse response = sendAndWait(request);
    EXPECT_EQ(response.status, 0);
    EXPECT_FALSE(response.body.has_value());
    EXPECT_FALSE(response.error.isEmpty());
    EXPECT_EQ(m_server.requestCount("/hang"), 1) << "a timed-out request must not be retried";
}

TEST_F(HttpClientTest, AddressThatIsNoUrlStillCompletesOnceWithAnError) {
    for (const char* address : {"", "not a url", "ftp:/nohost"}) {
        SCOPED_TRACE(address);
        const ui::HttpResponse response = sendAndWait(get(QString::fromLatin1(address)));
        EXPECT_EQ(response.status, 0);
        EXPECT_FALSE(response.error.isEmpty());
    }
}

TEST_F(HttpClientTest, CountsEachRequestInFlightUntilItsAnswerArrives) {
    auto& client = ui::HttpClient::shared();
    int answered = 0;
    client.send(get(m_server.url("/hang")), [&](const ui::HttpResponse&) { ++answered; });
    client.send(get(m_server.url("/json")), [&](const ui::HttpResponse&) { ++answered; });
    EXPECT_EQ(client.requestsInFlight(), 2);
    ASSERT_TRUE(ui::RunLoop::main().runUntil([&] { return answered == 1; }, kWallTimeout));
    EXPECT_EQ(client.requestsInFlight(), 1) << "the held request is still out";
    m_server.release();
    ASSERT_TRUE(ui::RunLoop::main().runUntil([&] { return answered == 2; }, kWallTimeout));
    EXPECT_EQ(client.requestsInFlight(), 0);
}

TEST_F(HttpClientTest, RequestsInFlightTogetherEachCompleteOnce) {
    int jsonCalls = 0, missingCalls = 0;
    ui::HttpClient::shared().send(get(m_server.url("/json")), [&](const ui::HttpResponse& r) {
        ++jsonCalls;
        EXPECT_EQ(r.status, 200);
    });
    ui::HttpClient::shared().send(get(m_server.url("/missing")), [&](const ui::HttpResponse& r) {
        ++missingCalls;
        EXPECT_EQ(r.status, 404);
    });
    ASSERT_TRUE(ui::RunLoop::main().runUntil([&] { return jsonCalls && missingCalls; }, kWallTimeout));
    ui::RunLoop::main().advance(120);
    EXPECT_EQ(jsonCalls, 1);
    EXPECT_EQ(missingCalls, 1);
}

}  // namespace

TEST_F(HttpClientTest, ReplyOverTheSizeLimitGivesNoReplyAndTheLimitIsASetting) {
    // Announced by its length, or sent in chunks without one: each stops at the limit and reports
    // no reply; one of the limit's size comes whole.
    auto& client = ui::HttpClient::shared();
    const qint64 shared = client.maximumReplyBytes();
    EXPECT_EQ(shared, ui::HttpClient::kDefaultMaximumReplyBytes);
    client.setMaximumReplyBytes(32 * 1024);
    for (const char* path : {"/big", "/chunked"}) {
        SCOPED_TRACE(path);
        const int unanswered = client.requestsUnanswered();
        const ui::HttpResponse response = sendAndWait(get(m_server.url(path)));
        EXPECT_EQ(response.status, 0);
        EXPECT_FALSE(response.body.has_value());
        EXPECT_TRUE(response.failed());
        EXPECT_EQ(client.requestsUnanswered(), unanswered + 1);
        EXPECT_EQ(client.lastError(), response.error);
    }
    client.setMaximumReplyBytes(64 * 1024);
    const ui::HttpResponse whole = sendAndWait(get(m_server.url("/big")));
    client.setMaximumReplyBytes(shared);
    EXPECT_EQ(whole.status, 200);
    ASSERT_TRUE(whole.body.has_value());
    EXPECT_EQ(whole.body->size(), 64 * 1024);
}

// A request that the server read and then closed the connection on, without a reply, reaches the
// server once: the app gets the closed connection as its error and never sends the request
// again by itself (Qt would, unasked), whether the connection was new or kept alive from an
// earlier request. The server may have acted on it: a booking, a coach's decision.
TEST_F(HttpClientTest, ARequestLeftWithoutReplyIsSentOnceAndReportsTheClosedConnection) {
    struct Case {
        const char* why;
        int answeredBefore;  // requests the connection answers before it closes on one
    };
    for (const Case& c : {Case{"a new connection", 0}, Case{"a kept-alive connection", 1}}) {
        SCOPED_TRACE(c.why);
        ClosingTestServer server([answered = c.answeredBefore](int index) { return index < answered; });
        const QString base = QStringLiteral("http://127.0.0.1:%1").arg(server.port());
        std::vector<std::string> expected;
        if (c.answeredBefore) {
            ASSERT_EQ(sendAndWait({"POST", base + "/list", {}, "{\"type\":4}"}).status, 200);
            expected.push_back("0 POST /list HTTP/1.1 {\"type\":4}");
        }
        const ui::HttpResponse response = sendAndWait({"POST", base + "/reject", {}, "{\"type\":12}"});
        EXPECT_TRUE(response.failed());
        EXPECT_EQ(response.status, 0);
        EXPECT_FALSE(response.body.has_value());
        expected.push_back("0 POST /reject HTTP/1.1 {\"type\":12}");
        EXPECT_EQ(server.requests(), expected);
    }
}

namespace {

using CachePolicy = ui::HttpRequest::CachePolicy;

class UrlCacheTest : public HttpClientTest {
protected:
    void SetUp() override {
        // 40 KiB pictures at /a, /b and /c, and a reply that may not be stored.
        for (const char* path : {"/a", "/b", "/c"})
            m_server.server().Get(path, [](const httplib::Request&, httplib::Response& r) {
                r.set_content(std::string(40 * 1024, 'p'), "image/png");
            });
        m_server.server().Get("/no-store", [](const httplib::Request&, httplib::Response& r) {
            r.set_header("Cache-Control", "no-store");
            r.set_content("private", "text/plain");
        });
        HttpClientTest::SetUp();
        cache().clear();
        cache().setMemoryCapacity(126976);
    }
    void TearDown() override {
        // The shared cache goes back to keeping nothing, as the process starts.
        cache().setMemoryCapacity(0);
        cache().clear();
        HttpClientTest::TearDown();
    }

    static ui::UrlCache& cache() { return ui::UrlCache::shared(); }
    ui::HttpResponse fetch(const char* path, CachePolicy policy) {
        ui::HttpRequest request = get(m_server.url(path));
        request.cachePolicy = policy;
        return sendAndWait(request);
    }
    bool kept(const char* path) { return cache().hasCachedResponseFor(QUrl(m_server.url(path))); }
};

TEST_F(UrlCacheTest, AKeptReplyAnswersACachedDataOnlyRequestAloneAndAReloadGoesToTheNetwork) {
    const ui::HttpResponse fetched = fetch("/a", CachePolicy::ReloadIgnoringLocalCacheData);
    EXPECT_EQ(fetched.status, 200);
    EXPECT_TRUE(kept("/a"));
    EXPECT_EQ(cache().currentMemoryUsage(), 40 * 1024);

    fetch("/a", CachePolicy::ReloadIgnoringLocalCacheData);
    EXPECT_EQ(m_server.requestCount("/a"), 2);

    const ui::HttpResponse cached = fetch("/a", CachePolicy::ReturnCacheDataDontLoad);
    EXPECT_EQ(m_server.requestCount("/a"), 2);
    EXPECT_EQ(cached.status, 200);
    EXPECT_EQ(cached.body, fetched.body);
    EXPECT_FALSE(cached.failed());
}

TEST_F(UrlCacheTest, ACachedDataOnlyRequestWithoutAKeptReplyFailsWithoutTheNetwork) {
    const ui::HttpResponse response = fetch("/b", CachePolicy::ReturnCacheDataDontLoad);
    EXPECT_TRUE(response.failed());
    EXPECT_FALSE(response.body.has_value());
    EXPECT_EQ(m_server.requestCount("/b"), 0);
}

TEST_F(UrlCacheTest, KeepsOnlySuccessfulStorableRepliesThatFitItsCapacity) {
    struct Case {
        const char* path;
        qint64 capacity;
        bool kept;
    };
    const Case cases[] = {
        {"/a", 126976, true},
        {"/a", 0, false},         // no capacity given: nothing is kept
        {"/big", 32 * 1024, false},  // larger than the whole capacity
        {"/missing", 126976, false},
        {"/failing", 126976, false},
        {"/no-store", 126976, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " in " + std::to_string(c.capacity));
        cache().clear();
        cache().setMemoryCapacity(c.capacity);
        fetch(c.path, CachePolicy::ReloadIgnoringLocalCacheData);
        EXPECT_EQ(kept(c.path), c.kept);
        EXPECT_LE(cache().currentMemoryUsage(), c.capacity);
    }
}

TEST_F(UrlCacheTest, TheLeastRecentlyUsedReplyGoesFirstWhenTheCapacityRunsOut) {
    cache().setMemoryCapacity(100 * 1024);
    fetch("/a", CachePolicy::ReloadIgnoringLocalCacheData);
    fetch("/b", CachePolicy::ReloadIgnoringLocalCacheData);
    fetch("/a", CachePolicy::ReturnCacheDataDontLoad);  // /a used again: /b is now the oldest
    fetch("/c", CachePolicy::ReloadIgnoringLocalCacheData);
    EXPECT_TRUE(kept("/a"));
    EXPECT_FALSE(kept("/b"));
    EXPECT_TRUE(kept("/c"));
    EXPECT_EQ(cache().currentMemoryUsage(), 80 * 1024);

    // A smaller capacity keeps the most recent that fit.
    cache().setMemoryCapacity(50 * 1024);
    EXPECT_FALSE(kept("/a"));
    EXPECT_TRUE(kept("/c"));
    EXPECT_EQ(cache().currentMemoryUsage(), 40 * 1024);
}

}  // namespace
