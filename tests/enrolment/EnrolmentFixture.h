#pragma once
// What the enrolment screens' tests share: the login screen's fixture (a finger and a keyboard)
// with every class registered, a screen opened from the storyboard over a plain screen in a window
// at a chosen size, a scripted server, readers of what the screen sent, and finders of views.
#include "LoginScreenFixture.h"

#include "ScriptedServer.h"
#include "ViewSearch.h"
#include "enrolment/EnrolmentRegistration.h"
#include "platform/Button.h"
#include "platform/Label.h"
#include "platform/Storyboard.h"
#include "platform/TextField.h"
#include "platform/TouchSimulator.h"
#include "platform/ViewController.h"
#include "shell/core/JXView.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <functional>

// Texts in failure messages as texts, not bytes.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

class EnrolmentFixture : public LoginScreenFixture {
protected:
    void SetUp() override {
        LoginScreenFixture::SetUp();
        registerEnrolmentClasses();
    }

    // The scene `identifier` of "Main", presented without animation over a plain screen in a
    // window of the given size, loaded and laid out. `beforeShown` gets the screen before it loads
    // (to hand it what its opener hands it).
    template <class Screen>
    std::shared_ptr<Screen> open(const QString& identifier, ui::Size size = {320, 568},
                                 const std::function<void(Screen&)>& beforeShown = {}) {
        ui::Screen::main().setSize(size);
        showWindow();
        m_below = ui::ViewController::create();
        m_window->setRootViewController(m_below);
        auto screen = std::dynamic_pointer_cast<Screen>(
            ui::Storyboard::named("Main")->instantiateViewControllerWithIdentifier(identifier));
        EXPECT_NE(screen, nullptr) << "the scene makes another class";
        if (screen && beforeShown) beforeShown(*screen);
        m_below->presentViewController(screen, false);
        m_window->layoutIfNeeded();
        return screen;
    }

    // Points the app at the scripted server.
    void useScriptedServer() { AppConfig::overrideServiceBaseAddress(m_server.baseAddress()); }

    // The item of every request the scripted server got at `path`, in order, after checking that
    // each carried `type` and exactly one item.
    QList<QJsonObject> itemsSent(const QString& path, int type) const {
        QList<QJsonObject> items;
        for (const auto& request : m_server.requests()) {
            if (request.path != path) continue;
            const QJsonObject body = QJsonDocument::fromJson(request.body).object();
            EXPECT_EQ(body.value("type"), QJsonValue(type));
            const QJsonArray data = body.value("data").toArray();
            EXPECT_EQ(data.size(), 1);
            items << data.first().toObject();
        }
        return items;
    }

    // Pumps until the scripted server has answered `count` requests and their replies were handled.
    bool waitForRequests(int count) {
        const bool arrived = ui::RunLoop::main().runUntil([&] { return m_server.requestCount() >= count; }, 20);
        return arrived && settle();
    }

    static std::shared_ptr<ui::TextField> fieldWithPlaceholder(const std::shared_ptr<ui::View>& root,
                                                               const QString& text) {
        return findView<ui::TextField>(root, [&](const ui::TextField& field) { return field.placeholder() == text; });
    }

    // The screen on top of the window: its root's last presented screen.
    std::shared_ptr<ui::ViewController> topScreen() const {
        auto top = m_window->rootViewController();
        while (top && top->presentedViewController()) top = top->presentedViewController();
        return top;
    }

    // Opens the school sheet by the screen's school label and confirms the sheet's first school.
    void chooseFirstSchool(const std::shared_ptr<ui::Label>& schoolLabel) {
        ui::RunLoop::main().advance(1);  // notices shown before go
        const auto before = notices().size();
        tap(*schoolLabel);
        ASSERT_TRUE(waitForNotice(before)) << "the schools never came";
        ASSERT_TRUE(settle());
        ui::RunLoop::main().advance(1);
        auto sheet = findView<JXView>(topScreen()->view(), [](const JXView&) { return true; });
        ASSERT_NE(sheet, nullptr);
        tap(*sheet->jxConfirm.lock());
        ui::RunLoop::main().advance(1);
    }

    ScriptedServer m_server;
};
