#pragma once
// The simulator's desktop window: the phone's screen, and under it a small status line that shows
// what the phone would hand to another app (a dialled number, "tel://…"), the text an input method
// is composing and, while the application holds it up, the network activity indicator.
#include "platform/Geometry.h"

#include <QWidget>

class QLabel;

namespace ui {

class PhoneScreen;

class SimulatorWindow : public QWidget {
public:
    explicit SimulatorWindow(Size device);
    ~SimulatorWindow() override;

    PhoneScreen& screen() { return *m_screen; }
    // Shows an address the application opened.
    void showOpenedURL(const QString& url);
    const QString& lastOpenedURL() const { return m_openedURL; }
    // What the status line shows now; empty while it is hidden.
    QString statusLine() const;

private:
    void refreshBar();

    PhoneScreen* m_screen;
    QLabel* m_bar;
    QString m_openedURL;
    QString m_composing;
    bool m_networkActive = false;
};

}  // namespace ui
