#include "sim/SettleWatch.h"

#include "platform/Application.h"
#include "platform/HttpClient.h"
#include "platform/ProgressOverlay.h"
#include "platform/Renderer.h"
#include "platform/WebView.h"
#include "platform/Window.h"
#include "sim/PhoneScreen.h"

#include <QElapsedTimer>
#include <QTimer>

namespace ui {

namespace {

double wallSeconds() {
    static QElapsedTimer clock = [] {
        QElapsedTimer timer;
        timer.start();
        return timer;
    }();
    return clock.nsecsElapsed() / 1e9;
}

// A page still loading, or a notice that will hide itself shortly.
bool anyPassingState(const View& view) {
    if (auto* webView = dynamic_cast<const WebView*>(&view); webView && webView->isLoading()) return true;
    if (auto* overlay = dynamic_cast<const ProgressOverlay*>(&view); overlay && overlay->willHide()) return true;
    for (const auto& subview : view.subviews())
        if (anyPassingState(*subview)) return true;
    return false;
}

}  // namespace

SettleWatch::SettleWatch(double timeout, std::function<void(bool)> done) : m_timeout(timeout), m_done(std::move(done)) {}

SettleWatch::~SettleWatch() { delete m_timer; }

bool SettleWatch::isQuiet() {
    // Every request of the app goes through the shared client.
    if (HttpClient::shared().requestsInFlight() > 0) return false;
    if (Renderer().isScreenFinishingAnimations()) return false;
    for (const auto& window : Application::shared().windows())
        if (anyPassingState(*window)) return false;
    return true;
}

void SettleWatch::start() {
    m_started = wallSeconds();
    m_quietSince = -1;
    if (!m_timer) {
        m_timer = new QTimer;
        QObject::connect(m_timer, &QTimer::timeout, [this] { poll(); });
        // The simulator's own: its ticks change nothing on the screen (PhoneScreen).
        m_timer->setObjectName(QString::fromLatin1(PhoneScreen::kOwnObjectName));
    }
    m_timer->start(static_cast<int>(kPollInterval * 1000));
}

void SettleWatch::poll() {
    const double now = wallSeconds();
    if (!isQuiet()) {
        m_quietSince = -1;
    } else if (m_quietSince < 0) {
        m_quietSince = now;
    }
    const bool settled = m_quietSince >= 0 && now - m_quietSince >= kQuietPeriod;
    if (!settled && now - m_started < m_timeout) return;
    m_timer->stop();
    if (auto done = m_done) done(settled);
}

}  // namespace ui
