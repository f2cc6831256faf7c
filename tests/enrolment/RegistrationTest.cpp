// Registration: the mobile-number check, each check of the form in order, the SMS-code request and
// the registration with its replies.
#include "EnrolmentFixture.h"

#include "enrolment/EnrolmentChecks.h"
#include "enrolment/RegisterController.h"
#include "platform/Button.h"
#include "platform/LayoutConstraint.h"

// Every test in this fixture answers and counts requests through m_server, so a test that must
// reach no network can end by checking m_server.requestCount() is still zero.
class Registration : public EnrolmentFixture {
protected:
    void SetUp() override {
        EnrolmentFixture::SetUp();
        // This runs after the base fixture's setup, so the scripted server is in place before any
        // test opens a screen.
        useScriptedServer();
    }

    // Opens the registration scene by its storyboard identifier "registerStord", by default at
    // 320×568.
    std::shared_ptr<RegisterController> openRegistration(ui::Size size = {320, 568}) {
        return open<RegisterController>("registerStord", size);
    }

    // The scene's button with this title.
    std::shared_ptr<ui::Button> button(const RegisterController& screen, const QString& title) {
        // The lookup uses the view only if it is already loaded; a missing title is recorded as a
        // failure that names the title.
        auto found = buttonTitled(screen.viewIfLoaded(), title);
        EXPECT_NE(found, nullptr) << title.toStdString();
        return found;
    }

    // An empty string leaves that field untouched, so a case passes {} to test a blank field
    // rather than typing nothing into it.
    void fillForm(const RegisterController& screen, const QString& phone, const QString& code,
                  const QString& password) {
        if (!phone.isEmpty()) fill(screen.phone.lock(), phone);
        if (!code.isEmpty()) fill(screen.checkCode.lock(), code);
        if (!password.isEmpty()) fill(screen.password.lock(), password);
    }
};

TEST(MobileNumber, OnlyTheCarriersPrefixesOfElevenDigitsPass) {
    // The table fixes the prefix rule and the exact length: 134, 138, 150, 153, 180 and 189 pass,
    // while 147, 154, 170 and 23… fail. Ten or twelve digits, a leading space, a trailing newline
    // or a letter also fail, so the whole string must match.
    const std::pair<QString, bool> cases[] = {
        {"13812345678", true},
        {"13412345678", true},
        {"15012345678", true},
        {"18912345678", true},
        {"18012345678", true},
        {"15312345678", true},
        {"14712345678", false},
        {"17012345678", false},
        {"1381234567", false},
        {"138123456789", false},
        {"", false},
        {"23812345678", false},
        {"15412345678", false},
        {"13812345678\n", false},
        {" 13812345678", false},
        {"1381234567a", false},
    };
    for (const auto& [number, valid] : cases)
        EXPECT_EQ(EnrolmentChecks::isMobileNumber(number), valid) << number.toStdString();
}

TEST_F(Registration, AnInvalidNumberIsRefusedAndEmptiedBeforeAnyCodeIsAsked) {
    // Each number gets a fresh screen. A tap on the code button must show the error notice and
    // empty the phone field.
    for (const QString number : {"14712345678", "17012345678", "1381234567", ""}) {
        SCOPED_TRACE(number.toStdString());
        auto screen = openRegistration();
        fillForm(*screen, number, {}, {});
        tap(*button(*screen, "获取验证码"));
        EXPECT_EQ(noticesWithKind().last(), "error: 手机号码不合法，请重新输入！");
        EXPECT_EQ(screen->phone.lock()->text(), "");
    }
    // Checked once after the loop: none of the four refused numbers, the empty one included, sent
    // a request.
    EXPECT_EQ(m_server.requestCount(), 0);
}

TEST_F(Registration, AValidNumberAsksForACode) {
    m_server.answerJson("/APP/UserService/", R"({"err":"100","msg":"验证码已发送"})");
    auto screen = openRegistration();
    fillForm(*screen, "13812345678", {}, {});
    tap(*button(*screen, "获取验证码"));
    // The progress overlay is up only while the code request is pending; it is gone again once the
    // reply is handled.
    EXPECT_TRUE(showsProgress());
    ASSERT_EQ(overlays().back()->labelText(), "正在获取验证码,请稍等...");
    ASSERT_TRUE(waitForRequests(1));
    // The code request carries a single item holding only the phone number.
    EXPECT_EQ(itemsSent("/APP/UserService/", 1), QList<QJsonObject>({{{"phone", "13812345678"}}}));
    EXPECT_FALSE(showsProgress());
    EXPECT_EQ(noticesWithKind(), QStringList({"success: 获取验证码成功,请注意查收短信"}));

    // Each tap asks again: there is no countdown.
    ui::RunLoop::main().advance(1);
    tap(*button(*screen, "获取验证码"));
    ASSERT_TRUE(waitForRequests(2));
}

