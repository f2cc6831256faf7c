// The rating form: its stars, its yes/no pair, the remark's limit (typed and pasted), what it
// sends, and what each reply does; its layout on each phone.
#include "StudentScreenFixture.h"

#include "NoticeReading.h"

#include "booking/CustomStar.h"
#include "booking/StuPingJiaViewController.h"
#include "booking/StuPjViewController.h"
#include "platform/Button.h"
#include "platform/Font.h"
#include "platform/Label.h"
#include "platform/LayoutConstraint.h"
#include "platform/ProgressOverlay.h"
#include "platform/TextView.h"
#include "shell/core/CheckButton.h"
#include "shell/core/KM2Model.h"

namespace {

const QString kRatingPath = QStringLiteral("/app/PingJiaService/");

// Keeps only the subviews that are buttons, in subview order, so index 0 is the leftmost star; the
// frames and tags checked in the opening test (x = 50 × index, tag = index) are what tie this
// order to the stars' positions.
std::vector<std::shared_ptr<ui::Button>> starsOf(const CustomStar& stars) {
    std::vector<std::shared_ptr<ui::Button>> buttons;
    for (const auto& view : stars.subviews())
        if (auto button = std::dynamic_pointer_cast<ui::Button>(view)) buttons.push_back(button);
    return buttons;
}

}  // namespace

// Runs each form against the scripted server in m_server, so replies and request bodies are set
// and read per test.
class RatingForm : public ScriptedStudentFixture {
protected:
    // Presents the form's scene at the given size, 375×667 unless a layout case asks otherwise,
    // and hands it the coach model through the callback before it shows.
    std::shared_ptr<StuPjViewController> openForm(ui::Size screen = {375, 667}) {
        return present<StuPjViewController>(QStringLiteral("StuPingJiaWrite"), screen,
                                            [](StuPjViewController& form) { form.setKmModel(ownCoach()); });
    }

    // Taps the send button and waits for the rating's reply to be handled.
    QJsonObject send(StuPjViewController& form) {
        // Counting the rating requests first lets the wait below see the new send, even when an
        // earlier form in the same test has already sent one.
        const qsizetype before = requestsTo(m_server, kRatingPath).size();
        tap(*buttonTitled(*form.view(), QStringLiteral("提交评价")));
        // A timeout is recorded as a failure but does not stop the helper, which then falls
        // through to whatever the server last received.
        EXPECT_TRUE(waitUntil([&] { return requestsTo(m_server, kRatingPath).size() > before; }));
        // Lets the reply be handled, so notices and any presented screen can be checked once this
        // returns.
        settle();
        const auto sent = requestsTo(m_server, kRatingPath);
        // Returns the item of the latest rating request, or an empty object when no rating request
        // reached the server at all.
        return sent.isEmpty() ? QJsonObject() : itemOf(sent.last());
    }
};

