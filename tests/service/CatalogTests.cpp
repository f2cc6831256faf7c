// Schools, coaches, news, pictures, ratings, enrolment, feedback and the web pages.
#include "ServiceFixture.h"
#include "SqliteConnection.h"
#include "Storage.h"

#include <zlib.h>

namespace {

class CatalogTest : public ServiceFixture {
protected:
    void SetUp() override
    {
        ServiceFixture::SetUp();
        seedDemo();
    }
    static std::vector<std::string> column(const nlohmann::json& list, const char* key)
    {
        std::vector<std::string> values;
        for (const auto& entry : list)
            values.push_back(entry[key]);
        return values;
    }
    nlohmann::json rate(const std::string& student, const std::string& stars, const std::string& answer, const std::string& remark)
    {
        actAs(Demo::Student);
        // Always acts as the demo student, whatever `student` names, so a `student` other than "1"
        // rates in another account's name; every other field is fixed, so only stars, answer and
        // remark vary between calls.
        return post("/app/PingJiaService/", request(1, { { "OrgID", "1" }, { "JiaoLianID", "1" }, { "JiaoLianName", "王建国" },
                                                         { "JiaoLianMobile", "13900000001" }, { "PingJiaType_1", stars },
                                                         { "PingJiaType_2", answer }, { "remark", remark }, { "CarNo", "皖A1234学" },
                                                         { "SysRegID", student }, { "PingJiaName", "张三" } }));
    }
    nlohmann::json ownRatings(const std::string& student)
    {
        // The listing is asked under the session of the student whose ratings are wanted: "2"
        // signs in as the other demo student, and any other value signs in as the demo student.
        actAs(student == "2" ? Demo::OtherStudent : Demo::Student);
        return post("/app/PingJiaService/", request(4, { { "orgid", "1" }, { "SysRegID", student } }));
    }
};

TEST_F(CatalogTest, SchoolsOfACitySortedByTheKeySent)
{
    struct Case {
        nlohmann::json item;
        std::vector<std::string> names;
    };
    // Each item maps to the school names expected, in order. "ordertypemoney" 1 and 2 give
    // opposite orders, the name without "市" finds the same four schools, and a doubled "市" is
    // matched as a single one. A lone character, "市" alone or an empty name finds nothing, so a
    // fragment of a city name is not enough.
    const std::vector<Case> cases = {
        { { { "cityName", "合肥市" } }, { "合肥新华驾校", "合肥通达驾校", "合肥安运驾校", "合肥金牛驾校" } },
        { { { "cityName", "合肥" } }, { "合肥新华驾校", "合肥通达驾校", "合肥安运驾校", "合肥金牛驾校" } },
        { { { "cityName", "合肥市" }, { "ordertypemoney", "2" } }, { "合肥金牛驾校", "合肥新华驾校", "合肥通达驾校", "合肥安运驾校" } },
        { { { "cityName", "合肥市" }, { "ordertypemoney", "1" } }, { "合肥安运驾校", "合肥通达驾校", "合肥新华驾校", "合肥金牛驾校" } },
        { { { "cityName", "合肥" }, { "ordertypehots", "2" } }, { "合肥金牛驾校", "合肥新华驾校", "合肥通达驾校", "合肥安运驾校" } },
        { { { "cityName", "合肥市" }, { "ordertypegrade", "2" } }, { "合肥新华驾校", "合肥通达驾校", "合肥金牛驾校", "合肥安运驾校" } },
        { { { "cityName", "芜湖市" } }, { "芜湖长江驾校" } },
        // A screen puts "市" after the picked city, and the picker's names already end in it.
        { { { "cityName", "合肥市市" }, { "ordertypemoney", "2" } }, { "合肥金牛驾校", "合肥新华驾校", "合肥通达驾校", "合肥安运驾校" } },
        { { { "cityName", "芜湖市市" } }, { "芜湖长江驾校" } },
        { { { "cityName", "合" } }, {} },
        { { { "cityName", "市" } }, {} },
        { { { "cityName", "" } }, {} },
    };
    for (const auto& c : cases) {
        auto reply = post("/app/orgservice/", request(4, c.item));
        // ASSERT stops at the first case whose err differs, and the dumped item names that case.
        ASSERT_EQ(reply["err"], "400") << c.item.dump();
        EXPECT_EQ(column(reply["OrgInfo"], "Name"), c.names) << c.item.dump();
    }
    // Only the first school is checked for these keys; the loop above compares names alone.
    auto first = post("/app/orgservice/", request(4, { { "cityName", "合肥市" } }))["OrgInfo"][0];
    for (const char* key : { "Address", "Hots", "ID", "Money", "Name", "km2money", "km3money", "LogoURL" })
        EXPECT_TRUE(first.contains(key)) << key;
}

TEST_F(CatalogTest, SchoolDetailCarriesTheTextsPhoneAndPlace)
{
    auto reply = post("/app/orgservice/", request(5, { { "Id", "1" } }));
    ASSERT_EQ(reply["err"], "500");
    ASSERT_EQ(reply["OrgInfo"].size(), 1u);
    const auto& school = reply["OrgInfo"][0];
    EXPECT_EQ(school["Name"], "合肥新华驾校");
    EXPECT_EQ(school["Tel"], "0551-65550001 0551-65550002");
    EXPECT_EQ(school["latitude"], "31.8612");
    EXPECT_EQ(school["longitude"], "117.2272");
    for (const char* key : { "TeSe", "Content", "Remark" })
        EXPECT_FALSE(school[key].get<std::string>().empty()) << key;

    // An unknown id must not get the success code 500 and must answer an empty OrgInfo rather than
    // leaving it out.
    auto unknown = post("/app/orgservice/", request(5, { { "Id", "999" } }));
    EXPECT_NE(unknown["err"], "500");
    EXPECT_TRUE(unknown["OrgInfo"].empty());
}

TEST_F(CatalogTest, CoachesOfASchoolSortedByServiceCountOrStars)
{
    struct Case {
        nlohmann::json item;
        std::vector<std::string> names;
    };
    // With no order key the result matches "ordertypefwshu" 2, and "1" reverses it. Ordering by
    // stars gives the same order as service count in this demo data. An empty orgid finds no
    // coach.
    const std::vector<Case> cases = {
        { { { "orgid", "1" } }, { "王建国", "李秀英", "赵志强" } },
        { { { "orgid", "1" }, { "ordertypefwshu", "1" } }, { "赵志强", "李秀英", "王建国" } },
        { { { "orgid", "1" }, { "ordertypefwshu", "2" } }, { "王建国", "李秀英", "赵志强" } },
        { { { "orgid", "1" }, { "ordertypexingji", "1" } }, { "赵志强", "李秀英", "王建国" } },
        { { { "orgid", "2" } }, { "陈明", "刘芳" } },
        { { { "orgid", "" } }, {} },
    };
    // The path has no trailing slash here and a different case at the next call, so routing must
    // accept both forms.
    for (const auto& c : cases)
        EXPECT_EQ(column(post("/app/JiaoLianService", request(4, c.item))["Info"], "JiaoLianName"), c.names) << c.item.dump();
    auto coach = post("/app/jiaoLianService/", request(4, { { "orgid", "1" } }))["Info"][0];
    for (const char* key : { "JiaoLianID", "JiaoLianName", "FWShu", "Jiaoling", "PathUrl", "xingji", "CarType" })
        EXPECT_TRUE(coach.contains(key)) << key;
}

TEST_F(CatalogTest, RatingsAreListedWithTheirDetailAndCancelledTogether)
{
    // Request 1 with three stars and answer "0" is accepted as 100.
    ASSERT_EQ(rate("1", "2", "0", "一般")["err"], "100");
    auto mine = ownRatings("1");
    ASSERT_EQ(mine["err"], "400");
    // The demo student already has three ratings, and the one just posted makes four.
    ASSERT_EQ(mine["pingjiaInfo"].size(), 4u);
    const auto& newest = mine["pingjiaInfo"][0];
    EXPECT_EQ(newest["Remark"], "一般");
    // The newest rating is the one just posted, and its date falls inside the day range queried
    // below.
    EXPECT_EQ(newest["PingjiaDT"], "2015/6/1 12:00:00");
    // Each of the two rating types comes back as one {"value": ...} object, in type order.
    EXPECT_EQ(newest["pingjiaDetail"], (nlohmann::json { { { "value", "2" } }, { { "value", "0" } } }));

    actAs(Demo::Coach);
    // The double space and the trailing space in the bounds are sent as written, and the day's
    // ratings are still expected.
    auto ofDay = post("/App/PingJiaService/", request(6, { { "orgid", "1" }, { "jiaoLianId", "1" }, { "searchesdt", "2015-06-01  00:00:00" },
                                                           { "Searcheedt", "2015-06-01  23:59:59 " } }));
    ASSERT_EQ(ofDay["err"], "600");
    // Two of the demo's ratings fall on that day, and the new one makes three.
    EXPECT_EQ(ofDay["pingjiaInfo"].size(), 3u); // today's two of the demo and the new one

    // Index 0 is the newest and index 2 the third. They are sent below in reverse order, so the
    // order of the list must not matter.
    std::string first = mine["pingjiaInfo"][0]["ID"], third = mine["pingjiaInfo"][2]["ID"];
    actAs(Demo::Student);
    auto cancelled = post("/app/PingJiaService/", request(2, { { "ids", third + "," + first } }));
    EXPECT_EQ(cancelled["err"], "200");
    // Cancelling two of the four leaves two.
    EXPECT_EQ(ownRatings("1")["pingjiaInfo"].size(), 2u);

    // A list naming an unknown rating cancels nothing.
    std::string left = ownRatings("1")["pingjiaInfo"][0]["ID"];
    actAs(Demo::Student);
    // One unknown id fails the whole list with 201, and the known id beside it is kept, so the
    // count stays at two.
    EXPECT_EQ(post("/app/PingJiaService/", request(2, { { "ids", left + ",999" } }))["err"], "201");
    EXPECT_EQ(ownRatings("1")["pingjiaInfo"].size(), 2u);
}

TEST_F(CatalogTest, RatingsOutsideTheValueSetsOrOfNobodyAreRefused)
{
    // Six stars is outside the star values and answer "2" outside the answer values; both answer
    // -1. A student other than the signed-in one answers 101.
    EXPECT_EQ(rate("1", "6", "0", "")["err"], "-1");
    EXPECT_EQ(rate("1", "3", "2", "")["err"], "-1");
    EXPECT_EQ(rate("999", "3", "1", "")["err"], "101");
    EXPECT_EQ(rate("1", "0", "0", "")["err"], "100"); // no star chosen is a rating too
    // Of the four calls only the zero-star rating is stored, so the demo's three become four.
    EXPECT_EQ(ownRatings("1")["pingjiaInfo"].size(), 4u);
}

TEST_F(CatalogTest, ARatingOfAnUnknownCoachOrStudentSaysWhoIsUnknown)
{
    struct Case {
        const char* coach;
        const char* student;
        std::string msg;
    };
    // When both coach and student are unknown, the ownership message is given, so the student
    // check comes before the coach lookup.
    const Case cases[] = {
        { "999", "1", "教练不存在,评价失败" },
        // A student rates only in the own name.
        { "1", "999", "无权查看或操作他人的信息" },
        { "999", "999", "无权查看或操作他人的信息" },
    };
    for (const Case& c : cases) {
        actAs(Demo::Student);
        auto reply = post("/app/PingJiaService/", request(1, { { "JiaoLianID", c.coach }, { "SysRegID", c.student },
                                                               { "PingJiaType_1", "3" }, { "PingJiaType_2", "1" } }));
        EXPECT_EQ(reply["err"], "101") << c.coach << " " << c.student;
        EXPECT_EQ(reply["msg"], c.msg) << c.coach << " " << c.student;
    }
    // No case stores a rating, so the demo's three remain.
    EXPECT_EQ(ownRatings("1")["pingjiaInfo"].size(), 3u);
}

TEST_F(CatalogTest, NewsTitlesNewestFirstAndTheirDetailPage)
{
    auto reply = post("/app/newsservice/", request(4, nlohmann::json::object()));
    ASSERT_EQ(reply["err"], "400");
    const auto& news = reply["NewsTitleInfo"];
    // The demo holds five news items, and the first must be the newest.
    ASSERT_EQ(news.size(), 5u);
    for (const char* key : { "ID", "FBDT", "Title", "Hots", "OrgName" })
        EXPECT_TRUE(news[0].contains(key)) << key;
    EXPECT_EQ(news[0]["FBDT"], "2015/6/1 12:00:00");

    HttpResult page = get("/News/APPleNewsDetail.aspx?id=" + news[0]["ID"].get<std::string>());
    EXPECT_EQ(page.status, 200);
    EXPECT_NE(page.body.find(news[0]["Title"].get<std::string>()), std::string::npos);
    EXPECT_EQ(get("/News/APPleNewsDetail.aspx?id=999").status, 404);
    // A non-numeric id and a missing id are both answered 404, as an unknown id is.
    EXPECT_EQ(get("/News/APPleNewsDetail.aspx?id=1abc").status, 404);
    EXPECT_EQ(get("/News/APPleNewsDetail.aspx").status, 404);
}

TEST_F(CatalogTest, BannerPicturesUpToTheCountAsked)
{
    // Banners are asked with type 2, and count caps how many come back.
    auto reply = post("/APP/tupianservice/", request(4, { { "type", "2" }, { "count", "2" } }));
    ASSERT_EQ(reply["err"], "400");
    ASSERT_EQ(reply["Info"].size(), 2u);
    std::string address = reply["Info"][0]["TuPianURL"];
    // TuPianURL is a full address; cutting it at "/demo/" leaves a path for get. Without "/demo/"
    // in it, find gives npos and substr throws std::out_of_range.
    EXPECT_EQ(get(address.substr(address.find("/demo/"))).status, 200);
    // Asking for five yields three because the demo has only three banners. A count that is not a
    // number is refused with -1.
    EXPECT_EQ(post("/APP/tupianservice/", request(4, { { "type", "2" }, { "count", "5" } }))["Info"].size(), 3u);
    EXPECT_EQ(post("/APP/tupianservice/", request(4, { { "type", "2" }, { "count", "many" } }))["err"], "-1");
}

TEST_F(CatalogTest, OnlineEnrolmentReachesTheSchoolsRoster)
{
    // An empty Name is still accepted.
    nlohmann::json form = { { "OrgId", "2" }, { "Name", "" }, { "Sex", "女" }, { "Card", "34010419990101123X" }, { "Tel", "13912345678" },
        { "PXCarcategory", "1" }, { "ReMark", "周末练车" }, { "Status", "0" }, { "type", "3" } };
    ASSERT_EQ(post("/app/BMMobileService/", request(1, form))["err"], "100");
    // School 2's manager, added beside the demo city.
    {
        // The staff account must be committed before the login below can find it.
        auto session = m_app->storage().begin(Storage::Access::Write);
        session->addStaff({ { "UserName", "tongda_admin" }, { "Name", "通达驾校管理员" }, { "Type", "1" }, { "OrgID", "2" } },
            PasswordHasher(PasswordHasher::Cost::Minimal).hash("guanli456"));
        session->commit();
    }
    // The token is replaced, so the roster is asked as this school's manager. value() gives an
    // empty token if login fails, so the roster check then fails instead of throwing.
    m_token = staffLogin("tongda_admin", "guanli456").value("token", "");
    auto roster = post("/app/UserService/", request(10, { { "orgId", "2" }, { "searchesdt", "2015-06-01 00:00:00" }, { "searcheedt", "2015-06-01  23:59:59" } }));
    // Only the form just sent falls on that day for school 2, and its Tel comes back as "phone".
    ASSERT_EQ(roster["Info"].size(), 1u);
    EXPECT_EQ(roster["Info"][0]["phone"], "13912345678");

    form["OrgId"] = "999";
    // The same form for an unknown school is refused with 101.
    EXPECT_EQ(post("/app/BMMobileService/", request(1, form))["err"], "101");
}

TEST_F(CatalogTest, FeedbackNeedsContentAndContact)
{
    // Quotes and a backslash in the content must be accepted.
    auto accepted = post("/App/FeedbackService", request(1, { { "content", "很好用 \"引号\" \\ 反斜杠" }, { "relation", "13800000001" }, { "userid", "1" } }));
    EXPECT_EQ(accepted["err"], "100");
    EXPECT_FALSE(accepted["msg"].get<std::string>().empty());
    // A form without userid is accepted.
    EXPECT_EQ(post("/App/FeedbackService", request(1, { { "content", "访客的意见" }, { "relation", "qq 12345" } }))["err"], "100");
    // An empty content or an empty relation is refused with 101.
    EXPECT_EQ(post("/App/FeedbackService", request(1, { { "content", "" }, { "relation", "x" } }))["err"], "101");
    EXPECT_EQ(post("/App/FeedbackService", request(1, { { "content", "x" }, { "relation", "" } }))["err"], "101");
}

// The sender is the signed-in account, whatever "userid" the form names: a visitor who names
// another account files feedback without a sender.
TEST_F(CatalogTest, FeedbackIsKeptWithItsSender)
{
    actAs(Demo::Student);
    // The content must come back below byte for byte, quotes and SQL text included, with the table
    // still holding its rows.
    ASSERT_EQ(post("/App/FeedbackService", request(1, { { "content", "希望增加夜间练车 '); DROP TABLE feedback; --" }, { "relation", "13800000001" }, { "userid", "12" } }))["err"], "100");
    // With no token, the following posts are made as a visitor.
    m_token.clear();
    ASSERT_EQ(post("/App/FeedbackService", request(1, { { "content", "访客的意见" }, { "relation", "qq 12345" } }))["err"], "100");
    ASSERT_EQ(post("/App/FeedbackService", request(1, { { "content", "冒名的意见" }, { "relation", "qq 12345" }, { "userid", "1" } }))["err"], "100");
    ASSERT_EQ(post("/App/FeedbackService", request(1, { { "content", "" }, { "relation", "refused" } }))["err"], "101");
    SqliteConnection db((m_folder / "service.db").string());
    // Ordering by id gives the posts in the order they were made; the refused one is absent.
    Records kept = db.query("SELECT content, contact, user_id FROM feedback ORDER BY id", {});
    ASSERT_EQ(kept.size(), 3u) << "a refused feedback is not kept";
    EXPECT_EQ(kept[0]["content"], "希望增加夜间练车 '); DROP TABLE feedback; --");
    EXPECT_EQ(kept[0]["contact"], "13800000001");
    EXPECT_EQ(kept[0]["user_id"], "1") << "the signed-in student, not the form's sender";
    EXPECT_EQ(kept[1]["user_id"], "") << "a visitor's feedback has no sender";
    EXPECT_EQ(kept[2]["user_id"], "") << "a visitor cannot name another account as the sender";
}

// The demo's pictures are real PNG files, deflated (a banner drawn with flat colours packs into
// a few kilobytes rather than half a megabyte), the same bytes every time and for "03" as for "3".
TEST_F(CatalogTest, TheDemoPicturesAreDeflatedPngFiles)
{
    struct Picture {
        const char* path;
        std::uint32_t width, height;
    };
    // Reads four bytes at `at` as an unsigned big-endian number. Each byte passes through unsigned
    // char first so that bytes of 0x80 and above do not sign-extend. For example, 00 00 02 80
    // gives 640.
    auto bigEndian = [](const std::string& bytes, size_t at) {
        return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at])) << 24 | static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 1])) << 16
            | static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 2])) << 8 | static_cast<unsigned char>(bytes[at + 3]);
    };
    for (const Picture& picture : { Picture { "/demo/images/banner-1.png", 640, 284 }, Picture { "/demo/images/school-3.png", 80, 80 },
             Picture { "/demo/images/coach-2.png", 110, 110 }, Picture { "/demo/images/banner-3.png", 640, 284 } }) {
        SCOPED_TRACE(picture.path);
        HttpResult png = get(picture.path);
        ASSERT_EQ(png.status, 200);
        EXPECT_EQ(png.contentType, "image/png");
        // The offsets used below reach byte 40, so the body must be longer than 41 bytes.
        ASSERT_GT(png.body.size(), 41u);
        ASSERT_EQ(png.body.substr(0, 8), "\x89PNG\r\n\x1a\n");
        // After the 8-byte signature come the IHDR length (bytes 8–11) and type (12–15), then
        // width at 16 and height at 20. Its 13 data bytes and the CRC end at byte 32.
        EXPECT_EQ(png.body.substr(12, 4), "IHDR");
        EXPECT_EQ(bigEndian(png.body, 16), picture.width);
        EXPECT_EQ(bigEndian(png.body, 20), picture.height);
        // The image data inflates to one filter byte and three bytes a pixel per row.
        ASSERT_EQ(png.body.substr(37, 4), "IDAT");
        const std::string deflated = png.body.substr(41, bigEndian(png.body, 33));
        // One byte more than expected: a 640×284 banner needs 284 × (640 × 3 + 1) = 545,564 bytes,
        // so the buffer holds 545,565. A result of exactly one byte less shows the data is neither
        // shorter nor longer.
        std::string raw(static_cast<size_t>(picture.height) * (picture.width * 3 + 1) + 1, '\0');
        uLongf rawLength = raw.size();
        ASSERT_EQ(uncompress(reinterpret_cast<Bytef*>(raw.data()), &rawLength, reinterpret_cast<const Bytef*>(deflated.data()), deflated.size()), Z_OK);
        EXPECT_EQ(rawLength, raw.size() - 1);
        // The whole file must be under a twentieth of the raw size; for a banner that is below
        // 27,278 bytes.
        EXPECT_LT(png.body.size(), rawLength / 20);
        // A second fetch must give identical bytes.
        EXPECT_EQ(get(picture.path).body, png.body);
    }
    EXPECT_EQ(get("/demo/images/banner-03.png").body, get("/demo/images/banner-3.png").body);
}

