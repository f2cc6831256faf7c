// The school detail: the directory's texts, the detail reply (cleaned of line breaks and tabs, the
// last entry winning), the phone call and its refusals, and the map screen with its pin.
#include "EnrolmentFixture.h"

#include "enrolment/MapViewController.h"
#include "enrolment/SchoolMessageModel.h"
#include "enrolment/ShoolMessageController.h"
#include "platform/Annotation.h"
#include "platform/Application.h"
#include "platform/Label.h"
#include "platform/LayoutConstraint.h"
#include "platform/MapView.h"
#include "platform/OutsideMapApp.h"
#include "platform/PinAnnotationView.h"
#include "platform/PointAnnotation.h"
#include "platform/ScrollView.h"
#include "shell/core/SchoolModel.h"
#include "shell/core/TevTools.h"

#include <QUrl>
#include <QUrlQuery>

#include <functional>

namespace {

// Builds a detail reply with err 500 and one OrgInfo entry. Only Tel and the two coordinates vary
// between tests, and the coordinates are sent as strings, as the service sends them.
QByteArray detailReply(const QString& tel, const QString& latitude = "31.8612", const QString& longitude = "117.2272") {
    QJsonObject entry{{"ID", "1"},
                      {"Name", "合肥新华驾校"},
                      {"TeSe", "一人一车"},
                      {"Content", "正规驾校"},
                      {"Remark", "带身份证"},
                      {"Tel", tel},
                      {"latitude", latitude},
                      {"longitude", longitude}};
    return QJsonDocument(QJsonObject{{"err", "500"}, {"OrgInfo", QJsonArray{entry}}}).toJson();
}

}  // namespace

class SchoolDetail : public EnrolmentFixture {
protected:
    void SetUp() override {
        EnrolmentFixture::SetUp();
        useScriptedServer();
        // This gives lastOpenedURL a known starting value, so a refused dial or map can be checked
        // as still "about:blank".
        ui::Application::shared().openURL(QStringLiteral("about:blank"));
        // Clearing the stored coordinates keeps a previous test's reply from letting the map open.
        TevTools::setLatitude(QString());
        TevTools::setLongitude(QString());
    }

    // `beforeShown` runs once the screen has loaded (and sent its request), before it is presented:
    // a reply may come while the screen is still sliding up.
    std::shared_ptr<ShoolMessageController> openDetail(const QString& money = "3800", ui::Size size = {320, 568},
                                                       const std::function<void()>& beforeShown = {}) {
        ui::Screen::main().setSize(size);
        showWindow();
        m_below = ui::ViewController::create();
        m_window->setRootViewController(m_below);
        // The scene comes straight from the "Main" storyboard, and its model is built from the
        // directory's fields; Money varies so that the price text can be tested.
        auto detail = std::dynamic_pointer_cast<ShoolMessageController>(
            ui::Storyboard::named("Main")->instantiateViewControllerWithIdentifier("schoolMessage"));
        detail->setModel(SchoolModel::newWithDict(
            {{"ID", "1"}, {"Name", "合肥新华驾校"}, {"Hots", "1280"}, {"Money", money}, {"LogoURL", ""}}));
        // Only with a callback is the view loaded early. Without one, the view loads when it is
        // presented.
        if (beforeShown) {
            detail->view();
            beforeShown();
        }
        m_below->presentViewController(detail, false);
        m_window->layoutIfNeeded();
        return detail;
    }

    // Answers the detail path first, then opens the screen and waits until the one request has
    // reached the server.
    std::shared_ptr<ShoolMessageController> openAnswered(const QByteArray& reply) {
        m_server.answerJson("/app/orgservice/", reply);
        auto detail = openDetail();
        EXPECT_TRUE(waitForRequests(1));
        return detail;
    }
};

