#pragma once
// Whether a notice can be read on the screen as it is drawn now, and letting every notice have its
// turn. The notice is rendered alone for reference: wherever its text (and icon) is white there,
// the screen must be light too, and wherever its box is plain dark there, the screen must be dark;
// a screen drawn over the notice, or a second text drawn over or under it, breaks one or the other.
// With JIAXIAO_NOTICE_SHOTS naming a folder, each screen checked is kept there as a picture.
#include "platform/Application.h"
#include "platform/ProgressOverlay.h"
#include "platform/Renderer.h"
#include "platform/RunLoop.h"
#include "platform/Window.h"

#include <QImage>
#include <QString>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

// The notices on the application's windows, those waiting for their turn included.
inline std::vector<std::shared_ptr<ui::ProgressOverlay>> noticesOnScreen() {
    std::vector<std::shared_ptr<ui::ProgressOverlay>> notices;
    for (const auto& window : ui::Application::shared().windows())
        for (const auto& overlay : ui::ProgressOverlay::overlaysOnView(*window))
            if (overlay->isNotice()) notices.push_back(overlay);
    return notices;
}

// The notice with `text` on the application's windows, if there is one.
inline std::shared_ptr<ui::ProgressOverlay> noticeOnScreen(const QString& text) {
    for (const auto& notice : noticesOnScreen())
        if (notice->labelText() == text) return notice;
    return nullptr;
}

// Advances the manual clock until every notice has had its turn and is gone (at most a minute).
inline void waitOutNotices() {
    for (int step = 0; step < 120 && !noticesOnScreen().empty(); ++step) ui::RunLoop::main().advance(0.5);
}

inline ::testing::AssertionResult noticeReadsOnScreen(const QString& text) {
    auto notice = noticeOnScreen(text);
    if (!notice) return ::testing::AssertionFailure() << "no notice \"" << text.toStdString() << "\"";
    constexpr double kScale = 2;
    const QImage screen = ui::Renderer().renderScreen(kScale).convertToFormat(QImage::Format_ARGB32);
    // To look at what the check sees: JIAXIAO_NOTICE_SHOTS=folder keeps each screen checked.
    if (const QString folder = qEnvironmentVariable("JIAXIAO_NOTICE_SHOTS"); !folder.isEmpty())
        screen.save(QStringLiteral("%1/%2-%3x%4.png")
                        .arg(folder, text)
                        .arg(screen.width() / kScale)
                        .arg(screen.height() / kScale));
    // Alone, fully shown, on a transparent ground.
    const double alpha = notice->alpha();
    notice->setAlpha(1);
    const QImage alone = ui::Renderer().render(*notice, kScale).convertToFormat(QImage::Format_ARGB32);
    notice->setAlpha(alpha);

    const ui::Rect box = notice->box()->frame();
    const ui::Point origin = notice->convertPointTo({0, 0}, nullptr);  // the notice on the screen
    int textPixels = 0, hidden = 0, crossed = 0;
    for (int y = int(box.minY() * kScale); y < int(box.maxY() * kScale); ++y) {
        for (int x = int(box.minX() * kScale); x < int(box.maxX() * kScale); ++x) {
            const QRgb own = alone.pixel(x, y);
            const int sx = x + int(origin.x * kScale), sy = y + int(origin.y * kScale);
            if (!screen.rect().contains(sx, sy)) {
                ++hidden;
                continue;
            }
            const int shown = qGray(screen.pixel(sx, sy));
            if (qAlpha(own) > 240 && qGray(own) > 235) {  // text or icon, fully white
                ++textPixels;
                if (shown < 190) ++hidden;
            } else if (qAlpha(own) > 150 && qAlpha(own) < 240 && qGray(own) < 20) {  // the box's own dark ground
                if (shown > 110) ++crossed;
            }
        }
    }
    if (textPixels < 50) return ::testing::AssertionFailure() << "\"" << text.toStdString() << "\" has no text to read";
    if (hidden > 0 || crossed > 0)
        return ::testing::AssertionFailure()
               << "\"" << text.toStdString() << "\": " << hidden << " of " << textPixels << " text pixels covered, "
               << crossed << " pixels of its box crossed by something else";
    return ::testing::AssertionSuccess();
}
