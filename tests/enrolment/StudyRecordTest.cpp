// The study record: the check of the stored student, the request and the five blocks a reply gives.
#include "EnrolmentFixture.h"

#include "ServiceProcess.h"
#include "StudentSignIn.h"
#include "enrolment/StuViewController.h"
#include "platform/Label.h"
#include "platform/LayoutConstraint.h"
#include "platform/ScrollView.h"
#include "shell/core/SignInStore.h"

#include <memory>

namespace {

// The signed-in student. Only OrgID and BMBiaoID go into the request, and OrgName heads the
// student block even when the reply carries an OrgName of its own. The test at the end of the file
// blanks each of the first two in turn.
const QJsonObject kStudent{
    {"ID", "42"}, {"OrgID", "7"}, {"BMBiaoID", "88"}, {"OrgName", "合肥新华驾校"}, {"IFRegERP", "1"}};

// The block texts for a reply without records: index 0 is the student block, 1 to 4 are subjects
// one to four. The texts differ in small ways: index 3 has "成绩:无 " and index 4 says "模拟通过时间4",
// while a filled subject-four block says "模拟通过时间1". Compare them exactly, spaces included.
const QString kAbsent[5] = {
    "姓名: 无 \n 身份证: 无 \n 手机号: 无 \n 报名时间: 无 \n 缴费时间: 无 \n 学习状态: 无 ",
    "模拟通过时间1: 无 \n 成绩1: 无 \n 成绩2: 无 \n 成绩3: 无 \n 考试时间: 无 \n 考试地点: 无 \n 成绩: 无",
    "安排时间1: 无 \n 教练姓名: 无 \n 教练手机: 无 \n 车牌号: 无 \n 训练场地: 无 \n 通过时间: 无 \n 地点: 无 \n 成绩: "
    "无",
    "安排时间1: 无 \n 教练姓名: 无 \n 教练手机: 无 \n 车牌号: 无 \n 训练场地: 无 \n 通过时间: 无 \n 地点: 无 \n "
    "成绩:无 ",
    "模拟通过时间4: 无 \n 成绩1: 无 \n 成绩2: 无 \n 成绩3: 无 \n 考试时间: 无 \n 地点: 无 \n 成绩: 无",
};

}  // namespace

class StudyRecord : public EnrolmentFixture {
protected:
    // The base setup runs first; the scripted server is then set up for m_server, which openRecord
    // and the request checks use.
    void SetUp() override {
        EnrolmentFixture::SetUp();
        useScriptedServer();
    }

    // The reply is scripted before the screen opens because the screen asks for the record as it
    // appears. Waiting for exactly one request keeps later checks from racing the reply.
    std::shared_ptr<StuViewController> openRecord(const QByteArray& reply) {
        m_server.answerJson("/app/UserService/", reply);
        auto screen = open<StuViewController>("stuMessage");
        EXPECT_TRUE(waitForRequests(1));
        return screen;
    }

    // Same order as kAbsent: student, then subjects one to four. Each lock() assumes the screen
    // still holds its labels.
    static QStringList blocks(const StuViewController& screen) {
        return {screen.stuLable.lock()->text(), screen.KmOneLable.lock()->text(), screen.kmtwoLable.lock()->text(),
                screen.kmThreeLable.lock()->text(), screen.kmFourLable.lock()->text()};
    }
};

// Subject two has two entries, and the shown one is the last ("old" is never shown). Subject three
// is an empty array, which gives kAbsent[3]. Empty fields leave nothing after their colon. An
// "err" of "400" still counts as loaded.
TEST_F(StudyRecord, ShowsEachSubjectsLastRecord) {
    signIn("1", kStudent);
    const QByteArray reply = R"({"err":"400","data":{
        "xuyuan":[{"Name":"张三","Card":"340104199505051234","phone":"13800000001","BMDT":"2026/11/14 9:00:00",
                   "JFDT":"2026/11/15 10:00:00","StatusName":"科目二学习中","OrgName":"不是这个"}],
        "km1":[{"MKDT":"2026/11/24","Score1":"92","Score2":"95","Score3":"98","KSDT":"2026/11/30","KSAddress":"车管所","KSScore":"96"}],
        "km2":[{"APDT":"old"},{"APDT":"2026/12/4 8:00:00","JiaoLianName":"王建国","JiaoLianMobile":"13800000002",
               "CarNo":"皖A12345","XuLianDi":"一号训练场","TGDT":"","TGAddress":"","Score":""}],
        "km3":[],
        "km4":[{"MKDT":"m","Score1":"1","Score2":"2","Score3":"3","KSDT":"k","KSAddress":"a","KSScore":"s"}]}})";
    auto screen = openRecord(reply);
    // The request holds only the stored student's OrgID "7" and BMBiaoID "88", nothing from the
    // sign-in itself.
    EXPECT_EQ(itemsSent("/app/UserService/", 4), QList<QJsonObject>({{{"OrgID", "7"}, {"BMBiaoID", "88"}}}));
    EXPECT_EQ(noticesWithKind(), QStringList({"success: 学员信息加载完成"}));
    EXPECT_FALSE(showsProgress());
    EXPECT_EQ(
        blocks(*screen),
        QStringList({"合肥新华驾校 \n 姓名: 张三  \n 身份证: 340104199505051234 \n 手机号: 13800000001  \n "
                     "报名时间: 2026/11/14 9:00:00 \n 缴费时间: 2026/11/15 10:00:00  \n 学习状态: 科目二学习中 ",
                     "模拟通过时间1: 2026/11/24 \n 成绩1: 92 \n 成绩2: 95 \n 成绩3: 98 \n 考试时间: 2026/11/30 \n "
                     "考试地点: 车管所 \n 成绩: 96 ",
                     "安排时间1: 2026/12/4 8:00:00 \n 教练姓名: 王建国 \n 教练手机: 13800000002 \n 车牌号: 皖A12345 \n "
                     "训练场地: 一号训练场 \n 通过时间:  \n 地点:  \n 成绩: ",
                     kAbsent[3],
                     "模拟通过时间1: m \n 成绩1: 1 \n 成绩2: 2 \n 成绩3: 3 \n 考试时间: k \n 地点: a \n 成绩: s"}));
    // Spacing 15 and a 16-point font are set on the student label when it is filled.
    EXPECT_EQ(screen->stuLable.lock()->lineSpacing(), 15);
    EXPECT_EQ(screen->stuLable.lock()->font().pointSize(), 16);
}

