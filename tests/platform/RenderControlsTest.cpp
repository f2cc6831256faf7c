// What the platform's kinds of view show: text placed by alignment and line spacing, buttons by
// state, images by content mode, fields with placeholder and caret, tables with separators,
// picker wheels, page dots, the busy indicator and the progress overlay.
#include "RenderPixels.h"

#include "platform/ActivityIndicator.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/PageControl.h"
#include "platform/PickerView.h"
#include "platform/PickerViewDataSource.h"
#include "platform/PickerViewDelegate.h"
#include "platform/ProgressOverlay.h"
#include "platform/Renderer.h"
#include "platform/RunLoop.h"
#include "platform/TableView.h"
#include "platform/TableViewDataSource.h"
#include "platform/TextField.h"
#include "platform/TextView.h"

#include <gtest/gtest.h>

using namespace ui;
using namespace render_test;

namespace {

// Compares all four channels, alpha included, each within tolerance; the default of 6 absorbs
// antialiasing and rounding.
bool near(const QColor& a, const QColor& b, int tolerance = 6) {
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance && std::abs(a.alpha() - b.alpha()) <= tolerance;
}

// The horizontal middle of the dark pixels in `rect`, or -1 when there are none.
double inkCentreX(const QImage& image, const Rect& rect) {
    double sum = 0;
    int count = 0;
    for (int y = int(rect.minY()); y < int(rect.maxY()); ++y)
        for (int x = int(rect.minX()); x < int(rect.maxX()); ++x)
            if (isDark(image.pixelColor(x, y))) sum += x, ++count;
    // Adding 0.5 turns a pixel index into that pixel's centre: ink only in columns 10 and 11 gives
    // (10 + 11) / 2 + 0.5 = 11, the middle of the span from 10 to 12. Zero ink returns -1 rather
    // than dividing by zero.
    return count ? sum / count + 0.5 : -1;
}

// Rows of `rect` that hold a dark pixel.
std::vector<int> inkRows(const QImage& image, const Rect& rect) {
    std::vector<int> rows;
    for (int y = int(rect.minY()); y < int(rect.maxY()); ++y)
        if (countPixels(image, Rect(rect.minX(), y, rect.width(), 1), 1, isDark) > 0) rows.push_back(y);
    return rows;
}

// A 240 by 200 stage with a white background, so that dark pixels can only come from what a
// control draws.
class RenderControls : public ::testing::Test {
protected:
    void SetUp() override {
        RunLoop::main().useManualClock();
        stage->setBackgroundColor(Color::white());
    }
    // A new Renderer draws the stage as it stands at the clock's current time.
    QImage render() { return Renderer().render(*stage); }

