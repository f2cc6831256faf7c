#pragma once
// What the school sheet's and the login screen's tests share: the shell fixture with the widget
// and login classes registered, a way to see whether a progress message is up, and ways to wait
// for replies.
#include "ShellFixture.h"

#include "platform/HttpClient.h"
#include "platform/Image.h"
#include "platform/ImageView.h"
#include "shell/ShellRegistration.h"
#include "shell/core/ShellCoreRegistration.h"

class WidgetsWindowFixture : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        registerShellCoreClasses();
        registerShellClasses();  // the hub that a login opens too
    }

    // Nothing a test sent may answer into the next one.
    void TearDown() override {
        settle();
        ShellFixture::TearDown();
    }

    // Whether a progress message (busy indicator) is up and not on its way out.
    bool showsProgress() const {
        for (const auto& overlay : overlays())
            if (overlay->mode() == ui::ProgressOverlay::Mode::BusyIndicator && !overlay->isHiding()) return true;
        return false;
    }

    // The notices as "error: text" or "success: text", bottom to top: the icon is what tells the
    // user whether the step failed, so a success shown with the error icon is as wrong as a wrong text.
    QStringList noticesWithKind() const {
        QStringList texts;
        for (const auto& overlay : overlays()) {
            if (overlay->mode() != ui::ProgressOverlay::Mode::CustomView) continue;
            auto icon = std::dynamic_pointer_cast<ui::ImageView>(overlay->customView());
            const QString path = icon && icon->image() ? icon->image()->path() : QString();
            const QString kind = path.endsWith(QLatin1String("/error.png"))     ? QStringLiteral("error")
                                 : path.endsWith(QLatin1String("/success.png")) ? QStringLiteral("success")
                                                                                : QStringLiteral("no icon");
            texts << kind + QStringLiteral(": ") + overlay->labelText();
        }
        return texts;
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
};