// The name, the "人气:" popularity and the "￥ … 元" price all come from the directory model, so they
// show before any reply. The constraint constants and the 1400 content height are the values at
// 320×568.
TEST_F(SchoolDetail, ShowsTheDirectorysTextsAndAsksForTheDetail) {
    m_server.answerJson("/app/orgservice/", detailReply("0551-65550001"));
    auto detail = openDetail();
    EXPECT_EQ(detail->jxNameLable.lock()->text(), "合肥新华驾校");
    EXPECT_EQ(detail->hotsLable.lock()->text(), "人气:1280");
    EXPECT_EQ(detail->priceLable.lock()->text(), "￥ 3800 元");
    EXPECT_EQ(detail->jianjieConstraints.lock()->constant(), 340);
    EXPECT_EQ(detail->teseLableConstraints.lock()->constant(), 300);
    EXPECT_EQ(detail->remakConstant.lock()->constant(), 340);
    EXPECT_EQ(detail->jxNameHConstraints.lock()->constant(), 150);
    EXPECT_EQ(detail->scrollView.lock()->contentSize().height, 1400);
    ASSERT_TRUE(waitForRequests(1));
    // The detail request sends one item, keyed "Id" with the school's ID.
    EXPECT_EQ(itemsSent("/app/orgservice/", 5), QList<QJsonObject>({{{"Id", "1"}}}));
    EXPECT_TRUE(overlays().empty()) << "no progress and no notice";
    EXPECT_EQ(detail->jxTeseLable.lock()->text(), "一人一车");
    EXPECT_EQ(detail->jxJianJIeLable.lock()->text(), "正规驾校");
    EXPECT_EQ(detail->remakContentLable.lock()->text(), "带身份证");
    EXPECT_EQ(detail->jxTeseLable.lock()->lineSpacing(), 15);
    EXPECT_EQ(detail->phoneLable.lock()->text(), "0551-65550001");
    // The reply's Name is also stored where TevTools keeps the organisation name.
    EXPECT_EQ(TevTools::getOrgName(), "合肥新华驾校");

    // A Money of "0" shows "面议" instead of a price.
    EXPECT_EQ(openDetail("0")->priceLable.lock()->text(), "面议");
}

TEST_F(SchoolDetail, LineBreaksAndTabsAreRemovedAndTheLastEntryWins) {
    // Raw line breaks and tabs inside texts make the body invalid JSON until they are removed.
    const QByteArray body =
        "{\"err\":\"500\",\"OrgInfo\":[{\"TeSe\":\"old\",\"Tel\":\"111\",\"latitude\":\"1\",\"longitude\":\"2\"},\r\n"
        "{\"TeSe\":\"一人\r\n一车\",\"Content\":\"正规\n驾校\",\"Remark\":\"带\t证\",\"Tel\":\"0551-1\","
        "\"latitude\":\"31.8\",\"longitude\":\"117.2\",\"Name\":\"新\"}]}";
    auto detail = openAnswered(body);
    EXPECT_EQ(detail->jxTeseLable.lock()->text(), "一人一车");
    EXPECT_EQ(detail->jxJianJIeLable.lock()->text(), "正规驾校");
    // The tab is dropped without leaving a space in its place.
    EXPECT_EQ(detail->remakContentLable.lock()->text(), "带证");
    EXPECT_EQ(detail->phoneStr, "0551-1");
    EXPECT_EQ(TevTools::getLatitude(), "31.8");
    EXPECT_EQ(TevTools::getLongitude(), "117.2");
}

TEST_F(SchoolDetail, OddRepliesChangeNothing) {
    // An empty body, HTML, and err 501 with no entries all leave model1 null and the phone label
    // empty. Unlike registration, the empty body shows no busy notice here.
    for (const QByteArray& body : {QByteArray(), QByteArray("<html/>"), QByteArray(R"({"err":"501","OrgInfo":[]})")}) {
        SCOPED_TRACE(body.toStdString());
        ScriptedServer server;
        server.answerJson("/app/orgservice/", body);
        AppConfig::overrideServiceBaseAddress(server.baseAddress());
        auto detail = openDetail();
        ASSERT_TRUE(ui::RunLoop::main().runUntil([&] { return server.requestCount() == 1; }, 20));
        ASSERT_TRUE(settle());
        EXPECT_EQ(detail->model1, nullptr);
        EXPECT_TRUE(detail->phoneLable.lock()->text().isEmpty());
        EXPECT_TRUE(overlays().empty());
    }
}