TEST_F(StudyRecord, EveryBlockGrowsToShowAllItsLines) {
    const QByteArray reply = R"({"data":{
        "xuyuan":[{"Name":"张三","Card":"340104199505051234","phone":"13800000001","BMDT":"2026/11/14 9:00:00",
                   "JFDT":"2026/11/15 10:00:00","StatusName":"科目二学习中"}],
        "km1":[{"MKDT":"2026/11/24","Score1":"92","Score2":"95","Score3":"98","KSDT":"2026/11/30",
                "KSAddress":"合肥市车管所科目一考场","KSScore":"96"}],
        "km2":[{"APDT":"2026/12/4 8:00:00","JiaoLianName":"王建国","JiaoLianMobile":"13800000002","CarNo":"皖A12345",
                "XuLianDi":"合肥新华驾校蜀山区长江西路一号训练场","TGDT":"","TGAddress":"","Score":""}]}})";
    // Each size gets its own server, base address and sign-in, so no request or reply carries over
    // between iterations.
    for (const ui::Size size : {ui::Size{320, 480}, ui::Size{375, 667}, ui::Size{414, 736}}) {
        SCOPED_TRACE(size.width);
        ScriptedServer server;
        server.answerJson("/app/UserService/", reply);
        AppConfig::overrideServiceBaseAddress(server.baseAddress());
        signIn("1", kStudent);
        auto screen = open<StuViewController>("stuMessage", size);
        ASSERT_TRUE(ui::RunLoop::main().runUntil([&] { return server.requestCount() == 1; }, 20));
        ASSERT_TRUE(settle());
        // Frames are read only after a forced layout, so the heights below are those of the filled
        // texts, not the scene's.
        m_window->layoutIfNeeded();
        const std::shared_ptr<ui::Label> labels[] = {screen->stuLable.lock(), screen->KmOneLable.lock(),
                                                     screen->kmtwoLable.lock(), screen->kmThreeLable.lock(),
                                                     screen->kmFourLable.lock()};
        // The bottom of the previous block. Each block must start at or below it, so the five
        // blocks stack in order without overlap.
        double below = 0;
        for (const auto& label : labels) {
            SCOPED_TRACE(label->text().left(6).toStdString());
            auto block = label->superview();
            // Taller than the text needs at its own width, with a height of 0 meaning no height
            // limit for sizeThatFits, and still inside its block. Then both label and block are at
            // least their least heights.
            EXPECT_GE(label->frame().height(), label->sizeThatFits({label->frame().width(), 0}).height);
            EXPECT_LE(label->frame().maxY(), block->bounds().height());
            EXPECT_GE(label->frame().height(), StuViewController::labelHeight);
            EXPECT_GE(block->frame().height(), StuViewController::blockHeight);
            EXPECT_GE(block->frame().minY(), below) << "blocks follow one another";
            below = block->frame().maxY();
        }
        // The scroll content reaches at least to the last block's bottom, so every line can be
        // scrolled to.
        EXPECT_GE(screen->scrollView.lock()->contentSize().height, below);
    }
}

