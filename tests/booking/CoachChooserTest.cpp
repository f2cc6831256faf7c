// The free booking's coach chooser: the city and school sheets, the two sort keys and what they
// send, the coach rows, the confirmation popup and the hand-over to the hour slots, the own free
// bookings with their deletion, and the layout on each phone.
#include "StudentScreenFixture.h"

#include "ServiceProcess.h"
#include "booking/OwnBookingRows.h"
#include "shell/core/TevTools.h"

#include "booking/CoachTableViewCell.h"
#include "booking/GeneralViewController.h"
#include "booking/YuCheFinishViewController.h"
#include "booking/YueCheRecordCellTableViewCell.h"
#include "platform/Button.h"
#include "platform/CityPickerSheet.h"
#include "platform/HttpClient.h"
#include "platform/Image.h"
#include "platform/ImageView.h"
#include "platform/KeyframeAnimation.h"
#include "platform/Label.h"
#include "platform/LayerAnimations.h"
#include "platform/LayoutConstraint.h"
#include "platform/PickerView.h"
#include "platform/SwipeGestureRecognizer.h"
#include "platform/TableView.h"
#include "shell/core/CoachModel.h"
#include "shell/core/JXView.h"
#include "shell/core/SchoolModel.h"
#include "shell/core/YuCheRecordModel.h"

#include <QBuffer>
#include <QImage>

namespace {

// The three endpoints the chooser posts to. Each test reads its requests back by these paths.
const QString kCoachPath = QStringLiteral("/app/JiaoLianService");
const QString kSchoolPath = QStringLiteral("/app/orgservice/");
const QString kBookingPath = QStringLiteral("/app/YuYueService/");

// Row 1 of this list (ID "8", 70/90) is the school that chooseSchool(…, 1) picks, and the later
// expectations check for those values.
const QByteArray kSchools = R"({"err":"400","msg":"数据加载完成","OrgInfo":[
    {"ID":"7","Name":"合肥新华驾校","km2money":"80","km3money":"100"},
    {"ID":"8","Name":"合肥通达驾校","km2money":"70","km3money":"90"}]})";

// Three coaches with grades 5, 3 and 1 and empty photo paths, so each row's star count and counts
// can be told apart.
const QByteArray kCoaches = R"({"err":"400","msg":"获取数据成功","Info":[
    {"JiaoLianID":"4","JiaoLianName":"陈明","FWShu":"410","Jiaoling":"10","xingji":"5","PathUrl":""},
    {"JiaoLianID":"5","JiaoLianName":"刘芳","FWShu":"220","Jiaoling":"6","xingji":"3","PathUrl":""},
    {"JiaoLianID":"9","JiaoLianName":"周强","FWShu":"12","Jiaoling":"1","xingji":"1","PathUrl":""}]})";

// The approval field is absent, "1", a single space, "0" and empty. The absent and single-space
// bookings show the same pending text and are the only deletable rows; the empty one shows no
// status.
const QByteArray kOwnBookings = R"({"err":"400","msg":"获取数据成功","yuyueInfo":[
    {"ID":"71","JiaoLianName":"陈明","SDT":"2026/12/15 9:00:00","EDT":"2026/12/15 9:59:00"},
    {"ID":"72","JiaoLianName":"陈明","SDT":"2026/12/15 10:00:00","EDT":"2026/12/15 10:59:00","IFTongyi":"1"},
    {"ID":"73","JiaoLianName":"刘芳","SDT":"2026/12/16 8:00:00","EDT":"2026/12/16 8:59:00","IFTongyi":" "},
    {"ID":"74","JiaoLianName":"刘芳","SDT":"2026/12/16 14:00:00","EDT":"2026/12/16 14:59:00","IFTongyi":"0"},
    {"ID":"75","JiaoLianName":"刘芳","SDT":"2026/12/17 15:00:00","EDT":"2026/12/17 15:59:00","IFTongyi":""}]})";

// A reply, the notices it brings and the rows a list then shows.
struct ReplyCase {
    // A label for SCOPED_TRACE, the scripted answer to install, the notices expected after it, and
    // the row count the list should show.
    const char* name;
    ScriptedServer::Answer answer;
    QStringList notices;
    int rows;
};

}  // namespace

class CoachChooser : public ScriptedStudentFixture {
protected:
    // Good replies for all three endpoints. Individual tests replace one of them before acting.
    void SetUp() override {
        ScriptedStudentFixture::SetUp();
        m_server.answerJson(kSchoolPath, kSchools);
        m_server.answerJson(kCoachPath, kCoaches);
        m_server.answerJson(kBookingPath, kOwnBookings);
    }

    std::shared_ptr<GeneralViewController> openChooser(ui::Size screen = {375, 667}) {
        return present<GeneralViewController>(QStringLiteral("generalViewController"), screen);
    }

    // The school sheet opened by a tap on the school label, its list loaded, the row `row` turned
    // to the middle by a tap, then confirmed; waits for the coaches.
    void chooseSchool(GeneralViewController& chooser, int row) {
        // The school sheet loads its list on opening. settle waits for the reply, and advance(1)
        // lets the sheet's appearance finish before its wheel is measured.
        tap(*chooser.selectSchoolLable.lock());
        auto sheet = openSheet<JXView>(chooser);
        ASSERT_TRUE(sheet);
        ASSERT_TRUE(settle());
        ui::RunLoop::main().advance(1);
        m_window->layoutIfNeeded();
        auto wheel = sheet->jxPicker.lock();
        const ui::Rect band = wheel->convertRectTo(wheel->bounds(), nullptr);
        // Row 0 is already in the middle of the wheel. For another row the tap falls 40 points per
        // row below the middle, e.g. row 1 at midY + 40.
        if (row > 0) tapAt({band.midX(), band.midY() + 40 * row});
        ASSERT_EQ(wheel->selectedRowInComponent(0), row);
        tap(*sheet->jxConfirm.lock());
        // Waits for the coach list that the confirmed school triggers. Clearing the notices
        // afterwards leaves each test only its own notices to check.
        ASSERT_TRUE(settle());
        clearNotices();
    }

    template <class Sheet>
    static std::shared_ptr<Sheet> openSheet(GeneralViewController& chooser) {
        // Returns the first direct subview of the chooser's view with the sheet's type, or null
        // when no sheet of that type is showing.
        for (const auto& view : chooser.view()->subviews())
            if (auto sheet = std::dynamic_pointer_cast<Sheet>(view)) return sheet;
        return nullptr;
    }

