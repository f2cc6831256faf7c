// Online enrolment: the checks that all run, the body sent, the pickers, the remark's limit, the
// keyboard lift and the replies.
#include "EnrolmentFixture.h"
#include "NoticeReading.h"

#include "enrolment/WybmViewController.h"
#include "platform/CityPickerSheet.h"
#include "platform/HttpClient.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/LayoutConstraint.h"
#include "platform/ProgressOverlay.h"
#include "platform/TextView.h"
#include "shell/core/CheckButton.h"
#include "shell/core/JXView.h"
#include "shell/core/OverlayShortcuts.h"

namespace {

// A school-list reply with one school, ID "7"; this list uses err "400" for a good reply, and the
// ID is what the enrolment body sends as OrgId.
const QByteArray kSchools = R"({"err":"400","msg":"数据加载完成","OrgInfo":[{"ID":"7","Name":"合肥新华驾校"}]})";

}  // namespace

class OnlineEnrolment : public EnrolmentFixture {
protected:
    // Every test gets this school list and a successful enrolment reply unless it answers the
    // enrolment path again.
    void SetUp() override {
        EnrolmentFixture::SetUp();
        useScriptedServer();
        m_server.answerJson("/app/orgservice/", kSchools);
        m_server.answerJson("/app/BMMobileService/", R"({"err":"100","msg":"报名成功"})");
    }

    // Opens the form on a 375 by 667 phone unless a size is given.
    std::shared_ptr<WybmViewController> openForm(ui::Size size = {375, 667}) {
        return open<WybmViewController>("wybmView", size);
    }

    // The bodies sent to the enrolment path, which stay empty when the checks stop a submit.
    QList<QJsonObject> enrolmentsSent() const { return itemsSent("/app/BMMobileService/", 1); }
};

// Every check runs on one submit rather than stopping at the first failure: four errors in this
// order, with the card field taking focus.
TEST_F(OnlineEnrolment, AnUntouchedFormShowsEveryFailureAndSendsNothing) {
    auto screen = openForm();
    screen->submit();
    EXPECT_EQ(noticesWithKind(),
              QStringList({"error: 您还没有选择驾校", "error: 身份证号码必须要填",
                           "error: 输入的身份证号码不合法,请重新进行输入", "error: 手机号码不合法，请重新输入！"}));
    EXPECT_TRUE(screen->idCardTextField.lock()->isFirstResponder());
    // They take turns, each read whole for its time, never stacked one over another.
    ui::RunLoop::main().advance(ui::ProgressOverlay::animationDuration + 0.05);
    for (const char* text : {"您还没有选择驾校", "身份证号码必须要填", "输入的身份证号码不合法,请重新进行输入",
                             "手机号码不合法，请重新输入！"}) {
        EXPECT_TRUE(noticeReadsOnScreen(text));
        ui::RunLoop::main().advance(OverlayShortcuts::noticeSeconds);
    }
    EXPECT_TRUE(enrolmentsSent().isEmpty());
    EXPECT_EQ(m_server.requestCount(), 0);
}

// A lowercase check character and this phone number both fail, and each failing field is emptied;
// only the last two notices are compared.
TEST_F(OnlineEnrolment, InvalidNumbersAreEmptied) {
    auto screen = openForm();
    chooseFirstSchool(screen->selectSchoolLable.lock());
    fill(screen->idCardTextField.lock(), "34010419900101123x");
    fill(screen->phoneTextField.lock(), "17012345678");
    screen->submit();
    EXPECT_EQ(noticesWithKind().mid(notices().size() - 2),
              QStringList({"error: 输入的身份证号码不合法,请重新进行输入", "error: 手机号码不合法，请重新输入！"}));
    EXPECT_EQ(screen->idCardTextField.lock()->text(), "");
    EXPECT_EQ(screen->phoneTextField.lock()->text(), "");
    ASSERT_TRUE(settle());
    EXPECT_TRUE(enrolmentsSent().isEmpty());
}

