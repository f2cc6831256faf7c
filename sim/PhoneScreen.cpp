/*
 * A fixed-size widget that shows the app's windows and feeds desktop input into them. Each input
 * handler goes through handle(), which marks the picture stale and runs the app's code inside
 * guarded(). guarded() turns any escaping std::exception into onFatalError. An app-wide event
 * filter also marks the picture stale when non-widget objects get events. A 16 ms timer calls
 * frame(), which does layout, web-view placement and input-method state only while the picture is
 * stale or the renderer animates, then asks Qt to repaint.
 */
#include "sim/PhoneScreen.h"

#include "platform/Application.h"
#include "platform/Renderer.h"
#include "platform/Window.h"
#include "sim/ScreenPoint.h"
#include "sim/WheelScroller.h"

#include <QApplication>
#include <QInputMethod>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <exception>

namespace ui {

namespace {

// Qt's logical pixels are used as points unchanged, since the widget is sized one pixel per device
// point.
Point pointOf(const QPointF& position) { return {position.x(), position.y()}; }

}  // namespace

PhoneScreen::PhoneScreen(Size device, QWidget* parent) : QWidget(parent), m_webViews(*this) {
    // qRound turns a size such as 375.0 x 667.0 into 375 x 667 pixels, so mouse positions need no
    // scaling.
    setFixedSize(qRound(device.width), qRound(device.height));
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(false);
    // The timer runs for the widget's whole life; frame() itself decides whether a tick does any
    // work.
    m_frameTimer = startTimer(kFrameInterval, Qt::PreciseTimer);
    // Anything the event loop delivers besides the desktop's own window traffic may be app work
    // (a timer of the run loop, a network reply) that changed a view.
    qApp->installEventFilter(this);
}

// Removes the app-wide filter so the application stops calling into this widget once it is
// destroyed.
PhoneScreen::~PhoneScreen() { qApp->removeEventFilter(this); }

bool PhoneScreen::eventFilter(QObject* watched, QEvent* event) {
    // Only events for objects that are neither widgets nor windows count, and never those of
    // objects named kOwnObjectName.
    if (!watched->isWidgetType() && !watched->isWindowType() &&
        watched->objectName() != QLatin1String(kOwnObjectName)) {
        // Paint and update requests are display traffic, not app work, so they leave the picture
        // as it is.
        switch (event->type()) {
        case QEvent::Paint:
        case QEvent::UpdateRequest:
        case QEvent::UpdateLater: break;
        default: m_stale = true;
        }
    }
    // The filter only watches and never swallows an event.
    return QWidget::eventFilter(watched, event);
}

void PhoneScreen::timerEvent(QTimerEvent* event) {
    if (event->timerId() == m_frameTimer) {
        frame();
        return;
    }
    QWidget::timerEvent(event);
}

bool PhoneScreen::frame() {
    // While the renderer animates, frames come every tick even with no input.
    const bool moving = Renderer().isScreenAnimating();
    if (!m_stale && !moving) return false;
    // Cleared before the pass, so anything marking the picture stale during it gets the next
    // frame.
    m_stale = false;
    guarded([this] {
        // The phone's display pass: layout first, then the picture.
        for (const auto& window : Application::shared().windows()) window->layoutIfNeeded();
        // Web views are placed after layout, so they follow the laid-out positions.
        m_webViews.update();
        updateInputMethodState();
    });
    // Only schedules paintEvent; Qt paints later.
    update();
    return true;
}

QImage PhoneScreen::picture(double scale) {
    // Forces a full pass even when nothing changed, so the picture matches the current layout.
    m_stale = true;
    frame();
    QImage image = Renderer().renderScreen(scale);
    QPainter painter(&image);
    // Web views paint in points; at scale 2 a view at 10,10 lands on pixel 20,20.
    painter.scale(scale, scale);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    m_webViews.paintOnto(painter);
    return image;
}

void PhoneScreen::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    Renderer().paintScreen(painter);
}

void PhoneScreen::handle(const std::function<void()>& work) {
    // Marked before the work, so the screen redraws even when the handler throws.
    m_stale = true;
    guarded(work);
}