    // The item of each coach list request, in order.
    QList<QJsonObject> coachRequests() const {
        QList<QJsonObject> items;
        for (const auto& request : requestsTo(m_server, kCoachPath)) {
            // Every coach list request is expected to carry envelope type 4, whatever its item.
            EXPECT_EQ(bodyOf(request).value("type"), QJsonValue(4));
            items << itemOf(request);
        }
        return items;
    }

    std::shared_ptr<CoachTableViewCell> coachRow(GeneralViewController& chooser, int index) {
        m_window->layoutIfNeeded();
        return std::dynamic_pointer_cast<CoachTableViewCell>(
            chooser.coachTableView.lock()->cellForRowAtIndexPath(ui::IndexPath::forRow(index, 0)));
    }

    std::shared_ptr<YueCheRecordCellTableViewCell> bookingRow(GeneralViewController& chooser, int index) {
        auto table = chooser.yueCheTableView.lock();
        // Scrolls the row into view first. With 140-point rows, a later row may have no cell until
        // it is on screen.
        table->scrollRectToVisible(table->rectForRowAtIndexPath(ui::IndexPath::forRow(index, 0)), false);
        m_window->layoutIfNeeded();
        return std::dynamic_pointer_cast<YueCheRecordCellTableViewCell>(
            chooser.yueCheTableView.lock()->cellForRowAtIndexPath(ui::IndexPath::forRow(index, 0)));
    }

    static int starsShown(const CoachTableViewCell& cell) {
        int shown = 0;
        // Counts the stars that are not hidden among the five star views.
        for (const auto& star : {cell.start1, cell.start2, cell.start3, cell.start4, cell.start5})
            if (!star.lock()->isHidden()) ++shown;
        return shown;
    }
};

TEST_F(CoachChooser, OpensOnTheDefaultCityWithNothingChosenAndSendsNothing) {
    auto chooser = openChooser();
    EXPECT_EQ(chooser->selectCityLable.lock()->text(), "合肥市");
    EXPECT_EQ(chooser->cityName, "合肥市");
    EXPECT_EQ(chooser->selectSchoolLable.lock()->text(), "请选择驾校");
    EXPECT_EQ(chooser->coachTableView.lock()->numberOfRowsInSection(0), 0);
    EXPECT_FALSE(chooser->yyview.lock()->isHidden());
    EXPECT_TRUE(chooser->lookYueCheRecordView.lock()->isHidden());
    EXPECT_EQ(chooser->wangYyBtn.lock()->backgroundColor(), ui::Color::rgb(61, 162, 30));
    EXPECT_EQ(chooser->oprationType, "1");
    EXPECT_EQ(chooser->clickStatus, "0");
    // All six sort fields start at "-1", meaning neither key has been used yet.
    for (const QString* sort : {&chooser->fwClickStatus, &chooser->xingjiClickStatus, &chooser->fwClickStatusIn,
                                &chooser->xingjiClickStatusIn, &chooser->fwOrder, &chooser->xingjiOrder})
        EXPECT_EQ(*sort, "-1");
    EXPECT_EQ(chooser->coachTableView.lock()->rowHeight(), 140);
    EXPECT_EQ(chooser->yueCheTableView.lock()->rowHeight(), 140);
    EXPECT_EQ(chooser->sysRegId, "11");
    EXPECT_EQ(chooser->yuyueMobile, "13800000001");
    settle();
    // Opening alone, before any choice, is expected to send nothing.
    EXPECT_EQ(m_server.requestCount(), 0);
    // The two tabs share the bar.
    EXPECT_EQ(chooser->wangYyBtn.lock()->frame().width(), 187.5);
    EXPECT_EQ(chooser->lookYyBtn.lock()->frame(), ui::Rect(187.5, 0, 187.5, 44));
}

TEST_F(CoachChooser, SortKeysSendTwoOneTwoAndSwitchingStartsTheOtherKeyAtTwo) {
    auto chooser = openChooser();
    struct Step {
        bool serviceKey;
        QJsonObject sent;
        const char* serviceArrow;
        const char* starArrow;
    };
    // The first tap on a key sends "2", and each further tap alternates with "1". Switching keys
    // starts the new key at "2" again and drops the old key from the item. With no school chosen,
    // "orgid" is sent empty.
    const Step steps[] = {
        {true, {{"orgid", ""}, {"ordertypefwshu", "2"}}, "down.png", "down.png"},
        {true, {{"orgid", ""}, {"ordertypefwshu", "1"}}, "up.png", "down.png"},
        {true, {{"orgid", ""}, {"ordertypefwshu", "2"}}, "down.png", "down.png"},
        {true, {{"orgid", ""}, {"ordertypefwshu", "1"}}, "up.png", "down.png"},
        // The dropped key's arrow points down again; the new key keeps its own arrow.
        {false, {{"orgid", ""}, {"ordertypexingji", "2"}}, "down.png", "down.png"},
        {false, {{"orgid", ""}, {"ordertypexingji", "1"}}, "down.png", "up.png"},
        {true, {{"orgid", ""}, {"ordertypefwshu", "2"}}, "down.png", "down.png"},
    };
    int index = 0;
    for (const Step& step : steps) {
        // The post-increment makes index the number of taps done so far when the request count is
        // checked.
        SCOPED_TRACE(index++);
        tap(*(step.serviceKey ? chooser->fwBtn.lock() : chooser->xingjiBtn.lock()));
        ASSERT_TRUE(settle());
        ASSERT_EQ(coachRequests().size(), index);
        EXPECT_EQ(coachRequests().last(), step.sent);
        // The arrow is up after a "1" is sent and down after a "2".
        EXPECT_EQ(chooser->fwBtn.lock()->imageForState(ui::ControlState::Normal), ui::Image::named(step.serviceArrow));
        EXPECT_EQ(chooser->xingjiBtn.lock()->imageForState(ui::ControlState::Normal), ui::Image::named(step.starArrow));
        const auto active = step.serviceKey ? chooser->fwLable.lock() : chooser->xingjiLable.lock();
        const auto dropped = step.serviceKey ? chooser->xingjiLable.lock() : chooser->fwLable.lock();
        EXPECT_EQ(active->textColor(), ui::Color::rgb(250, 206, 92));
        EXPECT_EQ(dropped->textColor(), ui::Color::rgb(197, 197, 197));
    }
    // Ending on the service key leaves the star key's order and click status back at "-1".
    EXPECT_EQ(chooser->xingjiOrder, "-1");
    EXPECT_EQ(chooser->xingjiClickStatus, "-1");
}

