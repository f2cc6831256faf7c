// The school manager's view of a coach's day and the coach's ratings received, against a scripted
// service: the tab restored from the slot, the requests with their exact day bounds, the booking
// and rating rows, the empty states, swipes past the ends, the menu button's slot, and each table
// drawing only its own kind of record from the one list that every reply replaces; the rating row
// captions its yes/no answer with the words of the question the student answered.
#include "AdminFixture.h"

#include "admin/CoachPingJiaViewController.h"
#include "admin/LookYyRecoredViewController.h"
#include "admin/PingjiaCellModel.h"
#include "admin/ShenHeYuCheViewModelTableViewCell.h"
#include "admin/SlideMenuViewController.h"
#include "platform/Button.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/Renderer.h"
#include "platform/Storyboard.h"
#include "platform/SwipeGestureRecognizer.h"
#include "platform/TableView.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMap>

#include <cmath>
#include <functional>

namespace {

// Two ratings on one day: the first has the detail values 3 then 1 and its row is expected to show
// the third star but not the fourth and the answer "是"; the second has only the value 5, so its
// answer label stays empty while its fifth star shows.
const char* kRatings = R"({"err":"600","pingjiaInfo":[
  {"ID":"9","JiaoLianName":"王建亮","PingjiaName":"张三","CarNo":"皖A1234学","Remark":"教练很耐心","PingjiaDT":"2015/9/17 10:00:00",
   "pingjiaDetail":[{"value":"3"},{"value":"1"}]},
  {"ID":"10","JiaoLianName":"王建亮","PingjiaName":"李四","CarNo":"皖A1234学","Remark":"","PingjiaDT":"2015/9/17 11:00:00",
   "pingjiaDetail":[{"value":"5"}]}]})";
// One general booking (type "1") with IFTongyi "1", which the general table is expected to caption
// "同意" with its check button hidden.
const char* kOneBooking = R"({"err":"700","yuyueInfo":[{"ID":"1","SDT":"2015/9/17 8:00:00","EDT":"2015/9/17 8:59:00",
  "JiaoLianName":"王建亮","YuyueName":"张三","YuyueMobile":"13800000001","type":"1","IFTongyi":"1","ifjs":"0"}]})";

}  // namespace

class CoachDay : public AdminFixture {
protected:
    // The coach list answers with an empty Info list, and the ratings reply is registered under
    // both "/App/" and "/app/" spellings because the manager's tab and the coach's screen call
    // different paths.
    void SetUp() override {
        AdminFixture::SetUp();
        m_server.answerJson("/app/jiaoLianService/", R"({"err":"400","Info":[]})");
        m_server.answerJson("/App/YuYueService/", kOneBooking);
        m_server.answerJson("/App/PingJiaService/", kRatings);
        m_server.answerJson("/app/PingJiaService/", kRatings);
    }
    // Lays the table out first so its rows exist; the result is null when the row at index is not
    // a Cell.
    template <class Cell>
    static std::shared_ptr<Cell> row(const std::shared_ptr<ui::TableView>& table, int index) {
        table->layoutIfNeeded();
        return std::dynamic_pointer_cast<Cell>(table->cellForRowAtIndexPath({0, index}));
    }

    // The two screens that list a coach's ratings with the rating row, each opened on its day.
    struct RatingsScreen {
        const char* name;
        // The screen in a picture's file name.
        const char* tag;
        // The ratings table and the row height the screen gives a rating.
        std::function<std::pair<std::shared_ptr<ui::TableView>, double>()> open;
    };
    // Each open callback builds its screen from a fresh shell, so calling it again in a loop
    // starts from a new window rather than from the previous screen.
    std::vector<RatingsScreen> ratingsScreens() {
        return {
            {"the coach's ratings received", "coach",
             [this] {
                 openShell("2");
                 auto ratings = std::dynamic_pointer_cast<CoachPingJiaViewController>(
                     ui::Storyboard::named("Main")->instantiateViewControllerWithIdentifier("coachPingJia"));
                 // The day is set before the screen is shown, so the request it sends on appearing
                 // already carries that day's bounds.
                 ratings->setCurrentTime("2015-09-17");
                 shell()->closeWithViewController(ratings);
                 settle();
                 return std::make_pair(ratings->lookPjTableview.lock(), CoachPingJiaViewController::rowHeight);
             }},
            {"the manager's ratings tab", "manager",
             [this] {
                 openShell("1");
                 auto records = visible<LookYyRecoredViewController>();
                 // Switching to the ratings tab is what loads ratings here; the general tab shown
                 // first holds bookings.
                 tap(*records->pjBtn.lock());
                 settle();
                 return std::make_pair(records->tableViewD.lock(), LookYyRecoredViewController::rowHeight);
             }},
        };
    }
};

