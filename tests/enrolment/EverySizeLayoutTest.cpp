// The enrolment screens on every phone: their titles centred on the screen, the online enrolment
// form spread to the screen's width with its button centred, and a whole identity-card number in
// view beside its field's clear button.
#include "EnrolmentFixture.h"

#include "enrolment/RegisterController.h"
#include "enrolment/ShoolMessageController.h"
#include "enrolment/StuViewController.h"
#include "enrolment/WybmViewController.h"
#include "enrolment/authenticationViewController.h"
#include "platform/Font.h"
#include "platform/Label.h"
#include "platform/TextView.h"
#include "shell/core/SchoolModel.h"

#include <string>

namespace {

// The four portrait phone sizes, in points, that each test below runs over; the two 320-point-wide
// ones differ only in height, so the height-dependent constants can be told apart.
const ui::Size kPhones[] = {{320, 480}, {320, 568}, {375, 667}, {414, 736}};
// The longest identity-card number: seventeen digits and a check character.
const QString kCard = QStringLiteral("34010419900101123X");

// Builds the trace label such as "375x667" from the size, truncating each side to an integer, so
// every failed expectation names the phone it ran on.
std::string nameOf(ui::Size phone) {
    return std::to_string(static_cast<int>(phone.width)) + "x" + std::to_string(static_cast<int>(phone.height));
}

// Converts the view's own bounds into window coordinates (a null target view), so positions
// compare directly with the phone's width and height however deeply the view is nested.
ui::Rect inWindow(const ui::View& view) { return view.convertRectTo(view.bounds(), nullptr); }

// The label in the screen's title bar that shows `text`.
std::shared_ptr<ui::Label> titleShowing(const std::shared_ptr<ui::View>& root, const QString& text) {
    // Walks the tree under root for a label with exactly this text whose bottom edge in the window
    // is at or above 64 points; a label with the same text lower in the content is passed over.
    // Yields null when nothing matches, which callers assert on.
    return findView<ui::Label>(
        root, [&](const ui::Label& label) { return label.text() == text && inWindow(label).maxY() <= 64; });
}

// Whether the field's text, as wide as it is drawn, fits where the field draws text.
void expectWholeText(const ui::TextField& field) {
    // The room is the width of the rect the field sets aside for text within its current bounds,
    // taken while the clear button is or is not showing, and the drawn width of the displayed text
    // must not exceed it.
    const double room = field.textRectForBounds(field.bounds()).width();
    // On failure the message names the room and the clear button's state, e.g. "the field has 180
    // points for its text beside its clear button".
    EXPECT_LE(field.font().widthOfText(field.displayedText()), room)
        << "the field has " << room << " points for its text" << (field.isShowingClearButton() ? " beside" : ",")
        << (field.isShowingClearButton() ? " its clear button" : " no clear button showing");
}

}  // namespace

// Each test starts signed in, with scripted replies for the school list and user service, so
// screens that fetch on opening get an answer instead of waiting.
class EverySizeLayout : public EnrolmentFixture {
protected:
    void SetUp() override {
        EnrolmentFixture::SetUp();
        useScriptedServer();
        // A school-list reply with err "500" and an empty OrgInfo array, so no school rows reach
        // the screens.
        m_server.answerJson("/app/orgservice/", R"({"err":"500","OrgInfo":[]})");
        m_server.answerJson("/app/UserService/", R"({"err":"400","data":{}})");
        // Signs in as account type "1" with these profile fields; the IDs are only values the
        // screens can read.
        signIn("1", {{"ID", "42"}, {"OrgID", "7"}, {"BMBiaoID", "88"}, {"phone", "13800000004"}, {"IFRegERP", "0"}});
    }

    void TearDown() override {
        // Lets pending work finish before the base fixture tears the window down, so no callback
        // runs against a destroyed fixture.
        settle();
        EnrolmentFixture::TearDown();
    }
};

