// Logging in: what the login screen sends for each role and name, what it keeps in the sign-in
// store, what it shows, and the new hub it presents. The real service answers the ordinary
// logins; a scripted server the replies a real service never sends.
#include "LoginScreenFixture.h"

#include "DemoServiceSuite.h"
#include "LoopbackPort.h"
#include "NoticeReading.h"
#include "ScriptedServer.h"
#include "shell/ViewController.h"
#include "shell/core/CheckButton.h"
#include "shell/core/OverlayShortcuts.h"
#include "shell/core/ServiceRequest.h"
#include "shell/core/SignInStore.h"
#include "shell/core/StudentLoginQuery.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

// Every login goes to a scripted server. Both paths, "/app/" for the student role and "/APP/" for
// the school role as the cases below show, answer a refusal with err 999 by default, so an
// unscripted login ends in a refusal rather than getting no answer.
class LoginRequest : public LoginScreenFixture {
protected:
    void SetUp() override {
        LoginScreenFixture::SetUp();
        AppConfig::overrideServiceBaseAddress(m_server.baseAddress());
        for (const char* path : {"/app/UserService/", "/APP/UserService/"})
            m_server.answerJson(path, R"({"err":"999","msg":"用户名或密码错误"})");
    }

    // The stored record is the "userInfo" object in the sign-in defaults; when nothing is stored
    // it reads as an empty object.
    QJsonObject storedRecord() const { return defaults().objectForKey("userInfo").toObject(); }

    // One server for the whole test; a test that needs only its own request in the list makes its
    // own server for each case.
    ScriptedServer m_server;
};

TEST_F(LoginRequest, AnEmptyFieldIsNamedAndNothingIsSent) {
    struct Case {
        QString name, password;
        QString notice;
        bool nameGetsTheKeyboard;
    };
    const Case cases[] = {
        {"", "xueche123", "用户名不能为空!", true},
        {"", "", "用户名不能为空!", true},
        {"13800000001", "", "密码不能为空!", false},
    };
    // Each case opens a fresh screen and fills only its non-empty fields, so an empty field stays
    // as the screen opened it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.notice.toStdString());
        auto login = openLogin();
        if (!c.name.isEmpty()) fill(login->username.lock(), c.name);
        if (!c.password.isEmpty()) fill(login->password.lock(), c.password);
        tap(*login->loginBtn.lock());
        EXPECT_EQ(noticesWithKind(), QStringList({"error: " + c.notice}));
        EXPECT_FALSE(showsProgress());
        // The keyboard goes to the field the notice names; when both fields are empty the name
        // comes first.
        EXPECT_EQ(login->username.lock()->isFirstResponder(), c.nameGetsTheKeyboard);
        EXPECT_EQ(login->password.lock()->isFirstResponder(), !c.nameGetsTheKeyboard);
        // The loop runs on before the next case opens a new screen.
        ui::RunLoop::main().advance(1);
        settle();
    }
    // Any pending work runs before counting, so a request queued late would still be caught; all
    // three cases together sent nothing.
    ui::RunLoop::main().runPending();
    EXPECT_EQ(m_server.requestCount(), 0);
}