// With no coach chosen, the first screen asks for today's general bookings with an empty
// jiaoLianId; the bounds are compared verbatim, including the two spaces before the time and the
// trailing space after 23:59:59.
TEST_F(CoachDay, TheShellsFirstScreenAsksForTodaysGeneralBookingsOfNoCoach) {
    openShell("1");
    auto records = visible<LookYyRecoredViewController>();
    const QString today = TevTools::getCurrentDate();
    EXPECT_EQ(lastItem("/App/YuYueService/"), (QJsonObject{{"orgid", "3"},
                                                           {"jiaoLianId", ""},
                                                           {"searchesdt", today + "  00:00:00"},
                                                           {"Searcheedt", today + "  23:59:59 "},
                                                           {"YuyueName", ""},
                                                           {"type", "1"}}));
    EXPECT_EQ(records->index(), 0);
    EXPECT_FALSE(records->generalView.lock()->isHidden());
    EXPECT_TRUE(records->freeView.lock()->isHidden());
    // The green title marks the selected tab button.
    EXPECT_EQ(records->generalBtn.lock()->titleColorForState(ui::ControlState::Normal), ui::Color::rgb(76, 163, 64));
    EXPECT_FALSE(records->aLable.lock()->isHidden());
    EXPECT_TRUE(records->bLable.lock()->isHidden());

    auto cell = row<ShenHeYuCheViewModelTableViewCell>(records->tableViewA.lock(), 0);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->bounds().height(), LookYyRecoredViewController::rowHeight);
    expectCardFitsItsRow(*cell);
    EXPECT_EQ(cell->statusLable.lock()->text(), "同意");
    EXPECT_TRUE(cell->isCheckBtn.lock()->isHidden());
    EXPECT_TRUE(records->genralYyImg.lock()->isHidden());
}

// A screen opens on the tab read from the stored slot, and every tab but the free one (2) loads at
// once.
TEST_F(CoachDay, TheStoredTabDecidesWhereANewScreenOpens) {
    struct Case {
        const char* stored;
        int index;
        int requests;  // to the bookings and ratings services
        bool coloured;
    };
    // For example "9" names no tab, so the screen falls back to index 0 and still sends one
    // request, yet leaves the general button uncoloured; "2" opens the free tab without any
    // request.
    const Case cases[] = {{"2", 2, 0, true}, {"9", 0, 1, false}, {"3", 3, 1, true}, {"1", 1, 1, true}};
    openShell("1");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        TevTools::setType(c.stored);
        // Requests to both services are summed, so the count moves whichever service the opening
        // tab calls.
        const int before = bodiesTo("/App/YuYueService/").size() + bodiesTo("/App/PingJiaService/").size();
        auto records = std::dynamic_pointer_cast<LookYyRecoredViewController>(
            ui::Storyboard::named("Main")->instantiateViewControllerWithIdentifier("lookYyRecords"));
        records->setCoachId("21");
        records->setDateStr("2015-09-17");
        shell()->closeWithViewController(records);
        settle();
        EXPECT_EQ(records->index(), c.index);
        EXPECT_EQ(bodiesTo("/App/YuYueService/").size() + bodiesTo("/App/PingJiaService/").size(), before + c.requests);
        const ui::Color green = ui::Color::rgb(76, 163, 64);
        // Green is expected only when the case colours and the tab is the general one.
        EXPECT_EQ(records->generalBtn.lock()->titleColorForState(ui::ControlState::Normal) == green,
                  c.coloured && c.index == 0);
        // The third table never gets rows here, whatever tab opens.
        EXPECT_EQ(records->tableViewC.lock()->numberOfRowsInSection(0), 0);
    }
}

