// The learning page: the subject pairs and what they store ("kmType1" for booking, the examSubject
// slot for the mock exam), the student-information gate for each sign-in, and the scenes the
// other entries open: each entry must open its own scene, so an identifier the storyboard lacks
// fails the test.
#include "HubFixture.h"

#include "platform/Application.h"
#include "platform/LoadError.h"
#include "shell/LoginViewController.h"
#include "shell/core/TevTools.h"

#include <QJsonObject>

class HubSubjects : public HubFixture {
protected:
    static QJsonValue storedSubject() { return defaults().objectForKey(QStringLiteral("kmType1")); }

    static void expectChosen(const std::shared_ptr<ui::Button>& chosen, const std::shared_ptr<ui::Button>& other) {
        EXPECT_TRUE(chosen->isSelected());
        EXPECT_EQ(chosen->backgroundColor(), green());
        EXPECT_FALSE(other->isSelected());
        EXPECT_EQ(other->backgroundColor(), pairGrey());
    }
};

TEST_F(HubSubjects, ANewHubChoosesSubjectTwoAndWritesItEveryTime) {
    defaults().setObject(QStringLiteral("3"), QStringLiteral("kmType1"));
    auto hub = showHub();
    ASSERT_TRUE(hub);
    EXPECT_EQ(storedSubject(), QJsonValue(QStringLiteral("2")));
    EXPECT_EQ(hub->clickKm2Type(), "-1");
    expectChosen(hub->km2Btn.lock(), hub->km3Btn.lock());
}

TEST_F(HubSubjects, SubjectThreeTappedTwiceIsWrittenOnce) {
    auto hub = showHub();
    ASSERT_TRUE(hub);
    showPage(*hub, 1);
    auto km2 = hub->km2Btn.lock();
    auto km3 = hub->km3Btn.lock();

    tap(*km3);
    EXPECT_EQ(storedSubject(), QJsonValue(QStringLiteral("3")));
    expectChosen(km3, km2);

    // A second tap on the chosen subject writes nothing: the removed key stays removed.
    defaults().removeObjectForKey(QStringLiteral("kmType1"));
    tap(*km3);
    EXPECT_TRUE(storedSubject().isUndefined());
    expectChosen(km3, km2);
    EXPECT_EQ(hub->clickKm2Type(), "0");

    tap(*km2);
    EXPECT_EQ(storedSubject(), QJsonValue(QStringLiteral("2")));
    expectChosen(km2, km3);

    // A new hub starts again at subject two.
    defaults().setObject(QStringLiteral("3"), QStringLiteral("kmType1"));
    auto next = showHub();
    ASSERT_TRUE(next);
    EXPECT_EQ(storedSubject(), QJsonValue(QStringLiteral("2")));
}

TEST_F(HubSubjects, TheMockExamPairSetsTheExamSubjectOnlyWhenItChanges) {
    TevTools::setKmType(QStringLiteral("4"));
    auto hub = showHub();
    ASSERT_TRUE(hub);
    EXPECT_EQ(TevTools::getKmType(), "1") << "each hub starts with subject one";
    showPage(*hub, 1);
    auto one = hub->kmOne.lock();
    auto four = hub->kmFour.lock();
    expectChosen(one, four);

    // Marks the slot, so that a tap that changes nothing is seen to leave it alone.
    TevTools::setKmType(QStringLiteral("untouched"));
    tap(*one);
    EXPECT_EQ(TevTools::getKmType(), "untouched");

    tap(*four);
    EXPECT_EQ(TevTools::getKmType(), "4");
    EXPECT_EQ(hub->clickKm1Type(), "0");
    expectChosen(four, one);

    TevTools::setKmType(QStringLiteral("untouched"));
    tap(*four);
    EXPECT_EQ(TevTools::getKmType(), "untouched");

    tap(*one);
    EXPECT_EQ(TevTools::getKmType(), "1");
    EXPECT_EQ(hub->clickKm1Type(), "-1");
    expectChosen(one, four);
}

// --- Entries ---

class HubEntries : public HubFixture {
protected:
    // Taps `view` and reports what it opened: the presented scene's identifier, or the
    // identifier named by the storyboard's error for a scene it does not have.
    struct Opened {
        QString scene;
        QString missingScene;
    };

    Opened tapAndSee(const ViewController& hub, const ui::View& view) {
        Opened opened;
        try {
            tap(view);
        } catch (const ui::LoadError& error) {
            opened.missingScene = QString::fromUtf8(error.what());
        }
        ui::RunLoop::main().advance(ui::ViewController::presentationDuration);
        if (auto presented = hub.presentedViewController()) opened.scene = presented->sceneIdentifier();
        return opened;
    }