// With the school role, the name decides the keys: "13912345678" passes checkTel and is sent as
// "Phone"/"PSD", while "15412345678" fails it and goes as "userName"/"psd", as a plain name does.
// With the student role it is always "Phone"/"PSD", to "/app/" with type 3.
TEST_F(LoginRequest, TheRoleAndTheNameChooseTheRequest) {
    struct Case {
        const char* what;
        bool schoolRole;
        QString name;
        QString path;
        int type;
        const char* nameKey;
        const char* passwordKey;
    };
    const Case cases[] = {
        {"a school login with a mobile number", true, "13912345678", "/APP/UserService/", 6, "Phone", "PSD"},
        {"a school login with a name", true, "xinhua_admin", "/APP/UserService/", 6, "userName", "psd"},
        {"a school login with no mobile prefix", true, "15412345678", "/APP/UserService/", 6, "userName", "psd"},
        {"a student login with a mobile number", false, "13812345678", "/app/UserService/", 3, "Phone", "PSD"},
        {"a student login with a name", false, "xinhua_admin", "/app/UserService/", 3, "Phone", "PSD"},
    };
    // A quote and a backslash, so the body must show them escaped as pa\"ss\\word.
    const QString password = QStringLiteral("pa\"ss\\word");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new server for each case answers only the path that case expects, and its request list
        // holds only this case's request.
        ScriptedServer server;
        server.answerJson(c.path, R"({"err":"999","msg":"用户名或密码错误"})");
        AppConfig::overrideServiceBaseAddress(server.baseAddress());
        auto login = openLogin();
        logIn(login, c.name, password, c.schoolRole);
        EXPECT_TRUE(showsProgress());
        // settle reports whether the reply was handled in time.
        ASSERT_TRUE(settle());

        const auto requests = server.requests();
        ASSERT_EQ(requests.size(), 1);
        EXPECT_EQ(requests[0].path, c.path);
        // As written: "type" first, the name before the password, the password escaped.
        EXPECT_EQ(requests[0].body.toStdString(),
                  "{\n    \"type\": " + std::to_string(c.type) + ",\n    \"data\": [\n        {\n            \"" +
                      c.nameKey + "\": \"" + c.name.toStdString() + "\",\n            \"" + c.passwordKey +
                      "\": \"pa\\\"ss\\\\word\"\n        }\n    ]\n}\n");
        // Parsed as well as compared as text: after parsing, the password reads back unescaped and
        // equal to what was typed.
        const QJsonObject body = QJsonDocument::fromJson(requests[0].body).object();
        EXPECT_EQ(body.value("data").toArray(),
                  QJsonArray({QJsonObject{{c.nameKey, c.name}, {c.passwordKey, password}}}));
    }
}

// Prefixes decide: 130, 139, 147, 150, 159, 180 and 185 pass; 148, 154, 181 and 170 do not. Ten or
// twelve digits, a letter or an empty text all fail.
TEST_F(LoginRequest, MobileNumbersAreTheSystemsPattern) {
    const std::pair<const char*, bool> cases[] = {
        {"13012345678", true},
        {"13912345678", true},
        {"14712345678", true},
        {"14812345678", false},
        {"15012345678", true},
        {"15412345678", false},
        {"15912345678", true},
        {"18012345678", true},
        {"18112345678", false},
        {"18512345678", true},
        {"17012345678", false},
        {"1391234567", false},
        {"139123456789", false},
        {"1391234567a", false},
        {"", false},
        // The pattern's digit classes hold a comma, and the system accepts it there.
        {"18,12345678", true},
        {"15,12345678", false},
        // A mobile number is the whole text: nothing may follow it, not even a line break.
        {"13912345678\n", false},
        {"13912345678\r\n", false},
        {"\n13912345678", false},
    };
    // On a failure the message shows the text that was checked.
    for (const auto& [text, mobile] : cases) EXPECT_EQ(LoginViewController::checkTel(text), mobile) << text;
}

