// The service-call helper: what goes on the wire, how replies are judged and guarded, and what
// the overlay shows meanwhile. The wire is real: a scripted loopback server for the replies a real
// service never sends, and the real jiaxiao-service for the ordinary ones.
#include "ShellFixture.h"

#include "BreakingOffServer.h"
#include "DemoServiceSuite.h"
#include "LoopbackPort.h"
#include "ScriptedServer.h"
#include "platform/HttpClient.h"
#include "platform/HttpRequest.h"
#include "platform/HttpResponse.h"
#include "shell/core/NewsModel.h"
#include "shell/core/OverlayShortcuts.h"
#include "shell/core/RequestIndex.h"
#include "shell/core/SchoolModel.h"
#include "shell/core/ServiceRequest.h"
#include "shell/core/SignInStore.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <optional>

using ui::ProgressOverlay;

// Each test gets a fresh ScriptedServer, and SetUp points the service base address at it, so every
// ServiceRequest built in a test body resolves against this loopback server. Tests that need
// another server repoint the base address themselves.
class ShellServiceCall : public ShellFixture {
protected:
    // The base fixture is set up first, then the window is shown, then the address is overridden.
    // Without the override, requests built in the test would resolve against whatever base address
    // AppConfig otherwise holds.
    void SetUp() override {
        ShellFixture::SetUp();
        showWindow();
        AppConfig::overrideServiceBaseAddress(m_server.baseAddress());
    }

    // Sends the request as a screen does, with a stand-in for the screen that only the request
    // holds, and pumps the loop until the completion has run: the handler got the reply, or the
    // guard put up its notice instead (then there is no reply).
    std::optional<ServiceReply> sendAndWait(const ServiceRequest& request) {
        // Held through a shared_ptr that the completion captures by value, so the handler writes
        // into a live object even if the request keeps the callback past this function's return.
        struct Seen {
            std::optional<ServiceReply> reply;
            bool screenAlive = false;
        };
        auto seen = std::make_shared<Seen>();
        // The request receives the only owning pointer. The weak_ptr then shows whether the
        // request itself keeps the screen alive until the completion runs.
        auto screen = std::make_shared<int>(0);
        std::weak_ptr<int> weakScreen = screen;
        // Notices shown before the send are counted here, so the wait below reacts only to a
        // notice this request puts up.
        const qsizetype noticesBefore = notices().size();

        // The handler checks liveness at the moment it runs, before it stores the reply.
        request.send(std::move(screen), [seen, weakScreen](const ServiceReply& reply) {
            seen->screenAlive = !weakScreen.expired();
            seen->reply = reply;
        });
        // Right after send, the request is the screen's only owner. If the pointer has already
        // expired, the request has dropped it.
        EXPECT_FALSE(weakScreen.expired()) << "the request lets its screen go before the reply";

        // The wait ends on either outcome: a stored reply, or a notice count that has grown. The
        // second argument bounds the wait, so a completion that never runs fails the expectation
        // instead of hanging the test.
        bool finished = ui::RunLoop::main().runUntil(
            [&] { return seen->reply.has_value() || notices().size() > noticesBefore; }, 20);
        EXPECT_TRUE(finished) << "the completion never ran";
        // Only checked when the handler ran. A guard's notice never calls the handler, so
        // screenAlive would still be false then.
        if (seen->reply) {
            EXPECT_TRUE(seen->screenAlive);
        }
        // An empty optional means the guard stopped the reply, or the wait ran out, which the
        // expectation above reports.
        return seen->reply;
    }

    // Expects exactly one recorded request. With none, it returns a default-constructed Request so
    // callers can still read fields. With several, it returns the first after the failed
    // expectation.
    ScriptedServer::Request onlyRequest() const {
        auto requests = m_server.requests();
        EXPECT_EQ(requests.size(), 1);
        return requests.isEmpty() ? ScriptedServer::Request{} : requests.first();
    }

    ScriptedServer m_server;
};

// The scripted answer only lets the completion run. The assertions are about what the server
// recorded on the wire.
TEST_F(ShellServiceCall, PostsTheBodyAsJsonToThePathAsWritten) {
    m_server.answerJson("/APP/UserService/", R"({"err":"600","msg":"登录成功"})");
    ServiceRequest request("/APP/UserService/", 6);
    // The user name holds a quote, a backslash, a newline, a space and CJK text, so each escaping
    // rule shows up in the expected body.
    const QString userName = QStringLiteral("li\"lei\\\n 合肥");
    request.addItem({{"userName", userName}, {"psd", "p\"w\\d"}});
    ASSERT_TRUE(sendAndWait(request).has_value());

    auto sent = onlyRequest();
    EXPECT_EQ(sent.method, "POST");
    EXPECT_EQ(sent.path, "/APP/UserService/");
    EXPECT_EQ(sent.headerCount("Content-Type"), 1);
    EXPECT_EQ(sent.header("Content-Type"), "application/json");

    // As written: "type" before "data", the item's keys in the order given, user text escaped,
    // one member per line.
    EXPECT_EQ(sent.body.toStdString(),
              "{\n"
              "    \"type\": 6,\n"
              "    \"data\": [\n"
              "        {\n"
              "            \"userName\": \"li\\\"lei\\\\\\n 合肥\",\n"
              "            \"psd\": \"p\\\"w\\\\d\"\n"
              "        }\n"
              "    ]\n"
              "}\n");
    // Parsing the body back shows that the escaped text yields the original values again. The byte
    // comparison above already covers key order and layout.
    QJsonParseError error;
    QJsonDocument body = QJsonDocument::fromJson(sent.body, &error);
    ASSERT_EQ(error.error, QJsonParseError::NoError) << sent.body.toStdString();
    const QJsonArray data = body.object().value("data").toArray();
    ASSERT_EQ(data.size(), 1);
    // QJsonObject equality ignores key order, so this checks values only.
    EXPECT_EQ(data[0].toObject(), QJsonObject({{"userName", userName}, {"psd", "p\"w\\d"}}));
}

