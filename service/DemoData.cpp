/*
 * Seeds a demo city through one storage session. Schools and coaches are added first, in seed
 * order, and their returned ids are kept so that staff, students, bookings and ratings can refer
 * to them. Each date is the clock's current seconds plus or minus whole days, turned into the
 * schools' wall time and stored as sortable text. accounts() supplies the logins and passwords
 * that seed() hashes, read by AccountIndex.
 */
#include "DemoData.h"

#include "SchoolClock.h"
#include "DateTime.h"
#include "DemoImages.h"
#include "PasswordHasher.h"
#include "Storage.h"

#include <iterator>

namespace {

constexpr std::int64_t secondsPerDay = 24 * 60 * 60;

// Positions in accounts(): that list must keep this order, since seed() reads entries such as
// logins[Coach] by these values.
enum AccountIndex { AuthenticatedStudent, NewStudent, Coach, SchoolManager };

struct SchoolSeed {
    const char* name;
    const char* city;
    const char* address;
    const char* hots;
    const char* grade;
    const char* money;
    const char* km2;
    const char* km3;
    const char* tel;
    const char* latitude;
    const char* longitude;
    const char* feature;
};

// Five schools, four of them in 合肥市; the count must equal DemoImages::schoolLogos, as the
// static_assert below checks.
const SchoolSeed schoolSeeds[] = {
    { "合肥新华驾校", "合肥市", "合肥市蜀山区长江西路188号", "1280", "5", "3800", "80", "100", "0551-65550001 0551-65550002", "31.8612", "117.2272", "自有训练场地两万平方米,一人一车,随到随学。" },
    { "合肥通达驾校", "合肥市", "合肥市包河区徽州大道66号", "960", "4", "3500", "70", "90", "0551-63330001", "31.8205", "117.3012", "周末班、晚班灵活安排,接送上门。" },
    { "合肥安运驾校", "合肥市", "合肥市瑶海区长江东路500号", "640", "3", "0", "", "", "0551-64440001", "31.8800", "117.3200", "老牌驾校,通过率高,价格面议。" },
    { "合肥金牛驾校", "合肥市", "合肥市庐阳区阜阳北路300号", "1530", "4", "4200", "90", "110", "0551-66660001", "31.8900", "117.2600", "VIP一对一教学,考场同款车型。" },
    { "芜湖长江驾校", "芜湖市", "芜湖市镜湖区中山北路20号", "410", "3", "3300", "65", "85", "0553-38880001", "31.3526", "118.3764", "江城老牌驾校。" },
};

struct CoachSeed {
    // An index into schoolSeeds, and so into schoolIds, which seed() fills in the same order; it
    // must stay below the number of schools.
    int school;
    const char* name;
    const char* mobile;
    const char* carNo;
    const char* years;
    const char* services;
    const char* stars;
    const char* subject;
};

const CoachSeed coachSeeds[] = {
    { 0, "王建国", "13900000001", "皖A1234学", "8", "326", "5", "2" },
    { 0, "李秀英", "13900000002", "皖A2345学", "5", "188", "4", "3" },
    { 0, "赵志强", "13900000003", "皖A3456学", "3", "95", "3", "2" },
    { 1, "陈明", "13900000004", "皖A4567学", "10", "410", "5", "2" },
    { 1, "刘芳", "13900000005", "皖A5678学", "6", "220", "4", "3" },
    { 2, "孙伟", "13900000006", "皖A6789学", "12", "502", "4", "2" },
    { 3, "周杰", "13900000007", "皖A7890学", "4", "130", "5", "3" },
    { 4, "吴刚", "13900000008", "皖B1234学", "7", "260", "4", "2" },
};

// Each school and coach shows a picture of its own.
static_assert(std::size(schoolSeeds) == DemoImages::schoolLogos && std::size(coachSeeds) == DemoImages::coachPhotos);

struct NewsSeed {
    const char* title;
    const char* publisher;
    // Whole days before seeding; 0 is today.
    int daysAgo;
    const char* hots;
    const char* body;
};

const NewsSeed newsSeeds[] = {
    { "驾考新规:科目三夜考模拟灯光调整", "合肥市驾培协会", 0, "356", "自下月起,科目三夜间考试模拟灯光项目调整为随机抽取五项。\n\n请各位学员提前熟悉灯光操作。" },
    { "新华驾校暑期班开始报名", "合肥新华驾校", 1, "211", "暑期班面向在校学生,周一至周五全天练车。\n\n报名即送科目一题库。" },
    { "雨天练车安全提示", "合肥通达驾校", 2, "98", "雨天路滑,练车时请降低车速、保持车距。" },
    { "科目二倒车入库五个要点", "合肥金牛驾校", 4, "540", "看准点位,慢速倒车,及时修正方向。" },
    { "关于规范预约练车的通知", "合肥市驾培协会", 6, "77", "学员预约练车后如不能按时参加,请提前删除预约。" },
};

// A day as the schools' clock reads it, at the hour.
std::string dayTime(DateTime date, int hour)
{
    // Only the copy is changed, not the caller's date; minute and second are zeroed, so hour 8
    // gives "... 08:00:00".
    date.hour = hour;
    date.minute = 0;
    date.second = 0;
    return date.storageText();
}

std::string endOfSlot(DateTime date, int hour)
{
    // A slot ends at hour:59:00, so hour 9 gives 09:59:00, one minute before the 10:00:00 start of
    // the next slot.
    date.hour = hour;
    date.minute = 59;
    date.second = 0;
    return date.storageText();
}

} // namespace

