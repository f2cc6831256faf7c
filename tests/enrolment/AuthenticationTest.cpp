// Identity authentication: the licence status, the city and school pickers, the checks in order,
// the request's body and its replies.
#include "EnrolmentFixture.h"

#include "enrolment/EnrolmentChecks.h"
#include "enrolment/authenticationViewController.h"
#include "platform/Button.h"
#include "platform/CityPickerSheet.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "shell/core/CheckButton.h"
#include "shell/core/JXView.h"

namespace {

// The school list scripted for "/app/orgservice/": its one school is what chooseFirstSchool
// confirms, so OrgId becomes "7" and the school label reads that name.
const QByteArray kSchools = R"({"err":"400","msg":"数据加载完成","OrgInfo":[{"ID":"7","Name":"合肥新华驾校"}]})";
// The record signIn stores. Its ID and phone reappear in the form and in the request body, and the
// last case of SendsTheFormAndReportsTheService compares the stored userInfo against it unchanged.
const QJsonObject kStudent{{"ID", "42"}, {"phone", "13800000004"}, {"IFRegERP", "0"}};

}  // namespace

// Every test starts signed in as kStudent with account type "1". The app is pointed at the
// scripted server, and the school query already has its answer, before any screen opens.
class Authentication : public EnrolmentFixture {
protected:
    void SetUp() override {
        EnrolmentFixture::SetUp();
        useScriptedServer();
        m_server.answerJson("/app/orgservice/", kSchools);
        signIn("1", kStudent);
    }

    // Defaults to 375 by 667, unlike the fixture's open, which defaults to 320 by 568.
    std::shared_ptr<authenticationViewController> openAuthentication(ui::Size size = {375, 667}) {
        return open<authenticationViewController>("stuRenZhengStorad", size);
    }

    // Opens the school sheet by its label and confirms the first school.

    QList<QJsonObject> authenticationsSent() const { return itemsSent("/app/UserService/", 5); }
};

// Valid cards have 15 digits, or 17 digits followed by a digit or an upper-case X. A lower-case x,
// 16 or 19 characters, an inner space, an empty text or a trailing newline all fail.
TEST(IdentityCard, FifteenDigitsOrSeventeenAndADigitOrX) {
    const std::pair<QString, bool> cases[] = {
        {"340104900101123", true},
        {"340104199001011234", true},
        {"34010419900101123X", true},
        {"34010419900101123x", false},
        {"3401041990010112", false},
        {"3401041990 0101123", false},
        {"", false},
        {"3401041990010112345", false},
        {"34010419900101123X\n", false},
    };
    for (const auto& [card, valid] : cases)
        EXPECT_EQ(EnrolmentChecks::isIdentityCard(card), valid) << card.toStdString();
}

TEST_F(Authentication, BuildsTheFormFromTheSignedInStudent) {
    auto screen = openAuthentication();
    EXPECT_EQ(screen->ID, "42");
    EXPECT_EQ(screen->phone, "13800000004");
    // "1" matches the first status option, the only one checked of the three; checkButton4, the
    // terms box, also starts checked.
    EXPECT_EQ(screen->IFjiazheng, "1");
    EXPECT_TRUE(screen->checkButton1->isChecked());
    EXPECT_FALSE(screen->checkButton2->isChecked());
    EXPECT_FALSE(screen->checkButton3->isChecked());
    EXPECT_TRUE(screen->checkButton4->isChecked());
    EXPECT_EQ(screen->checkButton2->frame(), ui::Rect(170, 80, 150, 30));
    // The width follows the screen: at 375 wide the card field is 375 - 130 = 245.
    EXPECT_EQ(screen->idCard->frame(), ui::Rect(112, 227, 375 - 130, 30));
    EXPECT_EQ(screen->idCard->placeholder(), "请输入身份证号码");
    EXPECT_EQ(screen->submitButn->titleForState(ui::ControlState::Normal), "提交");
}

