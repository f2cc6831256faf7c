#include "platform/Renderer.h"

#include "platform/Application.h"
#include "platform/ContentPainter.h"
#include "platform/KeyframeAnimation.h"
#include "platform/LayerAnimations.h"
#include "platform/PaintConversions.h"
#include "platform/RunLoop.h"
#include "platform/Screen.h"
#include "platform/Transition.h"
#include "platform/View.h"
#include "platform/ViewAnimationRecorder.h"
#include "platform/Window.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>

#include <algorithm>
#include <cmath>

namespace ui {

namespace {

// Below this a view is not drawn at all (nothing of it would show).
constexpr double kInvisibleOpacity = 1.0 / 512;

// A layer animation still shows while it runs, and after its end only when it is kept.
bool isShowing(const Animation& animation, double time) {
    return !animation.isRemovedOnCompletion() || time < animation.beginTime() + animation.activeDuration();
}

// Rounded rectangles as a layer rounds them: the radius never exceeds half a side.
QPainterPath roundedRect(const Rect& rect, double radius) {
    QPainterPath path;
    radius = std::clamp(radius, 0.0, std::min(rect.width(), rect.height()) / 2);
    if (radius > 0)
        path.addRoundedRect(toQRectF(rect), radius, radius);
    else
        path.addRect(toQRectF(rect));
    return path;
}

// Where a transition's two looks stand at `progress`, as fractions of the view's size: the new look
// comes in from the subtype's side, the old one leaves towards the other (for a push).
struct TransitionPlacement {
    Point newSlide, oldSlide;
    double newOpacity = 1, oldOpacity = 1;
};

TransitionPlacement place(const Transition& transition, double progress, Size size) {
    TransitionPlacement placement;
    if (transition.type() == Transition::Type::Fade) {
        placement.newOpacity = progress;
        placement.oldOpacity = 1 - progress;
        return placement;
    }
    // The direction the content travels. A phone's layers are flipped, so a transition "from the
    // top" brings the new content up from below, and "from the bottom" down from above: a sheet
    // rises into place and falls away.
    Point travel;
    switch (transition.subtype()) {
    case Transition::Subtype::FromLeft: travel = {size.width, 0}; break;
    case Transition::Subtype::FromRight: travel = {-size.width, 0}; break;
    case Transition::Subtype::FromTop: travel = {0, -size.height}; break;
    case Transition::Subtype::FromBottom: travel = {0, size.height}; break;
    }
    const bool newMoves = transition.type() != Transition::Type::Reveal;
    const bool oldMoves = transition.type() != Transition::Type::MoveIn;
    if (newMoves) placement.newSlide = {-travel.x * (1 - progress), -travel.y * (1 - progress)};
    if (oldMoves) placement.oldSlide = {travel.x * progress, travel.y * progress};
    return placement;
}

// Whether `view` paints exactly where its model frame says, as it stands: not moving, not
// turned, not faded, no transition running.
bool isSettledAndSquare(const View& view, double time) {
    return !view.isHidden() && view.alpha() >= 1 && view.cornerRadius() <= 0 && view.transform().isIdentity() &&
           !ViewAnimationRecorder::shared().isAnimating(view, time) && LayerAnimations::animations(view).empty();
}

// The whole device pixels inside `rect` (device coordinates): a fill cut along them leaves no
// pixel partly covered by two pieces.
QRect innerPixels(const QRectF& rect) {
    constexpr double slack = 1e-6;
    const int left = int(std::ceil(rect.left() - slack)), top = int(std::ceil(rect.top() - slack));
    const int right = int(std::floor(rect.right() + slack)), bottom = int(std::floor(rect.bottom() + slack));
    return right > left && bottom > top ? QRect(left, top, right - left, bottom - top) : QRect();
}

// Adds the device pixels that `view` is sure to cover with opaque colour when it is painted,
// whatever lies beneath: its frame when its background is opaque, or else (`depth` allowing) what
// its own subviews cover when it is a plain, clear container. `toDevice` maps the coordinates of
// the view's frame (its superview's bounds) to device pixels; it only scales and moves.
void addOpaquePixels(const View& view, double time, const QTransform& toDevice, int depth, QRegion& pixels) {
    if (!isSettledAndSquare(view, time)) return;
    const Rect frame = view.frame();
    if (view.backgroundColor().a >= 1) {
        if (const QRect inside = innerPixels(toDevice.mapRect(toQRectF(frame))); !inside.isEmpty()) pixels += inside;
        return;
    }
    if (depth <= 0 || !view.backgroundColor().isClear()) return;
    const Rect& bounds = view.bounds();
    const QTransform inner = QTransform::fromTranslate(frame.x() - bounds.x(), frame.y() - bounds.y()) * toDevice;
    QRegion below;
    for (const auto& subview : view.subviews()) addOpaquePixels(*subview, time, inner, depth - 1, below);
    if (view.clipsToBounds()) below &= innerPixels(toDevice.mapRect(toQRectF(frame)));
    pixels += below;
}

// Fills `rect` (in the painter's coordinates) except for the device pixels in `skip`, which
// something opaque painted later covers anyway. The rest is filled in pieces cut along whole
// pixels, so that every pixel shown comes out as one fill of the whole rectangle would leave it.
void fillUncovered(QPainter& painter, const QRectF& rect, const QColor& color, const QRegion& skip) {
    const QTransform toDevice = painter.deviceTransform();
    // Pieces are drawn in device pixels: only where the painter's own coordinates are those
    // (apart from scaling and moving, which the pieces take up).
    if (skip.isEmpty() || toDevice.type() > QTransform::TxScale || painter.worldTransform() != toDevice) {
        painter.fillRect(rect, color);
        return;
    }
    const QRectF onDevice = toDevice.mapRect(rect);
    const QRegion rest = QRegion(onDevice.toAlignedRect()) - skip;
    if (rest.isEmpty()) return;
    const QTransform world = painter.worldTransform();
    painter.setWorldTransform(QTransform());
    for (const QRect& piece : rest) painter.fillRect(QRectF(piece).intersected(onDevice), color);
    painter.setWorldTransform(world);
}

}  // namespace

struct Renderer::Look {
    Point center;
    Rect bounds;
    Transform transform;
    Color backgroundColor;
    double alpha = 1;
    std::shared_ptr<Transition> transition;  // the running one, if any
};

Renderer::Renderer() : m_time(RunLoop::main().now()) {}

Renderer::Look Renderer::presentedLook(const View& view) const {
    const auto& recorder = ViewAnimationRecorder::shared();
    Look look;
    look.center = recorder.center(view, m_time);
    look.bounds = recorder.bounds(view, m_time);
    look.transform = recorder.transform(view, m_time);
    look.backgroundColor = recorder.backgroundColor(view, m_time);
    look.alpha = recorder.alpha(view, m_time);
    // Layer animations apply in the order they were attached; a key-frame animation of the
    // transform shows its own value instead of the view's.
    for (const auto& animation : LayerAnimations::animations(view)) {
        if (!isShowing(*animation, m_time)) continue;
        if (auto keyframes = std::dynamic_pointer_cast<KeyframeAnimation>(animation))
            look.transform = keyframes->valueAt(m_time);
        else if (auto transition = std::dynamic_pointer_cast<Transition>(animation))
            look.transition = transition;
    }
    return look;
}

void Renderer::paintView(const View& view, QPainter& painter, double opacity) const {
    if (view.isHidden()) return;
    const Look look = presentedLook(view);
    if (!look.transition) {
        paintLook(view, look, painter, opacity * look.alpha, {});
        return;
    }
    const TransitionPlacement placement =
        place(*look.transition, look.transition->progressAt(m_time), look.bounds.size);
    if (look.alpha <= 0) {
        // Made invisible with the transition: what leaves is the view as it was, fully there
        // (the old look itself is not kept; it is drawn from the view as it stands).
        paintLook(view, look, painter, opacity * placement.oldOpacity, placement.oldSlide);
    } else {
        paintLook(view, look, painter, opacity * look.alpha * placement.newOpacity, placement.newSlide);
    }
}

void Renderer::paintLook(const View& view, const Look& look, QPainter& painter, double opacity, Point slide) const {
    if (opacity < kInvisibleOpacity) return;
    // A transform that flattens the view (a scale of 0) leaves nothing to see.
    if (std::abs(look.transform.determinant()) < 1e-12) return;

    const Rect& bounds = look.bounds;
    const Rect layer(0, 0, bounds.width(), bounds.height());
    // The painter's state is put back by hand (transform and opacity), and saved whole only
    // around a clip: saving it for every view costs more than drawing most of them.
    const QTransform above = painter.transform();
    const double opacityAbove = painter.opacity();
    // Layer coordinates: (0, 0) at the layer's top-left corner; the transform turns the layer
    // about its centre, which sits at the view's centre in the superview's bounds coordinates.
    const QTransform toSuperview = QTransform::fromTranslate(-layer.width() / 2, -layer.height() / 2) *
                             toQTransform(look.transform) *
                             QTransform::fromTranslate(look.center.x + slide.x, look.center.y + slide.y);
    painter.setTransform(toSuperview, true);
    const QTransform layerTransform = painter.transform();
    // Outside what can show: nothing of the view itself is drawn, and when its subviews cannot
    // show beyond it either (it clips, or has none) the whole subtree is passed over.
    const QRectF onDevice = painter.deviceTransform().mapRect(QRectF(0, 0, layer.width(), layer.height()));
    const bool outside = !m_visible.isNull() && !onDevice.intersects(m_visible) && !onDevice.isEmpty();
    if (outside && (view.clipsToBounds() || view.subviews().empty())) {
        painter.setTransform(above);
        return;
    }
    painter.setOpacity(std::min(opacity, 1.0));

    // Square corners need no path: a plain rectangle fills and clips far quicker.
    const bool square = view.cornerRadius() <= 0;
    if (!outside && !look.backgroundColor.isClear()) {
        // What opaque subviews will cover need not be filled first: a list's rows hide most of the
        // list, the bars and pages most of a screen. (Under a fading view nothing is opaque.)
        QRegion covered;
        if (opacity >= 1) {
            const QTransform subviewsToDevice =
                QTransform::fromTranslate(-bounds.x(), -bounds.y()) * painter.deviceTransform();
            for (const auto& subview : view.subviews()) addOpaquePixels(*subview, m_time, subviewsToDevice, 0, covered);
            // Clipped, subviews show only inside the clip, which keeps at least these pixels.
            if (view.clipsToBounds()) covered &= innerPixels(onDevice);
        }
        if (square)
            fillUncovered(painter, toQRectF(layer), toQColor(look.backgroundColor), covered);
        else
            painter.fillPath(roundedRect(layer, view.cornerRadius()), toQColor(look.backgroundColor));
    }

    const QRectF visibleAbove = m_visible;
    const bool clips = view.clipsToBounds();
    if (clips) {
        painter.save();
        if (square)
            painter.setClipRect(toQRectF(layer), Qt::IntersectClip);
        else
            painter.setClipPath(roundedRect(layer, view.cornerRadius()), Qt::IntersectClip);
        if (!m_visible.isNull()) m_visible = m_visible.intersected(onDevice);
    }
    // Content and subviews live in bounds coordinates: a scrolled view shows them shifted by its
    // bounds origin.
    painter.translate(-bounds.x(), -bounds.y());
    ContentPainter content(painter, m_time);
    if (!outside) content.paintContent(view, bounds);
    for (const auto& subview : view.subviews()) paintView(*subview, painter, opacity);
    if (!outside) content.paintOverlay(view, bounds);
    m_visible = visibleAbove;
    if (clips) painter.restore();
    painter.setTransform(layerTransform);
    painter.setOpacity(std::min(opacity, 1.0));

    // The border lies inside the bounds, over the subviews, as a layer's border does.
    const double borderWidth = view.borderWidth();
    if (!outside && borderWidth > 0 && !view.borderColor().isClear()) {
        const Rect inner = layer.insetBy(borderWidth / 2, borderWidth / 2);
        QPen pen(toQColor(view.borderColor()), borderWidth);
        pen.setJoinStyle(Qt::MiterJoin);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(roundedRect(inner, view.cornerRadius() - borderWidth / 2));
    }
    painter.setTransform(above);
    painter.setOpacity(opacityAbove);
}

void Renderer::paint(const View& view, QPainter& painter) const {
    // The device's whole area, or the part of it the painter may draw in.
    const QPaintDevice* device = painter.device();
    m_visible = device ? QRectF(0, 0, device->width(), device->height()) : QRectF();
    if (!m_visible.isNull() && painter.hasClipping())
        m_visible = m_visible.intersected(painter.deviceTransform().mapRect(painter.clipBoundingRect()));
    painter.save();
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    paintView(view, painter, 1);
    painter.restore();
}

void Renderer::paintScreen(QPainter& painter) const {
    // The black shows only where no window paints an opaque root view over it.
    QRegion covered;
    for (const auto& window : Application::shared().windows())
        addOpaquePixels(*window, m_time, painter.deviceTransform(), 1, covered);
    fillUncovered(painter, toQRectF(Screen::main().bounds()), Qt::black, covered);
    for (const auto& window : Application::shared().windows()) paint(*window, painter);
}

QImage Renderer::renderScreen(double scale) const {
    for (const auto& window : Application::shared().windows()) window->layoutIfNeeded();
    const Size size = Screen::main().bounds().size;
    QImage image(qRound(size.width * scale), qRound(size.height * scale), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    QPainter painter(&image);
    painter.scale(scale, scale);
    paintScreen(painter);
    return image;
}

QImage Renderer::render(View& view, double scale) const {
    view.layoutIfNeeded();
    const Rect frame = ViewAnimationRecorder::shared().frame(view, m_time);
    QImage image(std::max(1, qRound(frame.width() * scale)), std::max(1, qRound(frame.height() * scale)),
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.scale(scale, scale);
    painter.translate(-frame.x(), -frame.y());
    paint(view, painter);
    return image;
}

bool Renderer::isMoving(const View& root, bool countEndless) const {
    if (root.isHidden()) return false;
    if (ViewAnimationRecorder::shared().isAnimating(root, m_time)) return true;
    for (const auto& animation : LayerAnimations::animations(root)) {
        const double end = animation->beginTime() + animation->activeDuration();
        if (m_time < end && (countEndless || std::isfinite(end))) return true;
    }
    if (countEndless && ContentPainter::isAnimating(root)) return true;
    return std::any_of(root.subviews().begin(), root.subviews().end(),
                       [&](const auto& subview) { return isMoving(*subview, countEndless); });
}

bool Renderer::isAnimating(const View& root) const { return isMoving(root, true); }

bool Renderer::isScreenAnimating() const {
    const auto windows = Application::shared().windows();
    return std::any_of(windows.begin(), windows.end(), [this](const auto& window) { return isMoving(*window, true); });
}

bool Renderer::isScreenFinishingAnimations() const {
    const auto windows = Application::shared().windows();
    return std::any_of(windows.begin(), windows.end(), [this](const auto& window) { return isMoving(*window, false); });
}

}  // namespace ui