TEST_F(CoachChooser, AChosenSchoolAsksForItsCoachesInTheOrderOfTheKeyInUse) {
    auto chooser = openChooser();
    for (int i = 0; i < 2; ++i) {
        // Two taps on the star key leave its order at "1".
        tap(*chooser->xingjiBtn.lock());
        ASSERT_TRUE(settle());
    }
    chooseSchool(*chooser, 1);
    const auto schools = requestsTo(m_server, kSchoolPath);
    ASSERT_EQ(schools.size(), 1);
    EXPECT_EQ(itemOf(schools[0]), (QJsonObject{{"cityName", "合肥市"}}));
    ASSERT_EQ(coachRequests().size(), 3);
    // The school choice sends a third coach request that carries the school's ID and keeps the key
    // and order in use.
    EXPECT_EQ(coachRequests().last(), (QJsonObject{{"orgid", "8"}, {"ordertypexingji", "1"}}));
    EXPECT_EQ(chooser->selectSchoolLable.lock()->text(), "合肥通达驾校");
    EXPECT_EQ(chooser->schoolName, "合肥通达驾校");
    EXPECT_EQ(chooser->orgId, "8");
    EXPECT_EQ(chooser->schollID, "8");
    EXPECT_EQ(chooser->km2money, "70");
    EXPECT_EQ(chooser->km3money, "90");
    EXPECT_EQ(chooser->coachTableView.lock()->numberOfRowsInSection(0), 3);
}

TEST_F(CoachChooser, ASchoolSheetWithoutSchoolsChangesNothing) {
    // A reply with an error code and no "OrgInfo" still lets the sheet open, but its confirm then
    // changes no field and sends no coach request.
    m_server.answerJson(kSchoolPath, R"({"err":"401","msg":"系统暂时未录入"})");
    auto chooser = openChooser();
    tap(*chooser->selectSchoolLable.lock());
    settle();
    auto sheet = openSheet<JXView>(*chooser);
    ASSERT_TRUE(sheet);
    ui::RunLoop::main().advance(1);
    tap(*sheet->jxConfirm.lock());
    settle();
    EXPECT_EQ(chooser->selectSchoolLable.lock()->text(), "请选择驾校");
    EXPECT_TRUE(chooser->orgId.isEmpty());
    EXPECT_EQ(coachRequests().size(), 0);
}

TEST_F(CoachChooser, ANewCityResetsTheSchoolLabelButKeepsTheSchoolsCoaches) {
    auto chooser = openChooser();
    chooseSchool(*chooser, 1);
    tap(*chooser->selectCityLable.lock());
    auto cities = openSheet<ui::CityPickerSheet>(*chooser);
    ASSERT_TRUE(cities);
    EXPECT_EQ(cities->title(), "定位城市");
    // The sheet's confirm takes the city that locate() reports, so the test reads that name first.
    const QString picked = cities->locate().city;
    ui::RunLoop::main().advance(1);
    tap(*cities->confirmButton());
    EXPECT_EQ(chooser->selectCityLable.lock()->text(), picked);
    // The chooser's city name is the picked name with "市" appended. The label shows the name
    // without it.
    EXPECT_EQ(chooser->cityName, picked + "市");
    EXPECT_EQ(chooser->selectSchoolLable.lock()->text(), "请选择驾校");
    // The school label is reset, but the school ID and its three coach rows stay.
    EXPECT_EQ(chooser->orgId, "8");
    EXPECT_EQ(chooser->coachTableView.lock()->numberOfRowsInSection(0), 3);

    // The popup names the new city with the school chosen before.
    ui::RunLoop::main().advance(1);
    // advance(1) first lets the city sheet finish closing. The tap then opens the confirmation
    // popup, whose labels are collected in order: the title and the detail lines.
    tap(*coachRow(*chooser, 0));
    ASSERT_TRUE(chooser->contentView);
    QStringList texts;
    for (const auto& view : chooser->contentView->subviews())
        if (auto label = std::dynamic_pointer_cast<ui::Label>(view)) texts << label->text();
    EXPECT_EQ(texts, (QStringList{"确定选择陈明吗?",
                                  "所属地区:" + picked + "市 \n 选择的驾校:合肥通达驾校 \n 选择的教练:陈明 "}));

    // Closing the city sheet without a choice resets the label too.
    ui::RunLoop::main().advance(1);
    tap(*buttonTitled(*chooser->contentView, QStringLiteral("取消")));
    ui::RunLoop::main().advance(1);
    tap(*chooser->selectCityLable.lock());
    ui::RunLoop::main().advance(1);
    // The label is set to a marker so that the reset done by the close button can be seen.
    chooser->selectSchoolLable.lock()->setText("x");
    tap(*openSheet<ui::CityPickerSheet>(*chooser)->closeButton());
    EXPECT_EQ(chooser->selectSchoolLable.lock()->text(), "请选择驾校");
    EXPECT_EQ(chooser->selectCityLable.lock()->text(), picked);
}