    static std::shared_ptr<ui::View> entryWithIcon(const ViewController::Constraint& iconConstraint) {
        auto icon = pinnedBy(iconConstraint);
        return icon ? icon->superview() : nullptr;
    }
};

TEST_F(HubEntries, TheStudentInformationGateFollowsTheSignIn) {
    struct Case {
        const char* who;
        const char* type;  // null: nobody signed in
        QJsonObject record;
        QStringList notices;
        QString scene;
    };
    const Case cases[] = {
        {"nobody", nullptr, {}, {"您还没有登录"}, "loginStord"},
        {"a student not yet authenticated",
         "1",
         {{"phone", "13800000004"}, {"IFRegERP", "0"}},
         {"您还没有认证"},
         "stuRenZhengStorad"},
        {"a student without the field", "1", {{"phone", "13800000004"}}, {"您还没有认证"}, "stuRenZhengStorad"},
        {"an authenticated student", "1",
         {{"phone", "13800000001"}, {"IFRegERP", "1"}, {"OrgID", "3"}, {"BMBiaoID", "9"}}, {}, "stuMessage"},
        {"a coach", "2", {{"UserName", "wangjg"}, {"Type", "2"}, {"OrgID", "3"}}, {}, "JxStuMsgView"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.who);
        defaults().removePersistentDomain();
        if (c.type) signIn(QString::fromLatin1(c.type), c.record);
        auto hub = showHub();
        ASSERT_TRUE(hub);
        showPage(*hub, 1);

        const Opened opened = tapAndSee(*hub, *pinnedBy(hub->xyxxWidthContraist));
        EXPECT_EQ(notices(), c.notices);
        EXPECT_EQ(opened.scene, c.scene);
        EXPECT_TRUE(opened.missingScene.isEmpty()) << opened.missingScene.toStdString();
    }
}

// The mock exam and the about page load web pages as they open: the reading screens' web tests
// tap those entries, in a process that may start the web engine.
TEST_F(HubEntries, EachEntryOpensItsScene) {
    struct Case {
        const char* entry;
        int page;
        std::function<std::shared_ptr<ui::View>(const ViewController&)> view;
        QString scene;
    };
    const Case cases[] = {
        {"online enrolment", 1, [](const ViewController& h) { return pinnedBy(h.wybmWidthContraist); }, "wybmView"},
        {"exam tips", 1, [](const ViewController& h) { return entryWithIcon(h.ksmjImgW); }, "ksmjId"},
        {"must-read list", 1, [](const ViewController& h) { return entryWithIcon(h.kqbdImgW); }, "ksmjId"},
        {"login", 2, [](const ViewController& h) { return h.loginView.lock(); }, "loginStord"},
        {"registration", 2, [](const ViewController& h) { return h.registView.lock(); }, "registerStord"},
        {"feedback", 2, [](const ViewController& h) { return h.yijianFakuiView.lock(); }, "faceBookStord"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        auto hub = showHub();
        ASSERT_TRUE(hub);
        showPage(*hub, c.page);
        auto view = c.view(*hub);
        ASSERT_TRUE(view);

        const Opened opened = tapAndSee(*hub, *view);
        EXPECT_TRUE(notices().isEmpty());
        EXPECT_EQ(opened.scene, c.scene);
        EXPECT_TRUE(opened.missingScene.isEmpty()) << opened.missingScene.toStdString();
    }
}

TEST_F(HubEntries, ThePracticeCompanionIsNotOpenYet) {
    auto hub = showHub();
    ASSERT_TRUE(hub);
    showPage(*hub, 1);
    const Opened opened = tapAndSee(*hub, *pinnedBy(hub->plwidthContraist));
    EXPECT_EQ(notices(), QStringList{"暂时还未开通"});
    EXPECT_TRUE(opened.scene.isEmpty());
    EXPECT_TRUE(opened.missingScene.isEmpty());
}

TEST_F(HubEntries, TheHotlineRowDialsTheHotline) {
    auto hub = showHub();
    ASSERT_TRUE(hub);
    showPage(*hub, 2);
    ui::Application::shared().openURL(QStringLiteral("about:blank"));
    tap(*hub->playPhoneView.lock());
    EXPECT_EQ(ui::Application::shared().lastOpenedURL(), "tel://" + AppConfig::hotlineNumber());
    EXPECT_EQ(hub->presentedViewController(), nullptr);
}
