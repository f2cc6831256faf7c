// The school sheet (JXView): what it asks the service, what its wheel shows, what it hands back
// to its screen on confirm and cancel, and where it sits on each screen size.
#include "WidgetsWindowFixture.h"

#include "DemoServiceSuite.h"
#include "LoopbackPort.h"
#include "ScriptedServer.h"
#include "platform/ActionSheetDelegate.h"
#include "platform/Button.h"
#include "platform/Label.h"
#include "platform/LayerAnimations.h"
#include "platform/PickerView.h"
#include "platform/TouchSimulator.h"
#include "platform/Transition.h"
#include "shell/core/JXView.h"
#include "shell/core/SchoolModel.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace {

// A reply listing three schools in service order; the third carries no money fields.
const QByteArray kThreeSchools = R"({"err":"400","msg":"数据加载完成","OrgInfo":[
    {"ID":"7","Name":"合肥新华驾校","km2money":"80","km3money":"100"},
    {"ID":"8","Name":"合肥通达驾校","km2money":"70","km3money":"90"},
    {"ID":"9","Name":"合肥安运驾校"}]})";

// The screen that opened the sheet: it records each answer and the school the sheet held then.
class RecordingScreen : public ui::ActionSheetDelegate {
public:
    struct Answer {
        int index;
        QString schoolName;
        QString schoolId;
        bool sheetStillInHost;
    };
    // Reads the school the sheet holds at the moment of the answer, not later.
    void actionSheet(const std::shared_ptr<ui::View>& sheet, int index) override {
        auto school = std::dynamic_pointer_cast<JXView>(sheet)->model();
        answers.push_back({index, school->Name(), school->ID(), sheet->superview() != nullptr});
    }
    std::vector<Answer> answers;
};

}  // namespace

class WidgetsSchoolSheet : public WidgetsWindowFixture {
protected:
    void SetUp() override {
        WidgetsWindowFixture::SetUp();
        // Every request the sheet makes goes to this test's scripted server.
        AppConfig::overrideServiceBaseAddress(m_server.baseAddress());
    }

    // Opens a sheet over a screen-sized view in the window, as a screen's tap does.
    std::shared_ptr<JXView> openSheet(const QString& city) {
        // Reuses a window already shown; each call puts a fresh screen-sized host in it.
        if (!m_window) showWindow();
        m_host = ui::View::create(ui::Screen::main().bounds());
        m_window->addSubview(m_host);
        // The sheet's title, with the recording screen as its delegate.
        auto sheet = JXView::create("选择驾校列表", m_screen);
        sheet->showInView(m_host, city);
        return sheet;
    }

    // Pumps until the school list's reply has been handled (its notice shows).
    void waitForSchools() { ASSERT_TRUE(waitForNotice(notices().size())) << "the reply was never handled"; }

    // Checks there was a single request to the school service with type 4 and one data item, and
    // returns that item; with no request it returns an empty object, so the caller's check fails
    // instead of reading past the list.
    QJsonObject onlyItemSent() const {
        const auto requests = m_server.requests();
        EXPECT_EQ(requests.size(), 1);
        if (requests.isEmpty()) return {};
        EXPECT_EQ(requests[0].path, "/app/orgservice/");
        const QJsonObject body = QJsonDocument::fromJson(requests[0].body).object();
        EXPECT_EQ(body.value("type"), QJsonValue(4));
        const QJsonArray data = body.value("data").toArray();
        EXPECT_EQ(data.size(), 1);
        return data.first().toObject();
    }

    // As on a phone, the screen is laid out (drawn) before a finger can land on it.
    std::shared_ptr<ui::View> tap(const ui::View& view) {
        // Hit-testing uses laid-out frames, so layout must come first.
        m_window->layoutIfNeeded();
        return ui::TouchSimulator(m_window).tap(view);
    }

    ScriptedServer m_server;
    std::shared_ptr<ui::View> m_host;
    std::shared_ptr<RecordingScreen> m_screen = std::make_shared<RecordingScreen>();
};