    std::shared_ptr<View> stage = View::create(Rect(0, 0, 240, 200));
};

TEST_F(RenderControls, ALabelPlacesItsTextByItsAlignment) {
    struct Case {
        TextAlignment alignment;
        double expectedCentre;
    };
    // The text's width in the label's own font gives the expected centres: the left edge 10 plus
    // half the width, the middle 10 + 220 / 2 = 120, and the right edge 230 minus half the width.
    const double width = Font::systemFont(20).widthOfText(QStringLiteral("驾校"));
    for (const Case& c : {Case{TextAlignment::Left, 10 + width / 2}, Case{TextAlignment::Center, 120},
                          Case{TextAlignment::Right, 230 - width / 2}}) {
        // A fresh stage for each case keeps the previous case's label out of the picture.
        stage = View::create(Rect(0, 0, 240, 200));
        auto label = Label::create(Rect(10, 10, 220, 40), QStringLiteral("驾校"));
        label->setFont(Font::systemFont(20));
        label->setTextAlignment(c.alignment);
        stage->addSubview(label);
        EXPECT_NEAR(inkCentreX(render(), label->frame()), c.expectedCentre, 2) << int(c.alignment);
    }
}

TEST_F(RenderControls, ALabelsLinesStandApartByItsLineSpacing) {
    // Six ideographs in a 60-point width at 20 points give two lines of three, and a number of
    // lines of 0 lets the label use both.
    auto label = Label::create(Rect(10, 0, 60, 200), QStringLiteral("国图园国图园"));
    label->setFont(Font::systemFont(20));
    label->setNumberOfLines(0);
    stage->addSubview(label);
    auto lineTops = [&](double spacing) {
        label->setLineSpacing(spacing);
        const auto rows = inkRows(render(), label->frame());
        std::vector<int> tops;
        for (size_t i = 0; i < rows.size(); ++i)
            if (i == 0 || rows[i] > rows[i - 1] + 1) tops.push_back(rows[i]);
        return tops;
    };
    const auto tight = lineTops(0);
    const auto spaced = lineTops(15);
    ASSERT_EQ(tight.size(), 2u) << "three boxed ideographs a line at this width";
    ASSERT_EQ(spaced.size(), 2u);
    // Only the distance between line tops is compared, so the glyphs' own height cancels out; it
    // must grow by the 15 points of spacing, give or take one.
    EXPECT_NEAR((spaced[1] - spaced[0]) - (tight[1] - tight[0]), 15, 1);
}

TEST_F(RenderControls, AButtonShowsTheTitleColourAndBackgroundOfItsState) {
    auto button = Button::create(Rect(20, 20, 200, 60));
    button->setTitle(QStringLiteral("登录"));
    button->titleLabel()->setFont(Font::boldSystemFont(30));
    button->setBackgroundColorForState(Color::rgb(61, 162, 30));
    button->setBackgroundColorForState(Color::rgb(211, 211, 211), ControlState::Highlighted);
    button->setTitleColor(Color::rgb(0, 128, 0), ControlState::Highlighted);
    button->setBackgroundColorForState(Color::rgb(150, 150, 150), ControlState::Disabled);
    button->setTitleColor(Color::rgb(90, 90, 90), ControlState::Disabled);
    stage->addSubview(button);

    struct Case {
        const char* state;
        std::function<void()> enter;
        QColor background, title;
    };
    // The cases run in order on the same button, so the disabled case first turns highlighting
    // off, leaving disabled as the only state. The normal title colour is never set, and white is
    // expected for it.
    const Case cases[] = {
        {"normal", [] {}, QColor(61, 162, 30), QColor(Qt::white)},
        {"highlighted", [&] { button->setHighlighted(true); }, QColor(211, 211, 211), QColor(0, 128, 0)},
        {"disabled", [&] { button->setHighlighted(false), button->setEnabled(false); }, QColor(150, 150, 150),
         QColor(90, 90, 90)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        c.enter();
        const QImage image = render();
        // (25, 25) lies just inside the button's corner, clear of the centred title, so it shows
        // the state's background.
        EXPECT_TRUE(near(pixelAt(image, {25, 25}, 1), c.background)) << pixelAt(image, {25, 25}, 1).name().toStdString();
        // More than 100 pixels within 10 of the state's title colour show that the title is drawn
        // in that colour.
        EXPECT_GT(countPixels(image, button->frame(), 1, [&](const QColor& p) { return near(p, c.title, 10); }), 100)
            << "the title in its state's colour";
    }
}

TEST_F(RenderControls, AnImageViewFitsItsImageByContentMode) {
    // A 40 by 20 red image in a 100 by 100 view at (20, 20). Aspect fit scales by min(100/40,
    // 100/20) = 2.5 to 100 by 50, centred at y = 20 + 25 = 45. Aspect fill scales by 5 to 200 by
    // 100, at x = 20 − 50 = −30. Centre places 40 by 20 at (50, 60), and bottom right at (120 −
    // 40, 120 − 20) = (80, 100).
    QImage pixels(40, 20, QImage::Format_ARGB32);
    pixels.fill(Qt::red);
    auto image = Image::fromQImage(pixels);
    struct Case {
        ContentMode mode;
        Rect expected;  // where the red goes, on the stage
    };
    const Case cases[] = {
        {ContentMode::ScaleToFill, Rect(20, 20, 100, 100)},
        {ContentMode::AspectFit, Rect(20, 45, 100, 50)},
        {ContentMode::AspectFill, Rect(-30, 20, 200, 100)},  // overflows: the view does not clip
        {ContentMode::Center, Rect(50, 60, 40, 20)},
        {ContentMode::BottomRight, Rect(80, 100, 40, 20)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.mode));
        stage = View::create(Rect(0, 0, 240, 200));
        auto view = ImageView::create(Rect(20, 20, 100, 100), image);
        view->setContentMode(c.mode);
        stage->addSubview(view);
        const QImage shown = render();
        // Only the on-stage part can be counted: aspect fill's rectangle from −30 to 170 clips to
        // 0 to 170, which is 170 by 100.
        const Rect visible = c.expected.intersected(stage->bounds());
        EXPECT_EQ(countPixels(shown, visible, 1, isRed), int(visible.width() * visible.height()));
        // Counting over the whole stage as well shows that no red is drawn outside the expected
        // rectangle.
        EXPECT_EQ(countPixels(shown, stage->bounds(), 1, isRed), int(visible.width() * visible.height()));
    }
}

TEST_F(RenderControls, ATextFieldShowsItsPlaceholderWhenEmptyAndACaretOnlyWhileEditing) {
    auto field = TextField::create(Rect(20, 20, 200, 40));
    field->setPlaceholder(QStringLiteral("请输入手机号码"));
    field->setBorderStyle(TextField::BorderStyle::RoundedRect);
    stage->addSubview(field);
    // The caret is a strong blue and the placeholder a mid grey with red close to blue; neither
    // counts as dark.
    auto isCaretBlue = [](const QColor& c) { return c.blue() > 200 && c.red() < 60 && c.green() > 90 && c.green() < 150; };
    auto isPlaceholderGrey = [](const QColor& c) { return c.red() > 150 && c.red() < 215 && std::abs(c.red() - c.blue()) < 12; };

    QImage image = render();
    EXPECT_GT(countPixels(image, field->frame().insetBy(2, 2), 1, isPlaceholderGrey), 100);
    // The placeholder is drawn light grey, so the empty field has no dark pixels.
    EXPECT_EQ(countPixels(image, field->frame(), 1, isDark), 0) << "the placeholder is not text";
    EXPECT_EQ(countPixels(image, field->frame(), 1, isCaretBlue), 0);

    // Editing begins only once the field becomes first responder, and only then may the caret
    // show.
    ASSERT_TRUE(field->becomeFirstResponder());
    image = render();
    EXPECT_GT(countPixels(image, field->frame(), 1, isCaretBlue), 20) << "the caret shows while editing";

    field->insertText(QStringLiteral("138"));
    image = render();
    const Rect textArea = field->frame().insetBy(2, 2);
    EXPECT_GT(countPixels(image, textArea, 1, isDark), 50);
    // The caret stands right after the text.
    const double textEnd = 20 + 7 + field->font().widthOfText(QStringLiteral("138"));
    EXPECT_GT(countPixels(image, Rect(textEnd - 1, 20, 4, 40), 1, isCaretBlue), 20);

    field->resignFirstResponder();
    EXPECT_EQ(countPixels(render(), field->frame(), 1, isCaretBlue), 0);
}

TEST_F(RenderControls, ATextViewWrapsItsTextInsideItsBounds) {
    auto textView = TextView::create(Rect(20, 20, 120, 150));
    textView->setFont(Font::systemFont(16));
    textView->setText(QStringLiteral("在此输入反馈意见，我们会尽快处理并回复您。"));
    stage->addSubview(textView);
    const QImage image = render();
    EXPECT_GT(countPixels(image, textView->frame(), 1, isDark), 200);
    // The strip from x = 140 to 240 lies right of the text view, which ends at 20 + 120 = 140.
    EXPECT_EQ(countPixels(image, Rect(140, 0, 100, 200), 1, isDark), 0) << "no text runs past the right edge";
    // Over 40 rows with ink means the text was wrapped onto several lines instead of being cut off
    // after one.
    EXPECT_GT(inkRows(image, textView->frame()).size(), 40u) << "several lines";
}

// Runs of consecutive rows holding ink: the lines of text drawn in `rect`.
int inkLines(const QImage& image, const Rect& rect) {
    // Each run of consecutive ink rows counts as one drawn line of text.
    const std::vector<int> rows = inkRows(image, rect);
    int runs = 0;
    for (size_t i = 0; i < rows.size(); ++i)
        if (i == 0 || rows[i] != rows[i - 1] + 1) ++runs;
    return runs;
}

TEST_F(RenderControls, ATextViewDrawsTheLinesOfItsModelInsideItsInsets) {
    // Ten ideographs of 20 points, 200 points wide, on a 204-point view.
    auto textView = TextView::create(Rect(20, 20, 204, 150));
    textView->setFont(Font::systemFont(20));
    textView->setText(QStringLiteral("一二三四五六七八九十"));
    stage->addSubview(textView);
    const EdgeInsets insets[] = {TextView::kDefaultTextContainerInset, {0, 0, 0, 0}, {20, 60, 8, 4}};
    for (const EdgeInsets& inset : insets) {
        SCOPED_TRACE(testing::Message() << "insets " << inset.top << " " << inset.left << " " << inset.bottom << " "
                                        << inset.right);
        textView->setTextContainerInset(inset);
        const QImage image = render();
        const Rect frame = textView->frame();
        // Whatever wrapping the view computes, the renderer must draw as many lines as the view's
        // own model holds.
        EXPECT_EQ(inkLines(image, frame), textView->lines().size());
        // The top, left and right inset bands must stay free of ink; the bottom band is not
        // checked.
        EXPECT_EQ(countPixels(image, Rect(frame.x(), frame.y(), frame.width(), inset.top), 1, isDark), 0);
        EXPECT_EQ(countPixels(image, Rect(frame.x(), frame.y(), inset.left, frame.height()), 1, isDark), 0);
        EXPECT_EQ(countPixels(image, Rect(frame.maxX() - inset.right, frame.y(), inset.right, frame.height()), 1, isDark), 0);
        // Ink inside the frame minus the insets shows that the text is drawn in the inset area.
        EXPECT_GT(countPixels(image, frame.inset(inset), 1, isDark), 100);
    }
}

// Serves count plain cells; three rows by default.
struct Rows : TableViewDataSource {
    int count = 3;
    int numberOfRowsInSection(TableView&, int) override { return count; }
    std::shared_ptr<TableViewCell> cellForRowAtIndexPath(TableView&, const IndexPath&) override {
        return TableViewCell::create();
    }
};

TEST_F(RenderControls, ATableDrawsSeparatorsUnderItsRowsAndEmptyRowsBelowUnlessItHasAFooter) {
    auto table = TableView::create(Rect(0, 0, 240, 200));
    auto rows = std::make_shared<Rows>();
    table->setDataSource(rows);
    stage->addSubview(table);
    // A separator row is one where all 200 pixels sampled from x = 20 to 220 are darker than
    // lightness 230, which plain white cells are not.
    auto separatorRows = [&] {
        const QImage image = render();
        std::vector<int> found;
        for (int y = 0; y < 200; ++y)
            if (countPixels(image, Rect(20, y, 200, 1), 1, [](const QColor& c) { return c.lightness() < 230; }) == 200)
                found.push_back(y);
        return found;
    };
    // Rows are 44 points high, so separators fall at 44k − 1. Three rows give 43, 87 and 131, and
    // an empty row below them gives 175; the next, at 219, is off the stage.
    EXPECT_EQ(separatorRows(), (std::vector<int>{43, 87, 131, 175})) << "three rows, then one empty row";

    // A footer view stops the empty-row separators. reloadData makes the table lay out its rows
    // again with the footer in place.
    table->setTableFooterView(View::create());
    table->reloadData();
    EXPECT_EQ(separatorRows(), (std::vector<int>{43, 87, 131}));

    table->setSeparatorStyle(TableView::SeparatorStyle::None);
    EXPECT_TRUE(separatorRows().empty());

    table->setSeparatorStyle(TableView::SeparatorStyle::SingleLine);
    table->setContentOffset({0, 30});
    // An offset of 30 moves each separator up: 43 − 30 = 13, 87 − 30 = 57 and 131 − 30 = 101. The
    // footer still keeps the empty row's separator away.
    EXPECT_EQ(separatorRows(), (std::vector<int>{13, 57, 101})) << "rows scroll with the content offset";
}

// One object serves as both data source and delegate: a single wheel of five rows, with titles
// made from the row number.
struct Wheel : PickerViewDataSource, PickerViewDelegate {
    int numberOfComponentsInPickerView(PickerView&) override { return 1; }
    int numberOfRowsInComponent(PickerView&, int) override { return 5; }
    QString titleForRow(PickerView&, int row, int) override { return QStringLiteral("驾校%1").arg(row); }
};

TEST_F(RenderControls, APickerShowsItsSelectedRowInTheMiddleBand) {
    auto picker = PickerView::create(Rect(0, 0, 240, 160));
    auto wheel = std::make_shared<Wheel>();
    picker->setDataSource(wheel);
    picker->setDelegate(wheel);
    picker->selectRow(2, 0);
    stage->addSubview(picker);
    const QImage image = render();
    const double band = PickerView::kDefaultRowHeight;
    // The band is one row high and centred on y = 80, half of the picker's 160-point height, where
    // the selected row is drawn.
    const Rect middle(0, 80 - band / 2, 240, band);
    EXPECT_GT(countPixels(image, middle, 1, isDark), 100) << "the selected row in black";
    // Neighbouring rows show no pixel dark enough for isDark, yet they differ from white, so they
    // are drawn fainter rather than left out.
    EXPECT_EQ(countPixels(image, middle.offsetBy(0, band), 1, isDark), 0) << "its neighbours fainter";
    EXPECT_GT(inkPixels(image, middle.offsetBy(0, band), 1, Qt::white), 50) << "but there";
    EXPECT_GT(inkPixels(image, middle.offsetBy(0, -band), 1, Qt::white), 50);
}

TEST_F(RenderControls, APageControlHighlightsTheCurrentDot) {
    stage->setBackgroundColor(Color::black());
    auto dots = PageControl::create(Rect(0, 0, 240, 30));
    dots->setNumberOfPages(3);
    dots->setCurrentPage(1);
    stage->addSubview(dots);
    const QImage image = render();
    for (int page = 0; page < 3; ++page) {
        // The current page's dot is pure white, and the other dots are half-white over the black
        // stage, so their red channel is about 128.
        const QColor centre = pixelAt(image, dots->dotCenter(page), 1);
        if (page == 1)
            EXPECT_EQ(centre, QColor(Qt::white));
        else
            EXPECT_NEAR(centre.red(), 128, 3) << "half-white over black, page " << page;
    }
    dots->setNumberOfPages(1);
    dots->setHidesForSinglePage(true);
    // With a single page and hidesForSinglePage on, nothing in the control's frame differs from
    // the black background.
    EXPECT_EQ(inkPixels(render(), dots->frame(), 1, Qt::black), 0);
}

TEST_F(RenderControls, TheBusyIndicatorTurnsWithTheClockWhileAnimating) {
    auto indicator = ActivityIndicator::create(ActivityIndicator::Style::Gray);
    indicator->setCenter({120, 100});
    stage->addSubview(indicator);
    // A stopped indicator draws nothing that differs from white.
    EXPECT_EQ(inkPixels(render(), indicator->frame(), 1, Qt::white), 0) << "hidden while stopped";

    indicator->startAnimating();
    EXPECT_TRUE(Renderer().isAnimating(*stage));
    const QImage before = render();
    EXPECT_GT(inkPixels(before, indicator->frame(), 1, Qt::white), 30);
    RunLoop::main().advance(0.25);
    // Images are compared whole: after a quarter second on the manual clock, the rendering must
    // have changed.
    EXPECT_NE(render(), before) << "a quarter second later the spokes have turned";
}

TEST_F(RenderControls, TheProgressOverlayShowsItsBoxAndMessageOverADimmedView) {
    stage->setBackgroundColor(Color::white());
    auto overlay = ProgressOverlay::showOnView(stage, true);
    overlay->setLabelText(QStringLiteral("正在加载数据"));
    overlay->setDimsBackground(true);
    // The clock is moved by the overlay's own animation time, so it is fully shown before
    // sampling.
    RunLoop::main().advance(ProgressOverlay::animationDuration);
    const QImage image = render();
    EXPECT_LT(pixelAt(image, {5, 5}, 1).lightness(), 160) << "the view behind is dimmed";
    // The box's bounds are converted out of its own coordinates, with nullptr as the target, so
    // they can index the rendered stage image.
    const Rect box = overlay->box()->convertRectTo(overlay->box()->bounds(), nullptr);
    // A point 4 points inside the box's left edge at mid-height lies inside the box but clear of
    // its message.
    EXPECT_LT(pixelAt(image, {box.minX() + 4, box.midY()}, 1).lightness(), 60) << "the dark box";
    EXPECT_GT(countPixels(image, box, 1, [](const QColor& c) { return c.lightness() > 200; }), 100)
        << "the white message and spokes";
}

}  // namespace
