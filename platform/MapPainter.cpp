/*
 * Paints map kit views without tiles onto one QPainter. paintContent and paintOverlay pick the
 * drawing by the view's dynamic type, and the first matching cast decides what is drawn. The
 * ground grid is placed from the map's projection: the world point under the view's top-left
 * corner sets where lines fall, so they move with panning and zooming. Callouts and the scale bar
 * are painted in the overlay pass, after the content.
 */
#include "platform/MapPainter.h"

#include "platform/Annotation.h"
#include "platform/AnnotationView.h"
#include "platform/Font.h"
#include "platform/MapView.h"
#include "platform/PaintConversions.h"
#include "platform/PinAnnotationView.h"
#include "platform/TextPainter.h"
#include "platform/UserLocation.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace ui {

namespace {

// Fixed palette; kGround fills the whole map before the grid goes on.
const Color kGround = Color::rgb(242, 239, 233);
const Color kMinorGrid = Color::rgb(230, 226, 218);
const Color kMajorGrid = Color::rgb(214, 208, 197);
const Color kInk = Color::rgb(60, 60, 60);
const Color kUserLocation = Color::rgb(0, 122, 255);
// Grid lines every quarter tile, tile edges stronger, so that panning and zooming show.
constexpr double kMinorSpacing = MapProjection::tileSize / 4;

// Positions of grid lines across [from, to): lines fall where the world coordinate is a multiple
// of `spacing`; `worldAtZero` is the world coordinate at view coordinate 0.
template <class Draw>
void gridLines(double from, double to, double worldAtZero, double spacing, Draw draw) {
    // First multiple of spacing in world space at or after from, converted back to view space.
    // Example: worldAtZero 100, spacing 64, from 0 gives ceil(100/64) * 64 - 100 = 128 - 100 = 28.
    const double first = std::ceil((worldAtZero + from) / spacing) * spacing - worldAtZero;
    // A line counts as major when its world coordinate lies less than half a point past a multiple
    // of tileSize.
    for (double v = first; v < to; v += spacing) draw(v, std::fmod(std::abs(v + worldAtZero), MapProjection::tileSize) < 0.5);
}

}  // namespace

void MapPainter::paintContent(const View& view, const Rect& bounds) {
    // Each branch returns, so a view gets at most one kind of content.
    if (auto* map = dynamic_cast<const MapView*>(&view)) return paintGround(*map, bounds);
    if (auto* pin = dynamic_cast<const PinAnnotationView*>(&view)) return paintPin(*pin, bounds);
    if (auto* annotationView = dynamic_cast<const AnnotationView*>(&view)) {
        // The map's own marker for the user's location is a plain annotation view with nothing in it.
        if (std::dynamic_pointer_cast<UserLocation>(annotationView->annotation()) && view.subviews().empty())
            paintUserLocation(bounds);
    }
}

// The scale bar is drawn only when the map shows it; a callout only while the annotation view
// shows one.
void MapPainter::paintOverlay(const View& view, const Rect& bounds) {
    if (auto* map = dynamic_cast<const MapView*>(&view)) {
        if (map->showsScale()) paintScaleBar(*map, bounds);
        return;
    }
    if (auto* annotationView = dynamic_cast<const AnnotationView*>(&view)) {
        if (annotationView->isShowingCallout()) paintCallout(*annotationView, bounds);
    }
}

void MapPainter::paintGround(const MapView& map, const Rect& bounds) {
    m_painter.fillRect(toQRectF(bounds), toQColor(kGround));
    // The world point shown at the view's top-left corner.
    const MapProjection projection = map.projection();
    const Point centre = projection.worldPoint(map.centerCoordinate());
    // Example: centre at world x 1000 in a map 300 points wide gives worldAtOrigin.x = 1000 - 150
    // = 850.
    const Point worldAtOrigin{centre.x - map.bounds().midX(), centre.y - map.bounds().midY()};
    const double worldSize = projection.worldSize();

    m_painter.save();
    // Antialiasing is off and the pens are cosmetic (width 0), so grid lines stay one device pixel
    // wide; save and restore keep these settings from leaking into later drawing.
    m_painter.setRenderHint(QPainter::Antialiasing, false);
    auto pen = [](const Color& color) { return QPen(toQColor(color), 0); };
    gridLines(bounds.minX(), bounds.maxX(), worldAtOrigin.x, kMinorSpacing, [&](double x, bool major) {
        m_painter.setPen(pen(major ? kMajorGrid : kMinorGrid));
        m_painter.drawLine(QPointF(x, bounds.minY()), QPointF(x, bounds.maxY()));
    });
    gridLines(bounds.minY(), bounds.maxY(), worldAtOrigin.y, kMinorSpacing, [&](double y, bool major) {
        // No lines beyond the poles of the projection's square world.
        if (y + worldAtOrigin.y < 0 || y + worldAtOrigin.y > worldSize) return;
        m_painter.setPen(pen(major ? kMajorGrid : kMinorGrid));
        m_painter.drawLine(QPointF(bounds.minX(), y), QPointF(bounds.maxX(), y));
    });
    m_painter.restore();
}