// body() and url() are read straight from each request without sending it, so no scripted answer
// is needed.
TEST_F(ShellServiceCall, BodiesOfEveryShapeAsWritten) {
    struct Case {
        const char* name;
        ServiceRequest request;
        const char* body;
    };
    // One item with no keys is written as a bare "{}" on its own line.
    ServiceRequest news("/app/newsservice/", 4);
    news.addItem({});
    // The type is given as a QString here, so it goes out quoted. An int type goes out as a JSON
    // number, as in the other cases.
    ServiceRequest booking("/App/YuYueService/", QStringLiteral("1"));
    booking.addItem({{"SDT", "2015-06-30 08:00:00"}, {"type", "1"}, {"OrgID", "1"}});
    booking.addItem({{"SDT", "2015-06-30 09:00:00"}, {"type", "1"}, {"OrgID", "1"}});
    // A null QString is written as "", not as JSON null.
    ServiceRequest unsetValue("/app/orgservice/", 4);
    unsetValue.addItem({{"cityName", QString()}});
    ServiceRequest oddText("/App/FeedbackService", 1);
    // The content holds a tab, U+0001, a character beyond the basic plane and U+2028. Only the
    // first two are escaped; the rest stay raw UTF-8.
    oddText.addItem({{"content", QStringLiteral("行\t一\x01二 😀 \u2028")}});
    const Case cases[] = {
        {"one empty item", news, "{\n    \"type\": 4,\n    \"data\": [\n        {}\n    ]\n}\n"},
        {"the booking's type as a text, items and their keys in the order given", booking,
         "{\n"
         "    \"type\": \"1\",\n"
         "    \"data\": [\n"
         "        {\n"
         "            \"SDT\": \"2015-06-30 08:00:00\",\n"
         "            \"type\": \"1\",\n"
         "            \"OrgID\": \"1\"\n"
         "        },\n"
         "        {\n"
         "            \"SDT\": \"2015-06-30 09:00:00\",\n"
         "            \"type\": \"1\",\n"
         "            \"OrgID\": \"1\"\n"
         "        }\n"
         "    ]\n"
         "}\n"},
        {"a value not set goes out as an empty text", unsetValue,
         "{\n    \"type\": 4,\n    \"data\": [\n        {\n            \"cityName\": \"\"\n        }\n    ]\n}\n"},
        {"control characters escaped, other characters (beyond the basic plane too) as UTF-8", oddText,
         "{\n    \"type\": 1,\n    \"data\": [\n        {\n            \"content\": "
         "\"行\\t一\\u0001二 😀 \u2028\"\n        }\n    ]\n}\n"},
    };
    // For every case the body must match byte for byte and parse as JSON. The URL must be the base
    // address and the path joined as they are, with no separator added.
    for (const Case& c : cases) {
        EXPECT_EQ(c.request.body().toStdString(), std::string(c.body)) << c.name;
        QJsonParseError error;
        QJsonDocument::fromJson(c.request.body(), &error);
        EXPECT_EQ(error.error, QJsonParseError::NoError) << c.name;
        EXPECT_EQ(c.request.url(), m_server.baseAddress() + c.request.path()) << c.name;
    }
}

// Every case has a non-empty body, so the no-data guard never fires. The final check on notices
// proves it, and each case reaches the handler.
TEST_F(ShellServiceCall, RepliesAreJudgedByTheirTextCodeExactly) {
    struct Case {
        const char* name;
        QByteArray body;
        bool success;  // the code "700"
        QString msg;
        int payloadItems;
    };
    const Case cases[] = {
        {"success without msg", R"({"err":"700"})", true, QString(), 0},
        {"success with msg and payload", R"({"err":"700","msg":"获取教练信息成功","data":[{"CarNo":"皖A1234"}]})", true,
         "获取教练信息成功", 1},
        {"code as a number", R"({"err":700,"msg":"x","data":[{}]})", false, "x", 1},
        {"code with more characters", R"({"err":"700x"})", false, QString(), 0},
        {"code with a blank", R"({"err":"700 "})", false, QString(), 0},
        {"another code", R"({"err":"800","msg":"获取教练信息失败"})", false, "获取教练信息失败", 0},
        {"no code", R"({"msg":"m"})", false, "m", 0},
        {"msg not a text", R"({"err":"701","msg":5})", false, QString(), 0},
        {"payload not a list", R"({"err":"700","data":{"km2":[]}})", true, QString(), 0},
        {"an HTML error page", "<html><body>500 Internal Server Error</body></html>", false, QString(), 0},
        {"a JSON list", R"([{"err":"700"}])", false, QString(), 0},
        {"cut short", R"({"err":"700","data":[)", false, QString(), 0},
    };
    // answerJson replaces the previous answer at the same path, so each iteration gets its own
    // reply.
    for (const Case& c : cases) {
        m_server.answerJson("/app/UserService/", c.body);
        ServiceRequest request("/app/UserService/", 7);
        request.setGuard(ReplyGuard::noData("联网出现异常"));
        std::optional<ServiceReply> reply = sendAndWait(request);
        ASSERT_TRUE(reply.has_value()) << c.name;
        // A non-empty body counts as data even when it is HTML, a JSON list or cut short. Only the
        // judged fields below come out empty.
        EXPECT_TRUE(reply->hasData()) << c.name;
        // The code must be exactly the text "700". The number 700, "700x" and "700 " all fail, per
        // the cases above.
        EXPECT_EQ(reply->code().is(u"700"), c.success) << c.name;
        // The expected value is built from the case. For "another code", success is false but the
        // code is "800", so isOneOf must be true. For "no code", both parts are false.
        EXPECT_EQ(reply->code().isOneOf({u"700", u"800"}), c.success || reply->code().is(u"800")) << c.name;
        EXPECT_EQ(reply->msg(), c.msg) << c.name;
        // "payload not a list" gives 0 even with success, because payloadList yields only arrays.
        EXPECT_EQ(reply->payloadList("data").size(), c.payloadItems) << c.name;
    }
    EXPECT_TRUE(notices().isEmpty());
}