// The ratings tab sends the day's bounds for no coach, then draws one row per rating with stars
// and the answer.
TEST_F(CoachDay, TheRatingsTabShowsStarsAndAnswersAndSwipesStopAtTheEnds) {
    openShell("1");
    auto records = visible<LookYyRecoredViewController>();
    tap(*records->pjBtn.lock());
    settle();
    EXPECT_EQ(lastItem("/App/PingJiaService/"),
              (QJsonObject{{"orgid", "3"},
                           {"jiaoLianId", ""},
                           {"searchesdt", TevTools::getCurrentDate() + "  00:00:00"},
                           {"Searcheedt", TevTools::getCurrentDate() + "  23:59:59 "}}));
    // The type is checked on the raw body and must be the number 6, not a string.
    EXPECT_EQ(bodiesTo("/App/PingJiaService/").last().value("type"), QJsonValue(6));
    auto table = records->tableViewD.lock();
    ASSERT_EQ(table->numberOfRowsInSection(0), 2);
    auto first = row<PingjiaCellModel>(table, 0);
    EXPECT_EQ(first->stuNameLable.lock()->text(), "张三");
    EXPECT_EQ(first->isEatLable.lock()->text(), "是");
    EXPECT_FALSE(first->img3.lock()->isHidden());
    EXPECT_TRUE(first->img4.lock()->isHidden());
    auto second = row<PingjiaCellModel>(table, 1);
    EXPECT_TRUE(second->isEatLable.lock()->text().isEmpty());
    EXPECT_FALSE(second->img5.lock()->isHidden());
    EXPECT_TRUE(records->pjImg.lock()->isHidden());

    // A leftward swipe on the last tab changes nothing and sends nothing.
    const int before = m_server.requestCount();
    // The ratings tab is the last (index 3), so a leftward swipe has nowhere to go.
    ui::TouchSimulator(m_window).swipe(*records->pingJView.lock(), ui::SwipeGestureRecognizer::Left);
    settle();
    EXPECT_EQ(records->index(), 3);
    EXPECT_EQ(m_server.requestCount(), before);
    // A rightward one goes to the free bookings.
    ui::TouchSimulator(m_window).swipe(*records->pingJView.lock(), ui::SwipeGestureRecognizer::Right);
    settle();
    EXPECT_EQ(records->index(), 2);
    // Moving back to the free tab by swipe is expected to reuse what is loaded rather than ask
    // again.
    EXPECT_EQ(m_server.requestCount(), before);
}

TEST_F(CoachDay, AnotherCodeShowsTheEmptyStateAndTheMenuButtonKeepsTheTab) {
    // An error code other than the success one must show the free tab's image and label instead of
    // the table, with no notice.
    m_server.answerJson("/App/YuYueService/", R"({"err":"701","msg":"x"})");
    openShell("1");
    auto records = visible<LookYyRecoredViewController>();
    tap(*records->freeBtn.lock());
    settle();
    EXPECT_EQ(lastItem("/App/YuYueService/").value("type").toString(), "2");
    EXPECT_TRUE(records->tableViewB.lock()->isHidden());
    EXPECT_FALSE(records->freeImg.lock()->isHidden());
    EXPECT_FALSE(records->freeLable.lock()->isHidden());
    EXPECT_TRUE(notices().isEmpty());

    // The menu button is expected to leave "1" in the stored slot and slide the content right
    // until its centre sits at 1.15 times the screen width.
    records->pullLeft();
    EXPECT_EQ(TevTools::getType(), "1");
    EXPECT_DOUBLE_EQ(content()->view()->center().x, 1.15 * W);
}

