#pragma once
// What the tests of the student's rating and free-booking screens share, on top of the shell's
// window fixture (manual clock, fresh user defaults, the repo's resources, notices and waiting
// for replies): a screen of a storyboard scene presented over a plain screen in a window of a
// chosen phone size, a finger for it, the requests a scripted server received, a sign-in through
// the real login request, and the coach record the demo student is assigned.
// The test program's main registers the booking classes.
#include "NoticeReading.h"
#include "ScriptedServer.h"
#include "ViewSearch.h"
#include "WidgetsWindowFixture.h"
#include "platform/Button.h"
#include "platform/Storyboard.h"
#include "platform/TextField.h"
#include "platform/TouchSimulator.h"
#include "platform/ViewController.h"
#include "shell/LoginViewController.h"
#include "shell/core/KM2Model.h"
#include "shell/core/SignInStore.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <functional>

class StudentScreenFixture : public WidgetsWindowFixture {
protected:
    // The scene `identifier` of "Main", prepared by `prepare` (what its opener hands over), then
    // presented over a plain screen in a new window of `screen`'s size, and laid out.
    template <class T>
    std::shared_ptr<T> present(const QString& identifier, ui::Size screen = {375, 667},
                               const std::function<void(T&)>& prepare = {}) {
        ui::Screen::main().setSize(screen);
        showWindow();
        m_below = ui::ViewController::create();
        m_window->setRootViewController(m_below);
        auto screenController = std::dynamic_pointer_cast<T>(
            ui::Storyboard::named(QStringLiteral("Main"))->instantiateViewControllerWithIdentifier(identifier));
        EXPECT_NE(screenController, nullptr) << "the scene makes another class";
        if (!screenController) return nullptr;
        if (prepare) prepare(*screenController);
        m_below->presentViewController(screenController, false);
        m_window->layoutIfNeeded();
        return screenController;
    }

    // As on a phone, the screen is laid out (drawn) before a finger lands on it.
    std::shared_ptr<ui::View> tap(const ui::View& view) {
        m_window->layoutIfNeeded();
        return ui::TouchSimulator(m_window).tap(view);
    }
    std::shared_ptr<ui::View> tapAt(ui::Point point) {
        m_window->layoutIfNeeded();
        return ui::TouchSimulator(m_window).tap(point);
    }

    // The notices as "error: text" or "success: text", bottom to top, those fading out included.
    QStringList notices() const { return noticesWithKind(); }

    // Lets the notices fade out and go, so that the next step's stand alone.
    void clearNotices() {
        ui::RunLoop::main().advance(2);
        waitOutNotices();
    }

    // Pumps replies until `done` holds; false when it did not in time.
    static bool waitUntil(const std::function<bool()>& done) { return ui::RunLoop::main().runUntil(done, 20); }

    // The body of a request the scripted server received.
    static QJsonObject bodyOf(const ScriptedServer::Request& request) {
        return QJsonDocument::fromJson(request.body).object();
    }
    // The one item of a request's "data".
    static QJsonObject itemOf(const ScriptedServer::Request& request) {
        const QJsonArray data = bodyOf(request).value(QLatin1String("data")).toArray();
        EXPECT_EQ(data.size(), 1) << qPrintable(request.path);
        return data.isEmpty() ? QJsonObject() : data.first().toObject();
    }
    // The requests to one path, in the order they came.
    static QList<ScriptedServer::Request> requestsTo(const ScriptedServer& server, const QString& path) {
        QList<ScriptedServer::Request> found;
        for (const auto& request : server.requests())
            if (request.path == path) found << request;
        return found;
    }

    // The demo student's coach, as the tests hand it to the rating screens.
    static std::shared_ptr<KM2Model> ownCoach() {
        return KM2Model::km2WithDict({{"JiaoLianID", "5"},
                                      {"JiaoLianName", "王建国"},
                                      {"JiaoLianMobile", "13900000001"},
                                      {"CarNo", "皖A1234学"},
                                      {"OrgID", "1"}});
    }

    // Signs a student in as a user does: the login screen, its form and its button, against the
    // service the app is pointed at; the app keeps what the login answered.
    void signInThroughLogin(const QString& phone, const QString& password) {
        auto login = present<LoginViewController>(QStringLiteral("loginStord"));
        ASSERT_TRUE(login);
        login->username.lock()->setText(phone);
        login->password.lock()->setText(password);
        tap(*login->loginBtn.lock());
        ASSERT_TRUE(waitUntil([] { return SignInStore::isStudent(); })) << "the login did not go through";
        settle();
        clearNotices();
    }

    std::shared_ptr<ui::ViewController> m_below;
};

// The student's screens against a scripted server, with the demo student as a login would have
// stored it.
class ScriptedStudentFixture : public StudentScreenFixture {
protected:
    void SetUp() override {
        StudentScreenFixture::SetUp();
        AppConfig::overrideServiceBaseAddress(m_server.baseAddress());
        SignInStore::setAccountType(QStringLiteral("1"));
        SignInStore::saveRecord({{"ID", "11"}, {"OrgID", "1"}, {"Name", "张三"}, {"phone", "13800000001"}});
    }

    ScriptedServer m_server;
};
