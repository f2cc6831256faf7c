// dataTool's helpers over the real HTTP client, against a scripted loopback server.
#include "ShellFixture.h"

#include "ScriptedServer.h"
#include "platform/FileSystem.h"
#include "shell/core/dataTool.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QUrlQuery>

// Runs dataTool against a loopback server that each test scripts.
class ShellDataTool : public ShellFixture {
protected:
    // Joins a path to the server's base address to make the full URL.
    QString address(const QString& path) const { return m_server.baseAddress() + path; }

    // After the server has answered the requests sent so far: one more round trip, so that their
    // completions have had their turn.
    void settleRequests() {
        // The barrier path is answered with an empty object, so its completion always runs.
        m_server.answerJson("/barrier", "{}");
        bool through = false;
        dataTool::solveDataWithUrlStr(address("/barrier"), "GET", {},
                                      [&through](const QJsonValue&) { through = true; });
        // Gives up after the limit of 20 passed to runUntil; the assertion fails the test if the
        // barrier reply never arrives.
        ASSERT_TRUE(ui::RunLoop::main().runUntil([&] { return through; }, 20));
    }

    ScriptedServer m_server;
};

TEST_F(ShellDataTool, SolveSendsTheBodyOnlyWithPostAndParsesFragments) {
    struct Case {
        QString method;
        QByteArray reply;
        QJsonValue result;  // undefined: the reply did not parse
        QByteArray sentBody;
    };
    // A number or string alone parses as a value, while HTML or "1,2" gives undefined. GET sends
    // no body even though one is passed.
    const Case cases[] = {
        {"POST", R"({"err":"300"})", QJsonObject{{"err", "300"}}, R"({"Phone":"139"})"},
        {"POST", "42", QJsonValue(42), R"({"Phone":"139"})"},
        {"POST", R"("text")", QJsonValue("text"), R"({"Phone":"139"})"},
        {"POST", "<html>", QJsonValue(QJsonValue::Undefined), R"({"Phone":"139"})"},
        {"POST", "1,2", QJsonValue(QJsonValue::Undefined), R"({"Phone":"139"})"},
        {"GET", R"([1])", QJsonArray{1}, QByteArray()},
    };
    int sent = 0;
    for (const Case& c : cases) {
        m_server.answerJson("/app/UserService/", c.reply);
        std::optional<QJsonValue> seen;
        dataTool::solveDataWithUrlStr(address("/app/UserService/"), c.method, R"({"Phone":"139"})",
                                      [&seen](const QJsonValue& result) { seen = result; });
        ASSERT_TRUE(ui::RunLoop::main().runUntil([&] { return seen.has_value(); }, 20)) << c.reply.toStdString();
        EXPECT_EQ(*seen, c.result) << c.reply.toStdString();
        // Requests are checked in the order they were sent, one per case.
        auto request = m_server.requests().at(sent++);
        EXPECT_EQ(request.method, c.method.toLatin1());
        EXPECT_EQ(request.body, c.sentBody);
        // solveDataWithUrlStr sets no Content-Type, unlike postJSONWithUrl, which sends
        // application/json.
        EXPECT_EQ(request.headerCount("Content-Type"), 0);
    }
}

TEST_F(ShellDataTool, SolveCallsNothingWithoutABody) {
    m_server.answer("/empty", {200, QByteArray()});
    bool called = false;
    dataTool::solveDataWithUrlStr(address("/empty"), "POST", "{}", [&called](const QJsonValue&) { called = true; });
    // Waiting for the server to receive the request is not enough. settleRequests then makes sure
    // the empty reply's completion had its turn before the check.
    ASSERT_TRUE(ui::RunLoop::main().runUntil([&] { return m_server.requestCount() == 1; }, 20));
    settleRequests();
    EXPECT_FALSE(called);
}

