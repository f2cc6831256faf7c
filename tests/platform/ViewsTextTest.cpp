// Fonts, labels, text fields and text views: measuring, wrapping, typing and the delegates' vetoes.
#include "platform/Font.h"
#include "platform/Label.h"
#include "platform/RunLoop.h"
#include "platform/TextField.h"
#include "platform/TextFieldDelegate.h"
#include "platform/TextView.h"
#include "platform/TextViewDelegate.h"
#include "platform/TouchSimulator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace ui;

namespace {

// Noto Sans CJK's ideographs are one em wide; a line is 1.16 em of ascent plus 0.288 em of
// descent (the face's own metrics, with no leading).
constexpr double kLineEm = 1.448;

}  // namespace

TEST(ViewsFont, MeasuresWithTheBundledFaceWhateverTheName) {
    const Font system = Font::systemFont(18);
    EXPECT_DOUBLE_EQ(system.widthOfText(QStringLiteral("选择的教练")), 90);
    EXPECT_NEAR(system.lineHeight(), 18 * kLineEm, 1e-9);
    // A named font the machine may or may not have measures the same, so layouts do not depend
    // on the machine's fonts.
    const Font arial = Font::named("Arial", 18);
    EXPECT_EQ(arial.name(), "Arial");
    EXPECT_DOUBLE_EQ(arial.widthOfText(QStringLiteral("学员 Coach 2015")), system.widthOfText(QStringLiteral("学员 Coach 2015")));
    // Metrics scale linearly: no pixel rounding.
    EXPECT_NEAR(Font::systemFont(12.5).widthOfText("abc") * 2, Font::systemFont(25).widthOfText("abc"), 1e-9);
}

TEST(ViewsFont, WrapsBetweenIdeographsAndAtWordsAndAtLineBreaks) {
    const Font font = Font::systemFont(10);
    EXPECT_EQ(font.wrapText(QStringLiteral("一二三四五六七"), 35), (QStringList{"一二三", "四五六", "七"}));
    EXPECT_EQ(font.wrapText(QStringLiteral("一二\n三"), 0), (QStringList{"一二", "三"}));
    const QStringList words = font.wrapText(QStringLiteral("alpha beta gamma"), font.widthOfText("alpha beta") + 1);
    EXPECT_EQ(words, (QStringList{"alpha beta", "gamma"}));
    EXPECT_TRUE(font.wrapText(QString(), 100).isEmpty());
    EXPECT_EQ(font.sizeOfText(QString()), (Size{0, 0}));
}

TEST(ViewsLabel, SizeToFitForChineseTextWithLineSpacingAndNumberOfLines) {
    // Twenty ideographs at 18 points in a label 100 points wide: five to a line (90 points).
    const QString text = QStringLiteral("选择教练所属地区驾校学员普通预约自由约车");
    ASSERT_EQ(text.size(), 20);
    const double line = 18 * kLineEm;
    struct Case {
        int numberOfLines;
        double spacing;
        Size expected;
        int shownLines;
    };
    const Case cases[] = {
        {0, 10, {90, 4 * line + 3 * 10}, 4},
        {0, 0, {90, 4 * line}, 4},
        {2, 10, {90, 2 * line + 10}, 2},
        {6, 10, {90, 4 * line + 3 * 10}, 4},
        {1, 10, {360, line}, 1},  // one line is as wide as the text, whatever the frame
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.numberOfLines);
        auto label = Label::create({20, 5, 100, 20}, text);
        label->setFont(Font::systemFont(18));
        label->setNumberOfLines(c.numberOfLines);
        label->setLineSpacing(c.spacing);
        label->sizeToFit();
        EXPECT_EQ(label->frame().origin, (Point{20, 5})) << "sizeToFit keeps the origin";
        EXPECT_NEAR(label->frame().width(), c.expected.width, 1e-9);
        EXPECT_NEAR(label->frame().height(), c.expected.height, 1e-9);
        EXPECT_EQ(label->lines().size(), c.shownLines);
    }
}

TEST(ViewsLabel, LinesShownEndInAnEllipsisWhenTextIsLeftOver) {
    auto label = Label::create({0, 0, 50, 40}, QStringLiteral("一二三四五六七八九十百"));
    label->setFont(Font::systemFont(10));
    label->setNumberOfLines(2);
    const QStringList lines = label->lines();
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0], QStringLiteral("一二三四五"));
    EXPECT_TRUE(lines[1].endsWith(QChar(0x2026))) << lines[1].toStdString();
    EXPECT_LE(label->font().widthOfText(lines[1]), 50);

    label->setLineBreakMode(Label::LineBreakMode::WordWrap);
    EXPECT_EQ(label->lines(), (QStringList{"一二三四五", "六七八九十"}));
    label->setText(QString());
    EXPECT_EQ(label->sizeThatFits({50, 0}), (Size{0, 0}));
}