// A 200 status with an empty body is what this guard catches. It shows its own text and never
// calls the handler.
TEST_F(ShellServiceCall, TheNoDataGuardShowsTheKindsOwnText) {
    m_server.answer("/app/UserService/", {200, QByteArray()});
    ServiceRequest request("/app/UserService/", 7);
    request.setProgressText("正在加载获取教练信息");
    request.setGuard(ReplyGuard::noData("联网出现异常"));
    EXPECT_FALSE(sendAndWait(request).has_value());
    EXPECT_EQ(notices(), QStringList({"联网出现异常"}));
    // After the animation length, the progress overlay has finished hiding. Only the notice
    // overlay should be left.
    ui::RunLoop::main().advance(ProgressOverlay::animationDuration);
    ASSERT_EQ(overlays().size(), 1u) << "the progress message is gone, the notice stays";
    EXPECT_EQ(overlays()[0]->labelText(), "联网出现异常");
}

// With no guard, an empty body still reaches the handler. It reads as no data, no code and an
// empty payload, not as a failure notice.
TEST_F(ShellServiceCall, AnUnguardedKindReadsAMissingBodyAsNoPayload) {
    m_server.answer("/app/newsservice/", {200, QByteArray()});
    ServiceRequest request("/app/newsservice/", 4);
    request.addItem({});
    std::optional<ServiceReply> reply = sendAndWait(request);
    ASSERT_TRUE(reply.has_value());
    EXPECT_FALSE(reply->hasData());
    EXPECT_FALSE(reply->code().isPresent());
    EXPECT_TRUE(reply->payloadList("NewsTitleInfo").isEmpty());
    EXPECT_TRUE(notices().isEmpty());
}

// No server listens at this address, so the connection fails and the busy guard's fixed text
// replaces the reply.
TEST_F(ShellServiceCall, WithoutNetworkTheBusyGuardSaysSoAndTheProgressMessageGoes) {
    AppConfig::overrideServiceBaseAddress(addressWithoutServer());

    ServiceRequest request("/APP/tupianservice/", 4);
    request.addItem({{"type", "2"}, {"count", "5"}});
    request.setProgressText("正在加载数据");
    request.setGuard(ReplyGuard::busy());
    EXPECT_FALSE(sendAndWait(request).has_value());

    EXPECT_EQ(notices(), QStringList({"网络繁忙，请稍后再试！"}));
    ui::RunLoop::main().advance(ProgressOverlay::animationDuration);
    ASSERT_EQ(overlays().size(), 1u);
    EXPECT_EQ(overlays()[0]->labelText(), "网络繁忙，请稍后再试！");
    // The notice overlay goes away on its own after the notice time has passed.
    ui::RunLoop::main().advance(OverlayShortcuts::noticeSeconds);
    EXPECT_TRUE(overlays().empty());
}

// The busy guard also stops a 200 reply whose body is empty, not only a failed connection.
TEST_F(ShellServiceCall, TheBusyGuardAlsoStopsAReplyWithoutBody) {
    m_server.answer("/app/orgservice/", {200, QByteArray()});
    ServiceRequest request("/app/orgservice/", 4);
    request.setGuard(ReplyGuard::busy());
    EXPECT_FALSE(sendAndWait(request).has_value());
    EXPECT_EQ(notices(), QStringList({"网络繁忙，请稍后再试！"}));
}

// A message overlay is put up before each send. setHidesOverlay decides whether the completion
// hides it. The loop runs with true, then false.
TEST_F(ShellServiceCall, ThreeKindsLeaveTheOverlayUp) {
    m_server.answerJson("/app/orgservice/", R"({"err":"400","OrgInfo":[]})");
    for (bool hides : {true, false}) {
        auto message = OverlayShortcuts::showMessage("正在加载数据");
        ServiceRequest request("/app/orgservice/", 4);
        request.setHidesOverlay(hides);
        ASSERT_TRUE(sendAndWait(request).has_value());
        // With the flag false, the overlay shown before the request is still up and not hiding
        // after the reply.
        EXPECT_EQ(message->isHiding(), hides);
        // Each iteration hides the overlay and lets the animation finish, so the next iteration
        // starts with no overlay.
        OverlayShortcuts::hideHUD();
        ui::RunLoop::main().advance(ProgressOverlay::animationDuration);
    }
}

