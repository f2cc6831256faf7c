#pragma once
// The booking screens as their openers show them: instantiated from the storyboard "Main" by
// identifier, given what the opener gives, presented over a screen already in a window at the
// chosen device size; a finger taps them, and the requests they send are read back from the
// scripted server as JSON.
#include "LoginScreenFixture.h"
#include "NoticeReading.h"
#include "ScriptedServer.h"

#include "booking/FreedCarViewController.h"
#include "booking/YuCheFinishViewController.h"
#include "platform/Button.h"
#include "platform/Calendar.h"
#include "platform/Label.h"
#include "platform/Storyboard.h"
#include "shell/core/KM2Model.h"
#include "shell/core/UserModel.h"

#include <QDate>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

class BookingScreenFixture : public LoginScreenFixture {
protected:
    // The device's clock stands at 07:00 today, before the first hour of a booking day begins, so
    // that today's slots are all offered whenever the tests run; a test may move it.
    void SetUp() override {
        LoginScreenFixture::SetUp();
        setClock(QTime(7, 0));
    }
    void TearDown() override {
        ui::Calendar::setFixedNow(QDateTime());
        LoginScreenFixture::TearDown();
    }
    static void setClock(QTime time, int daysFromNow = 0) {
        ui::Calendar::setFixedNow(QDateTime(QDate::currentDate().addDays(daysFromNow), time));
    }

    static QString today() { return ui::Calendar::today().toString(QStringLiteral("yyyy-MM-dd")); }
    static QString daysFromToday(int days) {
        return ui::Calendar::today().addDays(days).toString(QStringLiteral("yyyy-MM-dd"));
    }

    template <class Screen>
    std::shared_ptr<Screen> present(const QString& identifier, ui::Size screen,
                                    const std::function<void(Screen&)>& give) {
        ui::Screen::main().setSize(screen);
        showWindow();
        m_below = ui::ViewController::create();
        m_window->setRootViewController(m_below);
        auto opened = std::dynamic_pointer_cast<Screen>(
            ui::Storyboard::named(QStringLiteral("Main"))->instantiateViewControllerWithIdentifier(identifier));
        EXPECT_NE(opened, nullptr) << "the scene makes another class";
        give(*opened);
        m_below->presentViewController(opened, false);
        m_window->layoutIfNeeded();
        return opened;
    }

    // The general booking as the hub opens it for the demo student and coach.
    std::shared_ptr<FreedCarViewController> openGeneral(ui::Size screen = {375, 667}) {
        return present<FreedCarViewController>(QStringLiteral("freedCar"), screen, [](FreedCarViewController& general) {
            general.setKmModel(KM2Model::km2WithDict(QJsonObject{{"JiaoLianID", "1"},
                                                                 {"JiaoLianName", "王建国"},
                                                                 {"JiaoLianMobile", "13900000001"},
                                                                 {"CarNo", "皖A1234学"},
                                                                 {"OrgID", "1"}}));
            general.setRegID(QStringLiteral("1"));
            general.setUserModel(
                UserModel::newWithDict(QJsonObject{{"ID", "1"}, {"Name", "张三"}, {"phone", "13800000001"}}));
        });
    }

    // The free booking's slot screen as the coach chooser opens it.
    std::shared_ptr<YuCheFinishViewController> openFree(const QString& km2Money = QStringLiteral("80"),
                                                        const QString& km3Money = QStringLiteral("100"),
                                                        ui::Size screen = {375, 667}) {
        return present<YuCheFinishViewController>(QStringLiteral("yueCheFinish"), screen,
                                                  [&](YuCheFinishViewController& free) {
                                                      free.setCityName(QStringLiteral("合肥市"));
                                                      free.setSchoolName(QStringLiteral("合肥通达驾校"));
                                                      free.setCoachID(QStringLiteral("4"));
                                                      free.setCoachName(QStringLiteral("陈明"));
                                                      free.setOrgId(QStringLiteral("2"));
                                                      free.setYuyueMobile(QStringLiteral("13800000001"));
                                                      free.setSysRegId(QStringLiteral("1"));
                                                      free.setKm2Money(km2Money);
                                                      free.setKm3Money(km3Money);
                                                  });
    }

    // The body of a request the scripted server received, as JSON.
    static QJsonObject bodyOf(const ScriptedServer::Request& request) {
        return QJsonDocument::fromJson(request.body).object();
    }
    static QJsonObject firstItem(const ScriptedServer::Request& request) {
        return bodyOf(request).value("data").toArray().first().toObject();
    }

    // Waits until the server has `count` requests and the app has handled their replies.
    bool waitForRequests(const ScriptedServer& server, int count) {
        return ui::RunLoop::main().runUntil([&] { return server.requestCount() >= count; }, 20) && settle();
    }
    // The button titled `title` anywhere under `root` (buttons bound by their action only).
    static std::shared_ptr<ui::Button> findButton(const std::shared_ptr<ui::View>& root, const QString& title) {
        if (auto button = std::dynamic_pointer_cast<ui::Button>(root); button && button->currentTitle() == title)
            return button;
        for (const auto& child : root->subviews())
            if (auto found = findButton(child, title)) return found;
        return nullptr;
    }

    // Lets notices fade away, those waiting for their turn too.
    static void letNoticesGo() {
        ui::RunLoop::main().advance(2);
        waitOutNotices();
    }
};
