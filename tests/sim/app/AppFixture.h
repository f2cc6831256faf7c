#pragma once
// The app as the simulator runs it, in this process: the manual clock, a user-defaults file and a
// picture cache of their own, the repository's resources, a scripted service as the app's address,
// and the app launched from its storyboard "Main" on a phone-sized screen.
#include "ScriptedServer.h"
#include "platform/Application.h"
#include "platform/Bundle.h"
#include "platform/HttpClient.h"
#include "platform/ImageCache.h"
#include "platform/Renderer.h"
#include "platform/RunLoop.h"
#include "platform/Screen.h"
#include "platform/UserDefaults.h"
#include "platform/Window.h"
#include "shell/core/AppConfig.h"
#include "shell/AppDelegate.h"
#include "shell/ShellRegistration.h"
#include "shell/core/ShellCoreRegistration.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

class AppFixture : public ::testing::Test {
protected:
    static constexpr const char* newsPath = "/app/newsservice/";
    static constexpr const char* bannerPath = "/APP/tupianservice/";

    void SetUp() override {
        ui::RunLoop::main().useManualClock();
        ASSERT_TRUE(m_folder.isValid());
        ui::UserDefaults::setStandardFilePath(m_folder.filePath(QStringLiteral("UserDefaults.json")));
        ui::ImageCache::shared().setFolder(m_folder.filePath(QStringLiteral("images")));
        ui::Bundle::setMainPath(QStringLiteral(JIAXIAO_RESOURCES_DIR));
        ui::Screen::main().setSize({375, 667});
        registerShellCoreClasses();
        registerShellClasses();
        AppConfig::overrideServiceBaseAddress(m_server.baseAddress());
    }

    void TearDown() override {
        ui::Application::shared().terminate();
        ui::Application::shared().setDelegate(nullptr);
        AppConfig::overrideServiceBaseAddress(QString());
    }

    // One news item titled `title`, and a banner reply that fails with `bannerMessage` (shown as
    // the notice) or, when that is null, one without pictures. Sent as `contentType`.
    void answer(const QByteArray& title, const QByteArray& bannerMessage = {},
                const QByteArray& contentType = "application/json") {
        m_server.answer(newsPath, {200,
                                   R"({"NewsTitleInfo":[{"ID":"7","Title":")" + title +
                                       R"(","OrgName":"新华驾校","Hots":"12","FBDT":"2015/6/1 8:00:00"}]})",
                                   contentType});
        if (bannerMessage.isNull())
            m_server.answer(bannerPath, {200, R"({"err":"400","msg":"ok","Info":[]})", contentType});
        else
            m_server.answer(bannerPath, {200, R"({"err":"500","msg":")" + bannerMessage + R"("})", contentType});
    }

    // Launches the app, waits for its replies, lets the notices go and draws a frame: what a
    // person sees once the hub has settled.
    void launchAndSettle() {
        ASSERT_TRUE(ui::Application::shared().launch(AppDelegate::create(), QStringLiteral("Main")));
        auto& loop = ui::RunLoop::main();
        ASSERT_TRUE(loop.runUntil([] { return ui::HttpClient::shared().requestsInFlight() == 0; }, 60));
        loop.advance(0.5);
        ui::Renderer().renderScreen(2);
        loop.advance(1.5);
        ui::Renderer().renderScreen(2);
    }

    // The process's resident memory now, in MiB.
    static double residentMiB() {
        QFile status(QStringLiteral("/proc/self/status"));
        if (!status.open(QIODevice::ReadOnly)) return -1;
        for (const QByteArray& line : status.readAll().split('\n'))
            if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').first().toDouble() / 1024;
        return -1;
    }

    QTemporaryDir m_folder;
    ScriptedServer m_server;
};
