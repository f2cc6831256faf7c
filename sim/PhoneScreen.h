#pragma once
// The phone's screen on the desktop: a widget of the device's size in points that shows the
// application's windows through the renderer and turns the mouse, the wheel, the keyboard and the
// input method into touches, scrolling and text.
//
// It paints a new frame at 60 Hz while something moves (an animation, a spinning indicator) and
// after anything that may have changed the views (input, timers, network replies); otherwise it
// stays still.
#include "platform/Geometry.h"
#include "sim/KeyboardRouter.h"
#include "sim/TouchRouter.h"
#include "sim/WebViewLayer.h"

#include <QWidget>

#include <functional>

namespace ui {

class PhoneScreen : public QWidget {
public:
    static constexpr int kFrameInterval = 16;  // milliseconds: 60 frames a second
    // The object name of the simulator's own timers and helpers: their events are no app work.
    static constexpr const char* kOwnObjectName = "jiaxiao-simulator";

    explicit PhoneScreen(Size device, QWidget* parent = nullptr);
    ~PhoneScreen() override;

    // Told when the text being composed by the input method changes.
    std::function<void(const QString& composing)> onComposingChanged;
    // Told when an error of the application's own (a missing scene or resource) escapes an input
    // handler: the simulator stops with it rather than go on half-broken.
    std::function<void(const QString& message)> onFatalError;

    // Lays the windows out, places web views and repaints, if anything may have changed; returns
    // whether it did.
    bool frame();
    // The screen as a person sees it, web pages included, `scale` pixels per point.
    QImage picture(double scale);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
    void focusOutEvent(QFocusEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Runs an input handler: marks the picture stale and runs it guarded.
    void handle(const std::function<void()>& work);
    // Turns an error of the app's that escapes `work` into a stop.
    void guarded(const std::function<void()>& work);
    void updateInputMethodState();

    TouchRouter m_touches;
    KeyboardRouter m_keyboard;
    WebViewLayer m_webViews;
    int m_frameTimer = 0;
    bool m_stale = true;
    bool m_inputMethodWanted = false;
};

}  // namespace ui