namespace {

// Records what a text field asks, and refuses changes from `limit` on (UTF-16 units).
class RecordingFieldDelegate : public TextFieldDelegate {
public:
    int limit = 1000;
    bool allowBegin = true;
    bool allowReturn = true;
    std::vector<std::pair<TextRange, QString>> asked;
    std::vector<std::string> journal;

    bool shouldChangeCharactersInRange(TextField&, TextRange range, const QString& replacement) override {
        asked.push_back({range, replacement});
        return range.location < limit;
    }
    bool textFieldShouldBeginEditing(TextField&) override {
        journal.push_back("should begin");
        return allowBegin;
    }
    void textFieldDidBeginEditing(TextField&) override { journal.push_back("did begin"); }
    void textFieldDidEndEditing(TextField&) override { journal.push_back("did end"); }
    bool textFieldShouldReturn(TextField&) override {
        journal.push_back("should return");
        return allowReturn;
    }
};

class ViewsTextField : public ::testing::Test {
protected:
    void SetUp() override {
        RunLoop::main().useManualClock();
        root->addSubview(field);
        root->addSubview(other);
        field->setDelegate(delegate);
    }
    void TearDown() override { root->endEditing(true); }

    std::shared_ptr<View> root = View::create({0, 0, 320, 480});
    std::shared_ptr<TextField> field = TextField::create({10, 10, 300, 30});
    std::shared_ptr<TextField> other = TextField::create({10, 60, 300, 30});
    std::shared_ptr<RecordingFieldDelegate> delegate = std::make_shared<RecordingFieldDelegate>();
    TouchSimulator finger{root};
};

}  // namespace

TEST_F(ViewsTextField, DelegateVetoesChangesByUtf16Ranges) {
    finger.tap(*field);
    ASSERT_TRUE(field->isFirstResponder());
    // Typing stops at three UTF-16 units; the emoji is two of them.
    delegate->limit = 3;
    EXPECT_TRUE(TouchSimulator::type(QStringLiteral("a😀bc")));
    EXPECT_EQ(field->text(), QStringLiteral("a😀"));
    ASSERT_EQ(delegate->asked.size(), 4u);
    EXPECT_EQ(delegate->asked[0].first, (TextRange{0, 0}));
    EXPECT_EQ(delegate->asked[1].first, (TextRange{1, 0}));
    EXPECT_EQ(delegate->asked[1].second, QStringLiteral("😀"));
    EXPECT_EQ(delegate->asked[2].first, (TextRange{3, 0})) << "the emoji took two units";
    EXPECT_EQ(delegate->asked[3].first, (TextRange{3, 0})) << "a refused key leaves the text as it was";

    // Backspace removes the whole emoji, asked as a range of two units.
    delegate->asked.clear();
    field->deleteBackward();
    ASSERT_EQ(delegate->asked.size(), 1u);
    EXPECT_EQ(delegate->asked[0].first, (TextRange{1, 2}));
    EXPECT_EQ(delegate->asked[0].second, QString(""));
    EXPECT_EQ(field->text(), "a");

    // A refused backspace leaves the text alone.
    field->setText(QStringLiteral("abcd"));
    field->deleteBackward();
    EXPECT_EQ(field->text(), "abcd");
}

TEST_F(ViewsTextField, EditingEventsFollowTheKeyboardFromFieldToField) {
    std::vector<std::string> events;
    auto log = [&](const char* name) { return [&events, name](Control&) { events.push_back(name); }; };
    field->addTarget(ControlEvent::EditingDidBegin, log("begin"));
    field->addTarget(ControlEvent::EditingChanged, log("changed"));
    field->addTarget(ControlEvent::EditingDidEnd, log("end"));

    finger.tap(*field);
    TouchSimulator::type("hi");
    field->setText("set from code");  // sends nothing
    finger.tap(*other);
    EXPECT_TRUE(other->isFirstResponder());
    EXPECT_FALSE(field->isEditing());
    EXPECT_EQ(events, (std::vector<std::string>{"begin", "changed", "changed", "end"}));
    EXPECT_EQ(delegate->journal, (std::vector<std::string>{"should begin", "did begin", "did end"}));

    // A delegate that says no keeps the keyboard where it is.
    delegate->allowBegin = false;
    finger.tap(*field);
    EXPECT_TRUE(other->isFirstResponder());
}