TEST_F(SchoolDetail, DialsTheFirstNumberOnly) {
    auto detail = openAnswered(detailReply("0551-65550001 0551-65550002"));
    tap(*detail->phone.lock());
    EXPECT_EQ(ui::Application::shared().lastOpenedURL(), "tel://0551-65550001");
    EXPECT_TRUE(notices().isEmpty());
}

TEST_F(SchoolDetail, RefusesToDialWhatIsNoPhoneNumber) {
    const QString refused[] = {"",          "javascript:alert(1)",      "tel://110", "13800000000;999",
                               "sms:10086", "０５５１６５５５０００１", "-"};
    for (const QString& tel : refused) {
        SCOPED_TRACE(tel.toStdString());
        ScriptedServer server;
        server.answerJson("/app/orgservice/", detailReply(tel));
        AppConfig::overrideServiceBaseAddress(server.baseAddress());
        auto detail = openDetail();
        ASSERT_TRUE(ui::RunLoop::main().runUntil([&] { return server.requestCount() == 1; }, 20));
        ASSERT_TRUE(settle());
        const auto before = notices().size();
        tap(*detail->phone.lock());
        EXPECT_EQ(ui::Application::shared().lastOpenedURL(), "about:blank");
        ASSERT_EQ(notices().size(), before + 1);
        EXPECT_EQ(noticesWithKind().last(), "error: 没有可拨打的手机号码");
    }
    // The accepted forms are checked through the static isDiallable directly, with no screen: an
    // area code with a dash, a +86 prefix, a bracketed area code, and a plain mobile number.
    for (const QString& number : {"0551-65550001", "+86-551-65550001", "(0551)65550001", "13800000001"})
        EXPECT_TRUE(ShoolMessageController::isDiallable(number)) << number.toStdString();
}

// Before the reply there is no phone number and no stored coordinate, so both rows refuse with a
// notice and nothing is opened or presented.
TEST_F(SchoolDetail, BeforeTheReplyNeitherPhoneNorMapOpen) {
    m_server.answerJson("/app/orgservice/", detailReply("0551-65550001"));
    auto detail = openDetail();
    tap(*detail->phone.lock());
    EXPECT_EQ(noticesWithKind(), QStringList({"error: 没有可拨打的手机号码"}));
    ui::RunLoop::main().advance(1);  // the notice goes before the next tap
    tap(*detail->location.lock());
    EXPECT_EQ(noticesWithKind(), QStringList({"error: 经纬度为空，不能正常打开地图"}));
    EXPECT_EQ(detail->presentedViewController(), nullptr);
    EXPECT_EQ(ui::Application::shared().lastOpenedURL(), "about:blank");
}

TEST_F(SchoolDetail, AnEmptyCoordinateRefusesTheMap) {
    // Either coordinate alone being empty is enough to refuse the map; the Tel "1" plays no part
    // here.
    for (const auto& [latitude, longitude] :
         {std::pair{QString(""), QString("117.2")}, std::pair{QString("31.8"), QString("")}}) {
        ScriptedServer server;
        server.answerJson("/app/orgservice/", detailReply("1", latitude, longitude));
        AppConfig::overrideServiceBaseAddress(server.baseAddress());
        auto detail = openDetail();
        ASSERT_TRUE(ui::RunLoop::main().runUntil([&] { return server.requestCount() == 1; }, 20));
        ASSERT_TRUE(settle());
        tap(*detail->location.lock());
        EXPECT_EQ(noticesWithKind().last(), "error: 经纬度为空，不能正常打开地图");
        EXPECT_EQ(detail->presentedViewController(), nullptr);
    }
}