// send is called directly rather than through sendAndWait, so the overlay can be checked before
// the reply arrives.
TEST_F(ShellServiceCall, TheProgressMessageShowsWhileTheRequestIsOut) {
    m_server.answerJson("/app/PingJiaService/", R"({"err":"400","pingjiaInfo":[]})");
    ServiceRequest request("/app/PingJiaService/", 4);
    request.setProgressText("正在加载数据");
    request.setGuard(ReplyGuard::busy());
    // The progress overlay is already up when send returns, before the loop has run at all.
    request.send(std::make_shared<int>(0), [](const ServiceReply&) {});
    ASSERT_EQ(overlays().size(), 1u);
    EXPECT_EQ(overlays()[0]->labelText(), "正在加载数据");
    EXPECT_TRUE(overlays()[0]->dimsBackground());
    // Once the reply is in, the progress overlay starts hiding.
    ASSERT_TRUE(ui::RunLoop::main().runUntil([&] { return overlays()[0]->isHiding(); }, 20));
}

// Each case runs against a new BreakingOffServer that sends part of the given reply and then
// closes the connection.
TEST_F(ShellServiceCall, AConnectionThatBreaksOffMidReplyStopsOnlyTheBusyGuard) {
    // The part that arrived reads as a whole reply, so a guard that lets it through hands it on.
    struct Case {
        const char* name;
        ReplyGuard guard;
        bool handedOn;
    };
    const Case cases[] = {
        {"busy guard", ReplyGuard::busy(), false},
        {"no-data guard", ReplyGuard::noData("联网失败.."), true},
        {"unguarded", ReplyGuard::unguarded(), true},
    };
    for (const Case& c : cases) {
        // The server lives only for one iteration, and the base address is repointed at it each
        // time.
        BreakingOffServer server(R"({"err":"400","OrgInfo":[]})");
        ASSERT_TRUE(server.isListening());
        AppConfig::overrideServiceBaseAddress(server.baseAddress());
        // A baseline per case, because notices from earlier cases are still listed.
        const qsizetype noticesBefore = notices().size();

        ServiceRequest request("/app/orgservice/", 4);
        request.addItem({{"cityName", "合肥市"}});
        request.setGuard(c.guard);
        std::optional<ServiceReply> reply = sendAndWait(request);

        // Only the busy case stops the reply, with exactly one new notice. The other guards pass
        // on the partial body, whose code reads as "400".
        EXPECT_EQ(reply.has_value(), c.handedOn) << c.name;
        if (reply) {
            EXPECT_TRUE(reply->code().is(u"400")) << c.name;
            EXPECT_EQ(notices().size(), noticesBefore) << c.name;
        } else {
            ASSERT_EQ(notices().size(), noticesBefore + 1) << c.name;
            EXPECT_EQ(notices().last(), "网络繁忙，请稍后再试！") << c.name;
        }
    }
}

// The scripted reply carries a password field inside userInfo. Neither it nor the body's phone and
// password may appear on stderr, but the path must.
TEST_F(ShellServiceCall, TheLogNamesThePathButNeverTheBodyOrTheReply) {
    // A login: its body holds the password, and its reply the sign-in record.
    m_server.answerJson("/app/UserService/",
                        R"({"err":"300","msg":"登录成功","userInfo":{"ID":"31","PSD":"reply-secret-7"}})");
    ServiceRequest request("/app/UserService/", 3);
    request.addItem({{"Phone", "13912345678"}, {"PSD", "body-secret-9"}});
    request.setProgressText("正在加载数据");
    request.setGuard(ReplyGuard::busy());

    // gtest's internal capture collects everything written to stderr until GetCapturedStderr is
    // called, including output from the request and its reply handling.
    testing::internal::CaptureStderr();
    std::optional<ServiceReply> reply = sendAndWait(request);
    const std::string log = testing::internal::GetCapturedStderr();

    ASSERT_TRUE(reply.has_value());
    EXPECT_NE(log.find("/app/UserService/"), std::string::npos) << log;
    // Even the reply's key name is checked, so logging the reply's structure without its values
    // would also fail.
    for (const char* secret : {"body-secret-9", "13912345678", "reply-secret-7", "userInfo"})
        EXPECT_EQ(log.find(secret), std::string::npos) << secret << " reached the log:\n" << log;
}

// ---- Against the real service ---------------------------------------------------------------

// One service with the demo data for the whole suite: these tests only read.
using ShellServiceCallLive = DemoServiceSuite<ShellServiceCall>;

// Against the live service: a school list for one city must come back with code "400" and records
// that each have a non-empty name and ID. On failure, the service's own log is printed next to the
// code.
TEST_F(ShellServiceCallLive, ASchoolListBecomesSchoolRecords) {
    ServiceRequest request("/app/orgservice/", 4);
    request.addItem({{"cityName", "合肥市"}});
    request.setProgressText("正在加载数据");
    request.setGuard(ReplyGuard::busy());
    std::optional<ServiceReply> reply = sendAndWait(request);
    ASSERT_TRUE(reply.has_value());
    ASSERT_TRUE(reply->code().is(u"400"))
        << reply->code().text().toStdString() << " " << s_service->log().toStdString();
    const QJsonArray schools = reply->payloadList("OrgInfo");
    ASSERT_FALSE(schools.isEmpty());
    for (const QJsonValue& item : schools) {
        auto school = SchoolModel::newWithDict(item.toObject());
        EXPECT_FALSE(school->Name().isEmpty());
        EXPECT_FALSE(school->ID().isEmpty());
    }
    EXPECT_TRUE(notices().isEmpty());
}