TEST_F(ShellDataTool, PostJsonHandsOverTheRawReplyOrFails) {
    // The success callback gets the raw bytes even when they are not JSON, while a 500 reply with
    // a JSON body still counts as a failure.
    m_server.answer("/ok", {200, "not json at all", "text/plain"});
    m_server.answer("/broken", {500, R"({"err":"x"})"});
    QByteArray received;
    int failures = 0;
    // A quote inside a non-ASCII value checks that the body round-trips through JSON escaping.
    const QJsonObject parameters{{"name", "张\"三"}};
    dataTool::postJSONWithUrl(
        address("/ok"), parameters, [&](const QByteArray& reply) { received = reply; }, [&] { ++failures; });
    ASSERT_TRUE(ui::RunLoop::main().runUntil([&] { return !received.isEmpty(); }, 20));
    EXPECT_EQ(received, "not json at all");
    auto request = m_server.requests().first();
    EXPECT_EQ(request.header("Content-Type"), "application/json");
    EXPECT_EQ(QJsonDocument::fromJson(request.body).object(), parameters);

    dataTool::postJSONWithUrl(
        address("/broken"), parameters, [&](const QByteArray&) { ADD_FAILURE(); }, [&] { ++failures; });
    ASSERT_TRUE(ui::RunLoop::main().runUntil([&] { return failures == 1; }, 20));
    // Without callbacks a failure is only logged.
    dataTool::postJSONWithUrl(address("/broken"), parameters, nullptr, nullptr);
    // Without callbacks there is nothing to wait on, so the wait is for the third request to
    // arrive, followed by settleRequests.
    ASSERT_TRUE(ui::RunLoop::main().runUntil([&] { return m_server.requestCount() == 3; }, 20));
    settleRequests();
}

TEST_F(ShellDataTool, GetJsonSendsTheParametersAsItsQuery) {
    m_server.answerJson("/app/list", R"({"Info":[]})");
    m_server.answer("/app/page", {200, "<html></html>", "text/html"});
    std::optional<QJsonValue> received;
    int failures = 0;
    dataTool::getJSONDataWithUrl(
        address("/app/list"), {{"city", "合肥 市"}, {"count", 5}}, [&](const QJsonValue& reply) { received = reply; },
        [&] { ++failures; });
    ASSERT_TRUE(ui::RunLoop::main().runUntil([&] { return received.has_value(); }, 20));
    EXPECT_EQ(*received, QJsonObject({{"Info", QJsonArray()}}));
    auto request = m_server.requests().first();
    EXPECT_EQ(request.method, "GET");
    EXPECT_EQ(request.body, QByteArray());
    const QList<std::pair<QString, QString>> query{{"city", "合肥 市"}, {"count", "5"}};
    EXPECT_EQ(request.query, query);

    dataTool::getJSONDataWithUrl(
        address("/app/page"), {}, [&](const QJsonValue&) { ADD_FAILURE(); }, [&] { ++failures; });
    ASSERT_TRUE(ui::RunLoop::main().runUntil([&] { return failures == 1; }, 20));
}

TEST_F(ShellDataTool, DictionariesFromJsonTexts) {
    // Null, empty, truncated and array texts all give no value; only a JSON object yields a
    // dictionary.
    EXPECT_FALSE(dataTool::dictionaryWithJsonString(QString()).has_value());
    EXPECT_FALSE(dataTool::dictionaryWithJsonString("").has_value());
    EXPECT_FALSE(dataTool::dictionaryWithJsonString("{\"a\":").has_value());
    EXPECT_FALSE(dataTool::dictionaryWithJsonString("[1,2]").has_value());
    EXPECT_EQ(dataTool::dictionaryWithJsonString(R"({"城市":"合肥市","n":1})"),
              QJsonObject({{"城市", "合肥市"}, {"n", 1}}));
}

TEST_F(ShellDataTool, FilesLiveInTheDocumentsFolder) {
    QTemporaryDir documents;
    ui::FileSystem::setDocumentsDirectory(documents.path());
    EXPECT_EQ(dataTool().filePathWithName("notes.json"), documents.path() + "/notes.json");
    // Resets the documents folder so later tests do not use this temporary one, which is deleted
    // when the test ends.
    ui::FileSystem::setDocumentsDirectory(QString());
}