// Only the school, card and phone are filled, so Name and ReMark go empty and Status is the
// visitor's "0". Two requests are awaited: the school list's and the enrolment's.
TEST_F(OnlineEnrolment, SendsTheApplication) {
    auto screen = openForm();
    EXPECT_EQ(screen->cityStr, "合肥市");
    chooseFirstSchool(screen->selectSchoolLable.lock());
    // The school query carries the form's preset city.
    EXPECT_EQ(itemsSent("/app/orgservice/", 4).last(), QJsonObject({{"cityName", "合肥市"}}));
    EXPECT_EQ(screen->selectSchoolLable.lock()->text(), "合肥新华驾校");
    fill(screen->idCardTextField.lock(), "34010419900101123X");
    fill(screen->phoneTextField.lock(), "13812345678");
    tap(*screen->checkButton2->icon());
    // Tapping the fourth check button a second time leaves it checked, and the third stays
    // unchecked.
    tap(*screen->checkButton4->icon());
    tap(*screen->checkButton4->icon());
    EXPECT_TRUE(screen->checkButton4->isChecked()) << "a tap on the checked one changes nothing";
    EXPECT_FALSE(screen->checkButton3->isChecked());
    screen->submit();
    ASSERT_TRUE(waitForRequests(2));
    EXPECT_EQ(enrolmentsSent(), QList<QJsonObject>({{{"OrgId", "7"},
                                                     {"Name", ""},
                                                     {"Sex", "女"},
                                                     {"Card", "34010419900101123X"},
                                                     {"Tel", "13812345678"},
                                                     {"PXCarcategory", "1"},
                                                     {"ReMark", ""},
                                                     {"Status", "0"},
                                                     {"type", "3"}}}));
    EXPECT_EQ(noticesWithKind().last(), "success: 报名成功");
    EXPECT_EQ(screen->phoneTextField.lock()->text(), "13812345678") << "the form stays filled";
}

// A type "1" account's Status fills the learning status; a type "2" account with the same Status
// gets "0".
TEST_F(OnlineEnrolment, ASignedInStudentSendsTheLearningStatus) {
    signIn("1", {{"ID", "42"}, {"Status", "4"}, {"IFRegERP", "1"}});
    auto screen = openForm();
    EXPECT_EQ(screen->selectStatus, "4");
    signIn("2", {{"ID", "9"}, {"Status", "4"}});
    EXPECT_EQ(openForm()->selectStatus, "0") << "a coach is no student";
}

// One filled form is submitted four times with a new reply each time; a 15-digit card number
// passes the checks. A refusal shows the generic failure rather than its msg, as does a non-JSON
// body, and an empty body shows the busy message.
TEST_F(OnlineEnrolment, RepliesOfTheEnrolment) {
    struct Case {
        QByteArray body;
        QString notice;
    };
    const Case cases[] = {{R"({"err":"100"})", "success: 报名成功"},
                          {R"({"err":"101","msg":"没有找到该驾校"})", "error: 报名失败"},
                          {"<html/>", "error: 报名失败"},
                          {"", "error: 网络繁忙，请稍后再试！"}};
    auto screen = openForm();
    chooseFirstSchool(screen->selectSchoolLable.lock());
    fill(screen->idCardTextField.lock(), "340104900101123");
    fill(screen->phoneTextField.lock(), "13812345678");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body.toStdString());
        m_server.answerJson("/app/BMMobileService/", c.body);
        // Counting notices first lets the wait end on the one this submit adds.
        const auto before = notices().size();
        screen->submit();
        ASSERT_TRUE(waitForNotice(before));
        EXPECT_EQ(noticesWithKind().last(), c.notice);
        // Gone before the next reply: a notice like one still showing is not shown twice.
        waitOutNotices();
    }
}