TEST_F(Authentication, TheStatusesAndTheTermsStayWithinTheScreen) {
    // Each phone size gets a fresh screen, so layout from one size cannot carry over to the next.
    for (const ui::Size size : {ui::Size{320, 480}, ui::Size{320, 568}, ui::Size{375, 667}, ui::Size{414, 736}}) {
        SCOPED_TRACE(size.width);
        SCOPED_TRACE(size.height);
        auto screen = openAuthentication(size);
        m_window->layoutIfNeeded();
        // Each option's icon, then its whole text, in window coordinates.
        struct Extent {
            double start, end;
        };
        // Also asserts the label draws its text on a single line. An extent runs from the icon's
        // left edge to the end of the first drawn line, both offset by the button's origin in the
        // window.
        const auto extent = [](const CheckButton& button) {
            const auto& label = *button.label();
            EXPECT_EQ(label.lines(), QStringList({label.text()})) << "the whole text on one line";
            const double left = button.convertPointTo({0, 0}, nullptr).x;
            return Extent{left + button.icon()->frame().minX(), left + label.frame().minX() + label.lineWidths().at(0)};
        };
        const auto title = labelWithText(screen->view(), "驾照状态:");
        // The chain starts at the end of the "驾照状态:" title's text. Each status must begin at least
        // 8 points after the previous end and finish at least 8 points inside the right edge, so
        // at 320 wide every end is at most 312.
        double previousEnd = title->convertPointTo({0, 0}, nullptr).x + title->lineWidths().at(0);
        for (const auto& button : {screen->checkButton1, screen->checkButton2, screen->checkButton3}) {
            SCOPED_TRACE(button->label()->text().toStdString());
            const Extent shown = extent(*button);
            EXPECT_GE(shown.start, previousEnd + 8) << "apart from what stands before it";
            EXPECT_LE(shown.end, size.width - 8);
            previousEnd = shown.end;
        }
        EXPECT_LE(extent(*screen->checkButton4).end, size.width - 8);
        // Only the 375 and 414 widths are held to the fixed frames; the narrower ones are checked
        // only to fit.
        if (size.width >= 375) {
            EXPECT_EQ(screen->checkButton3->frame(), ui::Rect(260, 80, 150, 30)) << "where they fit, they stay put";
            EXPECT_EQ(screen->checkButton4->frame(), ui::Rect(112, 281, 220, 30));
        }
    }
}

// The three statuses act as a radio group that writes IFjiazheng as "1" to "3". The terms box is
// the only one that toggles off.
TEST_F(Authentication, StatusButtonsKeepOneChecked) {
    auto screen = openAuthentication();
    tap(*screen->checkButton2->icon());
    EXPECT_EQ(screen->IFjiazheng, "2");
    tap(*screen->checkButton2->icon());
    EXPECT_TRUE(screen->checkButton2->isChecked()) << "a tap on the checked one changes nothing";
    tap(*screen->checkButton1->icon());
    EXPECT_EQ(screen->IFjiazheng, "1");
    EXPECT_TRUE(screen->checkButton1->isChecked());
    EXPECT_FALSE(screen->checkButton2->isChecked());
    tap(*screen->checkButton4->icon());
    EXPECT_FALSE(screen->checkButton4->isChecked()) << "the terms box toggles itself";
}

// Validation order: a school first, then a non-empty card, then its form. Each rejected form is
// also cleared from the field.
TEST_F(Authentication, ChecksInOrder) {
    auto screen = openAuthentication();
    screen->idCard->setText("bad");
    tap(*screen->submitButn);
    EXPECT_EQ(noticesWithKind().last(), "error: 您还没有选择驾校") << "even with an invalid number";

    chooseFirstSchool(screen->selectSchoolLable.lock());
    EXPECT_EQ(screen->OrgId, "7");
    EXPECT_EQ(screen->selectSchoolLable.lock()->text(), "合肥新华驾校");
    screen->idCard->setText("");
    tap(*screen->submitButn);
    EXPECT_EQ(noticesWithKind().last(), "error: 身份证号码必须要填");
    EXPECT_TRUE(screen->idCard->isFirstResponder());

    for (const QString card : {"34010419900101123x", "3401041990010112", "3401041990 0101123"}) {
        ui::RunLoop::main().advance(1);  // the notice before goes
        screen->idCard->setText(card);
        tap(*screen->submitButn);
        EXPECT_EQ(noticesWithKind().last(), "error: 输入的身份证号码不合法,请重新进行输入");
        EXPECT_EQ(screen->idCard->text(), "");
    }
    // No check that failed may reach the service.
    EXPECT_TRUE(authenticationsSent().isEmpty());
}