void PhoneScreen::guarded(const std::function<void()>& work) {
    try {
        work();
    } catch (const std::exception& error) {
        // With no onFatalError set, the error is dropped and input handling goes on.
        if (onFatalError) onFatalError(QString::fromUtf8(error.what()));
    }
}

void PhoneScreen::mousePressEvent(QMouseEvent* event) {
    // Only the left button acts as a finger.
    if (event->button() != Qt::LeftButton) return;
    // Keyboard and input-method events only arrive while the widget has focus.
    setFocus();
    handle([&] { m_touches.press(pointOf(event->position())); });
}

void PhoneScreen::mouseMoveEvent(QMouseEvent* event) {
    if (!(event->buttons() & Qt::LeftButton)) return;
    handle([&] { m_touches.move(pointOf(event->position())); });
}

void PhoneScreen::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    handle([&] { m_touches.release(pointOf(event->position())); });
}

void PhoneScreen::focusOutEvent(QFocusEvent* event) {
    // The desktop took the mouse away in the middle of a touch (another window popped up).
    if (m_touches.isTouching() && !(QApplication::mouseButtons() & Qt::LeftButton))
        handle([&] { m_touches.cancel(); });
    QWidget::focusOutEvent(event);
}

void PhoneScreen::wheelEvent(QWheelEvent* event) {
    // A touchpad reports points, a wheel notches of 120 units.
    Point notches = event->pixelDelta().isNull()
                        ? Point{event->angleDelta().x() / 120.0, event->angleDelta().y() / 120.0}
                        : Point{event->pixelDelta().x() / WheelScroller::kPointsPerNotch,
                                event->pixelDelta().y() / WheelScroller::kPointsPerNotch};
    // Shift swaps the axes, so a vertical wheel scrolls sideways.
    if (event->modifiers() & Qt::ShiftModifier) notches = {notches.y, notches.x};
    bool taken = false;
    handle([&] { taken = WheelScroller::turn(pointOf(event->position()), notches); });
    // An untaken wheel event is left unaccepted, so Qt passes it on to the parent.
    event->setAccepted(taken);
}

void PhoneScreen::keyPressEvent(QKeyEvent* event) {
    bool taken = false;
    handle([&] { taken = m_keyboard.keyPress(*event); });
    // Keys the text target did not take get the default widget handling.
    if (!taken) QWidget::keyPressEvent(event);
}

void PhoneScreen::inputMethodEvent(QInputMethodEvent* event) {
    handle([&] { m_keyboard.inputMethod(*event); });
    // Reported after every event, even when the composing text is unchanged.
    if (onComposingChanged) onComposingChanged(m_keyboard.composing());
    event->accept();
}

QVariant PhoneScreen::inputMethodQuery(Qt::InputMethodQuery query) const {
    switch (query) {
    case Qt::ImEnabled: return KeyboardRouter::target() != nullptr;
    case Qt::ImCursorRectangle: {
        // The candidate window opens under the field being typed into.
        View* view = KeyboardRouter::targetView();
        if (!view) return QRect();
        // The field's bounds in screen points, which are the widget's pixels.
        const Rect rect = ScreenPoint::onScreen(*view, view->bounds());
        return QRectF(rect.x(), rect.y(), rect.width(), rect.height()).toAlignedRect();
    }
    case Qt::ImHints: return int(Qt::ImhNone);
    default: return QWidget::inputMethodQuery(query);
    }
}

void PhoneScreen::updateInputMethodState() {
    // The input method is on only while a field has the keyboard, as the phone's keyboard shows.
    const bool wanted = KeyboardRouter::target() != nullptr;
    // Acting only on a change keeps the 16 ms frames from nudging the input method each time.
    if (wanted == m_inputMethodWanted) return;
    m_inputMethodWanted = wanted;
    // This attribute decides whether Qt sends input-method events to the widget at all.
    setAttribute(Qt::WA_InputMethodEnabled, wanted);
    if (hasFocus()) QGuiApplication::inputMethod()->update(Qt::ImEnabled);
    // Clears the composing text shown beside the phone when no field has the keyboard.
    if (!wanted && onComposingChanged) onComposingChanged({});
}

}  // namespace ui
