// Replies as an attacker's service would send them: a 50 MB notice text and a 50 MB news title,
// and texts of a few megabytes that the client does take. The hub settles about as quickly as with
// ordinary texts (an order of magnitude, never a tight time) and its memory stays flat.
#include "AppFixture.h"

#include "platform/Label.h"
#include "platform/ProgressOverlay.h"

#include <QElapsedTimer>

#include <cstdio>

namespace {

// A long text that is valid inside a JSON string: ideographs and words, no line break.
QByteArray longText(qsizetype bytes) {
    const QByteArray unit = QStringLiteral("科目二考试安排 schedule ").toUtf8();
    QByteArray text;
    text.reserve(bytes + unit.size());
    while (text.size() < bytes) text += unit;
    return text;
}

// Every label on the screen, and the longest text any shows on one of its lines.
qsizetype longestShownLine(const ui::View& view) {
    qsizetype longest = 0;
    if (auto* label = dynamic_cast<const ui::Label*>(&view))
        for (const QString& line : label->lines()) longest = std::max(longest, line.size());
    for (const auto& subview : view.subviews()) longest = std::max(longest, longestShownLine(*subview));
    return longest;
}

class HostileReplies : public AppFixture {
protected:
    // Seconds from launch until the hub has settled and drawn.
    double settleSeconds() {
        QElapsedTimer clock;
        clock.start();
        launchAndSettle();
        return clock.nsecsElapsed() / 1e9;
    }
};

}  // namespace

TEST_F(HostileReplies, HugeTextsSettleLikeOrdinaryOnesWithFlatMemory) {
    answer("科目二考试安排", "系统维护中", "application/octet-stream");
    const double ordinary = settleSeconds();
    ui::Application::shared().terminate();

    struct Case {
        const char* what;
        qsizetype bytes;
    };
    // 50 MB is past the client's reply limit (no data); 2 MB is taken and shown, bounded.
    for (const Case c : {Case{"50 MB", 50 * 1024 * 1024}, Case{"2 MB", 2 * 1024 * 1024}}) {
        SCOPED_TRACE(c.what);
        // Not a type the test server packs, so that the time measured is the client's.
        const QByteArray text = longText(c.bytes);
        answer(text, text, "application/octet-stream");
        const double before = residentMiB();
        const double seconds = settleSeconds();
        const double grown = residentMiB() - before;
        std::printf("%s: settled in %.2f s (ordinary texts %.2f s), resident memory %+.1f MiB\n", c.what, seconds,
                    ordinary, grown);
        // Orders of magnitude: a pass over the whole text took minutes and hundreds of megabytes.
        EXPECT_LT(seconds, 20 * ordinary + 5) << "ordinary " << ordinary << " s, " << c.what << " " << seconds << " s";
        EXPECT_LT(grown, 100) << grown << " MiB more";
        auto window = ui::Application::shared().lastWindow();
        ASSERT_NE(window, nullptr);
        EXPECT_LT(longestShownLine(*window), 2000) << "a label shows more than a line's worth";
        ui::Application::shared().terminate();
    }
}

TEST_F(HostileReplies, ALongNoticeShowsItsStartInsideTheScreen) {
    answer("科目二考试安排", longText(1024 * 1024));
    ASSERT_TRUE(ui::Application::shared().launch(AppDelegate::create(), QStringLiteral("Main")));
    ASSERT_TRUE(ui::RunLoop::main().runUntil([] { return ui::HttpClient::shared().requestsInFlight() == 0; }, 60));
    ui::RunLoop::main().advance(0.1);
    auto window = ui::Application::shared().lastWindow();
    std::shared_ptr<ui::ProgressOverlay> notice;
    for (const auto& overlay : ui::ProgressOverlay::overlaysOnView(*window))
        if (overlay->labelText().startsWith(QStringLiteral("科目二考试安排"))) notice = overlay;
    ASSERT_NE(notice, nullptr) << "the service's message is not shown";
    window->layoutIfNeeded();
    const ui::Rect box = notice->box()->frame();
    EXPECT_GE(box.minY(), 0);
    EXPECT_LE(box.maxY(), window->bounds().height());
    EXPECT_TRUE(notice->label()->lines().back().endsWith(QChar(0x2026)));
}