// The news kind needs no keys in its item. One empty item is enough for a non-empty list whose
// first entry has a title.
TEST_F(ShellServiceCallLive, TheNewsListNeedsOnlyAnEmptyItem) {
    ServiceRequest request("/app/newsservice/", 4);
    request.addItem({});
    request.setGuard(ReplyGuard::busy());
    std::optional<ServiceReply> reply = sendAndWait(request);
    ASSERT_TRUE(reply.has_value());
    const QJsonArray news = reply->payloadList("NewsTitleInfo");
    ASSERT_FALSE(news.isEmpty());
    EXPECT_FALSE(NewsModel::newWithDict(news.first().toObject())->Title().isEmpty());
}

// The values carry quotes and backslashes. If the body were not valid JSON, the service would fail
// to read it, and its log would contain "failed".
TEST_F(ShellServiceCallLive, QuotesAndBackslashesReachTheServiceInsideValidJson) {
    // A login the service can read but must refuse: it answers with its refusal, not a fault.
    ServiceRequest request("/app/UserService/", 3);
    request.addItem({{"Phone", "139\"0000\\0000"}, {"PSD", "a\"b\\c"}});
    request.setGuard(ReplyGuard::busy());
    std::optional<ServiceReply> reply = sendAndWait(request);
    ASSERT_TRUE(reply.has_value());
    EXPECT_TRUE(reply->code().isPresent());
    // "300" is the login success code seen in the scripted login reply above, so a refused login
    // must not carry it.
    EXPECT_FALSE(reply->code().is(u"300"));
    EXPECT_FALSE(reply->msg().isEmpty());
    EXPECT_TRUE(reply->payloadObject("userInfo").isEmpty());
    EXPECT_FALSE(s_service->log().contains("failed")) << s_service->log().toStdString();
}