TEST_F(EverySizeLayout, TitlesAreCentredOnTheScreen) {
    struct Case {
        const char* identifier;
        QString title;
    };
    // Each case pairs a scene identifier with the title that scene's bar must show.
    const Case cases[] = {{"schoolMessage", "驾校详情"}, {"stuMessage", "学员信息"}, {"registerStord", "用户注册"}};
    for (const ui::Size phone : kPhones) {
        for (const Case& c : cases) {
            SCOPED_TRACE(nameOf(phone) + " " + c.identifier);
            // The callback runs on the opened controller before it is shown; the dynamic_cast is
            // null for every scene but the school detail, which alone receives a model.
            auto screen = open<ui::ViewController>(c.identifier, phone, [](ui::ViewController& opened) {
                // The directory hands the detail its school before showing it.
                if (auto detail = dynamic_cast<ShoolMessageController*>(&opened))
                    detail->setModel(SchoolModel::newWithDict({{"ID", "1"}, {"Name", "合肥新华驾校"}}));
            });
            // Forces layout so the frames measured below are final for this phone size.
            m_window->layoutIfNeeded();
            auto title = titleShowing(screen->view(), c.title);
            ASSERT_TRUE(title);
            // For a 375-point phone the centre is 187.5, so the comparison is on doubles and a
            // half-point offset fails.
            EXPECT_DOUBLE_EQ(inWindow(*title).midX(), phone.width / 2);
            // A single line equal to the title means it neither wrapped nor got cut.
            EXPECT_EQ(title->lines(), QStringList({c.title})) << "the whole title";
            // Settles between cases so one screen's pending work does not spill into the next.
            settle();
        }
    }
}

TEST_F(EverySizeLayout, TheEnrolmentFormSpansTheScreenWithItsButtonCentred) {
    struct Expected {
        ui::Size phone;
        double fieldsEnd;  // the right edge of every field, the remark's and the pickers' included
    };
    // Every field starts at x 70, so these ends give widths of 200, 200, 240 and 279 points,
    // leaving right margins of 50, 50, 65 and 65.
    const Expected cases[] = {{{320, 480}, 270}, {{320, 568}, 270}, {{375, 667}, 310}, {{414, 736}, 349}};
    for (const Expected& c : cases) {
        SCOPED_TRACE(nameOf(c.phone));
        auto form = open<WybmViewController>("wybmView", c.phone);
        m_window->layoutIfNeeded();
        // The two picker labels, three text fields and the remark view, locked from the form's
        // weak outlets; all six share one left and right edge.
        const std::shared_ptr<ui::View> fields[] = {form->selectCityLable.lock(),  form->selectSchoolLable.lock(),
                                                    form->stuNameTextField.lock(), form->idCardTextField.lock(),
                                                    form->phoneTextField.lock(),   form->bzTextView.lock()};
        for (const auto& field : fields) {
            EXPECT_EQ(inWindow(*field).minX(), 70);
            EXPECT_EQ(inWindow(*field).maxX(), c.fieldsEnd);
        }
        // Eight row titles, including rows whose controls are not in the field list above; only
        // the labels' left edge is checked for them.
        for (const char* title : {"城市", "驾校", "姓名", "性别", "身份证", "手机号", "车型", "备注"}) {
            auto label = labelWithText(form->view(), title);
            ASSERT_TRUE(label) << title;
            EXPECT_EQ(inWindow(*label).minX(), 12) << title << ": the labels keep one left edge";
        }
        auto submit = buttonTitled(form->view(), "提交报名");
        ASSERT_TRUE(submit);
        // Centred like the titles, entirely above the screen's bottom edge, and starting no higher
        // than the remark's bottom edge.
        EXPECT_DOUBLE_EQ(inWindow(*submit).midX(), c.phone.width / 2);
        EXPECT_LE(inWindow(*submit).maxY(), c.phone.height) << "the button is on the screen";
        EXPECT_GE(inWindow(*submit).minY(), inWindow(*form->bzTextView.lock()).maxY());
        settle();
    }
}

TEST_F(EverySizeLayout, AWholeIdentityCardNumberShowsBesideTheClearButton) {
    // Each phone checks two screens whose clear buttons behave differently: always shown on one,
    // shown only while editing on the other.
    for (const ui::Size phone : kPhones) {
        SCOPED_TRACE(nameOf(phone));
        {
            SCOPED_TRACE("authentication: the clear button always shows");
            auto screen = open<authenticationViewController>("stuRenZhengStorad", phone);
            // The number is checked while the field is still editing and again after editing ends,
            // since the room for text can change between the two.
            fill(screen->idCard, kCard);
            expectWholeText(*screen->idCard);
            screen->idCard->resignFirstResponder();
            expectWholeText(*screen->idCard);
            // The field ends at least 8 points inside the screen's right edge.
            EXPECT_LE(inWindow(*screen->idCard).maxX(), phone.width - 8);
            settle();
        }
        {
            SCOPED_TRACE("online enrolment: the clear button shows while editing");
            auto form = open<WybmViewController>("wybmView", phone);
            auto card = form->idCardTextField.lock();
            fill(card, kCard);
            // Precondition for the first check: while editing the clear button is showing, so the
            // text must fit the narrower room.
            ASSERT_TRUE(card->isShowingClearButton());
            expectWholeText(*card);
            card->resignFirstResponder();
            expectWholeText(*card);
            settle();
        }
    }
}