TEST_F(CoachChooser, CoachRowsShowNameServiceYearsAndStars) {
    auto chooser = openChooser();
    chooseSchool(*chooser, 0);
    struct Row {
        QString name, services, years;
        int stars;
    };
    // Counts are shown with a space and a unit suffix, and the star count matches each coach's
    // grade.
    const Row rows[] = {{"陈明", "410 次", "10 年", 5}, {"刘芳", "220 次", "6 年", 3}, {"周强", "12 次", "1 年", 1}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        auto cell = coachRow(*chooser, i);
        ASSERT_TRUE(cell);
        EXPECT_EQ(cell->coach_name.lock()->text(), rows[i].name);
        EXPECT_EQ(cell->fuw_num.lock()->text(), rows[i].services);
        EXPECT_EQ(cell->teachYear.lock()->text(), rows[i].years);
        EXPECT_EQ(starsShown(*cell), rows[i].stars);
        EXPECT_EQ(cell->coach_icon.lock()->image(), nullptr);
        ASSERT_TRUE(cell->remoteImageView);
        EXPECT_EQ(cell->remoteImageView->superview(), cell->contentView());
        // The photo view is added to the cell's content view. The storyboard's icon is left
        // without an image.
        EXPECT_EQ(cell->remoteImageView->frame(), ui::Rect(5, 20, 110, 110));
    }
    // A reused cell has one photo view, the new one.
    int photoViews = 0;
    // After a reload the same row's cell is counted again. Exactly one image view with the photo's
    // frame, besides the icon, means a reused cell does not pile up photo views.
    auto cell = coachRow(*chooser, 0);
    chooser->coachTableView.lock()->reloadData();
    cell = coachRow(*chooser, 0);
    for (const auto& view : cell->contentView()->subviews())
        if (std::dynamic_pointer_cast<ui::ImageView>(view) && view != cell->coach_icon.lock() &&
            view->frame().width() == 110 && view->frame().x() == 5)
            ++photoViews;
    EXPECT_EQ(photoViews, 1);
}

TEST_F(CoachChooser, AStarGradeOutsideOneToFiveShowsNoStarsEvenInAReusedRow) {
    // The grades tried are 0, 6, empty, a non-digit and an absent field. The last adds nothing to
    // the JSON.
    const char* grades[] = {R"("xingji":"0",)", R"("xingji":"6",)", R"("xingji":"",)", R"("xingji":"三",)", ""};
    for (const char* grade : grades) {
        SCOPED_TRACE(grade);
        // Each round starts with a grade-3 coach, so the cell first shows three stars.
        m_server.answerJson(kCoachPath, R"({"Info":[{"JiaoLianID":"2","JiaoLianName":"乙","xingji":"3"}]})");
        auto chooser = openChooser();
        chooseSchool(*chooser, 0);
        auto row = coachRow(*chooser, 0);
        ASSERT_EQ(starsShown(*row), 3);
        // The next list puts another coach into the same cell.
        m_server.answerJson(kCoachPath,
                            QByteArray(R"({"Info":[{"JiaoLianID":"3",)") + grade + R"("JiaoLianName":"丙"}]})");
        chooseSchool(*chooser, 0);
        ASSERT_EQ(chooser->mSourceData.at(0)->JiaoLianName(), "丙");
        EXPECT_EQ(coachRow(*chooser, 0), row) << "the cell is reused";
        EXPECT_EQ(starsShown(*coachRow(*chooser, 0)), 0);
        // Dismissing the chooser lets the next grade start on a fresh screen.
        m_below->dismissViewController(false);
    }
}

TEST_F(CoachChooser, TheCoachListKeepsItsRowsWhenTheServiceIsBusy) {
    auto chooser = openChooser();
    chooseSchool(*chooser, 0);
    const ReplyCase cases[] = {
        {"no body", {200, ""}, {"error: 网络繁忙，请稍后再试！"}, 3},
        {"no list", {200, R"({"err":"400","msg":"没有教练"})"}, {}, 0},
        {"not JSON", {500, "oops", "text/plain"}, {}, 0},
    };
    for (const ReplyCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case first restores the good list, so the row count before the case is 3.
        m_server.answerJson(kCoachPath, kCoaches);
        tap(*chooser->fwBtn.lock());
        settle();
        clearNotices();
        // An empty body keeps the 3 rows and brings a busy notice. A body without a list, or a
        // non-JSON error reply, empties the table without a notice. The progress indicator is gone
        // in every case.
        m_server.answer(kCoachPath, c.answer);
        tap(*chooser->fwBtn.lock());
        ASSERT_TRUE(settle());
        EXPECT_EQ(notices(), c.notices);
        EXPECT_EQ(chooser->coachTableView.lock()->numberOfRowsInSection(0), c.rows);
        EXPECT_FALSE(showsProgress());
        clearNotices();
    }
}

TEST_F(CoachChooser, ACoachTapOpensOnePopupThatCancelCloses) {
    auto chooser = openChooser();
    chooseSchool(*chooser, 1);
    tap(*coachRow(*chooser, 1));
    // The tap on a coach row records that coach's ID and name before the popup opens.
    EXPECT_EQ(chooser->coachId, "5");
    EXPECT_EQ(chooser->coachName, "刘芳");
    auto overlay = chooser->STAlertView;
    ASSERT_TRUE(overlay);
    EXPECT_EQ(overlay->superview(), chooser->view());
    // The overlay covers the whole 375 × 667 screen.
    EXPECT_EQ(overlay->frame(), ui::Rect(0, 0, 375, 667));
    // The box keeps its place and width and grows by as much as its three lines need to stand
    // clear of the buttons.
    const ui::Rect box = chooser->contentView->frame();
    // The box starts at x 60 and half the screen height (667 / 2 = 333.5) and is 255 wide, i.e.
    // 375 − 2 × 60.
    EXPECT_EQ(box.origin, ui::Point(60, 333.5));
    EXPECT_EQ(box.width(), 255);
    EXPECT_GE(box.height(), 150);
    EXPECT_LE(box.height(), 160);
    EXPECT_EQ(chooser->contentView->cornerRadius(), 3);
    auto opening = std::dynamic_pointer_cast<ui::KeyframeAnimation>(ui::LayerAnimations::animations(*overlay).at(0));
    ASSERT_TRUE(opening);
    // A one-second keyframe pop with six values and no delegate.
    EXPECT_EQ(opening->duration(), 1.0);
    EXPECT_EQ(opening->values().size(), 6u);
    EXPECT_EQ(opening->delegate(), nullptr);

    std::shared_ptr<ui::Button> cancel, confirm;
    for (const auto& view : chooser->contentView->subviews())
        if (auto button = std::dynamic_pointer_cast<ui::Button>(view))
            (button->currentTitle() == "取消" ? cancel : confirm) = button;
    ASSERT_TRUE(cancel && confirm);
    // Both buttons are 80 × 40 on the box's bottom edge. The confirm button sits at 255 − 10 − 80
    // = 165.
    EXPECT_EQ(cancel->frame(), ui::Rect(10, box.height() - 40, 80, 40));
    EXPECT_EQ(confirm->frame(), ui::Rect(165, box.height() - 40, 80, 40));
    EXPECT_EQ(confirm->currentTitle(), "确定");

    // The popup is on screen: another coach does not open a second one.
    chooser->didSelectRowAtIndexPath(*chooser->coachTableView.lock(), ui::IndexPath::forRow(0, 0));
    EXPECT_EQ(chooser->STAlertView, overlay);

    ui::RunLoop::main().advance(1);
    // The overlay is removed only when the one-second closing animation ends, not at the tap.
    tap(*cancel);
    EXPECT_EQ(overlay->superview(), chooser->view()) << "it goes when its closing pop ends";
    ui::RunLoop::main().advance(1.0);
    EXPECT_EQ(overlay->superview(), nullptr);
    EXPECT_EQ(chooser->presentedViewController(), nullptr);
}