namespace {

using namespace RequestIndex;

// name both labels the case and is looked up in kKindsThatChangeData, so it must match those
// entries exactly.
struct IndexedKind {
    const char* name;
    RequestKind kind;
};

// Every kind of the request index, each sender's form of it included.
std::vector<IndexedKind> everyIndexedKind() {
    // Kinds that take a parameter are listed once per parameter value, since each sender's form
    // may differ in path or type.
    return {
        {"StudentLoginRequest", StudentLoginRequest()},
        {"SchoolLoginRequest", SchoolLoginRequest()},
        {"SubjectCoachRequest, subject two", SubjectCoachRequest(Subject::Two)},
        {"SubjectCoachRequest, subject three", SubjectCoachRequest(Subject::Three)},
        {"SchoolListRequest, school sheet", SchoolListRequest(SchoolListFor::SchoolSheet)},
        {"SchoolListRequest, directory", SchoolListRequest(SchoolListFor::Directory)},
        {"SchoolListRequest, sample", SchoolListRequest(SchoolListFor::Sample)},
        {"NewsListRequest", NewsListRequest()},
        {"BannerListRequest", BannerListRequest()},
        {"OwnDayBookingsRequest", OwnDayBookingsRequest()},
        {"BookingSubmitRequest", BookingSubmitRequest()},
        {"OwnBookingsRequest, general booking", OwnBookingsRequest(OwnBookingsFor::GeneralBooking)},
        {"OwnBookingsRequest, free booking", OwnBookingsRequest(OwnBookingsFor::FreeBooking)},
        {"BookingDeleteRequest", BookingDeleteRequest()},
        {"CoachListRequest, free booking", CoachListRequest(CoachListFor::FreeBooking)},
        {"CoachListRequest, school manager", CoachListRequest(CoachListFor::SchoolManager)},
        {"CoachBookedSlotsRequest", CoachBookedSlotsRequest()},
        {"OwnRatingsRequest", OwnRatingsRequest()},
        {"RatingCancelRequest", RatingCancelRequest()},
        {"RatingSubmitRequest", RatingSubmitRequest()},
        {"CoachDayBookingsRequest, coach", CoachDayBookingsRequest(CoachDayFor::Coach)},
        {"CoachDayBookingsRequest, school manager", CoachDayBookingsRequest(CoachDayFor::SchoolManager)},
        {"BookingApproveRequest", BookingApproveRequest()},
        {"BookingRejectRequest", BookingRejectRequest()},
        {"CoachDayRatingsRequest, coach", CoachDayRatingsRequest(CoachDayFor::Coach)},
        {"CoachDayRatingsRequest, school manager", CoachDayRatingsRequest(CoachDayFor::SchoolManager)},
        {"StudentRosterRequest, coach", StudentRosterRequest(RosterOf::Coach)},
        {"StudentRosterRequest, school", StudentRosterRequest(RosterOf::School)},
        {"SmsCodeRequest", SmsCodeRequest()},
        {"RegisterRequest", RegisterRequest()},
        {"IdentityAuthRequest", IdentityAuthRequest()},
        {"EnrolSubmitRequest", EnrolSubmitRequest()},
        {"StudentRecordRequest", StudentRecordRequest()},
        {"SchoolDetailRequest", SchoolDetailRequest()},
        {"FeedbackSubmitRequest", FeedbackSubmitRequest()},
    };
}

// A request of a protected kind with an item the service reads as far as its sign-in check.
struct ProtectedCall {
    // Label used in failure messages.
    const char* name;
    RequestKind kind;
    // The keys this kind reads before its sign-in check. The values are sent exactly as written,
    // spaces included.
    ServiceItem item;
};

// Every entry is a kind the live test below expects the service to refuse on a lapsed sign-in. The
// items only have to get that far.
std::vector<ProtectedCall> protectedCalls() {
    // Shared by the coach's day bookings entry, the only one that uses it.
    const ServiceItem coachDay{{"orgid", "1"},
                               {"jiaoLianId", "1"},
                               {"searchesdt", "2015-06-02  00:00:01"},
                               {"Searcheedt", "2015-06-02  23:59:59 "},
                               {"type", "1"}};
    return {
        {"own day bookings",
         OwnDayBookingsRequest(),
         {{"orgid", "1"},
          {"SysRegId", "1"},
          {"SearcheSDT", "2015-06-02  00:00:01"},
          {"SearcheEDT", "2015-06-02  23:59:59 "},
          {"type", "1"}}},
        {"booking submission",
         BookingSubmitRequest(),
         {{"jiaoLianMobile", ""},
          {"YuyueName", "张三"},
          {"jiaoLianID", "1"},
          {"EDT", "2015-06-08  09:59"},
          {"type", "1"},
          {"YuyueMobile", "13800000001"},
          {"jiaoLianName", "王建国"},
          {"CarNo", ""},
          {"YuyueDT", "2015-06-08"},
          {"SDT", "2015-06-08 09:00"},
          {"OrgID", "1"},
          {"SysRegID", "1"},
          {"IFTongyi", ""},
          {"Remark", ""},
          {"IFTo", ""},
          {"km", ""}}},
        {"own bookings",
         OwnBookingsRequest(OwnBookingsFor::GeneralBooking),
         {{"orgid", "1"}, {"SysRegId", "1"}, {"type", "1"}}},
        {"booking deletion", BookingDeleteRequest(), {{"ids", "5"}, {"sysregid", "1"}, {"type", "1"}}},
        {"own ratings", OwnRatingsRequest(), {{"orgid", "1"}, {"SysRegID", "1"}}},
        {"rating cancel", RatingCancelRequest(), {{"ids", "1"}}},
        {"rating submission",
         RatingSubmitRequest(),
         {{"JiaoLianID", "1"}, {"PingJiaType_1", "4"}, {"PingJiaType_2", "1"}, {"remark", "耐心"}, {"SysRegID", "1"}}},
        {"subject coach",
         SubjectCoachRequest(Subject::Two),
         {{"type", "1"}, {"orgid", "1"}, {"SysRegId", "1"}, {"bmbiaoid", "1"}}},
        {"study record", StudentRecordRequest(), {{"OrgID", "1"}, {"BMBiaoID", "1"}}},
        {"identity authentication",
         IdentityAuthRequest(),
         {{"OrgId", "1"}, {"ID", "2"}, {"IFjiazheng", "1"}, {"card", "340104199001011234"}, {"phone", "13800000004"}}},
        {"coach's day bookings", CoachDayBookingsRequest(CoachDayFor::Coach), coachDay},
        {"booking approval", BookingApproveRequest(), {{"id", "5"}, {"iftongyi", "1"}, {"jiaoLianID", "1"}}},
        {"booking rejection",
         BookingRejectRequest(),
         {{"type", "1"}, {"iftongyi", "0"}, {"ids", "5"}, {"jiaolianID", "1"}}},
        {"coach's day ratings",
         CoachDayRatingsRequest(CoachDayFor::SchoolManager),
         {{"orgid", "1"},
          {"jiaoLianId", "1"},
          {"searchesdt", "2015-06-01  00:00:00"},
          {"Searcheedt", "2015-06-01  23:59:59 "}}},
        {"school's roster",
         StudentRosterRequest(RosterOf::School),
         {{"orgId", "1"}, {"searchesdt", "2015-05-01 00:00:00"}, {"searcheedt", "2015-06-01  23:59:59"}}},
    };
}

// What a restart of the service leaves the app with: a stored sign-in whose token the service
// no longer knows.
void keepSignInTheServiceForgot() {
    // All three parts of a sign-in are stored: account type, record and token. The token is a
    // fixed string of 64 identical characters that the live service rejects, as the tests relying
    // on this helper show.
    SignInStore::setAccountType(QStringLiteral("1"));
    SignInStore::saveRecord({{"ID", "1"}, {"OrgID", "1"}, {"BMBiaoID", "1"}, {"Name", "张三"}});
    SignInStore::saveSignInToken(QString(64, u'a'));
}

// True only when all three parts are gone. The account type must be null, not merely empty.
bool signInForgotten() {
    return SignInStore::signInToken().isEmpty() && SignInStore::accountType().isNull() &&
           SignInStore::record().isEmpty();
}

}  // namespace

// The request goes through HttpClient directly, bypassing ServiceRequest::send and its guards, so
// the raw HTTP status of each kind is visible.
TEST_F(ShellServiceCallLive, EveryKindOfTheIndexIsAnsweredAtItsPathAndType) {
    // The service matches paths exactly, case and final slash included, and answers 404 to a
    // path or a type it does not serve.
    for (const IndexedKind& indexed : everyIndexedKind()) {
        ServiceRequest request(indexed.kind);
        request.addItem({});
        std::optional<ui::HttpResponse> answer;
        ui::HttpClient::shared().send(request.httpRequest(),
                                      [&answer](const ui::HttpResponse& response) { answer = response; });
        // ASSERT stops the whole test at the first kind that never gets an answer within the
        // bound.
        ASSERT_TRUE(ui::RunLoop::main().runUntil([&] { return answer.has_value(); }, 20)) << indexed.name;
        // An item without its keys is refused as malformed (400) or by the kind itself; neither
        // is a 404.
        EXPECT_NE(answer->status, 0) << indexed.name << ": " << answer->error.toStdString();
        // The body is optional in HttpResponse, so value_or avoids reading an absent one.
        EXPECT_NE(answer->status, 404) << indexed.name << " at " << indexed.kind.path.toStdString() << ": "
                                       << answer->body.value_or(QByteArray()).toStdString();
    }
}

