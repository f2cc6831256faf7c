// Texts far longer than a label can show (a service may send megabytes): a label lays out only the
// part its lines can show, keeps what it laid out until something that changes it changes, and the
// progress overlay's label stays inside the screen.
#include "platform/Font.h"
#include "platform/Label.h"
#include "platform/ProgressOverlay.h"
#include "platform/Renderer.h"
#include "platform/RunLoop.h"

#include <QImage>
#include <gtest/gtest.h>

using namespace ui;

namespace {

const QChar kEllipsis(0x2026);

// Megabytes of one text: ideographs and words, no line break, as a hostile title would be.
QString hugeText(int megabytes) {
    const QString unit = QStringLiteral("科目二考试安排 exam schedule ");
    QString text;
    text.reserve(megabytes * 1024 * 1024 / 2 + unit.size());
    while (text.size() < megabytes * 1024 * 1024 / 2) text += unit;
    return text;
}

}  // namespace

TEST(ViewsLongText, ALabelShowsTheStartOfAHugeTextWithAnEllipsis) {
    static const QString huge = hugeText(8);
    struct Case {
        int numberOfLines;
        Label::LineBreakMode mode;
        int shownLines;  // -1: bounded, at most the budget of a label without a line limit
        bool ellipsis;
    };
    const Case cases[] = {
        {1, Label::LineBreakMode::TruncateTail, 1, true},
        {2, Label::LineBreakMode::TruncateTail, 2, true},
        {3, Label::LineBreakMode::WordWrap, 3, false},
        {0, Label::LineBreakMode::TruncateTail, -1, true},
        {0, Label::LineBreakMode::CharWrap, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.numberOfLines);
        auto label = Label::create({0, 0, 300, 40}, huge);
        label->setFont(Font::systemFont(15));
        label->setNumberOfLines(c.numberOfLines);
        label->setLineBreakMode(c.mode);
        const QStringList lines = label->lines();
        if (c.shownLines > 0) {
            ASSERT_EQ(lines.size(), c.shownLines);
        } else {
            EXPECT_GT(lines.size(), 3);
            EXPECT_LE(lines.size(), Label::kUnlimitedLineBudget);
        }
        EXPECT_TRUE(lines.front().startsWith(QStringLiteral("科目二考试安排"))) << lines.front().toStdString();
        EXPECT_EQ(lines.back().endsWith(kEllipsis), c.ellipsis) << lines.back().toStdString();
        for (const QString& line : lines) EXPECT_LE(label->font().widthOfText(line), 300 + 1e-6);
        // One line is as wide as its text, which is bounded too; several wrap at the width.
        const Size fitted = label->sizeThatFits({300, 0});
        EXPECT_LE(fitted.width, c.numberOfLines == 1 ? 100000 : 300 + 1e-6);
        EXPECT_NEAR(fitted.height, lines.size() * label->font().lineHeight(), 1e-6);
    }
}

TEST(ViewsLongText, ATextThatFitsIsNotCutNorElided) {
    // Just under a line's worth, and text with a surrogate pair at the cut's edge, come whole.
    auto label = Label::create({0, 0, 400, 30}, QStringLiteral("新华驾校 😀 科目二"));
    label->setFont(Font::systemFont(12));
    EXPECT_EQ(label->lines(), QStringList{QStringLiteral("新华驾校 😀 科目二")});
}

TEST(ViewsLongText, LaidOutLinesChangeWithTextFontWidthAndLineSettings) {
    auto label = Label::create({0, 0, 50, 40}, QStringLiteral("一二三四五六七八九十"));
    label->setFont(Font::systemFont(10));
    label->setNumberOfLines(0);
    EXPECT_EQ(label->lines(), (QStringList{"一二三四五", "六七八九十"}));
    EXPECT_EQ(label->lineWidths(), (std::vector<double>{50, 50}));

    label->setText(QStringLiteral("一二三"));
    EXPECT_EQ(label->lines(), QStringList{"一二三"});
    label->setFont(Font::systemFont(20));
    EXPECT_EQ(label->lines(), (QStringList{"一二", "三"}));
    label->setFrame({0, 0, 70, 40});
    EXPECT_EQ(label->lines(), (QStringList{"一二三"}));
    EXPECT_EQ(label->lineWidths(), std::vector<double>{60});
    // sizeThatFits at another width does not disturb the lines shown at the bounds' width.
    EXPECT_EQ(label->sizeThatFits({30, 0}).height, 3 * label->font().lineHeight());
    EXPECT_EQ(label->lines(), (QStringList{"一二三"}));
    label->setText(QStringLiteral("一二三四五"));
    label->setNumberOfLines(1);
    EXPECT_EQ(label->lines().size(), 1);
    EXPECT_TRUE(label->lines().front().endsWith(kEllipsis));
    label->setLineBreakMode(Label::LineBreakMode::Clip);
    EXPECT_EQ(label->lines(), QStringList{"一二三四五"});
}

TEST(ViewsLongText, AnOverlayShowsAHugeTextWithinTheScreen) {
    RunLoop::main().useManualClock();
    auto screen = View::create({0, 0, 320, 480});
    auto overlay = ProgressOverlay::showOnView(screen, false);
    overlay->setLabelText(hugeText(8));
    screen->layoutIfNeeded();
    const Rect box = overlay->box()->frame();
    EXPECT_GE(box.minY(), 0);
    EXPECT_LE(box.maxY(), 480);
    EXPECT_GE(box.minX(), 0);
    EXPECT_LE(box.maxX(), 320);
    const QStringList lines = overlay->label()->lines();
    EXPECT_GT(lines.size(), 5);
    EXPECT_TRUE(lines.back().endsWith(kEllipsis));
    // And it draws.
    EXPECT_FALSE(Renderer().render(*screen).isNull());
    // A short text still fits on its own lines, without an ellipsis.
    overlay->setLabelText(QStringLiteral("数据加载成功"));
    screen->layoutIfNeeded();
    EXPECT_EQ(overlay->label()->lines(), QStringList{QStringLiteral("数据加载成功")});
}