// The coach's own screen starts the day at 00:00:01, unlike the manager's 00:00:00, and sends the
// signed-in coach's id "21".
TEST_F(CoachDay, TheCoachsRatingsReceivedAskForTheDayFromOneSecondPastMidnight) {
    openShell("2");
    auto menu = std::dynamic_pointer_cast<SlideMenuViewController>(shell()->menuViewController());
    auto ratings = std::dynamic_pointer_cast<CoachPingJiaViewController>(
        ui::Storyboard::named("Main")->instantiateViewControllerWithIdentifier("coachPingJia"));
    ratings->setCurrentTime("2015-09-17");
    shell()->closeWithViewController(ratings);
    // Notices appear only when the reply arrives, so the test waits until no request is in flight
    // before reading them.
    waitFor([] { return ui::HttpClient::shared().requestsInFlight() == 0; }, "the ratings");
    EXPECT_TRUE(notices().contains("获取评价记录成功"));
    EXPECT_EQ(lastItem("/app/PingJiaService/"), (QJsonObject{{"orgid", "3"},
                                                             {"jiaoLianId", "21"},
                                                             {"searchesdt", "2015-09-17  00:00:01"},
                                                             {"Searcheedt", "2015-09-17  23:59:59 "}}));
    EXPECT_EQ(ratings->lookPjTableview.lock()->numberOfRowsInSection(0), 2);
    settle();

    // A body that is not JSON must give the empty-state notice and zero rows, not a crash.
    m_server.answerJson("/app/PingJiaService/", "not json");
    auto empty = std::dynamic_pointer_cast<CoachPingJiaViewController>(
        ui::Storyboard::named("Main")->instantiateViewControllerWithIdentifier("coachPingJia"));
    empty->setCurrentTime("2015-09-18");
    shell()->closeWithViewController(empty);
    waitFor([] { return ui::HttpClient::shared().requestsInFlight() == 0; }, "the ratings");
    EXPECT_TRUE(notices().contains("暂无评价信息!"));
    EXPECT_EQ(empty->lookPjTableview.lock()->numberOfRowsInSection(0), 0);
    // Its menu button opens the coach menu.
    empty->pullLeft();
    // A transform scale of 1 on the menu's table means the coach menu is fully open.
    EXPECT_DOUBLE_EQ(menu->tableView()->transform().a, 1.0);
}

TEST_F(CoachDay, EachTableCountsOnlyTheRecordsOfItsOwnKind) {
    // One list serves the four tables and holds whatever the last reply brought: bookings (one)
    // or ratings (two). Every table is asked again after each reply, as a table brought back
    // into view would be.
    openShell("1");
    // The expected counts are for tables a, b, c and d in that order.
    auto records = visible<LookYyRecoredViewController>();
    struct Expected {
        const char* after;
        int a, b, c, d;
    };
    // reloadData makes the table ask its data source again, so the count reflects the current
    // shared list rather than the one it last drew.
    const auto rowsOf = [&](const std::weak_ptr<ui::TableView>& weak) {
        auto table = weak.lock();
        table->reloadData();
        return table->numberOfRowsInSection(0);
    };
    const auto check = [&](const Expected& expected) {
        SCOPED_TRACE(expected.after);
        EXPECT_EQ(rowsOf(records->tableViewA), expected.a);
        EXPECT_EQ(rowsOf(records->tableViewB), expected.b);
        EXPECT_EQ(rowsOf(records->tableViewC), expected.c);
        EXPECT_EQ(rowsOf(records->tableViewD), expected.d);
    };
    // Both booking tables count the one booking, since a booking reply fills the list for either.
    check({"the general bookings", 1, 1, 0, 0});
    tap(*records->pjBtn.lock());
    settle();
    check({"the ratings", 0, 0, 0, 2});
    tap(*records->peilianBtn.lock());
    settle();
    // Tapping the practice-companion tab sends nothing, so the list still holds the two ratings.
    check({"the practice-companion tab, which loads nothing", 0, 0, 0, 2});
    tap(*records->freeBtn.lock());
    settle();
    check({"the free bookings", 1, 1, 0, 0});
}

