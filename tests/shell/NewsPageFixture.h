#pragma once
// What the news page's tests share: a visible window for the page (and for the overlays, which
// go to the last window), a scripted service as the app's base address, a disk cache of their own
// for the banner's pictures, and a reader for the progress message on the window.
#include "NoticeReading.h"
#include "ShellFixture.h"

#include "ScriptedServer.h"
#include "platform/ImageCache.h"
#include "platform/RunLoop.h"

#include <QTemporaryDir>

class NewsPageFixture : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        ASSERT_TRUE(m_cacheFolder.isValid());
        m_sharedCacheFolder = ui::ImageCache::shared().folder();
        ui::ImageCache::shared().setFolder(m_cacheFolder.path());
        showWindow();
        AppConfig::overrideServiceBaseAddress(m_server.baseAddress());
    }

    void TearDown() override {
        if (!m_sharedCacheFolder.isNull()) ui::ImageCache::shared().setFolder(m_sharedCacheFolder);
        ShellFixture::TearDown();
    }

    // The progress message showing now, if any: its text; null otherwise.
    QString progressMessage() const {
        auto overlay = ui::ProgressOverlay::topmostOverlayOnView(*m_window);
        if (!overlay || overlay->mode() != ui::ProgressOverlay::Mode::BusyIndicator) return {};
        return overlay->labelText();
    }

    // Pumps the network until `done` holds; fails the test when it never does.
    static void waitFor(const std::function<bool()>& done, const char* what) {
        EXPECT_TRUE(ui::RunLoop::main().runUntil(done, 20)) << "never happened: " << what;
    }

    // Lets every notice and overlay on the window hide itself, so that touches reach the page
    // (notices shown in a row take their turns, one after another).
    static void letOverlaysGo() {
        ui::RunLoop::main().advance(1.5);
        waitOutNotices();
    }

    ScriptedServer m_server;
    QTemporaryDir m_cacheFolder;
    QString m_sharedCacheFolder;
};