void MapPainter::paintScaleBar(const MapView& map, const Rect& bounds) {
    const MapScaleBar bar = map.scaleBar();
    const Font font = Font::systemFont(11);
    // The bar sits 10 points in from the left edge, with its baseline 12 points above the bottom.
    const double left = bounds.minX() + 10, baseline = bounds.maxY() - 12;
    // A light halo under the bar and its label keeps them readable on any ground.
    QPainterPath bracket;
    bracket.moveTo(left, baseline - 5);
    bracket.lineTo(left, baseline);
    bracket.lineTo(left + bar.length, baseline);
    bracket.lineTo(left + bar.length, baseline - 5);
    m_painter.setBrush(Qt::NoBrush);
    // The same path is stroked twice: first a 4-wide translucent white halo, then a 2-wide ink
    // line on top of it.
    m_painter.setPen(QPen(QColor(255, 255, 255, 200), 4, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    m_painter.drawPath(bracket);
    m_painter.setPen(QPen(toQColor(kInk), 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    m_painter.drawPath(bracket);
    // The label goes just above the bracket, offset by one line height from the baseline.
    TextPainter(m_painter).drawLine(bar.label, font, kInk, {left + 3, baseline - 4 - font.lineHeight()});
}

void MapPainter::paintPin(const PinAnnotationView& pin, const Rect& bounds) {
    // A round head on a needle whose tip, at the bottom centre, marks the point.
    const double headRadius = std::min(bounds.width() / 2 - 1, 8.0);
    // The needle is drawn before the head, so the head covers its top end.
    const QPointF head(bounds.midX(), bounds.minY() + headRadius + 1);
    m_painter.setPen(QPen(toQColor(Color::rgb(110, 110, 110)), 2, Qt::SolidLine, Qt::RoundCap));
    m_painter.drawLine(head, QPointF(bounds.midX(), bounds.maxY() - 1));
    // The outline is the tint darkened by 130, around a head filled with the tint itself.
    m_painter.setPen(QPen(toQColor(pin.pinTint()).darker(130), 1));
    m_painter.setBrush(toQColor(pin.pinTint()));
    m_painter.drawEllipse(head, headRadius, headRadius);
    m_painter.setPen(Qt::NoPen);
    m_painter.setBrush(QColor(255, 255, 255, 150));
    // A small translucent highlight, a third of the radius, offset up and left.
    m_painter.drawEllipse(head + QPointF(-headRadius / 3, -headRadius / 3), headRadius / 3, headRadius / 3);
}

void MapPainter::paintUserLocation(const Rect& bounds) {
    const QPointF centre = toQPointF(bounds.center());
    // A white disc with a blue disc at 70% of its radius on top, which leaves a white ring.
    const double radius = std::min(bounds.width(), bounds.height()) / 2;
    m_painter.setPen(Qt::NoPen);
    m_painter.setBrush(Qt::white);
    m_painter.drawEllipse(centre, radius, radius);
    m_painter.setBrush(toQColor(kUserLocation));
    m_painter.drawEllipse(centre, radius * 0.7, radius * 0.7);
}

void MapPainter::paintCallout(const AnnotationView& view, const Rect& bounds) {
    auto annotation = view.annotation();
    // Without a title no callout is drawn, even when there is a subtitle.
    if (!annotation || annotation->title().isEmpty()) return;
    const Font titleFont = Font::boldSystemFont(15);
    const Font subtitleFont = Font::systemFont(12);
    const QString& subtitle = annotation->subtitle();
    const double padding = 10, arrow = 8;
    const double textWidth =
        std::max(titleFont.widthOfText(annotation->title()), subtitle.isEmpty() ? 0 : subtitleFont.widthOfText(subtitle));
    // Example: with no subtitle this is 20 / 1.5 plus the title's line height.
    const double height = padding * 2 / 1.5 + titleFont.lineHeight() + (subtitle.isEmpty() ? 0 : subtitleFont.lineHeight());
    // The box is centred over the view and ends arrow + 2 points above its top, leaving room for
    // the pointer.
    const Rect box(bounds.midX() - textWidth / 2 - padding, bounds.minY() - arrow - height - 2, textWidth + 2 * padding,
                   height);

    QPainterPath bubble;
    bubble.addRoundedRect(toQRectF(box), 8, 8);
    QPainterPath pointer;
    pointer.moveTo(box.midX() - arrow, box.maxY() - 1);
    pointer.lineTo(box.midX(), box.maxY() + arrow);
    pointer.lineTo(box.midX() + arrow, box.maxY() - 1);
    pointer.closeSubpath();
    m_painter.setPen(QPen(toQColor(Color::rgb(200, 200, 200)), 0.5));
    m_painter.setBrush(Qt::white);
    // Painting the union as one path leaves no outline where the pointer joins the bubble.
    m_painter.drawPath(bubble.united(pointer));

    TextPainter text(m_painter);
    double y = box.minY() + padding / 1.5;
    text.drawLine(annotation->title(), titleFont, Color::black(), {box.minX() + padding, y});
    if (!subtitle.isEmpty())
        text.drawLine(subtitle, subtitleFont, Color::gray(), {box.minX() + padding, y + titleFont.lineHeight()});
}

}  // namespace ui
