/*
 * Test base that runs the service in-process on a free port inside a fresh temporary folder, with
 * a test-controlled clock and a log sink. Tests may change `m_options`, `m_limits` and related
 * fields and then call `stopService` and `startService` to restart with them. A restart clears
 * `m_token`. The request helpers post JSON with the httplib client and attach "Bearer" plus
 * `m_token` when it is set, and the login helpers produce or store that token. The free functions
 * build the `type`/`data` bodies and typical items the app sends.
 */
#include "ServiceFixture.h"

#include <httplib.h>

#include "DateTime.h"
#include "DemoData.h"
#include "TimeZone.h"

#include <algorithm>
#include <csignal>
#include <fstream>
#include <random>

// A client writing to a connection the service has just turned away must see an error, not die
// of SIGPIPE: the HTTP client library does not always ask the kernel not to raise it.
[[maybe_unused]] const bool sigpipeIgnored = std::signal(SIGPIPE, SIG_IGN) != SIG_ERR;

std::int64_t ServiceFixture::utcTime(int year, int month, int day, int hour, int minute)
{
    // Seconds since the epoch for a UTC wall time; e.g. 12:00 on the epoch's first day gives
    // 43200.
    return DateTime { year, month, day }.dayNumber() * 86400 + hour * 3600 + minute * 60;
}

std::int64_t ServiceFixture::localTime(int year, int month, int day, int hour, int minute)
{
    // Reads the same fields as a wall-clock time in the service's default time zone and converts
    // it to UTC seconds.
    return TimeZone::named(ServiceOptions {}.timeZone).utcFromWall(utcTime(year, month, day, hour, minute));
}

void ServiceFixture::SetUp()
{
    std::random_device random;
    m_folder = std::filesystem::temp_directory_path() / ("jiaxiao-service-test-" + std::to_string(random()));
    std::filesystem::create_directories(m_folder);
    startService();
}

void ServiceFixture::TearDown()
{
    stopService();
    std::filesystem::remove_all(m_folder);
}

void ServiceFixture::startService()
{
    ServiceOptions options = m_options;
    // Port 0 lets the system choose a free port; `start` returns the one actually used.
    options.port = 0;
    options.databasePath = (m_folder / "service.db").string();
    options.smsOutboxPath = (m_folder / "sms-outbox.txt").string();
    options.limits = m_limits;
    options.smsPhonesPerAddress = m_smsPhonesPerAddress;
    // A test that raises the phones it may ask codes for registers each of them from loopback too.
    if (m_smsPhonesPerAddress > ServiceOptions {}.smsPhonesPerAddress)
        options.registrationsPerAddress = std::max(options.registrationsPerAddress, 2 * m_smsPhonesPerAddress);
    ServiceApp::Wiring wiring;
    wiring.clock = &m_clock;
    wiring.passwordCost = m_passwordCost;
    // Guarded by `m_logMutex`, which `loggedLines` also takes, so lines can be read while the
    // service runs.
    wiring.logSink = [this](const std::string& line) {
        std::lock_guard lock(m_logMutex);
        m_log.push_back(line);
    };
    m_app = std::make_unique<ServiceApp>(options, wiring);
    m_port = m_app->start();
    // A restart signs everyone out.
    m_token.clear();
}

std::vector<std::string> ServiceFixture::loggedLines() const
{
    std::lock_guard lock(m_logMutex);
    return m_log;
}

void ServiceFixture::stopService() { m_app.reset(); }

// ASSERT_TRUE inside a void helper ends only this helper on failure; the calling test keeps
// running.
void ServiceFixture::seedDemo() { ASSERT_TRUE(m_app->seedDemo()); }

HttpResult ServiceFixture::postRaw(const std::string& path, const std::string& body)
{
    return postWith(path, body, m_token.empty() ? "" : "Bearer " + m_token);
}

HttpResult ServiceFixture::postWith(const std::string& path, const std::string& body, const std::string& authorization)
{
    // A new client is made for each request, so no connection is reused between calls.
    httplib::Client client("127.0.0.1", m_port);
    client.set_read_timeout(30, 0);
    httplib::Headers headers;
    if (!authorization.empty())
        headers.emplace("Authorization", authorization);
    auto result = client.Post(path.c_str(), headers, body, "application/json");
    // A transport failure yields a default HttpResult instead of throwing.
    if (!result)
        return {};
    return { result->status, result->get_header_value("Content-Type"), result->body };
}

HttpResult ServiceFixture::get(const std::string& pathAndQuery)
{
    httplib::Client client("127.0.0.1", m_port);
    auto result = client.Get(pathAndQuery.c_str());
    if (!result)
        return {};
    return { result->status, result->get_header_value("Content-Type"), result->body };
}

nlohmann::json ServiceFixture::post(const std::string& path, const nlohmann::json& body)
{
    return postAuthorized(path, body, m_token.empty() ? "" : "Bearer " + m_token);
}

