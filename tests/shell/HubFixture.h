#pragma once
// What the hub's tests share: the app's classes registered, the real storyboard "Main", a
// scripted service answering the news list (one item) and the banner (one picture), and a hub
// shown as the root of a visible window of a chosen screen size, its first replies in.
#include "NewsPageFixture.h"

#include "platform/Button.h"
#include "platform/HttpClient.h"
#include "platform/LayoutConstraint.h"
#include "platform/ScrollView.h"
#include "platform/Storyboard.h"
#include "platform/TouchSimulator.h"
#include "shell/HomeView.h"
#include "shell/MainNewsTableView.h"
#include "shell/ShellRegistration.h"
#include "shell/ViewController.h"
#include "shell/core/ShellCoreRegistration.h"

class HubFixture : public NewsPageFixture {
protected:
    static constexpr const char* newsPath = "/app/newsservice/";
    static constexpr const char* bannerPath = "/APP/tupianservice/";

    void SetUp() override {
        NewsPageFixture::SetUp();
        registerShellCoreClasses();
        registerShellClasses();
        m_server.answerJson(newsPath, R"({"NewsTitleInfo":[{"ID":"7","Title":"科目二考试安排","OrgName":"新华驾校",)"
                                      R"("Hots":"12","FBDT":"2015/6/1 8:00:00"}]})");
        m_server.answerJson(bannerPath, QByteArray(R"({"err":"400","msg":"ok","Info":[{"TuPianURL":")") +
                                            m_server.baseAddress().toUtf8() + R"(/pic/0.png"}]})");
    }

    // A new hub from the storyboard's initial scene, the root of a new visible window as large as
    // `screen`, laid out, with its news and banner in and their notices gone.
    std::shared_ptr<ViewController> showHub(ui::Size screen = {320, 568}) {
        ui::Screen::main().setSize(screen);
        m_window = ui::Window::create();
        auto hub = std::dynamic_pointer_cast<ViewController>(
            ui::Storyboard::named(QStringLiteral("Main"))->instantiateInitialViewController());
        EXPECT_NE(hub, nullptr) << "the initial scene makes another class";
        if (!hub) return nullptr;
        m_window->setRootViewController(hub);
        m_window->makeKeyAndVisible();
        waitForPageZero(*hub);
        return hub;
    }

    // Waits until the hub's current news table and banner have their replies, then lets the
    // notices go and the banner's timer start.
    void waitForPageZero(const ViewController& hub) {
        waitFor(
            [&] {
                return hub.mNewsTableView() && hub.mNewsTableView()->mTBDataSource() && hub.mGuideView() &&
                       hub.mGuideView()->scrollView() && ui::HttpClient::shared().requestsInFlight() == 0;
            },
            "the news and the banner");
        letOverlaysGo();
        m_window->layoutIfNeeded();
    }

    // A real finger on the window, after a layout pass, as a phone draws before a touch lands.
    std::shared_ptr<ui::View> tap(const ui::View& view) {
        m_window->layoutIfNeeded();
        return ui::TouchSimulator(m_window).tap(view);
    }

    // Shows page `page` by touching its bottom button.
    void showPage(const ViewController& hub, int page) {
        const ui::Button* buttons[] = {hub.mBtnNews().get(), hub.mBtnStudy().get(), hub.mBtnAccount().get()};
        tap(*buttons[page]);
    }

    // The view a named constraint pins.
    static std::shared_ptr<ui::View> pinnedBy(const ViewController::Constraint& constraint) {
        auto pinned = constraint.lock();
        return pinned ? pinned->item() : nullptr;
    }

    int requestsTo(const char* path) const {
        int count = 0;
        for (const auto& request : m_server.requests()) count += request.path == QLatin1String(path);
        return count;
    }

    static ui::Color green() { return ui::Color::rgb(61, 162, 30); }
    static ui::Color pairGrey() { return ui::Color::rgb(211, 211, 211); }
};
