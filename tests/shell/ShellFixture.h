#pragma once
// The fixture every shell test starts from: the manual clock, a user-defaults file of its own in
// a fresh folder, the repo's resources as the main bundle, the built service address and a
// phone-sized screen.
#include "platform/Bundle.h"
#include "platform/RunLoop.h"
#include "platform/Screen.h"
#include "platform/UserDefaults.h"
#include "shell/AppConfig.h"

#include <QJsonObject>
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

    QTemporaryDir m_folder;
};
