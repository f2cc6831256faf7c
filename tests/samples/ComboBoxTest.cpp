// The drop-down of schools: what it asks the service, how its list opens and closes, what a tap
// on a school chooses, the odd replies, and the frame it draws.
#include "WidgetsWindowFixture.h"

#include "DemoServiceSuite.h"
#include "ScriptedServer.h"
#include "platform/Button.h"
#include "platform/Label.h"
#include "platform/Renderer.h"
#include "platform/TableView.h"
#include "platform/TouchSimulator.h"
#include "samples/ComboBoxView.h"
#include "samples/comboBoxViewController.h"
#include "shell/core/SchoolModel.h"

#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

class ComboBoxFixture : public WidgetsWindowFixture {
protected:
    std::shared_ptr<ComboBoxView> showComboBox() {
        m_screen = std::make_shared<comboBoxViewController>();
        showWindow()->setRootViewController(m_screen);
        m_window->setBackgroundColor(ui::Color::white());  // the screen itself is see-through
        return m_screen->comboBox;
    }

    void tapPulldown() { ui::TouchSimulator(m_window).tap(*m_screen->comboBox->pulldownButton()); }

    // Lets the replies arrive and the notices they show fade, so that taps reach the screen again.
    bool settleAndFade() {
        if (!settle()) return false;
        ui::RunLoop::main().advance(2);
        return true;
    }

    std::shared_ptr<comboBoxViewController> m_screen;
};

using ComboBoxLive = DemoServiceSuite<ComboBoxFixture>;

}  // namespace

// The first tap on the pull-down opens the list at once and shows progress before any reply comes.
// settle() then lets the reply arrive, and the list holds the schools the live service returned.
TEST_F(ComboBoxLive, WithoutACityItListsHefeisSchoolsAndATapChoosesOne) {
    auto combo = showComboBox();
    EXPECT_EQ(combo->frame(), ui::Rect(20, 20, 280, 140));
    EXPECT_EQ(combo->fieldLabel()->text(), QStringLiteral("one"));
    EXPECT_TRUE(combo->listView()->isHidden());

    tapPulldown();
    EXPECT_TRUE(combo->isShown());
    EXPECT_FALSE(combo->listView()->isHidden());
    EXPECT_TRUE(showsProgress());
    ASSERT_TRUE(settle());
    EXPECT_EQ(notices(), QStringList{QStringLiteral("数据加载完成")});
    // The test needs at least two schools because it checks and taps the second row, index 1.
    ASSERT_GE(combo->comboBoxDatasource.size(), 2u);
    const auto second = combo->comboBoxDatasource.at(1);
    EXPECT_FALSE(second->Name().isEmpty());

    auto table = combo->listView();
    EXPECT_EQ(table->numberOfRowsInSection(0), static_cast<int>(combo->comboBoxDatasource.size()));
    // Each row is 25 high, and the row count matches the data source one to one.
    EXPECT_EQ(table->rectForRowAtIndexPath(ui::IndexPath::forRow(1, 0)).height(), 25);
    auto cell = table->cellForRowAtIndexPath(ui::IndexPath::forRow(1, 0));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->textLabel()->text(), second->Name());
    EXPECT_EQ(cell->reuseIdentifier(), QStringLiteral("ListCellIdentifier"));

    // The two-unit pause lets the load notice fade. Without it, the tap on the cell would not
    // reach the list.
    ui::RunLoop::main().advance(2);
    ui::TouchSimulator(m_window).tap(*cell);
    EXPECT_FALSE(combo->isShown());
    EXPECT_TRUE(table->isHidden());
    // Choosing a row closes the list, stores that school's ID in jxId and puts its name in the
    // field label.
    EXPECT_EQ(combo->jxId, second->ID());
    EXPECT_EQ(combo->fieldLabel()->text(), second->Name());
}