TEST_F(SchoolDetail, TheMapShowsOnePurplePinAtItsCentre) {
    // The pin lies at the reply's coordinates within 1e-4 and carries the school's name. The map
    // centres on it at zoom 18, with the scale and the user's location shown.
    auto detail = openAnswered(detailReply("1", "31.8612", "117.2272"));
    tap(*detail->location.lock());
    auto map = std::dynamic_pointer_cast<MapViewController>(detail->presentedViewController());
    ASSERT_NE(map, nullptr);
    ui::RunLoop::main().advance(1);  // the presentation ends, the screen appears
    m_window->layoutIfNeeded();
    ASSERT_EQ(map->mapView->annotations().size(), 1u);
    auto pin = map->mapView->annotations().front();
    EXPECT_NEAR(pin->coordinate().latitude, 31.8612, 1e-4);
    EXPECT_NEAR(pin->coordinate().longitude, 117.2272, 1e-4);
    EXPECT_EQ(pin->title(), "合肥新华驾校");
    EXPECT_EQ(map->mapView->centerCoordinate(), pin->coordinate());
    EXPECT_EQ(map->mapView->zoomLevel(), 18);
    EXPECT_TRUE(map->mapView->showsScale());
    EXPECT_TRUE(map->mapView->showsUserLocation());
    // The pin's view is purple, drops with an animation, and is reused under "myAnnotation".
    auto view = std::dynamic_pointer_cast<ui::PinAnnotationView>(map->mapView->viewForAnnotation(pin));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->pinColor(), ui::PinAnnotationView::PinColor::Purple);
    EXPECT_TRUE(view->animatesDrop());
    EXPECT_EQ(view->reuseIdentifier(), "myAnnotation");

    // The map's back action is called directly; after one time unit the map is dismissed and the
    // detail presents nothing.
    map->returnBtn();
    ui::RunLoop::main().advance(1);
    EXPECT_EQ(detail->presentedViewController(), nullptr);
}

namespace {

// A view's frame in window coordinates.
ui::Rect inWindow(const ui::View& view) { return view.convertRectTo(view.bounds(), nullptr); }

// Where a one-line, left-aligned label's text ends, in window coordinates.
double textEnd(const ui::Label& label) { return inWindow(label).minX() + label.lineWidths().at(0); }

}  // namespace