TEST_F(Authentication, SendsTheFormAndReportsTheService) {
    struct Case {
        QByteArray body;
        QStringList notices;
    };
    // Each reply body maps to the notices it leaves. Both the HTML body and the non-empty error
    // code without a message still yield a notice, while an empty body yields none.
    const Case cases[] = {
        {R"({"err":"500","msg":"认证成功"})", {"success: 认证成功"}},
        {R"({"err":"501","msg":"没有找到您在该驾校的报名信息,认证失败"})",
         {"error: 没有找到您在该驾校的报名信息,认证失败"}},
        {R"({"err":"501","msg":""})", {"error: "}},
        {"<html/>", {"success: 认证成功"}},
        {"", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body.toStdString());
        m_server.answerJson("/app/UserService/", c.body);
        auto screen = openAuthentication();
        chooseFirstSchool(screen->selectSchoolLable.lock());
        // Choosing the third status sends IFjiazheng "3", and unchecking the terms box leaves
        // submission possible.
        tap(*screen->checkButton3->icon());
        tap(*screen->checkButton4->icon());  // the terms box does not stop a submission
        screen->idCard->setText("34010419900101123X");
        const auto before = notices().size();
        // Counted before the tap so the wait below stops at exactly one new request, even though
        // earlier cases already sent some.
        const int sent = static_cast<int>(authenticationsSent().size());
        tap(*screen->submitButn);
        // The progress overlay shows as soon as the tap lands, before any reply.
        EXPECT_EQ(overlays().back()->labelText(), "正在加载数据");
        ASSERT_TRUE(ui::RunLoop::main().runUntil([&] { return authenticationsSent().size() == sent + 1; }, 20));
        ASSERT_TRUE(settle());
        EXPECT_FALSE(showsProgress());
        EXPECT_EQ(noticesWithKind().mid(before), c.notices);
        // The body carries the chosen school's ID, the student's ID and phone, the status and the
        // card as typed.
        EXPECT_EQ(authenticationsSent().last(), QJsonObject({{"OrgId", "7"},
                                                             {"ID", "42"},
                                                             {"IFjiazheng", "3"},
                                                             {"card", "34010419900101123X"},
                                                             {"phone", "13800000004"}}));
        EXPECT_EQ(screen->idCard->text(), "34010419900101123X") << "the form stays as it was";
    }
    // Whatever the reply, the record from SetUp is never rewritten.
    EXPECT_EQ(defaults().objectForKey("userInfo").toObject(), kStudent) << "the stored record is left alone";
}

TEST_F(Authentication, TheSchoolSheetAsksForTheCityPicked) {
    auto screen = openAuthentication();
    tap(*screen->selectCityLable.lock());
    // The picker opens inside the screen's own view, so a search of that view finds it.
    auto picker = findView<ui::CityPickerSheet>(screen->view(), [](const ui::CityPickerSheet&) { return true; });
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->title(), "定位城市");
    const QString city = picker->locate().city;
    tap(*picker->confirmButton());
    ui::RunLoop::main().advance(1);
    EXPECT_EQ(screen->selectCityLable.lock()->text(), city);
    // The label shows the city as located, while cityName adds "市".
    EXPECT_EQ(screen->cityName, city + "市");

    chooseFirstSchool(screen->selectSchoolLable.lock());
    // The school query of type 4 sends the suffixed city name.
    EXPECT_EQ(itemsSent("/app/orgservice/", 4).last(), QJsonObject({{"cityName", city + "市"}}));

    // After a submission that passed the checks, the city is the label's text as it stands.
    m_server.answerJson("/app/UserService/", R"({"err":"500"})");
    screen->idCard->setText("340104900101123");
    tap(*screen->submitButn);
    ASSERT_TRUE(waitForRequests(m_server.requestCount()));
    chooseFirstSchool(screen->selectSchoolLable.lock());
    // Same type-4 query as before, now sending the label's text with no suffix.
    EXPECT_EQ(itemsSent("/app/orgservice/", 4).last(), QJsonObject({{"cityName", city}}));
}