// A null city sends the default city, while an empty one is sent empty.
TEST_F(WidgetsSchoolSheet, AsksForTheGivenCityAndForTheDefaultOneWhenItHasNone) {
    struct Case {
        QString city;
        QString sent;
    };
    const Case cases[] = {{QString(), "合肥市"}, {"芜湖市", "芜湖市"}, {"", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sent.toStdString());
        // A server per case, so the request count covers only that case.
        ScriptedServer server;
        server.answerJson("/app/orgservice/", kThreeSchools);
        AppConfig::overrideServiceBaseAddress(server.baseAddress());
        auto sheet = openSheet(c.city);
        // cityName keeps what was passed, null included; the default appears only in the request.
        EXPECT_EQ(sheet->cityName(), c.city);
        EXPECT_TRUE(showsProgress());
        waitForSchools();
        const auto requests = server.requests();
        ASSERT_EQ(requests.size(), 1);
        const QJsonObject body = QJsonDocument::fromJson(requests[0].body).object();
        EXPECT_EQ(body.value("data").toArray().first().toObject(), QJsonObject({{"cityName", c.sent}}));
        // Gone before the next sheet's: a notice like one still showing is not shown again.
        ui::RunLoop::main().advance(2);
    }
}

TEST_F(WidgetsSchoolSheet, ShowsTheSchoolsInTheServicesOrder) {
    m_server.answerJson("/app/orgservice/", kThreeSchools);
    auto sheet = openSheet("合肥市");
    EXPECT_EQ(sheet->jxTitleLable.lock()->text(), "选择驾校列表");
    auto wheel = sheet->jxPicker.lock();
    // The wheel has no rows and the model no name until the reply is handled.
    EXPECT_EQ(wheel->numberOfRowsInComponent(0), 0) << "empty while loading";
    EXPECT_TRUE(sheet->model()->Name().isNull());

    waitForSchools();
    EXPECT_EQ(onlyItemSent(), QJsonObject({{"cityName", "合肥市"}}));
    EXPECT_EQ(noticesWithKind(), QStringList({"success: 数据加载完成"}));
    EXPECT_FALSE(showsProgress());
    ASSERT_EQ(wheel->numberOfComponents(), 1);
    ASSERT_EQ(wheel->numberOfRowsInComponent(0), 3);
    EXPECT_EQ(wheel->titleForRow(0, 0), "合肥新华驾校");
    EXPECT_EQ(wheel->titleForRow(2, 0), "合肥安运驾校");
    // Rows are 40 points high, and the first row starts selected.
    EXPECT_EQ(wheel->rowHeightForComponent(0), 40);
    EXPECT_EQ(wheel->selectedRowInComponent(0), 0);
    EXPECT_EQ(sheet->model()->Name(), "合肥新华驾校");
}

TEST_F(WidgetsSchoolSheet, ConfirmingBeforeTurningTheWheelHandsOverTheFirstSchool) {
    m_server.answerJson("/app/orgservice/", kThreeSchools);
    auto sheet = openSheet("合肥市");
    waitForSchools();
    // Clears the notice so it cannot take the tap.
    ui::RunLoop::main().advance(1);  // the notice goes

    tap(*sheet->jxConfirm.lock());
    ASSERT_EQ(m_screen->answers.size(), 1u);
    // Confirm answers 2 with the selected school, here row 0.
    EXPECT_EQ(m_screen->answers[0].index, 2);
    EXPECT_EQ(m_screen->answers[0].schoolName, "合肥新华驾校");
    EXPECT_EQ(m_screen->answers[0].schoolId, "7");
    EXPECT_TRUE(m_screen->answers[0].sheetStillInHost) << "told at once, while the sheet slides out";
    EXPECT_EQ(sheet->alpha(), 0);

    // The same 0.3 s slide and delayed removal as a plain close: 0.29 s keeps it, 0.31 s removes
    // it.
    ui::RunLoop::main().advance(0.29);
    EXPECT_EQ(sheet->superview(), m_host);
    ui::RunLoop::main().advance(0.02);
    EXPECT_EQ(sheet->superview(), nullptr);
    EXPECT_EQ(m_screen->answers.size(), 1u);
}

TEST_F(WidgetsSchoolSheet, TheWheelsSchoolIsTheOneHandedOver) {
    m_server.answerJson("/app/orgservice/", kThreeSchools);
    auto sheet = openSheet("合肥市");
    waitForSchools();
    ui::RunLoop::main().advance(1);
    m_window->layoutIfNeeded();

    // A tap on the row below the middle band turns it into the middle.
    auto wheel = sheet->jxPicker.lock();
    // The wheel's bounds in window coordinates, whose middle is the selection band.
    const ui::Rect band = wheel->convertRectTo(wheel->bounds(), nullptr);
    // 40 points below the middle is one row height, so row 1 becomes selected.
    ui::TouchSimulator(m_window).tap(ui::Point{band.midX(), band.midY() + 40});
    ASSERT_EQ(wheel->selectedRowInComponent(0), 1);
    EXPECT_EQ(sheet->model()->Name(), "合肥通达驾校");

    tap(*sheet->jxConfirm.lock());
    ASSERT_EQ(m_screen->answers.size(), 1u);
    EXPECT_EQ(m_screen->answers[0].schoolName, "合肥通达驾校");
    EXPECT_EQ(m_screen->answers[0].schoolId, "8");
}