TEST_F(CoachDay, ALongRemarkIsShownWholeAndItsRowGrowsForIt) {
    // Three lines of 15-point text do not hold this remark at 320 or at 414 points.
    const QString remark = QStringLiteral(
        "教练讲解细致又耐心，倒车入库和侧方停车都一步步示范，纠正动作从不急躁，练车时间也安排得很合理，值得推荐给同学们"
        "。");
    // The detail values 4 and 0 give this rating stars and an answer, like the rows from kRatings.
    const QJsonObject rating{{"ID", "9"},
                             {"JiaoLianName", "王建亮"},
                             {"PingjiaName", "张三"},
                             {"CarNo", "皖A1234学"},
                             {"Remark", remark},
                             {"PingjiaDT", "2015/9/17 10:00:00"},
                             {"pingjiaDetail", QJsonArray{QJsonObject{{"value", "4"}}, QJsonObject{{"value", "0"}}}}};
    // One that needs more lines than any row of the layout's height has room for.
    const QString longer = remark + remark + remark;
    QJsonObject longerRating = rating;
    longerRating["Remark"] = longer;
    // The third rating carries only a short remark, so its row is expected to keep the layout's
    // height exactly.
    const QJsonObject shortOne{{"ID", "10"}, {"PingjiaName", "李四"}, {"Remark", "教练很耐心"}};
    const QByteArray reply =
        QJsonDocument(QJsonObject{{"err", "600"}, {"pingjiaInfo", QJsonArray{rating, longerRating, shortOne}}})
            .toJson();
    // The same reply is served under both path spellings, so both screens see three ratings.
    m_server.answerJson("/app/PingJiaService/", reply);
    m_server.answerJson("/App/PingJiaService/", reply);

    // Each of the three screen widths is tried against both screens, each opened anew.
    for (const ui::Size size : {ui::Size(320, 480), ui::Size(375, 667), ui::Size(414, 736)})
        for (const RatingsScreen& screen : ratingsScreens()) {
            SCOPED_TRACE(std::string(screen.name) + " at " + std::to_string(int(size.width)));
            ui::Screen::main().setSize(size);
            const auto [table, rowHeight] = screen.open();
            ASSERT_EQ(table->numberOfRowsInSection(0), 3);
            const QString remarks[] = {remark, longer, QStringLiteral("教练很耐心")};
            for (int index : {0, 1, 2}) {
                // Scrolling first brings the row into view so the table has a cell to hand back.
                table->scrollRectToVisible(table->rectForRowAtIndexPath({0, index}), false);
                auto cell = row<PingjiaCellModel>(table, index);
                ASSERT_TRUE(cell);
                cell->layoutIfNeeded();
                auto label = cell->pjContentLable.lock();
                // Joining the laid-out lines must give back the whole remark, so no text is cut or
                // lost.
                EXPECT_EQ(label->lines().join(QString()), remarks[index]);
                // The label's frame must be at least as tall as the text needs at its own width.
                EXPECT_LE(label->sizeThatFits({label->frame().width(), 1e6}).height, label->frame().height());
                auto card = label->superview();
                EXPECT_LE(card->frame().maxY(), cell->bounds().height());
                // The card must be centred vertically: the gap above it equals the gap below.
                EXPECT_DOUBLE_EQ(card->frame().minY(), cell->bounds().height() - card->frame().maxY());
            }
            EXPECT_GE(table->rectForRowAtIndexPath({0, 0}).height(), rowHeight);
            // Only the tripled remark needs more than the layout's height, so only its row must
            // grow.
            EXPECT_GT(table->rectForRowAtIndexPath({0, 1}).height(), rowHeight) << "the longer remark's row grows";
            EXPECT_DOUBLE_EQ(table->rectForRowAtIndexPath({0, 2}).height(), rowHeight);
            // Overlays from this screen are cleared before the next screen is opened.
            letOverlaysGo();
        }
}