// The scripted server answers every school request with one school and err "400". Only the request
// bodies are examined here.
TEST_F(ComboBoxFixture, AskesForTheGivenCityOrHefeiAndTheFieldButtonTogglesToo) {
    ScriptedServer server;
    server.answerJson(QStringLiteral("/app/orgservice/"),
                      R"({"err":"400","OrgInfo":[{"ID":"3","Name":"合肥通达驾校"}]})");
    AppConfig::overrideServiceBaseAddress(server.baseAddress());
    auto combo = showComboBox();

    // The first tap on the field button opens the list and asks the server, just as the pull-down
    // does.
    ui::TouchSimulator(m_window).tap(*combo->fieldButton());
    ASSERT_TRUE(settleAndFade());
    EXPECT_TRUE(combo->isShown());
    ui::TouchSimulator(m_window).tap(*combo->fieldButton());  // open: a tap closes it, asking nothing
    EXPECT_FALSE(combo->isShown());
    // The city is set while the list is closed, so the next open sends that name instead of the
    // default.
    combo->cityName = QStringLiteral("芜湖市");
    tapPulldown();
    ASSERT_TRUE(settleAndFade());

    const auto requests = server.requests();
    // There are exactly two requests because the closing tap in between sent none.
    ASSERT_EQ(requests.size(), 2);
    QStringList cities;
    for (const auto& request : requests) {
        const QJsonObject body = QJsonDocument::fromJson(request.body).object();
        // Each body carries type 4 and the city at data[0].cityName.
        EXPECT_EQ(body.value(QStringLiteral("type")).toInt(), 4);
        cities << body.value(QStringLiteral("data"))
                      .toArray()
                      .at(0)
                      .toObject()
                      .value(QStringLiteral("cityName"))
                      .toString();
    }
    // With no city set, the first request asks for 合肥市.
    EXPECT_EQ(cities, (QStringList{QStringLiteral("合肥市"), QStringLiteral("芜湖市")}));
}

TEST_F(ComboBoxFixture, OddRepliesNoBodyShowsNothingNotJsonEmptiesTheList) {
    ScriptedServer server;
    AppConfig::overrideServiceBaseAddress(server.baseAddress());
    auto combo = showComboBox();
    // An old entry is seeded so the test can see whether each odd reply replaces the list.
    combo->comboBoxDatasource = {SchoolModel::newWithDict(QJsonObject{{QStringLiteral("Name"), QStringLiteral("旧")}})};

    // An empty 200 body leaves no progress and no notice, and keeps the seeded entry, so the size
    // stays 1.
    server.answer(QStringLiteral("/app/orgservice/"), {200, QByteArray()});
    tapPulldown();
    ASSERT_TRUE(settle());
    EXPECT_FALSE(showsProgress());
    EXPECT_TRUE(notices().isEmpty());
    EXPECT_EQ(combo->comboBoxDatasource.size(), 1u);

    ui::RunLoop::main().advance(2);
    // The list is closed before the answer is swapped, so the next tap opens it and asks again.
    tapPulldown();  // close
    server.answer(QStringLiteral("/app/orgservice/"), {200, QByteArray("<html>busy</html>"), "text/html"});
    tapPulldown();
    ASSERT_TRUE(settle());
    // A body that is not JSON empties the list, yet the completion notice still shows.
    EXPECT_TRUE(combo->comboBoxDatasource.empty());
    EXPECT_EQ(notices(), QStringList{QStringLiteral("数据加载完成")});
}

TEST_F(ComboBoxFixture, TheFrameIsDrawnAroundTheFieldOrTheOpenList) {
    ScriptedServer server;
    server.answerJson(QStringLiteral("/app/orgservice/"), R"({"err":"400","OrgInfo":[]})");
    AppConfig::overrideServiceBaseAddress(server.baseAddress());
    auto combo = showComboBox();
    // The left edge of the frame, halfway down the open list: framed only while the list is open.
    auto leftEdgeIsDark = [] {
        // The screen is rendered at scale 1, and a pixel darker than grey 80 counts as frame.
        // Point (20, 100) lies on the combo box's left edge (x 20), below the field but inside its
        // 140-high frame.
        const QImage screen = ui::Renderer().renderScreen(1);
        return qGray(screen.pixel(20, 100)) < 80;
    };
    EXPECT_FALSE(leftEdgeIsDark());
    // Point (20, 32) sits beside the field, 12 below the frame's top edge.
    EXPECT_LT(qGray(ui::Renderer().renderScreen(1).pixel(20, 32)), 80);  // beside the field: always framed
    tapPulldown();
    ASSERT_TRUE(settleAndFade());
    EXPECT_TRUE(leftEdgeIsDark());
}