// No progress message holds the form while the enrolment is out: taps that come before the reply
// send nothing more, so one visitor is enrolled once and told once.
TEST_F(OnlineEnrolment, TapsWhileTheEnrolmentIsOutSendNothingMore) {
    auto screen = openForm();
    chooseFirstSchool(screen->selectSchoolLable.lock());
    fill(screen->idCardTextField.lock(), "340104900101123");
    fill(screen->phoneTextField.lock(), "13812345678");
    // Lets a second pass on the run loop before tapping, so the taps meet a settled form.
    ui::RunLoop::main().advance(1);
    const auto submit = buttonTitled(screen->view(), "提交报名");
    ASSERT_NE(submit, nullptr);

    // Held replies keep the first enrolment in flight while two more taps come; only one request
    // is out, and one enrolment and one notice follow the release.
    m_server.holdReplies();
    const int before = m_server.requestCount();
    tap(*submit);
    ASSERT_TRUE(m_server.awaitRequests(before + 1));
    tap(*submit);
    tap(*submit);
    EXPECT_EQ(ui::HttpClient::shared().requestsInFlight(), 1);
    m_server.releaseReplies();
    ASSERT_TRUE(settle());
    EXPECT_EQ(enrolmentsSent().size(), 1);
    EXPECT_EQ(noticesWithKind(), QStringList{"success: 报名成功"});

    // The reply is in: the next tap sends again.
    const int sent = m_server.requestCount();
    // Once the reply is in, the button sends again, bringing the enrolments to two.
    tap(*submit);
    ASSERT_TRUE(waitForRequests(sent + 1));
    EXPECT_EQ(enrolmentsSent().size(), 2);
}

// Confirming a city shows it on its label, stores it with the city suffix appended, resets the
// school label to its prompt and clears OrgId; the next school query asks for the new city.
TEST_F(OnlineEnrolment, ClosingOrConfirmingTheCityAsksForTheSchoolAgain) {
    auto screen = openForm();
    chooseFirstSchool(screen->selectSchoolLable.lock());
    tap(*screen->selectCityLable.lock());
    auto picker = findView<ui::CityPickerSheet>(screen->view(), [](const ui::CityPickerSheet&) { return true; });
    ASSERT_NE(picker, nullptr);
    const QString city = picker->locate().city;
    tap(*picker->confirmButton());
    EXPECT_EQ(screen->selectCityLable.lock()->text(), city);
    EXPECT_EQ(screen->cityStr, city + "市");
    EXPECT_EQ(screen->selectSchoolLable.lock()->text(), "请选择驾校");
    EXPECT_EQ(screen->OrgId, "") << "the label asks for a school, so none is sent";

    chooseFirstSchool(screen->selectSchoolLable.lock());
    EXPECT_EQ(itemsSent("/app/orgservice/", 4).last(), QJsonObject({{"cityName", city + "市"}}));
}

// Focusing the remark lifts the form's view to y -220; thirty characters go in without a notice,
// the thirty-first is refused with one, and a touch outside ends editing and puts the view back at
// 0.
TEST_F(OnlineEnrolment, TheRemarkTakesThirtyCharactersAndLiftsTheForm) {
    auto screen = openForm();
    auto remark = screen->bzTextView.lock();
    tap(*remark);
    ASSERT_TRUE(remark->isFirstResponder());
    EXPECT_EQ(screen->viewIfLoaded()->frame().y(), -220);
    ASSERT_TRUE(ui::TouchSimulator::type(QString(30, QLatin1Char('a'))));
    EXPECT_TRUE(notices().isEmpty());
    ui::TouchSimulator::type("b");
    EXPECT_EQ(remark->text(), QString(30, QLatin1Char('a')));
    EXPECT_EQ(noticesWithKind().last(), "error: 最多只能输入30个字符!");

    screen->touchesBegan({});
    EXPECT_FALSE(remark->isFirstResponder());
    EXPECT_EQ(screen->viewIfLoaded()->frame().y(), 0);
}

// The 320 by 480 phone gets the narrow constants 200, 200, 5 and 35; the taller 320 by 568 phone
// keeps the remark's height constant at 40.
TEST_F(OnlineEnrolment, NarrowScreensNarrowTheFields) {
    auto screen = openForm({320, 480});
    EXPECT_EQ(screen->cityContrainstsH.lock()->constant(), 200);
    EXPECT_EQ(screen->bzTextContraintsH.lock()->constant(), 200);
    EXPECT_EQ(screen->submitContrainstH.lock()->constant(), 5);
    EXPECT_EQ(screen->bzTextViewHConstraint.lock()->constant(), 35);
    EXPECT_EQ(openForm({320, 568})->bzTextViewHConstraint.lock()->constant(), 40);
}
