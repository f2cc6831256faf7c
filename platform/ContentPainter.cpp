/*
 * Draws the content each kind of view shows beyond its background and border, into a QPainter the
 * renderer hands over. paintContent picks by the view's dynamic class. Labels, image views,
 * buttons, text fields and text views are drawn here. A DrawingView draws itself through a
 * DrawingContext. Any other view is passed in turn to the map, scroll, indicator and picker
 * painters. Positions the views worked out in their model bounds are scaled into the presented
 * bounds, so content follows an animated resize.
 */
#include "platform/ContentPainter.h"

#include "platform/Button.h"
#include "platform/DrawingContext.h"
#include "platform/DrawingView.h"
#include "platform/Image.h"
#include "platform/ImageView.h"
#include "platform/IndicatorPainter.h"
#include "platform/Label.h"
#include "platform/MapPainter.h"
#include "platform/PaintConversions.h"
#include "platform/PickerPainter.h"
#include "platform/ScrollContentPainter.h"
#include "platform/TextField.h"
#include "platform/TextPainter.h"
#include "platform/TextView.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace ui {

namespace {

// The platform's tint (carets) and the grey of placeholders and field borders.
const Color kTint = Color::rgb(0, 122, 255);
const Color kPlaceholderColor = Color::rgb(199, 199, 205);
const Color kFieldBorderColor = Color::rgb(204, 204, 204);
constexpr double kCaretWidth = 2;

// A rectangle the view worked out in its model bounds, moved and stretched into the bounds as
// presented while an animation resizes the view.
Rect toPresented(const Rect& rect, const Rect& model, const Rect& presented) {
    // A zero-sized model axis stays unscaled instead of dividing by zero. Example: model
    // {0,0,100,50}, presented {10,10,200,50} and rect {20,5,30,10} give sx 2, sy 1 and
    // {50,15,60,10}.
    const double sx = model.width() > 0 ? presented.width() / model.width() : 1;
    const double sy = model.height() > 0 ? presented.height() / model.height() : 1;
    return {presented.x() + (rect.x() - model.x()) * sx, presented.y() + (rect.y() - model.y()) * sy,
            rect.width() * sx, rect.height() * sy};
}

void drawImage(QPainter& painter, const Image& image, const Rect& target) {
    if (target.isEmpty()) return;
    const QRectF area = toQRectF(target);
    // The size asked for is in device pixels: a 100-point square under a 2× device transform asks
    // for 200 pixels.
    const QImage& pixels = image.pixelsFor(painter.deviceTransform().mapRect(area).size());
    if (pixels.isNull()) return;
    painter.drawImage(area, pixels);
}

// The lines of a block that fit `height`, at least one: a label shows no line it has no room for.
QStringList linesThatFit(const QStringList& lines, double lineHeight, double lineSpacing, double height) {
    // n lines take n·lineHeight + (n−1)·spacing, so adding one spacing and dividing by lineHeight
    // + spacing counts them. Height 50, lineHeight 20, spacing 5 gives 55/25 = 2.2, so 2 lines.
    // The 1e-6 stops an exact fit such as height 45 (50/25 = 2) from rounding down to 1.
    const int fitting = static_cast<int>((height + lineSpacing) / (lineHeight + lineSpacing) + 1e-6);
    return lines.mid(0, std::max(1, fitting));
}

void drawFieldBorder(QPainter& painter, const TextField& field, const Rect& bounds) {
    // Insetting by half a point centres the 1-point stroke inside the bounds, so the whole line
    // stays within them.
    const Rect inner = bounds.insetBy(0.5, 0.5);
    switch (field.borderStyle()) {
    case TextField::BorderStyle::None: return;
    case TextField::BorderStyle::Line:
        painter.setPen(QPen(Qt::black, 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(toQRectF(inner));
        return;
    case TextField::BorderStyle::Bezel:
        painter.setPen(QPen(toQColor(Color::gray()), 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(toQRectF(inner));
        return;
    case TextField::BorderStyle::RoundedRect:
        painter.setPen(QPen(toQColor(kFieldBorderColor), 1));
        painter.setBrush(Qt::white);
        painter.drawRoundedRect(toQRectF(inner), 5, 5);
        return;
    }
}

// The clear button: a grey disc with a white cross at the field's right end.
void drawClearButton(QPainter& painter, const Rect& bounds) {
    const Rect disc = TextField::clearButtonRectForBounds(bounds);
    const double size = disc.width();
    painter.setPen(Qt::NoPen);
    painter.setBrush(toQColor(Color::rgb(178, 178, 184)));
    painter.drawEllipse(toQRectF(disc));
    // Each arm reaches 18% of the disc's width from its centre, so the cross spans 36% of it.
    const double arm = size * 0.18;
    painter.setPen(QPen(Qt::white, 1.5, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(disc.midX() - arm, disc.midY() - arm), QPointF(disc.midX() + arm, disc.midY() + arm));
    painter.drawLine(QPointF(disc.midX() - arm, disc.midY() + arm), QPointF(disc.midX() + arm, disc.midY() - arm));
}

}  // namespace

void ContentPainter::paintContent(const View& view, const Rect& bounds) {
    // The first matching cast returns, so a view drawn here is never passed to the later painters.
    if (auto* label = dynamic_cast<const Label*>(&view)) return paintLabel(*label, bounds);
    if (auto* imageView = dynamic_cast<const ImageView*>(&view)) return paintImageView(*imageView, bounds);
    if (auto* button = dynamic_cast<const Button*>(&view)) return paintButton(*button, bounds);
    if (auto* field = dynamic_cast<const TextField*>(&view)) return paintTextField(*field, bounds);
    if (auto* textView = dynamic_cast<const TextView*>(&view)) return paintTextView(*textView, bounds);
    if (auto* drawing = dynamic_cast<const DrawingView*>(&view)) {
        // The context gets both the model bounds the view draws in and the presented bounds.
        DrawingContext context(m_painter, view.bounds(), bounds);
        return drawing->drawRect(context, view.bounds());
    }
    MapPainter(m_painter).paintContent(view, bounds);
    ScrollContentPainter(m_painter).paintContent(view, bounds);
    IndicatorPainter(m_painter, m_time).paintContent(view, bounds);
    PickerPainter(m_painter).paintContent(view, bounds);
}

void ContentPainter::paintOverlay(const View& view, const Rect& bounds) {
    MapPainter(m_painter).paintOverlay(view, bounds);
    ScrollContentPainter(m_painter).paintOverlay(view, bounds);
}

bool ContentPainter::isAnimating(const View& view) { return IndicatorPainter::isAnimating(view); }

void ContentPainter::paintLabel(const Label& label, const Rect& bounds) {
    if (label.text().isEmpty() || label.textColor().isClear()) return;
    const Font& font = label.font();
    const QStringList lines = linesThatFit(label.lines(), font.lineHeight(), label.lineSpacing(), bounds.height());
    const auto& widths = label.lineWidths();
    // Only the widths of the lines that fit are passed, paired with those lines.
    TextPainter(m_painter).drawLines(lines, {widths.begin(), widths.begin() + lines.size()}, font, label.textColor(),
                                     label.textAlignment(), bounds, TextPainter::Placement::Middle,
                                     label.lineSpacing());
}

void ContentPainter::paintImageView(const ImageView& imageView, const Rect& bounds) {
    const auto& image = imageView.currentImage();
    if (!image) return;
    // The view works out its image rect in model bounds; it is moved into the presented bounds
    // before drawing.
    drawImage(m_painter, *image, toPresented(imageView.imageRect(), imageView.bounds(), bounds));
}

void ContentPainter::paintButton(const Button& button, const Rect& bounds) {
    // The title and the image are the button's own subviews; only the background image is drawn
    // here, stretched to the bounds beneath them.
    if (auto background = button.currentBackgroundImage()) drawImage(m_painter, *background, bounds);
}

void ContentPainter::paintTextField(const TextField& field, const Rect& bounds) {
    drawFieldBorder(m_painter, field, bounds);
    const Rect textRect = field.textRectForBounds(bounds);
    const Font& font = field.font();
    const QString text = field.displayedText();
    const bool showsPlaceholder = text.isEmpty();
    const QString shown = showsPlaceholder ? field.placeholder() : text;

    // One line that never wraps: while editing the end of a long text stays in view (where the
    // caret is); otherwise the text runs off the field's end.
    TextAlignment alignment = field.textAlignment();
    // Only while editing does a text wider than the field switch to right alignment, keeping its
    // end and the caret in view.
    if (field.isEditing() && font.widthOfText(shown) > textRect.width()) alignment = TextAlignment::Right;
    // An empty placeholder gives no lines, so nothing is drawn and origins stays empty.
    const QStringList lines = shown.isEmpty() ? QStringList() : QStringList{shown};
    const auto origins =
        TextPainter::lineOrigins(lines, font, alignment, textRect, TextPainter::Placement::Middle);

    m_painter.save();
    // The clip is grown by the caret width so a caret at the text's end is not cut off.
    // IntersectClip keeps any clip already set.
    m_painter.setClipRect(toQRectF(textRect.inset({0, 0, 0, -kCaretWidth})), Qt::IntersectClip);
    if (!origins.empty())
        TextPainter(m_painter).drawLine(shown, font, showsPlaceholder ? kPlaceholderColor : field.textColor(),
                                        origins.front());
    if (field.isEditing()) {
        Point caret{textRect.minX(), textRect.midY() - font.lineHeight() / 2};
        // With text, the caret sits at the line origin plus the real text's width. Over a
        // placeholder it goes left, centre, or one caret width in from the right, by alignment.
        if (!showsPlaceholder && !origins.empty()) caret.x = origins.front().x + font.widthOfText(text);
        else if (alignment == TextAlignment::Center) caret.x = textRect.midX();
        else if (alignment == TextAlignment::Right) caret.x = textRect.maxX() - kCaretWidth;
        paintCaret(caret, font.lineHeight());
    }
    m_painter.restore();
    // Drawn after restore, so the text clip cannot cut the button.
    if (field.isShowingClearButton()) drawClearButton(m_painter, bounds);
}

void ContentPainter::paintTextView(const TextView& textView, const Rect& bounds) {
    const Font& font = textView.font();
    // The view's own lines, wrapped in its model bounds, laid into the bounds as presented.
    const Rect textRect = bounds.inset(textView.textContainerInset());
    const QStringList lines = textView.lines();
    m_painter.save();
    // Clipping to the bounds stops overflowing lines from drawing outside the view.
    m_painter.setClipRect(toQRectF(bounds), Qt::IntersectClip);
    const auto origins = TextPainter(m_painter).drawLines(lines, font, textView.textColor(), textView.textAlignment(),
                                                          textRect, TextPainter::Placement::Top);
    if (textView.isEditing()) {
        Point caret{textRect.minX(), textRect.minY()};
        // The caret follows the last line's text on that line; with no lines it sits at the text
        // rect's top left.
        if (!origins.empty()) caret = {origins.back().x + font.widthOfText(lines.back()), origins.back().y};
        paintCaret(caret, font.lineHeight());
    }
    m_painter.restore();
}

void ContentPainter::paintCaret(Point origin, double height) {
    m_painter.fillRect(QRectF(origin.x, origin.y, kCaretWidth, height), toQColor(kTint));
}

}  // namespace ui
