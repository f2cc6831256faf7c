// TevTools: the sign-in store reads, the day and time helpers, the addresses and the slots.
#include "ShellFixture.h"

#include "platform/ViewController.h"
#include "shell/core/JiaXiaoModel.h"
#include "shell/core/TevTools.h"
#include "shell/core/UserModel.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QTimeZone>

using ShellTevTools = ShellFixture;

// The stored "type" and "userInfo" record decide both the isLogin text and whether getUser returns
// a user.
TEST_F(ShellTevTools, LoginStateFollowsTheStoredAccount) {
    struct Case {
        const char* name;
        // A null type means signIn is skipped entirely, unlike an empty type, which would still be
        // written.
        QString type;  // null: no "type" stored
        QJsonObject record;
        QString loginState;
        bool givesUser;
    };
    const QJsonObject authenticated{{"ID", "31"}, {"IFRegERP", "1"}, {"phone", "13912345678"}};
    const QJsonObject notAuthenticated{{"ID", "31"}, {"phone", "13912345678"}};
    // Per these cases: type "1" gives "1" only when IFRegERP is "1" and "3" otherwise; type "2"
    // gives "2"; nothing stored, "0" or an unknown type gives "0". Only type "1" yields a user.
    const Case cases[] = {
        {"nothing stored", QString(), QJsonObject(), "0", false},
        {"authenticated student", "1", authenticated, "1", true},
        {"student without IFRegERP", "1", notAuthenticated, "3", true},
        {"student with IFRegERP 0", "1", QJsonObject{{"IFRegERP", "0"}}, "3", true},
        {"coach or school", "2", QJsonObject{{"UserName", "coach7"}, {"Type", "2"}}, "2", false},
        {"type 0, never written", "0", authenticated, "0", false},
        {"unknown type", "5", authenticated, "0", false},
    };
    for (const Case& c : cases) {
        // Each case starts from an empty store, so nothing leaks from the case before.
        defaults().removePersistentDomain();
        if (!c.type.isNull()) signIn(c.type, c.record);
        EXPECT_EQ(TevTools::isLogin(), c.loginState) << c.name;
        auto user = TevTools::getUser();
        EXPECT_EQ(user != nullptr, c.givesUser) << c.name;
        if (user) {
            // For cases without an ID, both sides are null strings.
            EXPECT_EQ(user->ID(), c.record.value("ID").toString()) << c.name;
        }
    }
}

// After each re-login, isLogin and getUser must reflect the new record, not a copy kept from an
// earlier read.
TEST_F(ShellTevTools, AStudentRecordIsReadAgainAtEveryUse) {
    signIn("1", {{"ID", "31"}});
    EXPECT_EQ(TevTools::isLogin(), "3");
    // A new login overwrites the store; nothing may have kept the old record.
    signIn("1", {{"ID", "32"}, {"IFRegERP", "1"}});
    EXPECT_EQ(TevTools::isLogin(), "1");
    EXPECT_EQ(TevTools::getUser()->ID(), "32");
    signIn("2", {{"UserName", "school9"}});
    EXPECT_EQ(TevTools::isLogin(), "2");
    // With type "2" there is no student user, although a record is stored.
    EXPECT_EQ(TevTools::getUser(), nullptr);
}

// getCoach reads the record whatever the type.
TEST_F(ShellTevTools, TheAccountRecordIsReadWhateverTheRole) {
    signIn("2", {{"UserName", "coach7"}, {"Type", "2"}, {"OrgID", "5"}, {"JiaoLianID", "77"}});
    auto coach = TevTools::getCoach();
    ASSERT_NE(coach, nullptr);
    EXPECT_EQ(coach->UserName(), "coach7");
    EXPECT_EQ(coach->Type(), "2");
    EXPECT_EQ(coach->OrgID(), "5");

    signIn("1", {{"UserName", "student"}});
    EXPECT_EQ(TevTools::getCoach()->UserName(), "student");

    defaults().removePersistentDomain();
    // With nothing stored, getCoach still returns a model, whose fields are null strings.
    auto nobody = TevTools::getCoach();
    ASSERT_NE(nobody, nullptr);
    EXPECT_TRUE(nobody->UserName().isNull());
    EXPECT_TRUE(nobody->OrgID().isNull());
}