TEST_F(Registration, ACodeTheServiceRefusedIsNotReportedAsSent) {
    struct Case {
        QByteArray body;
        QString notice;
    };
    // A refusal shows the service's own msg as an error. A body that is not JSON still counts as
    // sent. An empty body gives the busy notice.
    const Case cases[] = {
        {R"({"err":"101","msg":"获取验证码过于频繁,请一分钟后再试"})", "error: 获取验证码过于频繁,请一分钟后再试"},
        {"<html>ok</html>", "success: 获取验证码成功,请注意查收短信"},
        {"", "error: 网络繁忙，请稍后再试！"},
    };
    for (const Case& c : cases) {
        // Each case gets its own server, and the base address is pointed at it before the screen
        // opens, so one case's answer cannot leak into the next.
        ScriptedServer server;
        server.answerJson("/APP/UserService/", c.body);
        AppConfig::overrideServiceBaseAddress(server.baseAddress());
        auto screen = openRegistration();
        fillForm(*screen, "13812345678", {}, {});
        // The count is taken before the tap so that waitForNotice waits for a notice newer than
        // those left over from earlier cases.
        const auto before = notices().size();
        tap(*button(*screen, "获取验证码"));
        ASSERT_TRUE(waitForNotice(before));
        EXPECT_EQ(noticesWithKind().last(), c.notice);
    }
}

TEST_F(Registration, ChecksRunInOrderAndSendNothing) {
    struct Case {
        const char* name;
        QString phone, code, password;
        QString notice;
        bool phoneEmptied;
    };
    // The checks run in a fixed order: number present, number valid, code present, password
    // present. The first case fills code and password so that only the missing number can fail.
    // Only the invalid number empties the phone field.
    const Case cases[] = {
        {"no number", "", "1234", "pw", "手机号码不能为空!", false},
        {"bad number", "14712345678", "", "", "手机号码不合法，请重新输入！", true},
        {"no code", "13812345678", "", "pw", "验证码不能为空!", false},
        {"no password", "13812345678", "1234", "", "密码不能为空!", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto screen = openRegistration();
        fillForm(*screen, c.phone, c.code, c.password);
        tap(*button(*screen, "注 册"));
        EXPECT_EQ(noticesWithKind().last(), "error: " + c.notice);
        // The field ends empty only when the number was refused as invalid or was never typed.
        EXPECT_EQ(screen->phone.lock()->text().isEmpty(), c.phoneEmptied || c.phone.isEmpty());
    }
    EXPECT_EQ(m_server.requestCount(), 0);
}

TEST_F(Registration, RepliesOfTheRegistration) {
    struct Case {
        QByteArray body;
        QStringList notices;
    };
    // Code 200 shows msg as a success. 201 without msg falls back to the code-error text, and 203
    // falls back to a plain failure. A non-JSON body shows nothing, while an empty body shows the
    // busy notice.
    const Case cases[] = {
        {R"({"err":"200","msg":"恭喜您注册成功!"})", {"success: 恭喜您注册成功!"}},
        {R"({"err":"201","msg":"验证码错误,注册失败"})", {"error: 验证码错误,注册失败"}},
        {R"({"err":"201","msg":"注册过于频繁,请稍后再试"})", {"error: 注册过于频繁,请稍后再试"}},
        {R"({"err":"201"})", {"error: 验证码错误,注册失败"}},
        {R"({"err":"202","msg":"该手机号码已经注册"})", {"error: 该手机号码已经注册"}},
        {R"({"err":"203"})", {"error: 注册失败"}},
        {"not json", {}},
        {"", {"error: 网络繁忙，请稍后再试！"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body.toStdString());
        ScriptedServer server;
        server.answerJson("/UserService.ashx", c.body);
        AppConfig::overrideServiceBaseAddress(server.baseAddress());
        auto screen = openRegistration();
        // The password holds a quote and a backslash; the decoded body must give them back
        // unchanged, which proves the request is escaped as JSON.
        fillForm(*screen, "13812345678", "4321", "secret\"\\");
        const auto before = notices().size();
        tap(*button(*screen, "注 册"));
        // The registration reuses the progress text of the code request.
        EXPECT_EQ(overlays().back()->labelText(), "正在获取验证码,请稍等...");
        ASSERT_TRUE(ui::RunLoop::main().runUntil([&] { return server.requestCount() == 1; }, 20));
        ASSERT_TRUE(settle());
        EXPECT_FALSE(showsProgress());
        EXPECT_EQ(noticesWithKind().mid(before), c.notices);
        // The sent body is an object with type 2 and a data array of exactly one object with keys
        // phone, RndCode and password.
        const QJsonObject body = QJsonDocument::fromJson(server.requests()[0].body).object();
        EXPECT_EQ(body.value("type"), QJsonValue(2));
        EXPECT_EQ(body.value("data").toArray(),
                  QJsonArray({QJsonObject{{"phone", "13812345678"}, {"RndCode", "4321"}, {"password", "secret\"\\"}}}));
        // The screen stays as it was.
        EXPECT_EQ(screen->phone.lock()->text(), "13812345678");
        EXPECT_EQ(screen->checkCode.lock()->text(), "4321");
        // The screen is still presented after every reply, success included: no reply dismisses
        // it.
        EXPECT_NE(screen->presentingViewController(), nullptr);
    }
}

// At 320×480 the back button's constraint constant is 70; at 414×736 it is 56.
TEST_F(Registration, NarrowScreensWidenTheBackButton) {
    auto narrow = openRegistration({320, 480});
    EXPECT_EQ(narrow->zcLable_returnHorizontal.lock()->constant(), 70);
    auto wide = openRegistration({414, 736});
    EXPECT_EQ(wide->zcLable_returnHorizontal.lock()->constant(), 56);
}