// A record with a student but no subject arrays. The school name still comes from the signed-in
// student, missing student fields show empty, and the four subject blocks fall back to
// kAbsent[1..4].
TEST_F(StudyRecord, OnlyTheStudentBlockFromARecordWithoutSubjects) {
    signIn("1", kStudent);
    auto screen = openRecord(R"({"data":{"xuyuan":[{"Name":"李四"}]}})");
    const QStringList shown = blocks(*screen);
    EXPECT_TRUE(shown[0].startsWith("合肥新华驾校 \n 姓名: 李四  \n 身份证:  \n"));
    EXPECT_EQ(shown.mid(1), QStringList(kAbsent + 1, kAbsent + 5));
}

// An error code without data and a body that is not JSON both end as "loaded" with all five absent
// texts and a success notice.
TEST_F(StudyRecord, RepliesWithoutRecordsShowTheAllAbsentTexts) {
    for (const QByteArray& body : {QByteArray(R"({"err":"401"})"), QByteArray("<html/>")}) {
        ScriptedServer server;
        server.answerJson("/app/UserService/", body);
        AppConfig::overrideServiceBaseAddress(server.baseAddress());
        signIn("1", kStudent);
        auto screen = open<StuViewController>("stuMessage");
        ASSERT_TRUE(ui::RunLoop::main().runUntil([&] { return server.requestCount() == 1; }, 20));
        ASSERT_TRUE(settle());
        EXPECT_EQ(blocks(*screen), QStringList(kAbsent, kAbsent + 5));
        EXPECT_EQ(noticesWithKind().last(), "success: 学员信息加载完成");
    }
}

// An empty reply changes nothing: no notice, no progress, the scene's empty texts, and every size
// stays at its least value.
TEST_F(StudyRecord, NoDataKeepsTheScenesTexts) {
    signIn("1", kStudent);
    auto screen = openRecord("");
    EXPECT_FALSE(showsProgress());
    EXPECT_TRUE(notices().isEmpty());
    EXPECT_EQ(blocks(*screen), QStringList(5, QString())) << "the scene's texts: nothing, and nothing said to be on its way";
    // The least heights stay.
    EXPECT_EQ(screen->stuConstraints.lock()->constant(), StuViewController::blockHeight);
    EXPECT_EQ(screen->kmFourContentConstraint.lock()->constant(), StuViewController::labelHeight);
    // The least heights are pinned here: 300 for a block and 180 for a label, with 1600 as the
    // scroll content's height before any text.
    EXPECT_EQ(StuViewController::blockHeight, 300);
    EXPECT_EQ(StuViewController::labelHeight, 180);
    EXPECT_EQ(screen->scrollView.lock()->contentSize().height, 1600);
}

// A blank OrgID or BMBiaoID stops the screen before it asks. Each open gives an error notice, and
// across both opens the server sees no request.
TEST_F(StudyRecord, AStudentWithoutSchoolOrEnrolmentIsNotAsked) {
    for (const char* missing : {"OrgID", "BMBiaoID"}) {
        QJsonObject record = kStudent;
        record.insert(missing, "");
        signIn("1", record);
        auto screen = open<StuViewController>("stuMessage");
        EXPECT_EQ(noticesWithKind().last(), "error: 该用户还未认证..");
    }
    EXPECT_EQ(m_server.requestCount(), 0);
}

// The service signs everyone out when it restarts; the record a student then opens must say so
// instead of showing an empty record as loaded.
TEST_F(StudyRecord, AfterTheServiceRestartedTheRecordSaysTheSignInIsGone) {
    // Runs only with a real service. The first service signs the student in, and advance(2) lets
    // the sign-in finish.
    if (!ServiceProcess::isAvailable()) GTEST_SKIP() << "built without jiaxiao-service";
    showWindow();
    auto service = std::make_unique<ServiceProcess>(ServiceProcess::Options{.demo = true});
    AppConfig::overrideServiceBaseAddress(service->baseAddress());
    ASSERT_TRUE(signInStudentWithService(QStringLiteral("13800000001"), QStringLiteral("xueche123")))
        << service->log().toStdString();
    ui::RunLoop::main().advance(2);

    // The same demo city, started again: it knows no token of before.
    service = std::make_unique<ServiceProcess>(ServiceProcess::Options{.demo = true});
    AppConfig::overrideServiceBaseAddress(service->baseAddress());
    auto screen = open<StuViewController>("stuMessage");
    ASSERT_TRUE(waitForNotice(0));
    settle();
    // The only notice is the sign-in error, and the progress indicator is gone.
    EXPECT_EQ(noticesWithKind(), QStringList({"error: 登录已失效,请重新登录"}));
    EXPECT_FALSE(showsProgress());
    // Nothing shown as loaded, and no block says it is still loading: no reply is coming.
    for (const QString& block : blocks(*screen)) EXPECT_FALSE(block.contains(QStringLiteral("加载"))) << block.toStdString();
    EXPECT_EQ(blocks(*screen), QStringList(5, QString()));
    // The failed request clears the stored sign-in: an empty token and a null account type.
    EXPECT_TRUE(SignInStore::signInToken().isEmpty());
    EXPECT_TRUE(SignInStore::accountType().isNull());
}