TEST_F(ShellTevTools, BookingSubjectIsThreeOnlyWhenStoredAsThree) {
    // With nothing stored the booking subject is "2".
    EXPECT_EQ(TevTools::getKm(), "2");
    // Only the string "3" gives "3"; the number 3, "4" and "" all fall back to "2".
    const std::pair<QJsonValue, QString> cases[] = {{"3", "3"}, {"2", "2"}, {"4", "2"}, {"", "2"}, {3, "2"}};
    for (const auto& [stored, subject] : cases) {
        defaults().setObject(stored, "kmType1");
        EXPECT_EQ(TevTools::getKm(), subject) << stored.toVariant().toString().toStdString();
    }
}

// Status "4" maps to "2" and "5" to "3"; any other status, or none, gives an empty string that is
// never null.
TEST_F(ShellTevTools, CurrentSubjectFollowsTheLearningStatus) {
    EXPECT_EQ(TevTools::getCurrentKm(), "");
    const std::pair<QString, QString> cases[] = {{"4", "2"}, {"5", "3"}, {"6", ""}, {"", ""}};
    for (const auto& [status, subject] : cases) {
        signIn("1", {{"Status", status}});
        EXPECT_EQ(TevTools::getCurrentKm(), subject) << status.toStdString();
        EXPECT_FALSE(TevTools::getCurrentKm().isNull());
    }
}

// The time part (after the blanks, or the whole text) keeps its first two colon parts, with the
// hour padded to two digits. For example "9:00:00" gives "09:00".
TEST_F(ShellTevTools, TimeOfDayFromServiceDateTimes) {
    const std::pair<const char*, const char*> cases[] = {
        {"2015/6/1 17:00:00", "17:00"},
        {"2015/6/1 9:00:00", "09:00"},
        {"2015/6/1 8:05:00", "08:05"},
        {"2015/6/1 14:30:00", "14:30"},
        {"2015/6/1 8:05", "08:05"},
        {"2015/6/1 08:05", "08:05"},
        {"2015/6/1  8:05:00", "08:05"},  // every blank goes
        {"2015/6/1 8", "8"},             // one part: the text as it stands
        {"2015/6/1 0:00:00", "00:00"},
        {"8:05:00", "08:05"},  // no blank: the whole text is the time
    };
    for (const auto& [dateTime, time] : cases) EXPECT_EQ(TevTools::getTimeStr(dateTime), time) << dateTime;
}

// Shifts a yyyy-MM-dd day by a count of calendar days across month, year and leap-day edges; an
// unpadded, empty or impossible day gives a null string.
TEST_F(ShellTevTools, DaysMoveByCalendarDays) {
    struct Case {
        const char* day;
        int by;
        QString result;
    };
    const Case cases[] = {
        {"2015-06-30", 1, "2015-07-01"},  {"2015-06-30", 0, "2015-06-30"}, {"2015-07-01", -1, "2015-06-30"},
        {"2015-12-31", 1, "2016-01-01"},  {"2016-02-28", 1, "2016-02-29"}, {"2015-02-28", 1, "2015-03-01"},
        {"2015-06-30", 31, "2015-07-31"}, {"2015-6-30", 1, QString()},     {"", 1, QString()},
        {"2015-06-31", 0, QString()},
    };
    for (const Case& c : cases) {
        QString result = TevTools::getDateStr(c.day, c.by);
        EXPECT_EQ(result, c.result) << c.day << " + " << c.by;
        // QString treats empty and null as equal, so nullness is checked on its own.
        EXPECT_EQ(result.isNull(), c.result.isNull()) << c.day;
    }
}

TEST_F(ShellTevTools, ADayReadsAsItsMidnightInUtc) {
    // The day is read as midnight UTC; other formats and a null text give an invalid QDateTime.
    QDateTime start = TevTools::changeStrToDate("2015-06-30");
    ASSERT_TRUE(start.isValid());
    EXPECT_EQ(start.toUTC(), QDateTime(QDate(2015, 6, 30), QTime(0, 0), QTimeZone::utc()));
    EXPECT_FALSE(TevTools::changeStrToDate("30.06.2015").isValid());
    EXPECT_FALSE(TevTools::changeStrToDate(QString()).isValid());
}