TEST_F(SchoolDetail, AtEverySizeEveryTextShowsWholeAndNothingOverlaps) {
    // The long texts force several lines in each box. The two phone numbers make the phone row
    // wrap on narrow screens.
    const QString features = QStringLiteral(
        "一人一车，随到随学。教练均持证上岗，讲解耐心细致。训练场地宽敞平整，设有科目二全部考试项目，"
        "科目三练车路线与考试路线一致。周末和晚间也可预约练车，学员在手机上即可查看学习进度。");
    const QString introduction =
        features + QStringLiteral(
                       "驾校成立于二〇〇六年，是市交通运输局批准的一级驾驶员培训机构，拥有教练车一百二十辆、"
                       "专职教练一百余名，累计培训学员三万多人，科目二、科目三一次通过率常年保持在百分之九十以上。");
    const QJsonObject entry{{"ID", "1"},
                            {"Name", "合肥新华驾校"},
                            {"TeSe", features},
                            {"Content", introduction},
                            {"Remark", "报名请携带本人身份证原件和一寸照片四张。"},
                            {"Tel", "0551-65550001 0551-65550002"},
                            {"latitude", "31.8612"},
                            {"longitude", "117.2272"}};
    const QByteArray reply = QJsonDocument(QJsonObject{{"err", "500"}, {"OrgInfo", QJsonArray{entry}}}).toJson();
    // The four sizes run from 320×480 up to 414×736, and each size gets its own server and screen.
    for (const ui::Size size : {ui::Size{320, 480}, ui::Size{320, 568}, ui::Size{375, 667}, ui::Size{414, 736}}) {
        SCOPED_TRACE(size.width);
        SCOPED_TRACE(size.height);
        ScriptedServer server;
        server.answerJson("/app/orgservice/", reply);
        AppConfig::overrideServiceBaseAddress(server.baseAddress());
        // The reply is read while the screen still has its scene's width.
        auto detail = openDetail("3800", size, [&] {
            // Runs inside openDetail's callback, so the reply is handled before the screen is
            // presented and laid out at the new size.
            ASSERT_TRUE(ui::RunLoop::main().runUntil([&] { return server.requestCount() == 1; }, 20));
            ASSERT_TRUE(settle());
        });

        // The three texts: each label as wide as its box allows, tall enough for every line, inside
        // its box; the scroll view reaches below the last box.
        std::shared_ptr<ui::View> lastBox;
        for (const auto& label :
             {detail->jxTeseLable.lock(), detail->jxJianJIeLable.lock(), detail->remakContentLable.lock()}) {
            SCOPED_TRACE(label->text().left(4).toStdString());
            auto box = label->superview();
            // Each label is 30 narrower than its box; at a box 290 wide, the label must be 260.
            EXPECT_EQ(label->frame().width(), box->bounds().width() - 30);
            // The height must at least equal what sizeThatFits needs at the label's own width, so
            // no line is cut off.
            EXPECT_GE(label->frame().height(), label->sizeThatFits({label->frame().width(), 0}).height);
            EXPECT_LE(label->frame().maxY(), box->bounds().height());
            lastBox = box;
        }
        // The last label in the loop is the remark, so the scroll content must reach below the
        // remark's box.
        EXPECT_GE(detail->scrollView.lock()->contentSize().height, lastBox->frame().maxY());

        // The header: popularity beside the logo, then the whole price within the screen.
        auto hots = detail->hotsLable.lock();
        auto price = detail->priceLable.lock();
        EXPECT_EQ(hots->lines(), QStringList({"人气:1280"}));
        EXPECT_EQ(price->lines(), QStringList({"￥ 3800 元"}));
        // All header gaps are at least 8: from the logo to the popularity, from the popularity's
        // text end to the price, and from the price's end to the screen edge.
        EXPECT_GE(inWindow(*hots).minX(), inWindow(*detail->jxLogo.lock()).maxX() + 8);
        EXPECT_GE(inWindow(*price).minX(), textEnd(*hots) + 8);
        EXPECT_LE(textEnd(*price), size.width - 8);

        // The phone row: both numbers whole, on as many lines as the row has room for, the row as
        // tall as they are and the map row below it.
        auto phoneRow = detail->phone.lock();
        auto phone = detail->phoneLable.lock();
        // The spaces are removed before comparing, so the wrap may fall at the space or inside a
        // number; every digit must still be there, in order.
        EXPECT_EQ(phone->lines().join(QString()).remove(u' '), QStringLiteral("0551-655500010551-65550002"))
            << phone->lines().join(u'|').toStdString();
        EXPECT_GE(phone->frame().height(), phone->sizeThatFits({phone->frame().width(), 0}).height);
        EXPECT_LE(phone->frame().maxY(), phoneRow->bounds().height());
        for (double lineWidth : phone->lineWidths())
            EXPECT_LE(inWindow(*phone).minX() + lineWidth, size.width - 24) << "clear of the row's arrow";
        EXPECT_GE(inWindow(*detail->location.lock()).minY(), inWindow(*phoneRow).maxY());

        // The map row: its title, then the hint after it.
        auto mapTitle = labelWithText(detail->location.lock(), "驾校位置");
        auto mapHint = labelWithText(detail->location.lock(), "点击查看地图");
        // The hint starts at least 8 after the end of the title's text and stays on one line.
        EXPECT_GE(inWindow(*mapHint).minX(), textEnd(*mapTitle) + 8);
        EXPECT_EQ(mapHint->lines(), QStringList({"点击查看地图"}));
    }
}

TEST_F(SchoolDetail, TheNearbySampleHandsASearchForSchoolsToTheMapApplication) {
    auto detail = openDetail();
    // The search goes out under the map application's scheme at /place/search. The query decodes
    // to "驾校", with a fixed location pair, a radius of 3000 and src "jiaxiao". The location does
    // not come from a reply, since this test answers none.
    EXPECT_EQ(detail->openMapPoiNearby(), ui::MapOpenResult::Opened);
    const QUrl opened(ui::Application::shared().lastOpenedURL());
    EXPECT_EQ(opened.scheme(), "baidumap");
    EXPECT_EQ(opened.path(), "/place/search");
    const QUrlQuery query(opened);
    EXPECT_EQ(query.queryItemValue("query", QUrl::FullyDecoded), "驾校");
    EXPECT_EQ(query.queryItemValue("location"), "31.820587,117.227239");
    EXPECT_EQ(query.queryItemValue("radius"), "3000");
    EXPECT_EQ(query.queryItemValue("src"), "jiaxiao");
}
