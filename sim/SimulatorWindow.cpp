/*
 * Builds the simulator's desktop window as a fixed-size column: the phone screen over a status
 * label. Three inputs feed the label: the text the screen reports being composed, the
 * application's network activity indicator, and the address given to showOpenedURL. Each input
 * stores its value and calls refreshBar, which rebuilds the whole line from all three, so the
 * order of changes does not matter.
 */
#include "sim/SimulatorWindow.h"

#include "platform/Application.h"
#include "sim/PhoneScreen.h"

#include <QLabel>
#include <QVBoxLayout>

namespace ui {

SimulatorWindow::SimulatorWindow(Size device) : m_screen(new PhoneScreen(device, this)), m_bar(new QLabel(this)) {
    setWindowTitle(QStringLiteral("jiaxiao %1x%2").arg(device.width).arg(device.height));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_screen);
    layout->addWidget(m_bar);
    // SetFixedSize keeps the window exactly at the layout's size, so it grows and shrinks as the
    // bar shows and hides.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    m_bar->setContentsMargins(8, 4, 8, 4);
    m_bar->setStyleSheet(QStringLiteral("background: #202124; color: #e8eaed;"));
    m_bar->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_bar->hide();
    m_screen->onComposingChanged = [this](const QString& composing) {
        m_composing = composing;
        refreshBar();
    };
    // The current state is read here because the callback below reports only later changes.
    m_networkActive = Application::shared().isNetworkActivityIndicatorVisible();
    Application::shared().onNetworkActivityIndicatorChanged = [this](bool visible) {
        m_networkActive = visible;
        refreshBar();
    };
    refreshBar();
    m_screen->setFocus();
}

// The callback captures this, so it is cleared before the window goes.
SimulatorWindow::~SimulatorWindow() { Application::shared().onNetworkActivityIndicatorChanged = nullptr; }

QString SimulatorWindow::statusLine() const { return m_bar->isHidden() ? QString() : m_bar->text(); }

void SimulatorWindow::showOpenedURL(const QString& url) {
    m_openedURL = url;
    refreshBar();
}

void SimulatorWindow::refreshBar() {
    QStringList parts;
    if (m_networkActive) parts << QStringLiteral("联网中");
    if (!m_openedURL.isEmpty()) parts << QStringLiteral("打开 %1").arg(m_openedURL);
    if (!m_composing.isEmpty()) parts << QStringLiteral("输入 %1").arg(m_composing);
    m_bar->setText(parts.join(QStringLiteral("    ")));
    // With no parts the bar hides, so statusLine returns an empty string.
    m_bar->setVisible(!parts.isEmpty());
}

}  // namespace ui