// For every protected call, a lapsed sign-in must end as a notice with the app's expiry text, not
// a handler call. All stored sign-in state must be cleared, and no overlay may remain.
TEST_F(ShellServiceCallLive, ASignInTheServiceRefusesIsNoDataForAnyKind) {
    for (const ProtectedCall& call : protectedCalls()) {
        // Stored again in each iteration, because the previous call cleared it.
        keepSignInTheServiceForgot();
        ServiceRequest request(call.kind);
        request.addItem(call.item);
        EXPECT_FALSE(sendAndWait(request).has_value()) << call.name << " handed the refusal to the screen";
        ASSERT_FALSE(notices().isEmpty()) << call.name;
        EXPECT_EQ(notices().last(), "登录已失效,请重新登录") << call.name;
        EXPECT_TRUE(signInForgotten()) << call.name;
        // Advancing the clock by 2 lets the notice and any hiding overlay run out, so a progress
        // message left up shows in the check below.
        ui::RunLoop::main().advance(2);
        EXPECT_TRUE(overlays().empty()) << call.name << ": the progress message stays";
    }
}

// A refused sign-in shows the service's own words, which say what happened; only a refusal
// without any falls back to the app's text.
TEST_F(ShellServiceCall, ARefusedSignInShowsTheServicesOwnMessage) {
    // The 401 status decides the refusal. The shown text comes from the body's msg when it has
    // one, and from the app's own expiry text otherwise.
    struct Case {
        QByteArray body;
        QString shown;
    };
    const Case cases[] = {
        {R"({"err":"401","msg":"请先登录"})", "请先登录"},
        {R"({"err":"401","msg":"登录已过期,请重新登录"})", "登录已过期,请重新登录"},
        {R"({"err":"401"})", "登录已失效,请重新登录"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown.toStdString());
        keepSignInTheServiceForgot();
        // A 401 status with a body, unlike the 200 answers elsewhere in this file.
        m_server.answer("/App/YuYueService/", {401, c.body});
        ServiceRequest request("/App/YuYueService/", 4);
        request.addItem({{"SysRegId", "1"}});
        EXPECT_FALSE(sendAndWait(request).has_value());
        ASSERT_FALSE(notices().isEmpty());
        EXPECT_EQ(notices().last(), c.shown);
        EXPECT_TRUE(signInForgotten());
    }
}

// The news kind is open to anyone, so a lapsed sign-in passes through it untouched: the handler
// gets the list and the stored token and account type stay.
TEST_F(ShellServiceCallLive, ALapsedSignInLeavesTheKindsOpenToAnyoneAlone) {
    keepSignInTheServiceForgot();
    ServiceRequest request(NewsListRequest());
    request.addItem({});
    std::optional<ServiceReply> reply = sendAndWait(request);
    ASSERT_TRUE(reply.has_value());
    EXPECT_FALSE(reply->payloadList("NewsTitleInfo").isEmpty());
    EXPECT_FALSE(SignInStore::signInToken().isEmpty());
    EXPECT_EQ(SignInStore::accountType(), "1");
}

// A real login is saved, then a study record is asked for under an enrolment ID other than the
// user's own.
TEST_F(ShellServiceCallLive, AskingAfterAnotherPersonsDataKeepsTheSignIn) {
    // The demo student 张三, signed in for real, asks for another enrolment's study record.
    ServiceRequest login(StudentLoginRequest());
    login.addItem({{"Phone", "13800000001"}, {"PSD", "xueche123"}});
    std::optional<ServiceReply> signedIn = sendAndWait(login);
    // Success is judged by the kind's own succeeded(), not by a code written here.
    ASSERT_TRUE(signedIn.has_value() && StudentLoginRequest().succeeded(*signedIn));
    // saveLogin takes the account type and the whole reply object. The token read next comes from
    // what it stored.
    SignInStore::saveLogin(QStringLiteral("1"), signedIn->object());
    const QString token = SignInStore::signInToken();
    ASSERT_FALSE(token.isEmpty());

    ServiceRequest record(StudentRecordRequest());
    record.addItem({{"OrgID", "1"}, {"BMBiaoID", "999"}});
    std::optional<ServiceReply> refused = sendAndWait(record);
    ASSERT_TRUE(refused.has_value()) << "a refusal of another's data is the kind's own reply";
    EXPECT_FALSE(refused->msg().isEmpty());
    EXPECT_TRUE(refused->payloadObject("data").isEmpty());
    // The token is unchanged, so a refusal about someone else's data is not treated as a lapsed
    // sign-in.
    EXPECT_EQ(SignInStore::signInToken(), token);
}

namespace {

// The kinds that store, delete or decide something, or sign in.
const QStringList kKindsThatChangeData = {"StudentLoginRequest",   "SchoolLoginRequest",   "BookingSubmitRequest",
                                          "BookingDeleteRequest",  "RatingCancelRequest",  "RatingSubmitRequest",
                                          "BookingApproveRequest", "BookingRejectRequest", "SmsCodeRequest",
                                          "RegisterRequest",       "IdentityAuthRequest",  "EnrolSubmitRequest",
                                          "FeedbackSubmitRequest"};

}  // namespace

