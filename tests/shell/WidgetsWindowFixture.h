#pragma once
// What the school sheet's and the login screen's tests share: the shell fixture with the widget
// and login classes registered, a visible window whose notices the tests read, a way to wait for
// a reply, and an address where nothing listens.
#include "ShellFixture.h"

#include "platform/HttpClient.h"
#include "platform/ProgressOverlay.h"
#include "platform/Window.h"
#include "shell/ShellRegistration.h"

#include <QHostAddress>
#include <QTcpServer>

class WidgetsWindowFixture : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        registerShellClasses();  // the hub that a login opens too
    }

    // Nothing a test sent may answer into the next one.
    void TearDown() override {
        settle();
        ShellFixture::TearDown();
    }

    // A window of the current screen size, shown: overlays and notices go to it.
    std::shared_ptr<ui::Window> showWindow() {
        m_window = ui::Window::create();
        m_window->makeKeyAndVisible();
        return m_window;
    }

    // The texts of the notices on the window (not the progress messages), bottom to top, those
    // still fading out included.
    QStringList notices() const {
        QStringList texts;
        for (const auto& overlay : ui::ProgressOverlay::overlaysOnView(*m_window))
            if (overlay->mode() == ui::ProgressOverlay::Mode::CustomView) texts << overlay->labelText();
        return texts;
    }

    // Whether a progress message (busy indicator) is up and not on its way out.
    bool showsProgress() const {
        for (const auto& overlay : ui::ProgressOverlay::overlaysOnView(*m_window))
            if (overlay->mode() == ui::ProgressOverlay::Mode::BusyIndicator && !overlay->isHiding()) return true;
        return false;
    }

    // Pumps replies until a notice beyond the `before` ones shows; false when none came.
    bool waitForNotice(qsizetype before) {
        return ui::RunLoop::main().runUntil([&] { return notices().size() > before; }, 20);
    }

    // Pumps until every request sent so far, and every one their completions sent in turn (a hub
    // that a login opens asks for its news), has been answered and handled. False when the
    // network did not settle in time.
    static bool settle() {
        for (int round = 0; round < 10; ++round) {
            if (!ui::RunLoop::main().runUntil([] { return ui::HttpClient::shared().requestsInFlight() == 0; }, 20))
                return false;
            ui::RunLoop::main().runPending();
            if (ui::HttpClient::shared().requestsInFlight() == 0) return true;
        }
        return false;
    }

    // "http://127.0.0.1:<port>" of a port that was free a moment ago: a connection there is refused.
    static QString addressWithoutServer() {
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost, 0);
        return QStringLiteral("http://127.0.0.1:%1").arg(probe.serverPort());
    }

    std::shared_ptr<ui::Window> m_window;
};