TEST_F(ShellTevTools, TodayIsADayText) {
    // Today's text must be zero-padded yyyy-MM-dd and must round-trip through getDateStr with a
    // shift of 0.
    QString today = TevTools::getCurrentDate();
    EXPECT_TRUE(QRegularExpression("^\\d{4}-\\d{2}-\\d{2}$").match(today).hasMatch()) << today.toStdString();
    EXPECT_EQ(TevTools::getDateStr(today, 0), today);
}

TEST_F(ShellTevTools, PhoneTextsSplitAtEveryBlank) {
    EXPECT_TRUE(TevTools::getPhoneStr("").isEmpty());
    EXPECT_TRUE(TevTools::getPhoneStr(QString()).isEmpty());
    EXPECT_EQ(TevTools::getPhoneStr("0551-62345678 13912345678"), QStringList({"0551-62345678", "13912345678"}));
    EXPECT_EQ(TevTools::getPhoneStr("13912345678"), QStringList({"13912345678"}));
    // Each single blank is a separator, so two blanks leave an empty item between them.
    EXPECT_EQ(TevTools::getPhoneStr("a  b"), QStringList({"a", "", "b"}));
}

TEST_F(ShellTevTools, JsonTextOfDictionariesAndLists) {
    QJsonObject object{{"name", "张\"三\\"}, {"city", "合肥市"}};
    // The text is indented (it contains newlines) and parses back to the same object, quotes and
    // backslashes included.
    QString text = TevTools::stringTOjson(object);
    EXPECT_TRUE(text.contains('\n'));
    EXPECT_EQ(QJsonDocument::fromJson(text.toUtf8()).object(), object);

    QJsonArray list{"a", "b"};
    EXPECT_EQ(QJsonDocument::fromJson(TevTools::stringTOjson(list).toUtf8()).array(), list);
}

TEST_F(ShellTevTools, ScreenSizeIsTheMainScreens) {
    ui::Screen::main().setSize({414, 736});
    EXPECT_EQ(TevTools::getScreenWidth(), 414);
    EXPECT_EQ(TevTools::getScreenHeight(), 736);
    // The status bar height and border stay fixed whatever the screen size.
    EXPECT_EQ(TevTools::GetStateBarHeight(), 20.0);
    EXPECT_EQ(TevTools::getScreenBoarder(), 0.0);
}

TEST_F(ShellTevTools, AddressesComeFromTheBuildSettings) {
    // With no override, the addresses come from the build's service address.
    EXPECT_EQ(TevTools::getURl(), "http://127.0.0.1:9002");
    EXPECT_EQ(TevTools::getNewsDetail(), "http://127.0.0.1:9002/News/APPleNewsDetail.aspx?id=");
    EXPECT_EQ(TevTools::getKS(), "http://127.0.0.1:9002/");
    // A run pointed at another service (--service): the pages the build has the service serve,
    // the news items and the mock exams, come from there too.
    AppConfig::overrideServiceBaseAddress("http://127.0.0.1:41234");
    // The override replaces the base of all three addresses; a null string restores the build's
    // address.
    EXPECT_EQ(TevTools::getURl(), "http://127.0.0.1:41234");
    EXPECT_EQ(TevTools::getNewsDetail(), "http://127.0.0.1:41234/News/APPleNewsDetail.aspx?id=");
    EXPECT_EQ(TevTools::getKS(), "http://127.0.0.1:41234/");
    AppConfig::overrideServiceBaseAddress(QString());
    EXPECT_EQ(TevTools::getURl(), "http://127.0.0.1:9002");
    EXPECT_EQ(TevTools::getNewsDetail(), "http://127.0.0.1:9002/News/APPleNewsDetail.aspx?id=");
}

TEST_F(ShellTevTools, SettingOneMenuSlotLeavesTheOther) {
    auto coachMenu = ui::ViewController::create();
    auto managerMenu = ui::ViewController::create();
    TevTools::setSlideMenuViewController(coachMenu);
    TevTools::setSlideMenuView1Controller(managerMenu);
    EXPECT_EQ(TevTools::getmenuViewController(), coachMenu);
    EXPECT_EQ(TevTools::getmenuView1Controller(), managerMenu);
    // The slots are static, so they are cleared so that later tests start without these
    // controllers.
    TevTools::setSlideMenuViewController(nullptr);
    TevTools::setSlideMenuView1Controller(nullptr);
}