// While a screen's request of a kind that changes data is out, the screen's next one of the kind is
// not sent, whether or not a progress message holds the touches meanwhile; reads go out each time.
TEST_F(ShellServiceCall, AScreenHasOneRequestOfAKindThatChangesDataOutAtATime) {
    // For each indexed kind, the same screen taps three times while replies are held. A kind that
    // changes data must go out once; a read goes out all three times.
    for (const IndexedKind& indexed : everyIndexedKind()) {
        SCOPED_TRACE(indexed.name);
        const bool changesData = kKindsThatChangeData.contains(indexed.name);
        // For example, BookingSubmitRequest is in the list, so expected is 1; NewsListRequest is
        // not, so expected is 3.
        const int sends = 3, expected = changesData ? 1 : sends;
        // The same scripted answer serves every kind at its path. With no guard set, the handler
        // runs on it.
        m_server.answerJson(indexed.kind.path, R"({"err":"0"})");
        const int before = m_server.requestCount();
        auto screen = std::make_shared<int>(0);
        int replies = 0;
        ServiceRequest request(indexed.kind);
        request.addItem({});

        // Held replies keep the first request in flight while the later taps happen.
        m_server.holdReplies();
        int sent = 0;
        for (int tap = 0; tap < sends; ++tap)
            if (request.send(screen, [&replies](const ServiceReply&) { ++replies; })) ++sent;
        EXPECT_EQ(sent, expected);
        // The HTTP client's in-flight count matches, so refused taps never reached it.
        EXPECT_EQ(ui::HttpClient::shared().requestsInFlight(), expected);
        ASSERT_TRUE(m_server.awaitRequests(before + expected));
        m_server.releaseReplies();
        ASSERT_TRUE(ui::RunLoop::main().runUntil(
            [&] { return replies == expected && ui::HttpClient::shared().requestsInFlight() == 0; }, 20));
        // The server's own count confirms the refused taps never hit the wire.
        EXPECT_EQ(m_server.requestCount() - before, expected);

        // The reply is in: the screen may send the kind again.
        EXPECT_TRUE(request.send(screen, [&replies](const ServiceReply&) { ++replies; }));
        ASSERT_TRUE(ui::RunLoop::main().runUntil([&] { return replies == expected + 1; }, 20));
        // Lets the notices and overlays of this kind run out before the next kind starts.
        ui::RunLoop::main().advance(2);
    }
}

// Two separate screen objects each send the data-changing enrolment kind while replies are held.
// Both go out, because the limit is per screen.
TEST_F(ShellServiceCall, AnotherScreenSendsTheSameKindMeanwhile) {
    m_server.answerJson("/app/BMMobileService/", R"({"err":"100"})");
    m_server.holdReplies();
    ServiceRequest request(RequestIndex::EnrolSubmitRequest());
    // An empty completion is accepted. No handler runs for these replies.
    EXPECT_TRUE(request.send(std::make_shared<int>(0), {}));
    EXPECT_TRUE(request.send(std::make_shared<int>(0), {}));
    EXPECT_TRUE(m_server.awaitRequests(2));
    // Lets the held replies go so both requests can finish.
    m_server.releaseReplies();
}

// However the completion ends (a reply, the guard's notice, a refused sign-in), the kind is free
// to go again.
TEST_F(ShellServiceCall, EveryEndOfTheCompletionLetsTheKindGoAgain) {
    // Each answer ends the completion differently: a handled reply, the guard's notice for an
    // empty body, and a 401 refusal.
    struct Case {
        const char* name;
        ScriptedServer::Answer answer;
    };
    const Case cases[] = {
        {"a reply", {200, R"({"err":"201","msg":"没有找到该评价,取消失败"})"}},
        {"no body: the guard's notice", {200, ""}},
        {"a refused sign-in", {401, R"({"err":"201","msg":"登录已失效,请重新登录"})"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_server.answer("/app/PingJiaService/", c.answer);
        auto screen = std::make_shared<int>(0);
        ServiceRequest request(RequestIndex::RatingCancelRequest());
        request.addItem({{"ids", "31"}});
        const int before = m_server.requestCount();
        ASSERT_TRUE(request.send(screen, {}));
        // The HTTP client can report nothing in flight before the completion has run. runPending
        // runs what is queued, so the kind is free before the second send.
        ASSERT_TRUE(ui::RunLoop::main().runUntil([] { return ui::HttpClient::shared().requestsInFlight() == 0; }, 20));
        ui::RunLoop::main().runPending();
        EXPECT_TRUE(request.send(screen, {}));
        ASSERT_TRUE(ui::RunLoop::main().runUntil([] { return ui::HttpClient::shared().requestsInFlight() == 0; }, 20));
        // Both sends reached the server, so none of the three endings left the kind marked as
        // busy.
        EXPECT_EQ(m_server.requestCount() - before, 2);
        ui::RunLoop::main().advance(2);
    }
}

// A completion that sends its own kind again (a refused submission tried once more) is not
// taken for a second tap.
TEST_F(ShellServiceCall, TheCompletionMaySendItsKindAgain) {
    // The "101" answer goes to the completion, which sends the same kind from the same screen
    // again.
    m_server.answerJson("/app/BMMobileService/", R"({"err":"101"})");
    auto screen = std::make_shared<int>(0);
    ServiceRequest request(RequestIndex::EnrolSubmitRequest());
    bool sentAgain = false;
    // The kind already counts as free when its handler runs, so the nested send is accepted rather
    // than taken for a second tap.
    ASSERT_TRUE(request.send(screen, [&](const ServiceReply&) { sentAgain = request.send(screen, {}); }));
    // Waits until the server has seen the second request. The nested send's empty completion runs
    // on the same answer.
    ASSERT_TRUE(ui::RunLoop::main().runUntil([&] { return m_server.requestCount() == 2; }, 20));
    EXPECT_TRUE(sentAgain);
    ASSERT_TRUE(ui::RunLoop::main().runUntil([] { return ui::HttpClient::shared().requestsInFlight() == 0; }, 20));
}
