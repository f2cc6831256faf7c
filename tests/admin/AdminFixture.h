#pragma once
// What the administration screens' tests share: the app's classes registered, the real storyboard
// "Main", a scripted service as the app's base address, a phone of 375 × 667 points, a signed-in
// coach or school manager, and the slide shell opened in its own window as the hub opens it.
#include "NewsPageFixture.h"

#include "admin/AdminRegistration.h"
#include "admin/ShenHeYuCheViewModelTableViewCell.h"
#include "admin/SlideContentViewController.h"
#include "admin/SlideLayoutViewController.h"
#include "admin/SlideShell.h"
#include "platform/HttpClient.h"
#include "platform/Label.h"
#include "platform/NavigationController.h"
#include "platform/Screen.h"
#include "platform/TouchSimulator.h"
#include "shell/ShellRegistration.h"
#include "shell/core/ShellCoreRegistration.h"
#include "shell/core/TevTools.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

class AdminFixture : public NewsPageFixture {
protected:
    static constexpr double W = 375;
    static constexpr double H = 667;

    void SetUp() override {
        NewsPageFixture::SetUp();
        registerShellCoreClasses();
        registerShellClasses();
        registerAdminClasses();
        ui::Screen::main().setSize({W, H});
        TevTools::setType(QString());
    }

    // The account record a school login stores: "2" a coach, "1" a school manager.
    static QJsonObject staffRecord(const QString& role) {
        return {{"ID", "31"},
                {"JiaoLianID", role == "2" ? "21" : ""},
                {"OrgID", "3"},
                {"Type", role},
                {"UserName", role == "2" ? "wangjl" : "xinhua"},
                {"Name", role == "2" ? "王建亮" : "新华驾校"}};
    }

    // Signs the staff account in and opens the shell as the hub does, in a new window that
    // becomes the last one (where notices go); the first screen's replies are let in.
    std::shared_ptr<SlideLayoutViewController> openShell(const QString& role) {
        signIn(QStringLiteral("2"), staffRecord(role));
        TevTools::setOrgId(QStringLiteral("3"));
        m_hubStandIn = ui::ViewController::create();
        m_window = SlideShell::buildWindow(m_hubStandIn, role);
        m_window->layoutIfNeeded();
        settle();
        return shell();
    }

    static std::shared_ptr<SlideLayoutViewController> shell() {
        return std::dynamic_pointer_cast<SlideLayoutViewController>(TevTools::getSlideLayoutViewController());
    }
    static std::shared_ptr<SlideContentViewController> content() {
        return std::dynamic_pointer_cast<SlideContentViewController>(TevTools::getSlideContentViewController());
    }
    template <class Screen>
    static std::shared_ptr<Screen> visible() {
        return std::dynamic_pointer_cast<Screen>(content()->topViewController());
    }

    // Lets the replies in flight arrive, then the animations and notices finish.
    void settle() {
        waitFor([] { return ui::HttpClient::shared().requestsInFlight() == 0; }, "the replies");
        letOverlaysGo();
        m_window->layoutIfNeeded();
    }

    std::shared_ptr<ui::View> tap(const ui::View& view) {
        m_window->layoutIfNeeded();
        return ui::TouchSimulator(m_window).tap(view);
    }
    std::shared_ptr<ui::View> tapAt(ui::Point point) {
        m_window->layoutIfNeeded();
        return ui::TouchSimulator(m_window).tap(point);
    }
    void drag(ui::Point from, ui::Point to) { ui::TouchSimulator(m_window).drag(from, to); }

    // The requests sent to a path, their bodies read as JSON.
    QList<QJsonObject> bodiesTo(const QString& path) const {
        QList<QJsonObject> bodies;
        for (const auto& request : m_server.requests())
            if (request.path == path) bodies << QJsonDocument::fromJson(request.body).object();
        return bodies;
    }
    // The first item of the last request to a path.
    QJsonObject lastItem(const QString& path) const {
        const auto bodies = bodiesTo(path);
        return bodies.isEmpty() ? QJsonObject() : bodies.last().value("data").toArray().at(0).toObject();
    }

    // A booking row's card sits inside its row with even margins above and below, and holds
    // everything it shows, the settlement line under the booking's hours.
    static void expectCardFitsItsRow(ShenHeYuCheViewModelTableViewCell& cell) {
        cell.layoutIfNeeded();
        auto card = cell.coachNameLable.lock()->superview();
        ASSERT_TRUE(card);
        const ui::Rect row = cell.bounds();
        const ui::Rect frame = card->frame();
        EXPECT_GT(frame.minY(), 0);
        EXPECT_DOUBLE_EQ(frame.minY(), row.height() - frame.maxY());
        for (const auto& view : card->subviews()) {
            EXPECT_GE(view->frame().minY(), 0);
            EXPECT_LE(view->frame().maxY(), frame.height());
        }
        EXPECT_GE(cell.ifJsDescLable.lock()->frame().minY(), cell.yuyueDate.lock()->frame().maxY());
    }

    std::shared_ptr<ui::ViewController> m_hubStandIn;
};