namespace {

// The texts of the labels of a resource file (a nib or a storyboard scene), by their "id" where
// they have one, else by their text.
QMap<QString, QString> labelTexts(const QString& resource) {
    // If the file cannot be opened the expectation fails, readAll gives nothing, and the map comes
    // back empty.
    QFile file(QStringLiteral(JIAXIAO_RESOURCES_DIR "/") + resource);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << resource.toStdString();
    QMap<QString, QString> texts;
    // Arrays are walked element by element, and every member of an object is walked too, so labels
    // nested at any depth are found.
    std::function<void(const QJsonValue&)> walk = [&](const QJsonValue& value) {
        if (value.isArray())
            for (const auto& element : value.toArray()) walk(element);
        if (!value.isObject()) return;
        const QJsonObject object = value.toObject();
        if (object.value("type") == "Label" && object.contains("text")) {
            const QString text = object.value("text").toString();
            // A label without an id is keyed by its own text; a later label with the same key
            // replaces the earlier one.
            texts.insert(object.value("id").toString(text), text);
        }
        for (const auto& member : object) walk(member);
    };
    walk(QJsonDocument::fromJson(file.readAll()).object());
    return texts;
}

// The label that captions a value label: the nearest one ending left of it on its line.
std::shared_ptr<ui::Label> captionOf(const ui::Label& value) {
    std::shared_ptr<ui::Label> caption;
    // Only the value's siblings are searched, so a caption must share the value's parent view.
    for (const auto& view : value.superview()->subviews()) {
        auto label = std::dynamic_pointer_cast<ui::Label>(view);
        // A candidate must end no more than half a point past the value's left edge.
        if (!label || label.get() == &value || label->frame().maxX() > value.frame().minX() + 0.5) continue;
        // Its vertical centre must be within one point of the value's to count as the same line.
        if (std::abs(label->frame().midY() - value.frame().midY()) > 1) continue;
        // Among candidates the one ending furthest right, the nearest to the value, wins; null is
        // returned if none qualifies.
        if (!caption || label->frame().maxX() > caption->frame().maxX()) caption = label;
    }
    return caption;
}

QString renderFolder() {
    // The tests run from <build>/tests/admin; the pictures go to <build>/render-out.
    QDir folder(QCoreApplication::applicationDirPath() + "/../../render-out");
    // The folder is created if it does not exist yet, so saving the picture does not fail on a
    // fresh build.
    folder.mkpath(".");
    return folder.absolutePath();
}

}  // namespace

// The caption beside each rating's answer must repeat the wording the student saw, and neither
// label may be cut at any width.
TEST_F(CoachDay, TheRatingRowsCaptionTheAnswerWithTheFormsQuestionWholeAtEveryWidth) {
    // The question the student answered, and the caption of the answer in the student's own list.
    const QString question = labelTexts("storyboards/Main/StuPingJiaWrite.json").value("question");
    const QString studentsCaption = labelTexts("nibs/StuPingJiaCellView.json").value("answerCaption");
    ASSERT_FALSE(studentsCaption.isEmpty());
    // The student's caption must be part of the question, so matching it ties the manager's row to
    // the form.
    ASSERT_TRUE(question.contains(studentsCaption)) << question.toStdString();

    for (const ui::Size size : {ui::Size(320, 480), ui::Size(375, 667), ui::Size(414, 736)})
        for (const RatingsScreen& screen : ratingsScreens()) {
            SCOPED_TRACE(std::string(screen.name) + " at " + std::to_string(int(size.width)));
            ui::Screen::main().setSize(size);
            const auto table = screen.open().first;
            ASSERT_EQ(table->numberOfRowsInSection(0), 2);
            m_window->layoutIfNeeded();
            // The whole screen is drawn at twice its size and saved as
            // rating-rows-<tag>-<width>.png for viewing by eye.
            const QImage picture = ui::Renderer().renderScreen(2);
            const QString file =
                QStringLiteral("%1/rating-rows-%2-%3.png").arg(renderFolder(), screen.tag).arg(int(size.width));
            EXPECT_TRUE(picture.save(file)) << file.toStdString();

            auto cell = row<PingjiaCellModel>(table, 0);
            ASSERT_TRUE(cell);
            auto answer = cell->isEatLable.lock();
            auto caption = captionOf(*answer);
            ASSERT_TRUE(caption);
            // The caption is the student's caption followed by a full-width colon.
            EXPECT_EQ(caption->text(), studentsCaption + QStringLiteral("："));
            EXPECT_EQ(answer->text(), "是");
            auto card = answer->superview();
            for (const auto& label : {caption, answer}) {
                SCOPED_TRACE(label->text().toStdString());
                // Measured with unlimited width, the text must need no more than the label's
                // width, otherwise its end would be cut.
                EXPECT_LE(label->sizeThatFits({1e6, label->frame().height()}).width, label->frame().width())
                    << "cut at its end";
                EXPECT_GE(label->frame().minX(), 0);
                // Both labels must lie inside the card's width, and the card inside the cell's.
                EXPECT_LE(label->frame().maxX(), card->frame().width());
            }
            EXPECT_LE(card->frame().maxX(), cell->bounds().width());
            letOverlaysGo();
        }
}