// The password leaves the stored record under either key spelling: "PSD" from the student reply
// (code 300, type "1") and "psd" from the school reply (code 600, type "2").
TEST_F(LoginRequest, TheStoredRecordNeverHoldsThePassword) {
    struct Case {
        bool schoolRole;
        QByteArray reply;
        QString type;
        QJsonObject stored;
    };
    const Case cases[] = {
        {false, R"({"err":"300","msg":"登录成功","userInfo":{"phone":"13912345678","PSD":"s3cret-pw","Name":"张三"}})",
         "1", QJsonObject{{"phone", "13912345678"}, {"Name", "张三"}}},
        {true, R"({"err":"600","msg":"登录成功","userInfo":{"UserName":"wang","psd":"s3cret-pw","Type":"2"}})", "2",
         QJsonObject{{"UserName", "wang"}, {"Type", "2"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type.toStdString());
        defaults().removePersistentDomain();
        // Both paths get the same reply, so each role's login finds it.
        for (const char* path : {"/app/UserService/", "/APP/UserService/"}) m_server.answerJson(path, c.reply);
        auto login = openLogin();
        logIn(login, "13912345678", "s3cret-pw", c.schoolRole);
        ASSERT_TRUE(settle());
        EXPECT_EQ(noticesWithKind(), QStringList({"success: 登录成功"}));
        EXPECT_EQ(defaults().stringForKey("type"), c.type);
        EXPECT_EQ(storedRecord(), c.stored);

        // The file on disk is read whole, so the password must be absent everywhere in the store,
        // not only from userInfo.
        QFile file(defaults().filePath());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << "the store is written at once";
        EXPECT_FALSE(file.readAll().contains("s3cret-pw"));
        // The loop runs on before the next case logs in again.
        ui::RunLoop::main().advance(1);
        settle();
    }
}

// The sign-in token of a login goes with every later request of any screen, until a new login
// replaces it or the store is cleared; before a login nothing of the kind is sent.
TEST_F(LoginRequest, TheTokenGoesWithEveryRequestAfterALoginAndNoneBefore) {
    // Starting signed out, the first request must carry no Authorization header.
    defaults().removePersistentDomain();
    m_server.answerJson("/app/newsservice/", R"({"err":"400","NewsTitleInfo":[]})");
    // Sends one request of another screen and gives what the server saw of it.
    auto sendOne = [&] {
        // Only requests after this count; the wait ends as soon as the server has seen one more,
        // with a limit of 20 passed to runUntil.
        const int before = m_server.requestCount();
        ServiceRequest request("/app/newsservice/", 4);
        request.addItem({});
        request.send(std::make_shared<int>(0), [](const ServiceReply&) {});
        EXPECT_TRUE(ui::RunLoop::main().runUntil([&] { return m_server.requestCount() > before; }, 20));
        settle();
        return m_server.requests().last();
    };
    EXPECT_TRUE(sendOne().header("Authorization").isNull()) << "nobody has signed in";

    struct Login {
        bool schoolRole;
        QByteArray reply;
        QString token;
    };
    const Login logins[] = {
        {false,
         R"({"err":"300","msg":"登录成功","token":"0f1e2d3c4b5a69788796a5b4c3d2e1f0","userInfo":{"phone":"13912345678","PSD":"s3cret-pw"}})",
         "0f1e2d3c4b5a69788796a5b4c3d2e1f0"},
        {true,
         R"({"err":"600","msg":"登录成功","token":"a1b2c3d4e5f60718293a4b5c6d7e8f90","userInfo":{"UserName":"wang","psd":"s3cret-pw","Type":"2"}})",
         "a1b2c3d4e5f60718293a4b5c6d7e8f90"},
    };
    // The second login follows the first without clearing the store, so its token has to replace
    // the first one.
    for (const Login& l : logins) {
        SCOPED_TRACE(l.token.toStdString());
        for (const char* path : {"/app/UserService/", "/APP/UserService/"}) m_server.answerJson(path, l.reply);
        auto login = openLogin();
        logIn(login, "13912345678", "s3cret-pw", l.schoolRole);
        ASSERT_TRUE(settle());
        EXPECT_EQ(SignInStore::signInToken(), l.token) << "a new login replaces the token";
        // The token is kept apart from the stored record, just as the password is kept out of it.
        EXPECT_FALSE(storedRecord().contains("PSD") || storedRecord().contains("psd"));
        EXPECT_FALSE(storedRecord().contains("token"));
        auto sent = sendOne();
        // Exactly one Authorization header: a second copy would fail the test even if the value
        // were right.
        EXPECT_EQ(sent.headerCount("Authorization"), 1);
        EXPECT_EQ(sent.header("Authorization"), "Bearer " + l.token.toUtf8());
        ui::RunLoop::main().advance(1);
        settle();
    }
    // The login requests themselves: the first went out before anyone had signed in.
    EXPECT_TRUE(m_server.requests()[1].header("Authorization").isNull());

    // Clearing the store empties the token as well.
    SignInStore::clearAll();
    EXPECT_TRUE(SignInStore::signInToken().isEmpty());
    EXPECT_TRUE(sendOne().header("Authorization").isNull()) << "forgotten with the store";
}

TEST_F(LoginRequest, AnyOtherCodeShowsItsMsgAsAnErrorAndKeepsTheLastSignIn) {
    struct Case {
        const char* what;
        bool schoolRole;
        QByteArray reply;
        QString notice;
    };
    // Each login has its own success code: the other login's is a failure like any other.
    const Case cases[] = {
        {"a student login answered with the school's code", false,
         R"({"err":"600","msg":"账号类型不符","userInfo":{"phone":"13912345678","Name":"张三"}})",
         "error: 账号类型不符"},
        {"a school login answered with the student's code", true,
         R"({"err":"300","msg":"账号类型不符","userInfo":{"UserName":"wang","Type":"2"}})", "error: 账号类型不符"},
        {"a refusal without msg", true, R"({"err":"999"})", "error: "},
        {"a body that is not JSON", false, "<html><body>Server Error</body></html>", "error: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A previous student is signed in for each case, so the test can show that a failed login
        // leaves that sign-in untouched.
        signIn("1", QJsonObject{{"phone", "13800000004"}, {"IFRegERP", "0"}});
        // A snapshot of the whole store; after the failure it must compare equal, with no type or
        // userInfo written.
        const QJsonObject before = defaults().dictionaryRepresentation();
        for (const char* path : {"/app/UserService/", "/APP/UserService/"}) m_server.answerJson(path, c.reply);
        auto login = openLogin();
        logIn(login, "13912345678", "xueche123", c.schoolRole);
        ASSERT_TRUE(settle());
        EXPECT_EQ(noticesWithKind(), QStringList({c.notice}));
        EXPECT_FALSE(showsProgress());
        EXPECT_EQ(defaults().dictionaryRepresentation(), before);
        // Once a presentation's time has passed, still no new screen is up over the login.
        ui::RunLoop::main().advance(ui::ViewController::presentationDuration);
        EXPECT_EQ(login->presentedViewController(), nullptr);
        ui::RunLoop::main().advance(1);
        settle();
    }
}

TEST_F(LoginRequest, WithoutAServerNothingIsStoredOrOpened) {
    signIn("1", QJsonObject{{"phone", "13800000001"}});
    const QJsonObject before = defaults().dictionaryRepresentation();
    AppConfig::overrideServiceBaseAddress(addressWithoutServer());
    auto login = openLogin();
    // Only the password is typed; the name field is not empty here, or the empty-name notice would
    // come instead of the network one.
    fill(login->password.lock(), "xueche123");
    tap(*login->loginBtn.lock());
    ASSERT_TRUE(settle());
    EXPECT_EQ(noticesWithKind(), QStringList({"error: 网络繁忙，请稍后再试！"}));
    EXPECT_FALSE(showsProgress());
    EXPECT_EQ(defaults().dictionaryRepresentation(), before);
    EXPECT_EQ(login->presentedViewController(), nullptr);
}

// tap gives back the view that took the touch; while the progress message is up, neither the login
// button nor the second role button gets it, and the first role stays checked.
TEST_F(LoginRequest, WhileALoginIsOutTheScreenTakesNoTaps) {
    auto login = openLogin();
    logIn(login, "13812345678", "xueche123", false);
    ASSERT_TRUE(showsProgress());
    EXPECT_NE(tap(*login->loginBtn.lock()), login->loginBtn.lock());
    EXPECT_NE(tap(*login->checkButton2()), login->checkButton2());
    EXPECT_TRUE(login->checkButton1()->isChecked());
    ASSERT_TRUE(settle());
    // Pending work runs first, so a second request would have been counted; exactly one went out.
    ui::RunLoop::main().runPending();
    EXPECT_EQ(m_server.requestCount(), 1);
}

// The operation that nothing calls: the student login once more through the network helpers. It
// says in the log only whether the service signed the student in; it stores, opens and shows
// nothing, and neither the password nor the reply reaches the log or the address.
TEST_F(LoginRequest, TheStudentLoginQueryOnlyLogsWhetherItSucceeded) {
    struct Case {
        const char* name;
        QByteArray reply;  // none: no service at the address
        QString line;
    };
    const Case cases[] = {
        {"signed in", R"({"err":"300","msg":"登录成功","userInfo":{"phone":"13912345678","PSD":"reply-secret-7"}})",
         StudentLoginQuery::succeededLine()},
        {"refused", R"({"err":"301","msg":"用户名或密码错误"})", StudentLoginQuery::failedLine()},
        {"not JSON", "<html>502</html>", StudentLoginQuery::failedLine()},
        {"no service", QByteArray(), StudentLoginQuery::failedLine()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A signed-in student whose record leaves the name field empty to type into.
        signIn("1", QJsonObject{{"ID", "1"}, {"Name", "张三"}});
        const QJsonObject before = defaults().dictionaryRepresentation();
        // A null reply marks the case with no service, which is then pointed at an address where
        // nothing listens.
        const bool served = !c.reply.isNull();
        AppConfig::overrideServiceBaseAddress(served ? m_server.baseAddress() : addressWithoutServer());
        if (served) m_server.answerJson("/app/UserService/", c.reply);
        auto login = openLogin();
        fill(login->username.lock(), "13912345678");
        fill(login->password.lock(), "body-secret-9");
        // Only the request sent by stusLogin counts against this number.
        const int sent = m_server.requestCount();

        // Standard error is captured over both the call and the wait for its reply, so lines
        // written by the reply handler are caught too.
        testing::internal::CaptureStderr();
        login->stusLogin();
        const bool answered = settle();
        const std::string log = testing::internal::GetCapturedStderr();

        ASSERT_TRUE(answered);
        EXPECT_NE(log.find(c.line.toStdString()), std::string::npos) << log;
        // Neither the typed password and name, the reply's password and userInfo key, nor the
        // refusal's words may reach the log.
        for (const char* secret : {"body-secret-9", "13912345678", "reply-secret-7", "userInfo", "用户名或密码错误"})
            EXPECT_EQ(log.find(secret), std::string::npos) << secret << " reached the log:\n" << log;
        EXPECT_EQ(defaults().dictionaryRepresentation(), before);
        EXPECT_TRUE(notices().isEmpty());
        EXPECT_FALSE(showsProgress());
        EXPECT_EQ(login->presentedViewController(), nullptr);
        // The request is a POST to the student path with no query string, type 3 and the typed
        // Phone and PSD in its data.
        if (served) {
            ASSERT_EQ(m_server.requestCount(), sent + 1);
            const auto request = m_server.requests().last();
            EXPECT_EQ(request.method, "POST");
            EXPECT_EQ(request.path, "/app/UserService/");
            EXPECT_TRUE(request.query.isEmpty());
            const QJsonObject body = QJsonDocument::fromJson(request.body).object();
            EXPECT_EQ(body.value("type"), QJsonValue(3));
            EXPECT_EQ(body.value("data"),
                      QJsonValue(QJsonArray{QJsonObject{{"Phone", "13912345678"}, {"PSD", "body-secret-9"}}}));
        }
        ui::RunLoop::main().advance(1);
    }
}

// ---- Against the real service ---------------------------------------------------------------

class LoginRequestLive : public DemoServiceSuite<LoginRequest> {
protected:
    // Logs in and waits until the reply has been handled.
    std::shared_ptr<LoginViewController> logInAndWait(const QString& name, const QString& password, bool schoolRole) {
        // The screen is returned even when the reply never came, and the failure prints the
        // service's log.
        auto login = openLogin();
        logIn(login, name, password, schoolRole);
        EXPECT_TRUE(settle()) << s_service->log().toStdString();
        return login;
    }
};

// Each role is stored under its own key: the student's phone, the coach's Mobile and the manager's
// UserName, each equal to the name that was typed.
TEST_F(LoginRequestLive, EachRoleSignsInAndANewHubOpensOverTheLogin) {
    struct Case {
        const char* who;
        QString name, password;
        bool schoolRole;
        QString type;
        const char* key;  // what the stored record names the account by
    };
    const Case cases[] = {
        {"student", "13800000001", "xueche123", false, "1", "phone"},
        {"coach by mobile number", "13800000002", "jiaolian123", true, "2", "Mobile"},
        {"school manager by name", "xinhua_admin", "guanli123", true, "2", "UserName"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.who);
        defaults().removePersistentDomain();
        auto login = logInAndWait(c.name, c.password, c.schoolRole);
        EXPECT_EQ(noticesWithKind(), QStringList({"success: 登录成功"}));
        EXPECT_FALSE(showsProgress());
        EXPECT_EQ(defaults().stringForKey("type"), c.type);
        const QJsonObject record = storedRecord();
        EXPECT_EQ(record.value(c.key).toString(), c.name);
        EXPECT_FALSE(record.contains("PSD"));

        ui::RunLoop::main().advance(ui::ViewController::presentationDuration);
        // The new hub is the "mainView" scene of the login's own storyboard, and the login stays
        // presented by the screen below it.
        auto hub = login->presentedViewController();
        ASSERT_NE(hub, nullptr) << "no hub presented";
        EXPECT_NE(std::dynamic_pointer_cast<ViewController>(hub), nullptr) << "not the hub";
        EXPECT_EQ(hub->sceneIdentifier(), "mainView");
        EXPECT_EQ(hub->storyboard(), login->storyboard());
        EXPECT_EQ(m_below->presentedViewController(), login) << "the login stays under the new hub";
        ui::RunLoop::main().advance(1);
        settle();
    }
}

TEST_F(LoginRequestLive, TheSuccessNoticeReadsWholeOverTheNewHubAtEachSize) {
    // The progress message gives way to the notice at once, and the hub presented after it slides
    // up beneath it.
    for (const ui::Size size : {ui::Size{320, 480}, ui::Size{375, 667}, ui::Size{414, 736}}) {
        // Width and height in one number for the trace: 375 by 667 reads as 375667.
        SCOPED_TRACE(size.width * 1000 + size.height);
        defaults().removePersistentDomain();
        auto login = openLogin(size);
        logIn(login, "13800000001", "xueche123", false);
        // One second first, so the progress message is fully up before the reply is handled.
        ui::RunLoop::main().advance(1);  // the progress message is fully up when the reply comes
        ASSERT_TRUE(settle());
        EXPECT_FALSE(showsProgress());
        // A little past the presentation time, so the hub has finished sliding up when the notice
        // is checked.
        ui::RunLoop::main().advance(ui::ViewController::presentationDuration + 0.05);
        ASSERT_NE(login->presentedViewController(), nullptr);
        EXPECT_TRUE(noticeReadsOnScreen("登录成功")) << "once the new hub is up";
        // After presentationDuration + 0.05 and then noticeSeconds - presentationDuration - 0.1,
        // noticeSeconds - 0.05 has passed since the notice appeared, just inside its time.
        ui::RunLoop::main().advance(OverlayShortcuts::noticeSeconds - ui::ViewController::presentationDuration - 0.1);
        EXPECT_TRUE(noticeReadsOnScreen("登录成功")) << "until its time is over";
        settle();
        // The notice goes away before the next size starts.
        waitOutNotices();
    }
}

TEST_F(LoginRequestLive, AWrongPasswordShowsTheServicesWordsAndKeepsTheLastSignIn) {
    struct Case {
        const char* who;
        QString name;
        bool schoolRole;
    };
    const Case cases[] = {
        {"student", "13800000001", false}, {"coach", "13800000002", true}, {"school manager", "xinhua_admin", true}};
    // Each role fails with the service's own words, and the previous student's sign-in stays as it
    // was.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.who);
        signIn("1", QJsonObject{{"phone", "13800000004"}, {"IFRegERP", "0"}});
        const QJsonObject before = defaults().dictionaryRepresentation();
        auto login = logInAndWait(c.name, "wrong-password", c.schoolRole);
        EXPECT_EQ(noticesWithKind(), QStringList({"error: 用户名或密码错误"}));
        EXPECT_EQ(defaults().dictionaryRepresentation(), before);
        EXPECT_EQ(login->presentedViewController(), nullptr);
        ui::RunLoop::main().advance(1);
        settle();
    }
}

TEST_F(LoginRequestLive, AfterACoachLoginTheNextLoginScreenShowsTheCoachsName) {
    logInAndWait("13800000002", "jiaolian123", true);
    ASSERT_EQ(defaults().stringForKey("type"), "2");
    ui::RunLoop::main().advance(1);

    auto again = openLogin();
    // The name shown is not the mobile number that was typed, so it comes from what the coach's
    // login stored; the password is never filled in.
    EXPECT_EQ(again->username.lock()->text(), "wangjianguo");
    EXPECT_TRUE(again->password.lock()->text().isEmpty());
    // The school role button starts checked because a coach was the last to sign in.
    EXPECT_TRUE(again->checkButton2()->isChecked());
    EXPECT_FALSE(again->checkButton1()->isChecked());
}