TEST_F(RatingForm, OpensWithFiveEmptyStarsAndTheAnswerNo) {
    auto form = openForm();
    ASSERT_TRUE(form->statView);
    EXPECT_EQ(form->statView->superview(), form->view());
    // The star control sits at (50, 100) on the default 375-wide screen and spans 320 × 100.
    EXPECT_EQ(form->statView->frame(), ui::Rect(50, 100, 320, 100));
    EXPECT_EQ(form->statView->num(), 5);
    EXPECT_TRUE(form->statView->startCount().isNull());
    const auto stars = starsOf(*form->statView);
    ASSERT_EQ(stars.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        // Stars are 30 × 30 and spaced 50 apart, so the fifth starts at x = 200.
        EXPECT_EQ(stars[i]->frame(), ui::Rect(50 * i, 0, 30, 30));
        EXPECT_EQ(stars[i]->tag(), i);
        EXPECT_FALSE(stars[i]->isSelected());
        EXPECT_EQ(stars[i]->backgroundImageForState(ui::ControlState::Normal), ui::Image::named("rating_36"));
        EXPECT_EQ(stars[i]->backgroundImageForState(ui::ControlState::Selected), ui::Image::named("rating_show_36"));
    }

    struct Answer {
        std::shared_ptr<CheckButton> button;
        QString text;
        int tag;
        ui::Rect frame;
        bool checked;
    };
    // The two frames overlap: "否" spans x 50–200 and "是" spans 120–270. "否" (tag 11) starts
    // checked, and "是" (tag 12) starts unchecked.
    for (const Answer& a : {Answer{form->checkButton1, "否", 11, {50, 180, 150, 30}, true},
                            Answer{form->checkButton2, "是", 12, {120, 180, 150, 30}, false}}) {
        ASSERT_TRUE(a.button);
        EXPECT_EQ(a.button->superview(), form->view());
        EXPECT_EQ(a.button->label()->text(), a.text);
        EXPECT_EQ(a.button->tag(), a.tag);
        EXPECT_EQ(a.button->frame(), a.frame);
        EXPECT_EQ(a.button->isChecked(), a.checked);
        EXPECT_EQ(a.button->style(), 2);
        EXPECT_EQ(a.button->label()->font(), ui::Font::systemFont(13));
    }
    // Both choices start as the text "0". This is what an untouched form sends.
    EXPECT_EQ(form->selectBtn, "0");
    EXPECT_EQ(form->serviceType, "0");
    EXPECT_EQ(m_server.requestCount(), 0) << "nothing is sent before the student asks";
}

TEST_F(RatingForm, AStarTapChoosesItAndTheStarsToItsLeft) {
    struct Case {
        const char* name;
        std::vector<int> taps;
        int chosen;
    };
    // The chosen count is the last tapped index plus one. For example, taps {3, 1} end at 2, so a
    // tap sets the count instead of adding to it. Tapping the third star twice stays at 3, so a
    // second tap on a star does not clear it.
    const Case cases[] = {
        {"the fourth star", {3}, 4},    {"the fourth, then the second", {3, 1}, 2},
        {"the first", {0}, 1},          {"the second, then the fifth", {1, 4}, 5},
        {"the third twice", {2, 2}, 3},
    };
    // A refusing reply keeps each form open and opens no list, so every case starts from a fresh
    // form and not from a presented list.
    m_server.answerJson(kRatingPath, R"({"err":"101","msg":"评价失败"})");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto form = openForm();
        const auto stars = starsOf(*form->statView);
        // tap returns the view that took the touch. Getting the star back shows that nothing lies
        // over it.
        for (int index : c.taps) EXPECT_EQ(tap(*stars[index]), stars[index]);
        // Star i is selected exactly when i is below the chosen count. For a count of 4, stars 0–3
        // are selected and star 4 is not.
        for (int i = 0; i < 5; ++i) EXPECT_EQ(stars[i]->isSelected(), i < c.chosen) << i;
        EXPECT_EQ(form->statView->startCount(), QString::number(c.chosen));
        // The star count goes out as PingJiaType_1, in text form.
        EXPECT_EQ(send(*form).value("PingJiaType_1"), QString::number(c.chosen));
        // Clears each refusal's notice so that it does not show up in the next case.
        clearNotices();
    }
}

TEST_F(RatingForm, TheAnswerPairKeepsExactlyOneChecked) {
    m_server.answerJson(kRatingPath, R"({"err":"101","msg":"评价失败"})");
    auto form = openForm();
    struct Step {
        bool yes;
        QString sent;
    };
    // Tapping a button that is already checked leaves it checked, so the pair never ends with both
    // off. The last step is yes, which is why "1" is sent at the end.
    for (const Step& step : {Step{true, "1"}, Step{true, "1"}, Step{false, "0"}, Step{false, "0"}, Step{true, "1"}}) {
        const auto tapped = step.yes ? form->checkButton2 : form->checkButton1;
        // The two buttons' frames overlap (the "是" button lies over the right of the "否" one): a
        // finger aims at the round icon.
        tap(*tapped->icon());
        EXPECT_EQ(form->checkButton2->isChecked(), step.yes);
        EXPECT_EQ(form->checkButton1->isChecked(), !step.yes);
        // selectBtn mirrors the checked button: "1" for yes and "0" for no.
        EXPECT_EQ(form->selectBtn, step.sent);
    }
    EXPECT_EQ(send(*form).value("PingJiaType_2"), "1");
}

