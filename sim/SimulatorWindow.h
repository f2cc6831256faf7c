#pragma once
// The simulator's desktop window: the phone's screen, and under it a small bar that shows what
// the phone would hand to another app (a dialled number, "tel://…") and the text an input method
// is composing.
#include "platform/Geometry.h"

#include <QWidget>

class QLabel;

namespace ui {

class PhoneScreen;

class SimulatorWindow : public QWidget {
public:
    explicit SimulatorWindow(Size device);

    PhoneScreen& screen() { return *m_screen; }
    // Shows an address the application opened.
    void showOpenedURL(const QString& url);
    const QString& lastOpenedURL() const { return m_openedURL; }

private:
    void refreshBar();

    PhoneScreen* m_screen;
    QLabel* m_bar;
    QString m_openedURL;
    QString m_composing;
};

}  // namespace ui