TEST_F(CoachChooser, ThePopupShowsItsThreeLinesAboveItsButtonsOnEveryPhone) {
    const ui::Size phones[] = {{320, 480}, {320, 568}, {375, 667}, {414, 736}};
    for (const ui::Size phone : phones) {
        SCOPED_TRACE(phone.width * 1000 + phone.height);
        auto chooser = openChooser(phone);
        chooseSchool(*chooser, 1);
        tap(*coachRow(*chooser, 1));
        ui::RunLoop::main().advance(1);
        m_window->layoutIfNeeded();
        const auto& box = chooser->contentView;
        std::shared_ptr<ui::Label> detail;
        for (const auto& view : box->subviews())
            if (auto label = std::dynamic_pointer_cast<ui::Label>(view); label && label->numberOfLines() == 0)
                detail = label;
        ASSERT_TRUE(detail);
        EXPECT_EQ(detail->text(), "所属地区:合肥市 \n 选择的驾校:合肥通达驾校 \n 选择的教练:刘芳 ");
        // Every line shows whole, inside the box, and the last one stands clear of the buttons.
        QString shown = detail->lines().join(QString());
        // Spaces and newlines are ignored on both sides, so the check is that every character of
        // the text appears in the lines shown.
        EXPECT_EQ(shown.remove(u' '), QString(detail->text()).remove(u' ').remove(u'\n'));
        EXPECT_GE(detail->frame().y(), 30) << "under the title";
        EXPECT_LE(detail->frame().maxX(), box->frame().width());
        const auto cancel = buttonTitled(*box, QStringLiteral("取消"));
        const auto confirm = buttonTitled(*box, QStringLiteral("确定"));
        ASSERT_TRUE(cancel && confirm);
        EXPECT_GE(cancel->frame().y(), detail->frame().maxY() + 5);
        EXPECT_EQ(confirm->frame().y(), cancel->frame().y());
        // The buttons stay on the bottom edge of the box, and the box's bottom stays on the phone.
        EXPECT_EQ(cancel->frame().maxY(), box->frame().height());
        EXPECT_LE(box->convertRectTo(box->bounds(), nullptr).maxY(), phone.height);
        tap(*cancel);
        ui::RunLoop::main().advance(1);
        m_below->dismissViewController(false);
    }
}

TEST_F(CoachChooser, TheSortBarIsLowerOnTheNarrowPhonesWhenAsked) {
    const std::pair<ui::Size, double> cases[] = {
        {{320, 480}, 40}, {{320, 568}, 40}, {{375, 667}, 44}, {{414, 736}, 44}};
    for (const auto& [phone, height] : cases) {
        SCOPED_TRACE(phone.width * 1000 + phone.height);
        auto chooser = openChooser(phone);
        // The storyboard gives 44. contraistH changes it to 40 only on 320-wide phones.
        ASSERT_EQ(chooser->sortBarHContraist.lock()->constant(), 44) << "the scene's bar";
        chooser->contraistH();
        EXPECT_EQ(chooser->sortBarHContraist.lock()->constant(), height);
        m_below->dismissViewController(false);
    }
}

TEST_F(CoachChooser, ThePlainPictureFetchShowsAPictureOnlyForAFound200) {
    QByteArray png;
    {
        // A 4 × 3 PNG made in memory, so a shown picture can be recognised by its size.
        QImage picture(4, 3, QImage::Format_RGB32);
        picture.fill(Qt::red);
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "PNG");
    }
    struct Case {
        const char* name;
        ScriptedServer::Answer answer;
        bool shows;
    };
    // Only a 200 reply with a decodable image shows a picture. A 404 carrying the same PNG, an
    // HTML page and an empty body all leave the view with no image afterwards.
    const Case cases[] = {
        {"a picture", {200, png, "image/png"}, true},
        {"not found", {404, png, "image/png"}, false},
        {"not a picture", {200, "<html></html>", "text/html"}, false},
        {"an empty reply", {200, ""}, false},
    };
    auto chooser = openChooser();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_server.answer("/pic/coach.png", c.answer);
        auto view = ui::ImageView::create(ui::Rect(0, 0, 40, 30));
        view->setImage(ui::Image::named(QStringLiteral("h_icon_jx.png")));  // what the view showed before
        const int before = m_server.requestCount();
        chooser->getPictureFromServer(m_server.baseAddress() + "/pic/coach.png", view);
        // Waits first for the request to arrive, then for it to finish, so the image is read after
        // the reply has been handled.
        ASSERT_TRUE(waitUntil([&] { return m_server.requestCount() > before; }));
        ASSERT_TRUE(waitUntil([] { return ui::HttpClient::shared().requestsInFlight() == 0; }));
        if (c.shows) {
            ASSERT_NE(view->image(), nullptr);
            EXPECT_EQ(view->image()->size(), ui::Size(4, 3));
        } else {
            EXPECT_EQ(view->image(), nullptr);
        }
    }
    // A view gone before the reply is left alone.
    m_server.answer("/pic/coach.png", {200, png, "image/png"});
    auto gone = ui::ImageView::create(ui::Rect(0, 0, 40, 30));
    std::weak_ptr<ui::ImageView> watch = gone;
    chooser->getPictureFromServer(m_server.baseAddress() + "/pic/coach.png", gone);
    gone.reset();
    // The fetch is expected not to keep the view alive: the view is gone as soon as the test drops
    // it. The wait then lets the reply come back with no view to fill.
    EXPECT_TRUE(watch.expired()) << "the fetch does not keep the view";
    ASSERT_TRUE(waitUntil([] { return ui::HttpClient::shared().requestsInFlight() == 0; }));
}