TEST_F(RatingForm, SendsEveryKeyEvenWhenNothingWasTouched) {
    m_server.answerJson(kRatingPath, R"({"err":"101","msg":"评价失败"})");
    auto form = openForm();
    tap(*buttonTitled(*form->view(), QStringLiteral("提交评价")));
    // Checked right after the tap, before any reply can arrive.
    EXPECT_TRUE(showsProgress()) << "the progress message shows until the reply";
    // Exactly one request: sending makes no other call.
    ASSERT_TRUE(waitUntil([&] { return m_server.requestCount() == 1; }));
    settle();
    const auto request = m_server.requests().first();
    EXPECT_EQ(request.path, kRatingPath);
    // The body's type 1 marks a new rating. The list screen uses 4 to fetch and 2 to cancel, all
    // on the same path.
    EXPECT_EQ(bodyOf(request).value("type"), QJsonValue(1));
    // Untouched choices still go out: both types as "0" and the remark as an empty string, not
    // left out. The item holds exactly these keys.
    const QJsonObject expected{{"OrgID", "1"},
                               {"JiaoLianID", "5"},
                               {"JiaoLianName", "王建国"},
                               {"JiaoLianMobile", "13900000001"},
                               {"PingJiaType_1", "0"},
                               {"PingJiaType_2", "0"},
                               {"remark", ""},
                               {"CarNo", "皖A1234学"},
                               {"SysRegID", "11"},
                               {"PingJiaName", "张三"}};
    EXPECT_EQ(itemOf(request), expected);
    // The progress message is gone once the reply has been handled.
    EXPECT_FALSE(showsProgress());
}

TEST_F(RatingForm, TheRemarkHoldsThirtyCharactersTypedOrPasted) {
    m_server.answerJson(kRatingPath, R"({"err":"101","msg":"评价失败"})");
    auto form = openForm();
    auto remark = form->contentTextView.lock();
    tap(*remark);
    ASSERT_TRUE(remark->isFirstResponder());

    // Thirty characters, each one UTF-16 unit, so QString::size counts them as 30. The ASSERT on
    // the next line checks this.
    const QString thirty = QStringLiteral("教练讲解耐心细致每次都准时到场练车时会提醒注意安全非常感谢您");
    ASSERT_EQ(thirty.size(), 30);
    // Typing goes to the first responder, which the tap above made the remark.
    ASSERT_TRUE(ui::TouchSimulator::type(thirty));
    EXPECT_EQ(remark->text(), thirty);
    EXPECT_TRUE(notices().isEmpty());

    // A 31st character is refused with the notice; deleting the 30th goes in.
    ui::TouchSimulator::type(QStringLiteral("！"));
    EXPECT_EQ(remark->text(), thirty);
    EXPECT_EQ(notices(), QStringList{"error: 最多只能输入30个字符!"});
    // "\b" is typed as a backspace, so it removes the last character.
    ui::TouchSimulator::type(QStringLiteral("\b"));
    EXPECT_EQ(remark->text(), thirty.left(29));
    clearNotices();

    struct Paste {
        const char* name;
        QString before;
        QString pasted;
        bool accepted;
    };
    // The limit is checked against the length after the insert. 25 + 6 = 31 is refused whole, not
    // cut to fit, and 25 + 5 = 30 goes in. A refused paste leaves the text unchanged and gives one
    // notice.
    const Paste pastes[] = {
        {"a long paste into an empty remark", QString(), thirty + QStringLiteral("多出来的字"), false},
        {"a paste that would end one past the limit", thirty.left(25), QStringLiteral("一二三四五六"), false},
        {"a paste that fills the remark exactly", thirty.left(25), QStringLiteral("一二三四五"), true},
        {"a paste into a short remark", QStringLiteral("很好"), QStringLiteral("，下次还约"), true},
    };
    for (const Paste& p : pastes) {
        SCOPED_TRACE(p.name);
        // Each case starts from its own text. insertText then goes through the same limit check as
        // a paste.
        remark->setText(p.before);
        remark->insertText(p.pasted);
        EXPECT_EQ(remark->text(), p.accepted ? p.before + p.pasted : p.before);
        EXPECT_EQ(notices().size(), p.accepted ? 0 : 1);
        clearNotices();
    }
    // The last paste case left the remark at "很好" plus its paste, and that text is what goes out
    // as the remark.
    EXPECT_EQ(send(*form).value("remark"), QStringLiteral("很好，下次还约"));
}