// Every picture the demo city names (the schools' logos, the coaches' photos, the banner the hub
// shows) is there; any other number is none, answered 404 without anything being drawn, so that
// nobody can make the service draw and compress pictures without end.
TEST_F(CatalogTest, EveryPictureTheDemoNamesIsServedAndNoOther)
{
    std::vector<std::string> named;
    // Keeps only the path from "/demo/" on, so the addresses can be fetched with get.
    auto addresses = [&](const nlohmann::json& list, const char* key) {
        for (const auto& entry : list)
            named.push_back(entry[key].get<std::string>().substr(entry[key].get<std::string>().find("/demo/")));
    };
    for (const char* city : { "合肥市", "芜湖市" }) {
        auto schools = post("/app/orgservice/", request(4, { { "cityName", city } }))["OrgInfo"];
        addresses(schools, "LogoURL");
        for (const auto& school : schools)
            addresses(post("/app/JiaoLianService", request(4, { { "orgid", school["ID"] } }))["Info"], "PathUrl");
    }
    // As the app asks for its banner.
    addresses(post("/APP/tupianservice/", request(4, { { "type", "2" }, { "count", "5" } }))["Info"], "TuPianURL");
    // Five school logos, eight coach photos and three banners.
    EXPECT_EQ(named.size(), 5u + 8u + 3u);
    for (const auto& path : named) {
        HttpResult picture = get(path);
        EXPECT_EQ(picture.status, 200) << path;
        EXPECT_EQ(picture.contentType, "image/png") << path;
    }
    // Zero, numbers past the last picture, zero-padded forms and a very large number must all give
    // 404, although "03" above is served like "3".
    for (const char* none : { "banner-4.png", "banner-0.png", "banner-9999.png", "banner-0004.png", "school-6.png", "coach-9.png",
             "coach-0.png", "banner-12345.png" }) {
        HttpResult answer = get(std::string("/demo/images/") + none);
        EXPECT_EQ(answer.status, 404) << none;
    }
}

TEST_F(CatalogTest, TheWebViewsPagesAreServed)
{
    for (const char* path : { "/html/detail/guanyuwomen.html", "/km1weixin/km1.html", "/km4weixin/km4.html" }) {
        HttpResult page = get(path);
        EXPECT_EQ(page.status, 200) << path;
        // rfind from position 0 tests only the prefix, so a content type with a charset parameter
        // still passes.
        EXPECT_EQ(page.contentType.rfind("text/html", 0), 0u) << path;
        EXPECT_NE(page.body.find("<html"), std::string::npos) << path;
    }
    EXPECT_NE(get("/km1weixin/km1.html").body.find("科目一"), std::string::npos);
    EXPECT_NE(get("/km4weixin/km4.html").body.find("科目四"), std::string::npos);
    EXPECT_EQ(get("/km2weixin/km2.html").status, 404);
    // A path climbing out of the picture folder with ".." is answered 404.
    EXPECT_EQ(get("/demo/images/../secret.png").status, 404);
}

} // namespace