TEST_F(CoachChooser, ConfirmingHandsTheChoiceToTheHourSlots) {
    auto chooser = openChooser();
    chooseSchool(*chooser, 1);
    tap(*coachRow(*chooser, 0));
    ui::RunLoop::main().advance(1);
    tap(*buttonTitled(*chooser->contentView, QStringLiteral("确定")));
    // Confirming presents the slot screen with the city, school, coach, the student's phone and
    // ID, and the chosen school's two prices.
    auto hours = std::dynamic_pointer_cast<YuCheFinishViewController>(chooser->presentedViewController());
    ASSERT_TRUE(hours);
    EXPECT_EQ(hours->cityName, "合肥市");
    EXPECT_EQ(hours->schoolName, "合肥通达驾校");
    EXPECT_EQ(hours->coachID, "4");
    EXPECT_EQ(hours->coachName, "陈明");
    EXPECT_EQ(hours->orgId, "8");
    EXPECT_EQ(hours->yuyueMobile, "13800000001");
    EXPECT_EQ(hours->sysRegId, "11");
    EXPECT_EQ(hours->km2Money, "70");
    EXPECT_EQ(hours->km3Money, "90");
    // The popup's overlay leaves once its one-second closing animation has run.
    ui::RunLoop::main().advance(1.0);
    EXPECT_EQ(chooser->STAlertView->superview(), nullptr);
    settle();

    // Back from the hours, the list shows no coach as still chosen.
    hours->dismissViewController(false);
    // After the slot screen is dismissed, no coach row is selected.
    EXPECT_EQ(chooser->coachTableView.lock()->indexPathForSelectedRow(), std::nullopt);
    EXPECT_FALSE(coachRow(*chooser, 0)->isSelected());
}

TEST_F(CoachChooser, TheOwnBookingsTabListsFreeBookingsByApproval) {
    auto chooser = openChooser();
    tap(*chooser->lookYyBtn.lock());
    EXPECT_TRUE(chooser->yyview.lock()->isHidden());
    EXPECT_FALSE(chooser->lookYueCheRecordView.lock()->isHidden());
    EXPECT_EQ(chooser->lookYyBtn.lock()->backgroundColor(), ui::Color::rgb(61, 162, 30));
    EXPECT_EQ(chooser->wangYyBtn.lock()->backgroundColor(), ui::Color::rgb(224, 224, 224));
    // The progress indicator shows while the list request is out.
    EXPECT_TRUE(showsProgress());
    ASSERT_TRUE(settle());
    const auto sent = requestsTo(m_server, kBookingPath);
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(bodyOf(sent[0]).value("type"), QJsonValue(4));
    // Without a school, the item carries only the booking kind and the student ID; there is no
    // "orgid".
    EXPECT_EQ(itemOf(sent[0]), (QJsonObject{{"type", "2"}, {"SysRegId", "11"}})) << "no school chosen yet";
    EXPECT_EQ(notices(), QStringList{"success: 加载成功！"});

    struct Row {
        QString coach, status, time;
        bool deletable;
    };
    // The cost is the same placeholder text for every row. The time is SDT, a dash and EDT's hour
    // and minute, padded to two digits: "9:59:00" becomes "09:59". Only the pending rows can be
    // deleted.
    const Row rows[] = {{"陈明", "待审核", "2026/12/15 9:00:00-09:59", true},
                        {"陈明", "同意", "2026/12/15 10:00:00-10:59", false},
                        {"刘芳", "待审核", "2026/12/16 8:00:00-08:59", true},
                        {"刘芳", "拒绝", "2026/12/16 14:00:00-14:59", false},
                        {"刘芳", "", "2026/12/17 15:00:00-15:59", false}};
    auto table = chooser->yueCheTableView.lock();
    ASSERT_EQ(table->numberOfRowsInSection(0), 5);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        auto cell = bookingRow(*chooser, i);
        ASSERT_TRUE(cell);
        EXPECT_EQ(cell->coachNameLable.lock()->text(), rows[i].coach);
        EXPECT_EQ(cell->coastLable.lock()->text(), "待定");
        EXPECT_EQ(cell->statusLable.lock()->text(), rows[i].status);
        EXPECT_EQ(cell->yueCheDate.lock()->text(), rows[i].time);
        const auto style = chooser->editingStyleForRowAtIndexPath(*table, ui::IndexPath::forRow(i, 0));
        EXPECT_EQ(style == ui::TableViewCell::EditingStyle::Delete, rows[i].deletable);
    }
    // Coach rows offer no editing, and a tap on a booking does nothing.
    EXPECT_FALSE(chooser->canEditRowAtIndexPath(*chooser->coachTableView.lock(), ui::IndexPath::forRow(0, 0)));
    // Tapping a booking row opens no popup.
    tap(*bookingRow(*chooser, 0));
    EXPECT_EQ(chooser->STAlertView, nullptr);

    // A tap on the tab that shows sends nothing; back on the chooser, nothing reloads.
    clearNotices();
    // A tap on the tab already showing sends nothing. Back on the chooser tab nothing reloads, so
    // the total stays at one request and the coach table stays empty.
    tap(*chooser->lookYyBtn.lock());
    tap(*chooser->wangYyBtn.lock());
    settle();
    EXPECT_EQ(m_server.requestCount(), 1);
    EXPECT_FALSE(chooser->yyview.lock()->isHidden());
    EXPECT_EQ(chooser->oprationType, "1");
    EXPECT_EQ(chooser->coachTableView.lock()->numberOfRowsInSection(0), 0) << "never booking records";
}

TEST_F(CoachChooser, TheOwnBookingsOfTheChosenSchoolAndTheirNotices) {
    auto chooser = openChooser();
    chooseSchool(*chooser, 1);
    // A reply with another code and an empty body both keep the five rows from before. Only an
    // empty list clears them.
    const ReplyCase cases[] = {
        {"bookings", {200, kOwnBookings}, {"success: 加载成功！"}, 5},
        {"another code", {200, R"({"err":"401","msg":"没有记录"})"}, {"error: 加载失败！"}, 5},
        {"no body", {200, ""}, {"error: 网络繁忙，请稍后再试！"}, 5},
        {"an empty list", {200, R"({"err":"400","yuyueInfo":[]})"}, {"success: 加载成功！"}, 0},
    };
    for (const ReplyCase& c : cases) {
        SCOPED_TRACE(c.name);
        m_server.answer(kBookingPath, c.answer);
        tap(*chooser->lookYyBtn.lock());
        ASSERT_TRUE(settle());
        // With a school chosen, its ID joins the item.
        EXPECT_EQ(itemOf(requestsTo(m_server, kBookingPath).last()),
                  (QJsonObject{{"type", "2"}, {"orgid", "8"}, {"SysRegId", "11"}}));
        EXPECT_EQ(notices(), c.notices);
        EXPECT_EQ(chooser->yueCheTableView.lock()->numberOfRowsInSection(0), c.rows);
        clearNotices();
        // Switching back to the chooser tab makes the next tap on the bookings tab load again,
        // since a tap on the tab already showing sends nothing.
        tap(*chooser->wangYyBtn.lock());
    }
}