// Keystrokes refused one after another give one notice, not a queue of them, and the notice
// leaves the form free: 返回 is acted on while it shows.
TEST_F(RatingForm, RefusedKeystrokesGiveOneNoticeThatHoldsNoTouch) {
    auto form = openForm();
    form->view()->setBackgroundColor(ui::Color::white());
    auto remark = form->contentTextView.lock();
    tap(*remark);
    // Fills the remark to the limit, so every keystroke after this is refused.
    ASSERT_TRUE(ui::TouchSimulator::type(QString(30, QChar(u'好'))));

    // Eight refusals in a row should still give only the one notice checked next.
    for (int keystrokes = 0; keystrokes < 8; ++keystrokes) ui::TouchSimulator::type(QStringLiteral("！"));
    EXPECT_EQ(notices(), QStringList{"error: 最多只能输入30个字符!"});
    // Waits past the overlay's animation so the notice is fully shown before it is read.
    ui::RunLoop::main().advance(ui::ProgressOverlay::animationDuration + 0.05);
    EXPECT_TRUE(noticeReadsOnScreen(QStringLiteral("最多只能输入30个字符!")));

    // One more refusal while the notice is still showing, so the back tap below happens with a
    // notice up.
    ui::TouchSimulator::type(QStringLiteral("！"));
    ASSERT_FALSE(notices().isEmpty());
    tap(*buttonTitled(*form->view(), QStringLiteral("返回")));
    // One second is enough for the dismissal to run its course.
    ui::RunLoop::main().advance(1);
    EXPECT_EQ(m_below->presentedViewController(), nullptr) << "the form is still open";
}

TEST_F(RatingForm, ATouchBesideTheControlsPutsTheKeyboardAway) {
    auto form = openForm();
    auto remark = form->contentTextView.lock();
    tap(*remark);
    ASSERT_TRUE(remark->isFirstResponder());
    // A point low on the 375×667 screen, away from the remark, send and back controls.
    tapAt({300, 640});
    EXPECT_FALSE(remark->isFirstResponder());
}

TEST_F(RatingForm, EachReplyHasItsNotice) {
    struct Case {
        const char* name;
        ScriptedServer::Answer answer;
        QStringList notices;
        bool opensTheList;
    };
    // Only the text code "100" counts as stored; the same code sent as a number is handled as a
    // refusal. An empty body gives the busy-network notice. A non-JSON 500 reply gives the same
    // notice as a refusal.
    const Case cases[] = {
        {"stored",
         {200, R"({"err":"100","msg":"感谢您的评价"})"},
         {"success: 感谢您的评价", "success: 提交评价成功!"},
         true},
        {"refused", {200, R"({"err":"101","msg":"学员不存在,评价失败"})"}, {"error: 评价失败"}, false},
        {"the code as a number", {200, R"({"err":100,"msg":"感谢您的评价"})"}, {"error: 评价失败"}, false},
        {"no body", {200, ""}, {"error: 网络繁忙，请稍后再试！"}, false},
        {"not JSON", {500, "<html>Internal Server Error</html>", "text/html"}, {"error: 评价失败"}, false},
    };
    // A default refusal on the path, which each case then replaces with its own answer.
    m_server.answerJson(kRatingPath, R"({"err":"101","msg":"评价失败"})");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case replaces the path's answer before opening its form, so the send gets that
        // case's reply.
        m_server.answer(kRatingPath, c.answer);
        auto form = openForm();
        const auto stars = starsOf(*form->statView);
        // Third star and yes, so a failed send can be checked for a kept count of 3 and a checked
        // "是".
        tap(*stars[2]);
        tap(*form->checkButton2->icon());
        send(*form);
        // Only the leading notices are compared. Any later ones, such as the opened list's load
        // notice, are ignored.
        EXPECT_EQ(notices().mid(0, c.notices.size()), c.notices);
        auto list = std::dynamic_pointer_cast<StuPingJiaViewController>(form->presentedViewController());
        EXPECT_EQ(list != nullptr, c.opensTheList);
        if (list) {
            // Compares the shared pointers, so the list must hold the very same coach object.
            EXPECT_EQ(list->kmModel(), form->kmModel()) << "the list gets the same coach";
        } else {
            // The form keeps what the student chose, to send again.
            EXPECT_EQ(form->statView->startCount(), "3");
            EXPECT_TRUE(form->checkButton2->isChecked());
        }
        // Lets any opened list finish its own request before the next case changes the server's
        // answer.
        settle();
        clearNotices();
    }
}