TEST_F(ViewsTextField, ReturnKeyEndsEditingOnlyWhenSomethingListens) {
    finger.tap(*field);
    TouchSimulator::type("a\n");
    EXPECT_EQ(field->text(), "a") << "a return is no character of a one-line field";
    EXPECT_TRUE(field->isFirstResponder()) << "nothing listens to the return";

    int exits = 0;
    field->addTarget(ControlEvent::EditingDidEndOnExit, [&](Control&) { ++exits; });
    delegate->allowReturn = false;
    TouchSimulator::type("\n");
    EXPECT_EQ(exits, 0);
    delegate->allowReturn = true;
    TouchSimulator::type("\n");
    EXPECT_EQ(exits, 1);
    EXPECT_FALSE(field->isFirstResponder());
    EXPECT_FALSE(TouchSimulator::type("x")) << "no field has the keyboard";
}

TEST_F(ViewsTextField, SecureEntryShowsOneDotPerCharacter) {
    field->setText(QStringLiteral("pw😀"));
    field->setSecureTextEntry(true);
    EXPECT_EQ(field->displayedText(), QString(3, QChar(0x2022)));
    field->setClearButtonMode(TextField::ViewMode::WhileEditing);
    EXPECT_FALSE(field->isShowingClearButton());
    finger.tap(*field);
    EXPECT_TRUE(field->isShowingClearButton());
}

namespace {

// The remark box of the rating and enrolment forms: edits starting at position 30 are refused.
class RemarkLimit : public TextViewDelegate {
public:
    int refusals = 0, changes = 0;
    bool shouldChangeTextInRange(TextView&, TextRange range, const QString&) override {
        if (range.location >= 30) ++refusals;
        return range.location < 30;
    }
    void textViewDidChange(TextView&) override { ++changes; }
};

}  // namespace

TEST(ViewsTextView, KeystrokesGoThroughTheDelegateCountedInUtf16Units) {
    RunLoop::main().useManualClock();
    auto root = View::create({0, 0, 320, 480});
    auto remark = TextView::create({10, 10, 300, 100});
    root->addSubview(remark);
    auto limit = std::make_shared<RemarkLimit>();
    remark->setDelegate(limit);
    TouchSimulator finger(root);
    finger.tap(*remark);
    ASSERT_TRUE(remark->isFirstResponder());

    TouchSimulator::type(QString(28, QChar(u'字')));
    TouchSimulator::type(QStringLiteral("😀😀"));  // the first emoji starts at 28, the second at 30
    EXPECT_EQ(remark->text().size(), 30);
    EXPECT_EQ(limit->changes, 29);
    EXPECT_EQ(limit->refusals, 1);

    // A paste that starts before the limit goes in whole; a line break is text here.
    remark->setText(QString(29, QChar(u'字')));
    remark->insertText(QStringLiteral("一二\n三"));
    EXPECT_EQ(remark->text().size(), 33);

    remark->setEditable(false);
    EXPECT_FALSE(remark->isFirstResponder());
    finger.tap(*remark);
    EXPECT_FALSE(remark->isFirstResponder());
}

TEST(ViewsTextView, WrapsInsideItsTextContainerInsets) {
    // Ten ideographs of 10 points: 100 points wide, on a 104-point view.
    const QString text = QStringLiteral("一二三四五六七八九十");
    auto textView = TextView::create({0, 0, 104, 100});
    textView->setFont(Font::systemFont(10));
    textView->setText(text);
    EXPECT_EQ(textView->textContainerInset(), (EdgeInsets{8, 5, 8, 5}));

    struct InsetCase {
        EdgeInsets inset;
        QStringList lines;
    };
    const InsetCase cases[] = {
        {{8, 5, 8, 5}, {"一二三四五六七八九", "十"}},  // 94 points of room
        {{0, 0, 0, 0}, {text}},
        {{8, 2, 8, 2}, {text}},  // exactly room for all ten
        {{0, 30, 0, 30}, {"一二三四", "五六七八", "九十"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lines.join('|').toStdString());
        textView->setTextContainerInset(c.inset);
        EXPECT_EQ(textView->lines(), c.lines);
    }
}
