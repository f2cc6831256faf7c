// The envelope every request kind shares: paths, types, bad input and the reply's shape.
#include "ServiceFixture.h"

#include <optional>

#include <thread>

namespace {

// The name labels a failure; the body is sent as it stands, not built as JSON.
struct BadInputCase {
    const char* name;
    std::string path;
    std::string body;
};

class ProtocolTest : public ServiceFixture { };

// Each case must get a JSON object whose err is a text starting with '-' and a non-empty msg; the
// HTTP status is not checked here.
TEST_F(ProtocolTest, BadInputGetsAnErrorReplyAndTheServiceStaysUp)
{
    seedDemo();
    actAs(Demo::Student); // so that the student's own kinds get as far as reading their input
    // The path cases show that spellings are served one by one: "/app/JiaoLianService" is served
    // without its slash elsewhere, yet "/app/orgservice" with good data must fail.
    const std::vector<BadInputCase> cases = {
        { "not JSON", "/app/UserService/", "<html>oops</html>" },
        { "empty body", "/app/UserService/", "" },
        { "JSON but not an object", "/app/UserService/", "[1,2,3]" },
        { "no type", "/app/UserService/", R"({"data":[{"Phone":"13800000001","PSD":"x"}]})" },
        { "type of letters", "/app/UserService/", R"({"type":"three","data":[{}]})" },
        { "type as a list", "/app/UserService/", R"({"type":[3],"data":[{}]})" },
        { "type not answered at the path", "/app/UserService/", R"({"type":99,"data":[{}]})" },
        { "no data", "/app/UserService/", R"({"type":3})" },
        { "data not a list", "/app/UserService/", R"({"type":3,"data":{"Phone":"1"}})" },
        { "item not an object", "/app/UserService/", R"({"type":3,"data":["Phone"]})" },
        { "empty data list", "/app/UserService/", R"({"type":3,"data":[]})" },
        { "missing key", "/app/UserService/", R"({"type":3,"data":[{"Phone":"13800000001"}]})" },
        { "number where a text belongs", "/app/UserService/", R"({"type":3,"data":[{"Phone":13800000001,"PSD":"xueche123"}]})" },
        { "null where a text belongs", "/app/orgservice/", R"({"type":4,"data":[{"cityName":null}]})" },
        { "unreadable day bound", "/App/YuYueService/",
            R"({"type":11,"data":[{"orgid":"1","SysRegId":"1","SearcheSDT":"yesterday","SearcheEDT":"2015-06-02  23:59:59 ","type":"1"}]})" },
        { "impossible date", "/App/YuYueService/",
            R"({"type":11,"data":[{"orgid":"1","SysRegId":"1","SearcheSDT":"2015-02-30  00:00:01","SearcheEDT":"2015-06-02  23:59:59 ","type":"1"}]})" },
        { "sort order neither 1 nor 2", "/app/JiaoLianService", R"({"type":4,"data":[{"orgid":"1","ordertypefwshu":"3"}]})" },
        { "unknown path", "/app/NoSuchService/", R"({"type":4,"data":[{}]})" },
        { "path with other case", "/app/userservice/", R"({"type":3,"data":[{}]})" },
        { "path without its final slash", "/app/orgservice", R"({"type":4,"data":[{"cityName":"合肥市"}]})" },
    };
    for (const auto& c : cases) {
        HttpResult result = postRaw(c.path, c.body);
        nlohmann::json reply = nlohmann::json::parse(result.body, nullptr, false);
        ASSERT_TRUE(reply.is_object()) << c.name << ": " << result.body;
        ASSERT_TRUE(reply["err"].is_string()) << c.name;
        EXPECT_EQ(reply["err"].get<std::string>().front(), '-') << c.name << ": " << result.body;
        EXPECT_TRUE(reply["msg"].is_string() && !reply["msg"].get<std::string>().empty()) << c.name;
    }
    // Still serving, and nothing above changed anything.
    auto login = post("/app/UserService/", request(3, { { "Phone", "13800000001" }, { "PSD", "xueche123" } }));
    EXPECT_EQ(login["err"], "300");
}

TEST_F(ProtocolTest, OversizedBodyIsRefusedWithAJsonReply)
{
    // The content alone is 1 MiB, so the body is refused for its size before its JSON is read.
    std::string huge = R"({"type":1,"data":[{"content":")" + std::string(1024 * 1024, 'a') + R"(","relation":"x"}]})";
    HttpResult result = postRaw("/App/FeedbackService", huge);
    EXPECT_EQ(result.status, 413);
    nlohmann::json reply = nlohmann::json::parse(result.body, nullptr, false);
    ASSERT_TRUE(reply.is_object()) << result.body;
    // Refused with status 413 but still in the envelope, err "-1".
    EXPECT_EQ(reply["err"], "-1");
}

TEST_F(ProtocolTest, EveryPathSpellingOfTheClientIsServed)
{
    seedDemo();
    // Each success code here is the type times a hundred: type 3 gives "300", type 7 gives "700".
    struct PathCase {
        std::string path;
        int type;
        nlohmann::json item;
        std::string success;
        std::optional<Demo> who = std::nullopt; // who sends it, signed in
    };
    const nlohmann::json dayOfCoach = { { "orgid", "1" }, { "jiaoLianId", "1" }, { "SearcheSDT", "2015-06-02  00:00:01" },
        { "SearcheEDT", "2015-06-02  23:59:59 " }, { "type", "2" } };
    const nlohmann::json ownRatings = { { "orgid", "1" }, { "SysRegID", "1" } };
    const nlohmann::json ratingsOfDay = { { "orgid", "1" }, { "jiaoLianId", "1" }, { "searchesdt", "2015-06-01  00:00:00" },
        { "Searcheedt", "2015-06-01  23:59:59 " } };
    const std::vector<PathCase> cases = {
        { "/app/UserService/", 3, { { "Phone", "13800000001" }, { "PSD", "xueche123" } }, "300" },
        { "/APP/UserService/", 3, { { "Phone", "13800000001" }, { "PSD", "xueche123" } }, "300" },
        { "/APP/UserService/", 6, { { "Phone", "13800000002" }, { "PSD", "jiaolian123" } }, "600" },
        { "/app/UserService/", 6, { { "Phone", "13800000002" }, { "PSD", "jiaolian123" } }, "600" },
        { "/App/YuYueService/", 7, dayOfCoach, "700", Demo::Coach },
        { "/app/YuYueService/", 7, dayOfCoach, "700", Demo::Student },
        { "/App/YuYueService/", 4, { { "orgid", "1" }, { "SysRegId", "1" }, { "type", "1" } }, "400", Demo::Student },
        { "/app/YuYueService/", 4, { { "type", "2" }, { "SysRegId", "2" } }, "400", Demo::OtherStudent },
        { "/app/PingJiaService/", 4, ownRatings, "400", Demo::Student },
        { "/App/PingJiaService/", 4, ownRatings, "400", Demo::Student },
        { "/App/PingJiaService/", 6, ratingsOfDay, "600", Demo::Coach },
        { "/app/PingJiaService/", 6, ratingsOfDay, "600", Demo::Manager },
        { "/app/JiaoLianService", 4, { { "orgid", "1" } }, "400" },
        { "/app/jiaoLianService/", 4, { { "orgid", "1" } }, "400" },
        { "/app/orgservice/", 4, { { "cityName", "合肥市" } }, "400" },
        { "/app/orgservice/", 5, { { "Id", "1" } }, "500" },
        { "/app/newsservice/", 4, nlohmann::json::object(), "400" },
        { "/APP/tupianservice/", 4, { { "type", "2" }, { "count", "5" } }, "400" },
    };
    for (const auto& c : cases) {
        // Set afresh for each case: a case without a sender gets an empty token, not the one the
        // case before used.
        m_token = c.who ? tokenOf(*c.who) : "";
        auto reply = post(c.path, request(c.type, c.item));
        EXPECT_EQ(reply["err"], c.success) << c.path << " type " << c.type << ": " << reply.dump();
        EXPECT_TRUE(reply["msg"].is_string()) << c.path;
    }
}

// Every value the client reads is a text, nested lists and objects included.
void expectOnlyTexts(const nlohmann::json& value, const std::string& where)
{
    // Iterating an object visits its values, not its keys, so only values must be texts; numbers,
    // booleans and null fail.
    if (value.is_object() || value.is_array()) {
        for (const auto& element : value)
            expectOnlyTexts(element, where);
        return;
    }
    EXPECT_TRUE(value.is_string()) << where << " holds " << value.dump();
}

TEST_F(ProtocolTest, RepliesCarryOnlyTextsAndOnePayloadKey)
{
    seedDemo();
    struct Case {
        std::string path;
        nlohmann::json body;
        std::optional<Demo> who;
    };
    const std::vector<Case> requests = {
        { "/app/UserService/", request(4, { { "OrgID", "1" }, { "BMBiaoID", "1" } }), Demo::Student },
        { "/app/UserService/", request(10, { { "orgId", "1" }, { "searchesdt", "2015-05-01 00:00:00" }, { "searcheedt", "2015-06-01  23:59:59" } }),
            Demo::Manager },
        { "/app/PingJiaService/", request(4, { { "orgid", "1" }, { "SysRegID", "1" } }), Demo::Student },
        { "/app/orgservice/", request(5, { { "Id", "1" } }), std::nullopt },
        { "/app/newsservice/", request(4, nlohmann::json::object()), std::nullopt },
    };
    for (const auto& c : requests) {
        // As above, each request has its own token or an empty one.
        m_token = c.who ? tokenOf(*c.who) : "";
        auto reply = post(c.path, c.body);
        expectOnlyTexts(reply, c.path);
        // Three keys: err, msg and one payload key.
        EXPECT_EQ(reply.size(), 3u) << c.path << ": " << reply.dump();
    }
    // A login answers its sign-in token beside the record.
    auto login = studentLogin("13800000001", "xueche123");
    expectOnlyTexts(login, "login");
    // One key more than the other replies, the token.
    EXPECT_EQ(login.size(), 4u) << login.dump();
    EXPECT_TRUE(login.contains("userInfo") && login.contains("token"));
}

// "type" is a whole JSON number of a known type; the only text taken is the booking
// submission's "1". Nothing is narrowed on the way: 4294967300 is not 4.
TEST_F(ProtocolTest, TypeIsAWholeNumberInRangeOrTheBookingSubmissionsText)
{
    seedDemo();
    struct TypeCase {
        const char* type;
        bool accepted;
    };
    // 4294967300 is 2^32 + 4 and 18446744073709551620 is 2^64 + 4: cut to 32 or 64 bits they would
    // read as 4. "4.0" and "4e0" are whole in value but not whole numbers in form.
    const std::vector<TypeCase> cases = {
        { "4", true },
        { "\"4\"", false },
        { "\"04\"", false },
        { "4294967300", false },
        { "18446744073709551620", false },
        { "-4", false },
        { "0", false },
        { "13", false },
        { "4.0", false },
        { "4e0", false },
        { "true", false },
        { "null", false },
    };
    for (const auto& c : cases) {
        // JiaoLianService takes no text type, so every quoted case here must fail.
        HttpResult result = postRaw("/app/JiaoLianService", std::string(R"({"type":)") + c.type + R"(,"data":[{"orgid":"1"}]})");
        auto reply = nlohmann::json::parse(result.body, nullptr, false);
        ASSERT_TRUE(reply.is_object()) << c.type << ": " << result.body;
        if (c.accepted) {
            EXPECT_EQ(reply["err"], "400") << c.type;
            // An accepted type is answered 200 with err "400"; a refused one gets HTTP 400 with
            // err "-1".
            EXPECT_EQ(result.status, 200) << c.type;
        } else {
            EXPECT_EQ(reply["err"], "-1") << c.type << ": " << result.body;
            EXPECT_EQ(result.status, 400) << c.type;
        }
    }
}

TEST_F(ProtocolTest, PictureAddressesPointBackAtTheAddressTheClientUsed)
{
    seedDemo();
    auto reply = post("/app/JiaoLianService", request(4, { { "orgid", "1" } }));
    ASSERT_FALSE(reply["Info"].empty());
    std::string photo = reply["Info"][0]["PathUrl"];
    // The address begins with the host and port this test connected to.
    std::string expectedStart = "http://127.0.0.1:" + std::to_string(m_port) + "/demo/images/";
    EXPECT_EQ(photo.rfind(expectedStart, 0), 0u) << photo;
    // Only the path from "/demo/" on is fetched, through the same service.
    HttpResult image = get(photo.substr(photo.find("/demo/")));
    EXPECT_EQ(image.status, 200);
    EXPECT_EQ(image.contentType, "image/png");
    // A PNG file's bytes 1 to 3 spell "PNG"; its byte 0 is not a letter.
    EXPECT_EQ(image.body.substr(1, 3), "PNG");
}

} // namespace