TEST_F(CoachChooser, APendingBookingIsDeletedByASwipeAndComesBackWhenTheServiceKeepsIt) {
    auto chooser = openChooser();
    tap(*chooser->lookYyBtn.lock());
    ASSERT_TRUE(settle());
    clearNotices();
    auto table = chooser->yueCheTableView.lock();

    // A refusal says why and asks for the list again (here it answers the refusal too, so the
    // rows stay as they were).
    const ReplyCase cases[] = {
        {"refused",
         {200, R"({"err":"201","msg":"预约已审核,不能删除"})"},
         {"error: 预约已审核,不能删除", "error: 加载失败！"},
         5},
        {"lost", {200, ""}, {"error: 网络繁忙，请稍后再试！"}, 5},
        {"deleted", {200, R"({"err":"200","msg":"删除成功"})"}, {"success: 删除成功！"}, 4},
    };
    // The deleted case runs last, because it changes which booking sits at index 2.
    for (const ReplyCase& c : cases) {
        SCOPED_TRACE(c.name);
        m_server.answer(kBookingPath, c.answer);
        // Row 2 is booking "73", one of the pending ones.
        auto cell = bookingRow(*chooser, 2);
        ui::TouchSimulator(m_window).swipe(*cell, ui::SwipeGestureRecognizer::Left);
        ASSERT_TRUE(cell->isShowingDeleteConfirmation());
        EXPECT_EQ(cell->deleteConfirmationButton()->currentTitle(), "删除");
        const int before = static_cast<int>(requestsTo(m_server, kBookingPath).size());
        tap(*cell->deleteConfirmationButton());
        // The row leaves the table as soon as the delete button is tapped, before the reply.
        EXPECT_EQ(table->numberOfRowsInSection(0), 4) << "the row goes at once";
        ASSERT_TRUE(settle());
        const auto sent = requestsTo(m_server, kBookingPath).mid(before);
        const bool refused = QLatin1String(c.name) == QLatin1String("refused");
        ASSERT_EQ(sent.size(), refused ? 2 : 1) << "a refusal, and only a refusal, loads the list again";
        EXPECT_EQ(bodyOf(sent.first()).value("type"), QJsonValue(2));
        // Deletion uses envelope type 2 with the booking's ID, the student ID and the booking
        // kind.
        EXPECT_EQ(itemOf(sent.first()), (QJsonObject{{"ids", "73"}, {"sysregid", "11"}, {"type", "2"}}));
        if (refused) {
            EXPECT_EQ(bodyOf(sent.last()).value("type"), QJsonValue(4));
        }
        EXPECT_EQ(notices(), c.notices);
        EXPECT_EQ(table->numberOfRowsInSection(0), c.rows);
        // When the service keeps the booking, it is put back at its old index.
        if (c.rows == 5) {
            EXPECT_EQ(chooser->mDateSource[2]->ID(), "73") << "back where it was";
        }
        clearNotices();
    }

    // An approved booking offers no swipe.
    auto approved = bookingRow(*chooser, 1);
    // An approved booking is not deletable, so the swipe shows no delete button.
    ui::TouchSimulator(m_window).swipe(*approved, ui::SwipeGestureRecognizer::Left);
    EXPECT_FALSE(approved->isShowingDeleteConfirmation());
}

TEST_F(CoachChooser, CoachRowsFitEachPhone) {
    struct Case {
        ui::Size screen;
        ui::Rect photo;
        double starSide, star5Spacing, lineSpacing;
    };
    // The 320-wide phones get an 80-point photo at y 30 with smaller stars and spacing. The wider
    // phones get 110 at y 20.
    const Case cases[] = {
        {{320, 480}, {5, 30, 80, 80}, 10, 1, 6},
        {{320, 568}, {5, 30, 80, 80}, 10, 1, 6},
        {{375, 667}, {5, 20, 110, 110}, 16, 4, 8},
        {{414, 736}, {5, 20, 110, 110}, 16, 4, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen.width * 1000 + c.screen.height);
        auto chooser = openChooser(c.screen);
        chooseSchool(*chooser, 0);
        auto cell = coachRow(*chooser, 0);
        ASSERT_TRUE(cell);
        EXPECT_EQ(cell->remoteImageView->frame(), c.photo);
        for (const auto& side : {cell->start1WContraist, cell->start2WContraist, cell->start3WContraist,
                                 cell->start4Wcontraist, cell->start1HContraist, cell->start2HContraisy,
                                 cell->start3HContraist, cell->start4HContraist, cell->start5HeightContraist})
            EXPECT_EQ(side.lock()->constant(), c.starSide);
        EXPECT_EQ(cell->start5HContraist.lock()->constant(), c.star5Spacing);
        for (const auto& spacing : {cell->coachNameHContraist, cell->serviceCountHContraist, cell->teaYearHContraist})
            EXPECT_EQ(spacing.lock()->constant(), c.lineSpacing);
        EXPECT_EQ(cell->startCountHContraist.lock()->constant(), 6);
        // The photo width constraint stays 110 on every phone, even where the photo frame is 80
        // wide.
        EXPECT_EQ(cell->coachImgwidthContrist.lock()->constant(), 110);
        // Everything of the row stays inside it.
        cell->layoutIfNeeded();
        EXPECT_LE(cell->start5.lock()->frame().maxX(), c.screen.width);
        EXPECT_LE(cell->start5.lock()->frame().maxY(), 140);
        EXPECT_LE(chooser->selectSchoolLable.lock()->frame().maxX(), c.screen.width);
        EXPECT_EQ(chooser->wangYyBtn.lock()->frame().width(), c.screen.width / 2);
    }
}

