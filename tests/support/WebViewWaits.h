#pragma once
// Waiting on the real web engine from a test: the end of a web view's load, and a script's answer
// from its page. The engine is slow to start, so the waits allow a minute of wall time.
#include "platform/RunLoop.h"
#include "platform/WebView.h"

#include <QString>
#include <gtest/gtest.h>

namespace web_view_waits {

inline constexpr double kEngineTimeout = 60;  // wall seconds

// Pumps until the web view's current load has ended, whichever way.
inline bool waitForLoad(const ui::WebView& webView) {
    return ui::RunLoop::main().runUntil([&] { return !webView.isLoading(); }, kEngineTimeout);
}

// The script's value in the web view's page, as text.
inline QString evaluate(ui::WebView& webView, const QString& script) {
    QString result;
    bool answered = false;
    webView.stringByEvaluatingJavaScriptFromString(script, [&](const QString& value) {
        result = value;
        answered = true;
    });
    EXPECT_TRUE(ui::RunLoop::main().runUntil([&] { return answered; }, kEngineTimeout)) << "the page never answered";
    return result;
}

}  // namespace web_view_waits