const std::vector<DemoData::Account>& DemoData::accounts()
{
    // Built once, on the first call, as a function-local static and returned by reference.
    static const std::vector<Account> list = {
        { "学员(已认证,学习科目二)", "13800000001", "xueche123" },
        { "学员(未认证)", "13800000004", "xueche456" },
        { "教练(王建国,合肥新华驾校)", "13800000002", "jiaolian123" },
        { "驾校管理员(合肥新华驾校)", "xinhua_admin", "guanli123" },
    };
    return list;
}

bool DemoData::seed(StorageSession& session, const PasswordHasher& hasher, const SchoolClock& clock)
{
    // Only the presence of some 合肥市 school is checked, so a second run returns false before adding
    // anything.
    if (!session.schools("合肥市", {}).empty())
        return false;

    std::int64_t now = clock.nowSeconds();
    std::string nowText = clock.wallTime(now).storageText();
    // Offsets are added in seconds before wallTime converts them, so tomorrow is the wall-clock
    // day that now plus 86400 seconds falls in.
    std::int64_t today = now, tomorrow = now + secondsPerDay, yesterday = now - secondsPerDay;

    std::vector<std::string> schoolIds;
    // Picture numbers run from 1 in seed order: the first school gets school-1.png, which matches
    // DemoImages' numbering.
    int number = 1;
    for (const auto& s : schoolSeeds) {
        schoolIds.push_back(session.addSchool({ { "Name", s.name }, { "CityName", s.city }, { "ProvinceName", "安徽省" },
            { "Address", s.address }, { "Hots", s.hots }, { "Grade", s.grade }, { "Money", s.money }, { "km2money", s.km2 },
            { "km3money", s.km3 }, { "plmoney", "" }, { "LogoURL", DemoImages::schoolLogoPath(number++) }, { "Tel", s.tel },
            { "TeSe", s.feature }, { "Content", std::string(s.name) + "是经交通运输部门批准的正规驾校,拥有专业的教练队伍和考场同款教练车。" },
            { "Remark", "报名请携带身份证原件。" }, { "latitude", s.latitude }, { "longitude", s.longitude } }));
    }

    std::vector<std::string> coachIds;
    number = 1;
    for (const auto& c : coachSeeds) {
        coachIds.push_back(session.addCoach({ { "OrgID", schoolIds[static_cast<size_t>(c.school)] }, { "JiaoLianName", c.name },
            { "JiaoLianMobile", c.mobile }, { "CarNo", c.carNo }, { "CarType", "C1" }, { "Jiaoling", c.years },
            { "FWShu", c.services }, { "xingji", c.stars }, { "PathUrl", DemoImages::coachPhotoPath(number++) }, { "KM", c.subject } }));
    }
    // These references into the id vectors stay valid because neither vector grows after this
    // point.
    const std::string& xinhua = schoolIds[0];
    const std::string& wang = coachIds[0];

    const auto& logins = accounts();
    session.addStaff({ { "UserName", "wangjianguo" }, { "Mobile", logins[Coach].login }, { "Name", "王建国" }, { "Type", "2" },
                         { "OrgID", xinhua }, { "JiaoLianID", wang } },
        hasher.hash(logins[Coach].password));
    session.addStaff({ { "UserName", logins[SchoolManager].login }, { "Name", "新华驾校管理员" }, { "Type", "1" }, { "OrgID", xinhua } },
        hasher.hash(logins[SchoolManager].password));

    // The authenticated student: enrolled at Xinhua, subject one passed, learning subject two with Wang.
    std::string monthAgo = clock.wallTime(now - 30 * secondsPerDay).storageText();
    // The same card is passed again to authenticateStudent, together with this enrolment's id.
    std::string zhangEnrolment = session.addEnrolment({ xinhua, "张三", "男", "340104199505051234", logins[AuthenticatedStudent].login,
        "0", "", "4", "demo", monthAgo });
    std::string zhang = session.addStudent(logins[AuthenticatedStudent].login, hasher.hash(logins[AuthenticatedStudent].password), monthAgo);
    session.updateStudentProfile(zhang, { { "Name", "张三" }, { "Sex", "男" }, { "NickName", "小张" } });
    session.authenticateStudent({ zhang, zhangEnrolment, xinhua, "340104199505051234", "2", "4" });
    session.addTheoryExam({ { "BMBiaoID", zhangEnrolment }, { "KM", "1" }, { "MKDT", dayTime(clock.wallTime(now - 20 * secondsPerDay), 10) },
        { "Score1", "92" }, { "Score2", "95" }, { "Score3", "98" }, { "KSDT", dayTime(clock.wallTime(now - 14 * secondsPerDay), 9) },
        { "KSAddress", "合肥市车管所科目一考场" }, { "KSScore", "96" } });
    session.addSubjectAssignment({ { "BMBiaoID", zhangEnrolment }, { "KM", "2" }, { "JiaoLianID", wang },
        { "APDT", dayTime(clock.wallTime(now - 10 * secondsPerDay), 8) }, { "XuLianDi", "新华驾校一号训练场" } });

    // The student not yet authenticated: the school has an enrolment with this card, so the
    // authentication screen succeeds with 合肥新华驾校 and card 340104199001011234.
    session.addEnrolment({ xinhua, "李四", "女", "340104199001011234", logins[NewStudent].login, "0", "", "4", "demo", monthAgo });
    std::string li = session.addStudent(logins[NewStudent].login, hasher.hash(logins[NewStudent].password), monthAgo);
    session.updateStudentProfile(li, { { "Name", "李四" }, { "Sex", "女" }, { "NickName", "" } });

    // More students of the school for the roster.
    const char* rosterNames[] = { "王五", "赵六", "钱七" };
    // i = 0, 1 and 2 give cards ending in 0 to 2, phones 13700000000 to 13700000002, sexes 男, 女
    // and 男, and enrolments 2, 3 and 4 days ago; only i = 2 learns subject 3, with the second
    // coach.
    for (int i = 0; i < 3; ++i) {
        std::string enrolment = session.addEnrolment({ xinhua, rosterNames[i], i % 2 ? "女" : "男", "34010419980101000" + std::to_string(i),
            "1370000000" + std::to_string(i), "0", "", i == 2 ? "5" : "4", "demo", clock.wallTime(now - (i + 2) * secondsPerDay).storageText() });
        session.addSubjectAssignment({ { "BMBiaoID", enrolment }, { "KM", i == 2 ? "3" : "2" }, { "JiaoLianID", i == 2 ? coachIds[1] : wang },
            { "APDT", dayTime(clock.wallTime(now - secondsPerDay), 8) }, { "XuLianDi", "新华驾校一号训练场" } });
    }

    // Bookings in every state: pending, approved, rejected, approved and settled.
    struct BookingSeed {
        std::string student;
        const char* name;
        const char* mobile;
        // Seconds, not a day count: one of today, tomorrow or yesterday.
        std::int64_t day;
        int hour;
        const char* type;
        const char* approval;
        bool settled;
    };
    // Every settled row also has approval "1".
    const BookingSeed bookings[] = {
        { zhang, "张三", "13800000001", yesterday, 9, "1", "1", true },
        { zhang, "张三", "13800000001", today, 8, "1", "1", true },
        { zhang, "张三", "13800000001", today, 15, "1", "1", false },
        { li, "李四", "13800000004", today, 16, "2", "", false },
        { zhang, "张三", "13800000001", tomorrow, 9, "1", "", false },
        { zhang, "张三", "13800000001", tomorrow, 10, "1", "1", false },
        { zhang, "张三", "13800000001", tomorrow, 14, "1", "0", false },
        { li, "李四", "13800000004", tomorrow, 11, "2", "", false },
        { li, "李四", "13800000004", tomorrow, 15, "2", "1", false },
    };
    for (const auto& b : bookings) {
        // Each slot runs from its hour to hour:59, with the day also kept as dayText; every
        // booking is with the first coach at the first school and is stamped with the seeding
        // time.
        std::string id = session.addBooking({ wang, b.student, xinhua, dayTime(clock.wallTime(b.day), b.hour), endOfSlot(clock.wallTime(b.day), b.hour),
            clock.wallTime(b.day).dayText(), b.type, b.name, b.mobile, "", "2", nowText });
        // An empty approval skips setApproval altogether.
        if (*b.approval)
            session.setApproval(id, b.approval);
        if (b.settled)
            session.settleBooking(id);
    }

    // Ratings only by a student of the coach: 李四 is not authenticated and has no coach yet.
    session.addRating({ wang, zhang, xinhua, "5", "1", "教练很耐心,讲解清楚", "张三", clock.wallTime(now - 3600).storageText() });
    // The three ratings are stamped one hour, one day and two hours before seeding, so ordering
    // them by time differs from the order they are added in.
    session.addRating({ wang, zhang, xinhua, "4", "1", "准时到场", "张三", clock.wallTime(yesterday).storageText() });
    session.addRating({ wang, zhang, xinhua, "4", "1", "倒车入库讲得很细", "张三", clock.wallTime(now - 7200).storageText() });

    // Each news date steps back daysAgo whole days from now.
    for (const auto& n : newsSeeds)
        session.addNews({ n.title, n.publisher, clock.wallTime(now - n.daysAgo * secondsPerDay).storageText(), n.hots, n.body });

    const char* bannerTitles[] = { "夏季学车优惠", "科目二一次通过", "安全文明驾驶" };
    static_assert(std::size(bannerTitles) == DemoImages::bannerPictures);
    // Banner numbers run i + 1, from 1 to bannerPictures, the range that DemoImages::render
    // accepts.
    for (int i = 0; i < DemoImages::bannerPictures; ++i)
        session.addBanner({ { "type", "2" }, { "Title", bannerTitles[i] }, { "SubTitle", "" }, { "TuPianURL", DemoImages::bannerPath(i + 1) } });
    // Reached only when no call above has thrown.
    return true;
}
