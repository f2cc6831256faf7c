#pragma once
// The fixture every shell test starts from: the manual clock, a user-defaults file of its own in
// a fresh folder, the repo's resources as the main bundle, the built service address and a
// phone-sized screen; and, for the tests that show something, a window and readers for the
// overlays on it.
#include "platform/Bundle.h"
#include "platform/ProgressOverlay.h"
#include "platform/RunLoop.h"
#include "platform/Screen.h"
#include "platform/UserDefaults.h"
#include "platform/Window.h"
#include "shell/core/AppConfig.h"

#include <QJsonObject>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

class ShellFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ui::RunLoop::main().useManualClock();
        ASSERT_TRUE(m_folder.isValid());
        ui::UserDefaults::setStandardFilePath(m_folder.filePath(QStringLiteral("UserDefaults.json")));
        ui::Bundle::setMainPath(QStringLiteral(JIAXIAO_RESOURCES_DIR));
        ui::Screen::main().setSize({320, 568});
        AppConfig::overrideServiceBaseAddress(QString());
    }

    void TearDown() override { AppConfig::overrideServiceBaseAddress(QString()); }

    static ui::UserDefaults& defaults() { return ui::UserDefaults::standard(); }

    // What a login leaves in the sign-in store.
    static void signIn(const QString& type, const QJsonObject& record) {
        defaults().setObject(type, QStringLiteral("type"));
        defaults().setObject(record, QStringLiteral("userInfo"));
    }

    // A window of the current screen size, shown: overlays and notices go to the last window.
    std::shared_ptr<ui::Window> showWindow() {
        m_window = ui::Window::create();
        m_window->makeKeyAndVisible();
        return m_window;
    }

    // Every overlay on the window, bottom to top.
    std::vector<std::shared_ptr<ui::ProgressOverlay>> overlays() const {
        return ui::ProgressOverlay::overlaysOnView(*m_window);
    }

    // The texts of the notices on the window (not the progress messages), bottom to top, those
    // still fading out included.
    QStringList notices() const {
        QStringList texts;
        for (const auto& overlay : overlays())
            if (overlay->mode() == ui::ProgressOverlay::Mode::CustomView) texts << overlay->labelText();
        return texts;
    }

    QTemporaryDir m_folder;
    std::shared_ptr<ui::Window> m_window;
};