TEST_F(WidgetsSchoolSheet, CancellingAnswersThreeAndSlidesOut) {
    m_server.answerJson("/app/orgservice/", kThreeSchools);
    auto sheet = openSheet("合肥市");
    waitForSchools();
    ui::RunLoop::main().advance(1);

    // Cancel answers 3.
    tap(*sheet->jxCancleBtn.lock());
    ASSERT_EQ(m_screen->answers.size(), 1u);
    EXPECT_EQ(m_screen->answers[0].index, 3);
    // back() is the slide out; front() would be the slide in.
    auto slide = std::dynamic_pointer_cast<ui::Transition>(ui::LayerAnimations::animations(*sheet).back());
    ASSERT_NE(slide, nullptr);
    EXPECT_EQ(slide->subtype(), ui::Transition::Subtype::FromBottom);
    EXPECT_DOUBLE_EQ(slide->duration(), 0.3);
    ui::RunLoop::main().advance(0.3);
    EXPECT_EQ(sheet->superview(), nullptr);
}

TEST_F(WidgetsSchoolSheet, ConfirmingWhileLoadingHandsOverNoSchool) {
    m_server.answerJson("/app/orgservice/", kThreeSchools);
    std::weak_ptr<JXView> weakSheet;
    {
        auto sheet = openSheet("合肥市");
        weakSheet = sheet;
        // The progress message covers the window and takes taps; the sheet's own action still
        // runs when called.
        EXPECT_NE(tap(*sheet->jxConfirm.lock()), sheet->jxConfirm.lock());
        sheet->locate(sheet->jxConfirm.lock().get());
    }
    ASSERT_EQ(m_screen->answers.size(), 1u);
    EXPECT_EQ(m_screen->answers[0].index, 2);
    EXPECT_TRUE(m_screen->answers[0].schoolName.isNull());

    // The request keeps the sheet until its reply is handled, gone from the screen or not.
    ui::RunLoop::main().advance(0.3);
    ASSERT_TRUE(waitForNotice(0)) << "the reply was never handled";
    // Runs what the reply's handling left queued, after which nothing holds the sheet.
    ui::RunLoop::main().runPending();
    EXPECT_TRUE(weakSheet.expired());
    EXPECT_EQ(m_screen->answers.size(), 1u);
}