TEST_F(CoachChooser, TheBackControlDismissesTheScreen) {
    auto chooser = openChooser();
    std::shared_ptr<ui::Button> back;
    // Searches the whole view tree. If several buttons have the back title, the last one visited
    // wins.
    std::function<void(const ui::View&)> find = [&](const ui::View& root) {
        for (const auto& view : root.subviews()) {
            if (auto button = std::dynamic_pointer_cast<ui::Button>(view); button && button->currentTitle() == "返回")
                back = button;
            find(*view);
        }
    };
    find(*chooser->view());
    ASSERT_TRUE(back);
    tap(*back);
    // Waits out the dismissal animation before checking that nothing is presented any more.
    ui::RunLoop::main().advance(ui::ViewController::presentationDuration);
    EXPECT_EQ(m_below->presentedViewController(), nullptr);
}

// End to end against the real service and its demo data (a service of its own: the test books).
class FreeBookingEndToEnd : public CoachChooser {
protected:
    // The scripted answers are still installed. If the service is not built, the test is skipped;
    // otherwise the app is pointed at a demo service started for this test alone.
    void SetUp() override {
        CoachChooser::SetUp();
        if (!ServiceProcess::isAvailable()) GTEST_SKIP() << "built without jiaxiao-service";
        m_service = std::make_unique<ServiceProcess>(ServiceProcess::Options{.demo = true});
        AppConfig::overrideServiceBaseAddress(m_service->baseAddress());
    }

    // Owned by the fixture, so the service lives for the whole test.
    std::unique_ptr<ServiceProcess> m_service;
};

TEST_F(FreeBookingEndToEnd, TheDemoStudentBooksAFreeHourWithAnotherSchoolsCoach) {
    signInThroughLogin(QStringLiteral("13800000001"), QStringLiteral("xueche123"));
    auto chooser = openChooser();

    // Another school of the city than the student's own (合肥新华驾校), and one of its coaches.
    tap(*chooser->selectSchoolLable.lock());
    auto sheet = openSheet<JXView>(*chooser);
    ASSERT_TRUE(sheet && settle());
    int row = -1;
    // Finds the school's row by name, since its place in the demo data's list is not fixed.
    for (size_t i = 0; i < sheet->comboBoxDatasource().size(); ++i)
        if (sheet->comboBoxDatasource()[i]->Name() == "合肥通达驾校") row = static_cast<int>(i);
    ASSERT_GE(row, 0);
    clearNotices();  // the notices of the sign-in and the lists, each in its turn, take touches while up
    m_window->layoutIfNeeded();
    auto wheel = sheet->jxPicker.lock();
    const ui::Rect band = wheel->convertRectTo(wheel->bounds(), nullptr);
    // Uses the same 40-points-per-row tap as chooseSchool, here against the real list.
    if (row > 0) tapAt({band.midX(), band.midY() + 40 * row});
    tap(*sheet->jxConfirm.lock());
    ASSERT_TRUE(settle());
    clearNotices();
    ASSERT_EQ(chooser->schoolName, "合肥通达驾校");
    int coach = -1;
    // The coach is found by name among the school's real coaches.
    for (size_t i = 0; i < chooser->mSourceData.size(); ++i)
        if (chooser->mSourceData[i]->JiaoLianName() == "陈明") coach = static_cast<int>(i);
    ASSERT_GE(coach, 0) << "the school's coaches";
    EXPECT_EQ(starsShown(*coachRow(*chooser, coach)), 5);
    // The coach's photo arrives in the row's photo view.
    EXPECT_TRUE(waitUntil([&] {
        // Lays the table out on each poll, because the row's cell may be replaced while the photo
        // loads.
        m_window->layoutIfNeeded();
        return coachRow(*chooser, coach)->remoteImageView->image() != nullptr;
    }));

    tap(*coachRow(*chooser, coach));
    ui::RunLoop::main().advance(1);
    tap(*buttonTitled(*chooser->contentView, QStringLiteral("确定")));
    auto hours = std::dynamic_pointer_cast<YuCheFinishViewController>(chooser->presentedViewController());
    ASSERT_TRUE(hours);
    ui::RunLoop::main().advance(ui::ViewController::presentationDuration);
    ASSERT_TRUE(settle());
    clearNotices();
    // Today's hours may have begun, which the service refuses: the day after.
    hours->goAhead();
    ASSERT_TRUE(settle());
    clearNotices();

    // The last free hour of tomorrow: today's hours may have begun.
    hours->goAhead();
    ASSERT_TRUE(settle());
    clearNotices();
    std::shared_ptr<ui::Button> free;
    // Keeps the last enabled slot button. Its title is the hour that is booked and later searched
    // for.
    for (const auto& slot : hours->slotButtons())
        if (slot->isEnabled()) free = slot;
    ASSERT_TRUE(free) << "a free hour";
    const QString hour = free->currentTitle();
    tap(*free);
    // A tap on a free slot is expected to make it the only chosen time.
    ASSERT_EQ(hours->timeArray, QStringList{hour});
    hours->submit();
    ASSERT_TRUE(hours->contentView);
    std::shared_ptr<ui::Button> send;
    for (const auto& view : hours->contentView->subviews())
        if (auto button = std::dynamic_pointer_cast<ui::Button>(view); button && button->currentTitle() == "确定")
            send = button;
    // Lets the confirmation popup finish opening before its button is tapped.
    ui::RunLoop::main().advance(1);
    tap(*send);
    ASSERT_TRUE(settle());
    EXPECT_TRUE(notices().contains("success: 约车申请提交成功")) << qPrintable(notices().join(" | "));

    // Back on the chooser, the booking is among the student's free bookings, pending.
    hours->dismissViewController(false);
    ui::RunLoop::main().advance(1);
    clearNotices();
    tap(*chooser->lookYyBtn.lock());
    ASSERT_TRUE(settle());
    bool found = false;
    for (const auto& booking : chooser->mDateSource)
        if (booking->JiaoLianName() == "陈明" && TevTools::getTimeStr(booking->SDT()) == hour.left(5)) {
            found = true;
            EXPECT_EQ(OwnBookingRows::statusText(*booking), "待审核");
        }
    EXPECT_TRUE(found) << "the new booking in the own list";
}