TEST_F(RatingForm, AReplyAfterTheFormWentShowsNoNotice) {
    const QByteArray replies[] = {R"({"err":"100","msg":"感谢您的评价"})", R"({"err":"101","msg":"评价失败"})"};
    for (const QByteArray& reply : replies) {
        SCOPED_TRACE(reply.toStdString());
        m_server.answerJson(kRatingPath, reply);
        auto form = openForm();
        const qsizetype before = requestsTo(m_server, kRatingPath).size();
        tap(*buttonTitled(*form->view(), QStringLiteral("提交评价")));
        // The form is dismissed before its reply arrives, so the reply lands on a form that is off
        // screen.
        m_below->dismissViewController(false);
        ASSERT_TRUE(waitUntil([&] { return requestsTo(m_server, kRatingPath).size() > before; }));
        settle();
        // Neither the stored reply nor the refusal puts up any notice.
        EXPECT_EQ(notices(), QStringList());
        clearNotices();
    }
}

TEST_F(RatingForm, FitsEachPhone) {
    struct Case {
        ui::Size screen;
        double title;
    };
    // The title's leading constant is 80 on the 320-wide phones and 90 on the wider ones.
    for (const Case& c : {Case{{320, 480}, 80}, Case{{320, 568}, 80}, Case{{375, 667}, 90}, Case{{414, 736}, 90}}) {
        SCOPED_TRACE(c.screen.width * 1000 + c.screen.height);
        auto form = openForm(c.screen);
        EXPECT_EQ(form->titleHContraist.lock()->constant(), c.title);
        // The constraint's item sits at x equal to the constant, so the constant is applied after
        // layout.
        EXPECT_EQ(form->titleHContraist.lock()->item()->frame().x(), c.title);
        // The form reads top to bottom inside the screen.
        auto remark = form->contentTextView.lock();
        EXPECT_GT(remark->frame().y(), form->checkButton1->frame().maxY());
        auto sendButton = buttonTitled(*form->view(), QStringLiteral("提交评价"));
        EXPECT_GT(sendButton->frame().y(), remark->frame().maxY());
        EXPECT_LE(sendButton->frame().maxY(), c.screen.height);
        EXPECT_LE(remark->frame().maxX(), c.screen.width);
    }
}

TEST_F(RatingForm, TheBackControlDismissesTheForm) {
    auto form = openForm();
    tap(*form->contentTextView.lock());
    tap(*buttonTitled(*form->view(), QStringLiteral("返回")));
    // Leaving resigns the remark's keyboard.
    EXPECT_FALSE(form->contentTextView.lock()->isFirstResponder());
    // Waits the dismissal animation's length before checking that nothing is presented any more.
    ui::RunLoop::main().advance(ui::ViewController::presentationDuration);
    EXPECT_EQ(m_below->presentedViewController(), nullptr);
}
