#include "sim/SettleWatch.h"

#include "platform/Application.h"
#include "platform/HttpClient.h"
#include "platform/ProgressOverlay.h"
#include "platform/Renderer.h"
#include "platform/RunLoop.h"
#include "platform/WebView.h"
#include "platform/Window.h"

#include <QCoreApplication>

namespace ui {

namespace {

bool anyViewOnScreen(const std::function<bool(const View&)>& holds) {
    const std::function<bool(const View&)> search = [&](const View& view) {
        if (holds(view)) return true;
        for (const auto& subview : view.subviews())
            if (search(*subview)) return true;
        return false;
    };
    for (const auto& window : Application::shared().windows())
        if (search(*window)) return true;
    return false;
}

bool isLoadingPage(const View& view) {
    auto* webView = dynamic_cast<const WebView*>(&view);
    return webView && webView->isLoading();
}

// A notice that will hide itself shortly, or one waiting for its turn.
bool isPassingNotice(const View& view) {
    auto* overlay = dynamic_cast<const ProgressOverlay*>(&view);
    return overlay && overlay->willHide();
}

}  // namespace

bool SettleWatch::isWaitingForOutside() {
    // Every request of the app goes through the shared client.
    return HttpClient::shared().requestsInFlight() > 0 || anyViewOnScreen(isLoadingPage);
}

bool SettleWatch::isQuiet() {
    return !isWaitingForOutside() && !Renderer().isScreenFinishingAnimations() && !anyViewOnScreen(isPassingNotice);
}

SettleWatch::Outcome SettleWatch::run(double appTimeout, const std::function<bool()>& stopped) {
    RunLoop& loop = RunLoop::main();
    double quietSince = -1;
    for (;;) {
        // The replies and pages come in real time; the app's clock waits for them.
        const bool answered =
            loop.runUntil([&stopped] { return stopped() || !isWaitingForOutside(); }, kOutsideTimeout);
        if (stopped()) return Outcome::Stopped;
        if (!answered) return Outcome::OutsideSilent;

        const double now = loop.now();
        if (!isQuiet())
            quietSince = -1;
        else if (quietSince < 0)
            quietSince = now;
        if (quietSince >= 0 && now - quietSince >= kQuietPeriod) return Outcome::Settled;
        if (now >= appTimeout) return Outcome::StillBusy;

        loop.advance(kStep);
        // What the step set going outside (a request, a page) gets its turn of the event loop.
        QCoreApplication::processEvents();
    }
}

}  // namespace ui