nlohmann::json ServiceFixture::postAuthorized(const std::string& path, const nlohmann::json& body, const std::string& authorization)
{
    HttpResult result = postWith(path, body.dump(2), authorization);
    // Parsing with exceptions off gives a discarded value on malformed JSON; that is reported as a
    // test failure and replaced by an empty object callers can still index.
    nlohmann::json reply = nlohmann::json::parse(result.body, nullptr, false);
    EXPECT_TRUE(reply.is_object()) << path << " answered " << result.status << ": " << result.body;
    if (!reply.is_object())
        return nlohmann::json::object();
    return reply;
}

nlohmann::json ServiceFixture::studentLogin(const std::string& phone, const std::string& password)
{
    return postAuthorized("/app/UserService/", request(3, { { "Phone", phone }, { "PSD", password } }), "");
}

nlohmann::json ServiceFixture::staffLogin(const std::string& userName, const std::string& password)
{
    return postAuthorized("/APP/UserService/", request(6, { { "userName", userName }, { "psd", password } }), "");
}

std::string ServiceFixture::tokenOf(Demo who)
{
    // Accounts are indexed by the enum's numeric value, so `Demo` and `DemoData::accounts()` must
    // list them in the same order.
    const auto& account = DemoData::accounts().at(static_cast<size_t>(who));
    // Students log in through type 3, the coach through the staff type 6 request with phone and
    // password keys, and every other role with user name and password.
    nlohmann::json login = who == Demo::Student || who == Demo::OtherStudent ? studentLogin(account.login, account.password)
        : who == Demo::Coach ? postAuthorized("/APP/UserService/", request(6, { { "Phone", account.login }, { "PSD", account.password } }), "")
                             : staffLogin(account.login, account.password);
    EXPECT_TRUE(login.contains("token") && login["token"].is_string()) << login.dump();
    // An empty string comes back when the login carried no token.
    return login.value("token", "");
}

std::string ServiceFixture::lastSmsCode(const std::string& phone)
{
    std::ifstream outbox(m_folder / "sms-outbox.txt");
    std::string line, code;
    // The last matching line wins, so the newest code sent to that phone is returned; e.g.
    // "<phone> … 123456" gives "123456". With no match, the result is empty.
    while (std::getline(outbox, line)) {
        if (line.rfind(phone + " ", 0) == 0)
            code = line.substr(line.size() - 6);
    }
    return code;
}

nlohmann::json ServiceFixture::registerAndLogin(const std::string& phone, const std::string& password)
{
    // Type 1 asks for a code, which the service writes to the outbox read by `lastSmsCode`; type 2
    // then registers with it.
    EXPECT_EQ(post("/APP/UserService/", request(1, { { "phone", phone } }))["err"], "100");
    auto registered = post("/UserService.ashx", request(2, { { "phone", phone }, { "RndCode", lastSmsCode(phone) }, { "password", password } }));
    EXPECT_EQ(registered["err"], "200") << registered.dump();
    auto login = studentLogin(phone, password);
    EXPECT_EQ(login["err"], "300") << login.dump();
    // The stored token makes later `post` calls act as the new student.
    m_token = login.value("token", "");
    return login["userInfo"];
}

// Wraps a single item in the one-element `data` array.
nlohmann::json request(int type, nlohmann::json item) { return { { "type", type }, { "data", nlohmann::json::array({ std::move(item) }) } }; }

nlohmann::json requestItems(int type, nlohmann::json items) { return { { "type", type }, { "data", std::move(items) } }; }

nlohmann::json bookingSlot(const std::string& student, const std::string& day, int hour, const std::string& type, const std::string& coach)
{
    char start[8], end[8];
    // Hours become two-digit times; e.g. 9 gives "09:00" to "09:59".
    std::snprintf(start, sizeof start, "%02d:00", hour);
    std::snprintf(end, sizeof end, "%02d:59", hour);
    // Student "1" gets one demo name and any other ID the other; the coach fields are filled in
    // the same way for every slot.
    return { { "jiaoLianMobile", "" }, { "YuyueName", student == "1" ? "张三" : "李四" }, { "jiaoLianID", coach },
        { "EDT", day + "  " + end }, { "type", type }, { "YuyueMobile", "13800000001" }, { "jiaoLianName", "王建国" }, { "CarNo", "" },
        { "YuyueDT", day }, { "SDT", day + " " + start }, { "OrgID", "1" }, { "SysRegID", student }, { "IFTongyi", "" }, { "Remark", "" },
        { "IFTo", "" }, { "km", "" } };
}

nlohmann::json enrolmentItem(const std::string& school, const std::string& name, const std::string& card, const std::string& phone,
    const std::string& status)
{
    return { { "OrgId", school }, { "Name", name }, { "Sex", "男" }, { "Card", card }, { "Tel", phone }, { "PXCarcategory", "0" },
        { "ReMark", "" }, { "Status", status }, { "type", "3" } };
}

std::string repeated(const std::string& text, size_t times)
{
    std::string all;
    for (size_t i = 0; i < times; ++i)
        all += text;
    // Returns `text` concatenated `times` times; 0 gives an empty string.
    return all;
}
