#include "platform/IndicatorPainter.h"

#include "platform/ActivityIndicator.h"
#include "platform/PaintConversions.h"
#include "platform/PageControl.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace ui {

namespace {

constexpr double kDotDiameter = 7;
constexpr int kSpokes = 12;
// One turn a second, a spoke at a time.
constexpr double kTurnsPerSecond = 1;

}  // namespace

void IndicatorPainter::paintContent(const View& view, const Rect& bounds) {
    if (auto* control = dynamic_cast<const PageControl*>(&view)) return paintDots(*control, bounds);
    if (auto* indicator = dynamic_cast<const ActivityIndicator*>(&view)) return paintSpokes(*indicator, bounds);
}

bool IndicatorPainter::isAnimating(const View& view) {
    auto* indicator = dynamic_cast<const ActivityIndicator*>(&view);
    return indicator && indicator->isAnimating();
}

void IndicatorPainter::paintDots(const PageControl& control, const Rect& bounds) {
    if (control.areDotsHidden()) return;
    // The control places its dots in its model bounds; an animation only moves the whole row.
    const Point shift = bounds.origin - control.bounds().origin;
    m_painter.setPen(Qt::NoPen);
    for (int page = 0; page < control.numberOfPages(); ++page) {
        const Point centre = control.dotCenter(page) + shift;
        const Color& color = page == control.currentPage() ? control.currentPageIndicatorTintColor()
                                                            : control.pageIndicatorTintColor();
        m_painter.setBrush(toQColor(color));
        m_painter.drawEllipse(toQPointF(centre), kDotDiameter / 2, kDotDiameter / 2);
    }
}

void IndicatorPainter::paintSpokes(const ActivityIndicator& indicator, const Rect& bounds) {
    const double radius = std::min(bounds.width(), bounds.height()) / 2;
    if (radius <= 0) return;
    // The brightest spoke steps round with the clock; a stopped indicator stands still.
    const int lead = indicator.isAnimating()
                         ? static_cast<int>(std::floor(m_time * kTurnsPerSecond * kSpokes)) % kSpokes
                         : 0;
    const QColor base = toQColor(indicator.color());
    const double width = std::max(1.5, radius / 5);
    m_painter.save();
    m_painter.translate(bounds.midX(), bounds.midY());
    for (int i = 0; i < kSpokes; ++i) {
        // Spokes behind the lead fade out, as a turning indicator's trail does.
        const int behind = (lead - i + kSpokes) % kSpokes;
        QColor color = base;
        color.setAlphaF(base.alphaF() * (1.0 - 0.75 * behind / (kSpokes - 1)));
        m_painter.setPen(QPen(color, width, Qt::SolidLine, Qt::RoundCap));
        m_painter.drawLine(QPointF(0, -radius * 0.5), QPointF(0, -radius + width / 2));
        m_painter.rotate(360.0 / kSpokes);
    }
    m_painter.restore();
}

}  // namespace ui