TEST_F(WidgetsSchoolSheet, RepliesWithoutSchoolsLeaveTheWheelEmpty) {
    struct Case {
        const char* name;
        QByteArray body;
        QString notice;
    };
    // Text that is not JSON and any err other than "400" both give the error notice and no rows,
    // even when the reply lists a school; an empty list gives the success notice.
    const Case cases[] = {
        {"not JSON", "<html><body>Server Error</body></html>", "error: 系统暂时未录入"},
        {"another code", R"({"err":"401","msg":"没有数据","OrgInfo":[{"Name":"合肥新华驾校"}]})",
         "error: 系统暂时未录入"},
        {"an empty list", R"({"err":"400","msg":"数据加载完成","OrgInfo":[]})", "success: 数据加载完成"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedServer server;
        server.answerJson("/app/orgservice/", c.body);
        AppConfig::overrideServiceBaseAddress(server.baseAddress());
        showWindow();
        m_screen->answers.clear();
        auto sheet = openSheet("合肥市");
        waitForSchools();
        EXPECT_EQ(noticesWithKind(), QStringList({c.notice}));
        EXPECT_FALSE(showsProgress());
        EXPECT_TRUE(sheet->comboBoxDatasource().empty());
        EXPECT_EQ(sheet->jxPicker.lock()->numberOfRowsInComponent(0), 0);
        // With no rows the wheel's selection is -1.
        EXPECT_EQ(sheet->jxPicker.lock()->selectedRowInComponent(0), -1);

        ui::RunLoop::main().advance(1);
        tap(*sheet->jxConfirm.lock());
        ASSERT_EQ(m_screen->answers.size(), 1u);
        // Confirm still answers, with a model that has no name.
        EXPECT_TRUE(m_screen->answers[0].schoolName.isNull()) << "a school without a Name, which screens ignore";
        ui::RunLoop::main().advance(0.3);
    }
}

TEST_F(WidgetsSchoolSheet, WithoutAServerTheSheetStaysOpenAndEmpty) {
    // A reachable address where nothing listens, so the request fails.
    AppConfig::overrideServiceBaseAddress(addressWithoutServer());
    auto sheet = openSheet("合肥市");
    waitForSchools();
    EXPECT_EQ(noticesWithKind(), QStringList({"error: 网络繁忙，请稍后再试！"}));
    EXPECT_FALSE(showsProgress());
    // A failed load leaves the sheet open.
    EXPECT_EQ(sheet->superview(), m_host);
    EXPECT_EQ(sheet->jxPicker.lock()->numberOfRowsInComponent(0), 0);
    EXPECT_TRUE(sheet->model()->Name().isNull());
}

TEST_F(WidgetsSchoolSheet, SlidesInAlongTheBottomOfEachScreen) {
    const ui::Size screens[] = {{320, 480}, {320, 568}, {375, 667}, {414, 736}};
    m_server.answerJson("/app/orgservice/", kThreeSchools);
    // The window and host are rebuilt for each screen size.
    for (const ui::Size& screen : screens) {
        SCOPED_TRACE(screen.width * 1000 + screen.height);
        ui::Screen::main().setSize(screen);
        showWindow();
        auto sheet = openSheet("合肥市");
        waitForSchools();
        m_window->layoutIfNeeded();

        EXPECT_EQ(sheet->superview(), m_host);
        EXPECT_EQ(sheet->alpha(), 1);
        // 260 points high, flush with the bottom: for 568 the sheet starts at y 308.
        EXPECT_EQ(sheet->frame(), ui::Rect(0, screen.height - 260, screen.width, 260));
        // The wheel, and with it the middle band and the names centred on it, spans the screen.
        auto wheel = sheet->jxPicker.lock();
        // The wheel sits below a 44-point bar: 44 + 216 = 260.
        EXPECT_EQ(wheel->frame(), ui::Rect(0, 44, screen.width, 216));
        // The part of the wheel's band that lies inside the sheet, in window coordinates.
        const ui::Rect shown = wheel->convertRectTo(wheel->bounds(), nullptr).intersected(sheet->frame());
        EXPECT_EQ(shown.width(), screen.width) << "the band is as wide as the screen";
        EXPECT_EQ(shown.midX(), screen.width / 2) << "the names sit in the middle of the screen";
        // The bar's buttons stay on the screen.
        EXPECT_LE(sheet->jxConfirm.lock()->frame().maxX(), screen.width);
        EXPECT_EQ(sheet->jxTitleLable.lock()->frame().midX(), screen.width / 2);

        // front() is the slide in, which comes from the top.
        auto slide = std::dynamic_pointer_cast<ui::Transition>(ui::LayerAnimations::animations(*sheet).front());
        ASSERT_NE(slide, nullptr);
        EXPECT_EQ(slide->type(), ui::Transition::Type::Push);
        EXPECT_EQ(slide->subtype(), ui::Transition::Subtype::FromTop);
        EXPECT_DOUBLE_EQ(slide->duration(), 0.3);
        EXPECT_EQ(slide->timingFunction(), ui::TimingFunction::EaseInEaseOut);
        // Lets the notice go before the next size's sheet.
        ui::RunLoop::main().advance(1);
    }
}

// Against the real service and its demo city.
class WidgetsSchoolSheetLive : public DemoServiceSuite<WidgetsSchoolSheet> {};

// Against the demo service with the default city: every school has a name and an ID, and the
// sheet's model is the first one in the list.
TEST_F(WidgetsSchoolSheetLive, TheDefaultCitysSchoolsComeWithWhatTheScreensRead) {
    auto sheet = openSheet(QString());
    waitForSchools();
    EXPECT_EQ(noticesWithKind(), QStringList({"success: 数据加载完成"}));
    ASSERT_FALSE(sheet->comboBoxDatasource().empty());
    EXPECT_EQ(sheet->jxPicker.lock()->numberOfRowsInComponent(0), static_cast<int>(sheet->comboBoxDatasource().size()));
    for (const auto& school : sheet->comboBoxDatasource()) {
        EXPECT_FALSE(school->Name().isEmpty());
        EXPECT_FALSE(school->ID().isEmpty());
    }
    EXPECT_EQ(sheet->model(), sheet->comboBoxDatasource().front());
}
