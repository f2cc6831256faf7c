// The school directory: the city and sort keys it sends, the picker, the rows it shows and the
// detail a row opens, and the list with the service down.
#include "EnrolmentFixture.h"
#include "LoopbackPort.h"
#include "NoticeReading.h"

#include "enrolment/JiaXiaoController.h"
#include "enrolment/JxTableViewCell.h"
#include "enrolment/ShoolMessageController.h"
#include "platform/Button.h"
#include "platform/CityPickerSheet.h"
#include "platform/Image.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/LayoutConstraint.h"
#include "platform/Renderer.h"
#include "platform/TableView.h"
#include "shell/core/SchoolModel.h"
#include "shell/core/TevTools.h"

#include <QBuffer>
#include <QImage>

namespace {

// Two schools with err 400. The first has a logo URL with a space that points at port 1. The
// second has Money "0" and no LogoURL.
const QByteArray kSchools = R"({"err":"400","msg":"数据加载完成","OrgInfo":[
    {"ID":"1","Name":"合肥新华驾校","Hots":"1280","Money":"3800","Address":"合肥市蜀山区长江西路188号","LogoURL":"http://127.0.0.1:1/logo 1.png"},
    {"ID":"3","Name":"合肥安运驾校","Hots":"640","Money":"0","Address":"合肥市瑶海区长江东路500号"}]})";

// The text colour of the label of the selected sort key.
const ui::Color kGreen = ui::Color::rgb(76, 163, 64);

QImage plainPicture(const QColor& color) {
    // A solid 4×4 picture: small enough to encode quickly, and one pixel is enough to check its
    // colour.
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(color);
    return picture;
}

// PNG bytes of that picture, for the scripted server to send as a reply body.
QByteArray png(const QColor& color) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    plainPicture(color).save(&buffer, "PNG");
    return bytes;
}

QString imageName(const std::shared_ptr<ui::Button>& button) {
    auto image = button->backgroundImageForState(ui::ControlState::Normal);
    return image ? image->path().section(QLatin1Char('/'), -1) : QString();
}

}  // namespace

class SchoolDirectory : public EnrolmentFixture {
protected:
    void SetUp() override {
        EnrolmentFixture::SetUp();
        useScriptedServer();
        // Every test starts with the two-school list answered and no stored city, so the default
        // city applies.
        m_server.answerJson("/app/orgservice/", kSchools);
        TevTools::setCityName(QString());
    }

    // Returns once the first list request has reached the server.
    std::shared_ptr<JiaXiaoController> openDirectory(ui::Size size = {320, 568}) {
        auto screen = open<JiaXiaoController>("jiaXiaoList", size);
        EXPECT_TRUE(waitForRequests(1));
        return screen;
    }

    // An empty object when nothing was sent, so a comparison fails instead of reading past the
    // end.
    QJsonObject lastItem() const {
        const auto items = itemsSent("/app/orgservice/", 4);
        return items.isEmpty() ? QJsonObject() : items.last();
    }
};

TEST_F(SchoolDirectory, AsksForTheLaunchCityOrHefei) {
    struct Case {
        QString found;
        QString sent;
    };
    // A null and an empty city both send "合肥"; a found city is sent as it stands, "市" included.
    const Case cases[] = {{QString(), "合肥"}, {"", "合肥"}, {"芜湖市", "芜湖市"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sent.toStdString());
        TevTools::setCityName(c.found);
        // m_server persists across the loop, so each case counts from the requests already made.
        const int before = m_server.requestCount();
        openDirectory();
        ASSERT_EQ(m_server.requestCount(), before + 1);
        EXPECT_EQ(lastItem(), QJsonObject({{"cityName", c.sent}}));
        EXPECT_TRUE(overlays().empty()) << "the directory shows no progress and no notice";
    }
}

// Rows follow the reply's order and are 120 high. Popularity is wrapped as "点击量:有…人点赞" and the
// price gets "元". At 320 wide the title constant is 120, and the logo view takes the cell's fixed
// frame.
TEST_F(SchoolDirectory, RowsShowTheSchoolsInTheServicesOrder) {
    auto screen = openDirectory();
    auto table = screen->jxtableView.lock();
    ASSERT_EQ(table->numberOfRowsInSection(0), 2);
    EXPECT_EQ(table->rowHeight(), 120);
    auto first = std::dynamic_pointer_cast<JxTableViewCell>(table->cellForRowAtIndexPath(ui::IndexPath::forRow(0, 0)));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->jxName.lock()->text(), "合肥新华驾校");
    EXPECT_EQ(first->dianjiCount.lock()->text(), "点击量:有1280人点赞");
    EXPECT_EQ(first->price.lock()->text(), "3800元");
    EXPECT_EQ(first->address.lock()->text(), "合肥市蜀山区长江西路188号");
    EXPECT_EQ(first->titleConstainst.lock()->constant(), 120) << "narrow screens";
    ASSERT_NE(first->remoteImageView, nullptr);
    EXPECT_EQ(first->remoteImageView->frame(), JxTableViewCell::logoFrame());
    auto second = std::dynamic_pointer_cast<JxTableViewCell>(table->cellForRowAtIndexPath(ui::IndexPath::forRow(1, 0)));
    // Money "0" shows "面议".
    EXPECT_EQ(second->price.lock()->text(), "面议");
}

TEST_F(SchoolDirectory, WideScreensShareTheSortBarInQuarters) {
    for (const ui::Size size : {ui::Size{375, 667}, ui::Size{414, 736}}) {
        SCOPED_TRACE(size.width);
        auto screen = openDirectory(size);
        m_window->layoutIfNeeded();
        const std::shared_ptr<ui::Label> areas[] = {screen->citySuperLable.lock(), screen->koubeiSuperLable.lock(),
                                                    screen->hotsSuperLable.lock(), screen->priceSuperLable.lock()};
        // The four areas lie edge to edge from x = 0, each a quarter of the width: at 375 each is
        // 93.75 wide, so the last one starts at 281.25.
        double left = 0;
        for (const auto& area : areas) {
            EXPECT_DOUBLE_EQ(area->frame().x(), left);
            EXPECT_DOUBLE_EQ(area->frame().width(), size.width / 4);
            left = area->frame().maxX();
        }
        auto cell = std::dynamic_pointer_cast<JxTableViewCell>(
            screen->jxtableView.lock()->cellForRowAtIndexPath(ui::IndexPath::forRow(0, 0)));
        // The wider bar does not touch the rows: their title constant keeps the scene's 180.
        EXPECT_EQ(cell->titleConstainst.lock()->constant(), 180) << "the row keeps the scene's layout";
    }

    // At 320×480 the bar keeps its own constraint constants instead of quarters.
    auto narrow = openDirectory({320, 480});
    EXPECT_EQ(narrow->cityConstraints.lock()->constant(), 82);
    EXPECT_EQ(narrow->renqiConstraints.lock()->constant(), 80);
    EXPECT_EQ(narrow->koubeiSuperLableContrainst.lock()->constant(), 80);
    EXPECT_EQ(narrow->returnJxConstraints.lock()->constant(), 4);
}

TEST_F(SchoolDirectory, RepeatedTapsOnAKeyAlternateItsOrder) {
    struct Key {
        const char* name;
        // Member pointers let one loop drive each key's tap area and arrow button.
        std::weak_ptr<ui::Label> JiaXiaoController::*area;
        std::weak_ptr<ui::Button> JiaXiaoController::*arrow;
        const char* sentKey;
    };
    const Key keys[] = {
        {"reputation", &JiaXiaoController::koubeiSuperLable, &JiaXiaoController::koubeiBtn, "ordertypegrade"},
        {"popularity", &JiaXiaoController::hotsSuperLable, &JiaXiaoController::renqiBtn, "ordertypehots"},
        {"price", &JiaXiaoController::priceSuperLable, &JiaXiaoController::priceBtn, "ordertypemoney"}};
    for (const Key& key : keys) {
        SCOPED_TRACE(key.name);
        auto screen = openDirectory();
        // Three taps on the same key send 2, 1, 2 and turn its arrow down, up, down.
        const QString orders[] = {"2", "1", "2"};
        const QString arrows[] = {"down@2x.png", "up@2x.png", "down@2x.png"};
        for (int tapNumber = 0; tapNumber < 3; ++tapNumber) {
            const int before = m_server.requestCount();
            // The area is reached through the member pointer, then locked; the label itself takes
            // the tap.
            tap(*(screen.get()->*key.area).lock());
            ASSERT_TRUE(waitForRequests(before + 1));
            EXPECT_EQ(lastItem(), QJsonObject({{"cityName", "合肥"}, {key.sentKey, orders[tapNumber]}}));
            EXPECT_EQ(imageName((screen.get()->*key.arrow).lock()), arrows[tapNumber]);
        }
    }
}

TEST_F(SchoolDirectory, SwitchingKeysDropsTheOldOne) {
    auto screen = openDirectory();
    tap(*screen->koubeiSuperLable.lock());
    tap(*screen->koubeiSuperLable.lock());
    // Three requests: the opening one and the two reputation taps, which leave the order at 1 with
    // the arrow up.
    ASSERT_TRUE(waitForRequests(3));
    EXPECT_EQ(imageName(screen->koubeiBtn.lock()), "up@2x.png");
    EXPECT_EQ(screen->koubeiLable.lock()->textColor(), kGreen);

    tap(*screen->hotsSuperLable.lock());
    ASSERT_TRUE(waitForRequests(4));
    // The new request carries only the popularity key, at 2. The reputation arrow goes back down,
    // its label goes black, and its stored order is emptied.
    EXPECT_EQ(lastItem(), QJsonObject({{"cityName", "合肥"}, {"ordertypehots", "2"}}));
    EXPECT_EQ(imageName(screen->koubeiBtn.lock()), "down@2x.png");
    EXPECT_EQ(screen->koubeiLable.lock()->textColor(), ui::Color::black());
    EXPECT_EQ(screen->renqiLable.lock()->textColor(), kGreen);
    EXPECT_EQ(screen->koubeiOrder, "");
}

TEST_F(SchoolDirectory, AConfirmedCityIsSentWithShi) {
    auto screen = openDirectory();
    // Opening the picker sets cityClickStatus to "0", turns the city arrow up and adds the
    // picker's view.
    tap(*screen->citySuperLable.lock());
    EXPECT_EQ(screen->cityClickStatus, "0");
    EXPECT_EQ(imageName(screen->cityBtn.lock()), "up@2x.png");
    ASSERT_NE(screen->locateView->superview(), nullptr);
    EXPECT_EQ(screen->locateView->title(), "定位城市");
    const QString city = screen->locateView->locate().city;
    ASSERT_FALSE(city.isEmpty());

    tap(*screen->locateView->confirmButton());
    ASSERT_TRUE(waitForRequests(2));
    // The city is sent with "市" appended, while the bar shows it without. Confirming restores
    // status "-1" and the down arrow.
    EXPECT_EQ(lastItem(), QJsonObject({{"cityName", city + "市"}}));
    EXPECT_EQ(screen->cityLable.lock()->text(), city);
    EXPECT_EQ(screen->cityClickStatus, "-1");
    EXPECT_EQ(imageName(screen->cityBtn.lock()), "down@2x.png");
}

TEST_F(SchoolDirectory, ClosingThePickerSendsNothing) {
    auto screen = openDirectory();
    tap(*screen->citySuperLable.lock());
    tap(*screen->locateView->closeButton());
    ui::RunLoop::main().advance(1);
    // Still only the opening request: closing the picker sends nothing and keeps the bar's "合肥".
    EXPECT_EQ(m_server.requestCount(), 1);
    EXPECT_EQ(screen->cityClickStatus, "-1");
    EXPECT_EQ(screen->cityLable.lock()->text(), "合肥");

    // A second tap on the city bar while the picker is open closes it the same way.
    tap(*screen->citySuperLable.lock());
    tap(*screen->citySuperLable.lock());
    ui::RunLoop::main().advance(1);
    EXPECT_EQ(screen->locateView->superview(), nullptr);
    EXPECT_EQ(m_server.requestCount(), 1);
}

TEST_F(SchoolDirectory, ASortTapWhileThePickerIsOpenClosesItAndKeepsTheCity) {
    auto screen = openDirectory();
    tap(*screen->citySuperLable.lock());
    // The sort tap removes the picker, resets status and arrow, and sends the unchanged default
    // city with the price order at 2.
    tap(*screen->priceSuperLable.lock());
    ASSERT_TRUE(waitForRequests(2));
    ui::RunLoop::main().advance(1);
    EXPECT_EQ(screen->locateView->superview(), nullptr);
    EXPECT_EQ(screen->cityClickStatus, "-1");
    EXPECT_EQ(imageName(screen->cityBtn.lock()), "down@2x.png");
    EXPECT_EQ(lastItem(), QJsonObject({{"cityName", "合肥"}, {"ordertypemoney", "2"}}));
}

TEST_F(SchoolDirectory, AnotherCodeEmptiesAFullList) {
    auto screen = openDirectory();
    ASSERT_EQ(screen->jxtableView.lock()->numberOfRowsInSection(0), 2);
    const QByteArray odd[] = {R"({"err":"401","OrgInfo":[{"ID":"1"}]})", "<html>busy</html>"};
    // Counts the opening request, so each wait below expects exactly one more.
    int sent = 1;
    for (const QByteArray& body : odd) {
        // A good answer first refills the table to two rows, so the emptying that follows is
        // caused by the odd reply.
        m_server.answerJson("/app/orgservice/", kSchools);
        tap(*screen->priceSuperLable.lock());
        ASSERT_TRUE(waitForRequests(++sent));
        ASSERT_EQ(screen->jxtableView.lock()->numberOfRowsInSection(0), 2);
        m_server.answerJson("/app/orgservice/", body);
        tap(*screen->priceSuperLable.lock());
        ASSERT_TRUE(waitForRequests(++sent));
        // Even err 401 with an entry empties the table, and neither odd body shows a notice.
        EXPECT_EQ(screen->jxtableView.lock()->numberOfRowsInSection(0), 0) << body.toStdString();
        EXPECT_TRUE(notices().isEmpty());
    }
}

// With the service down (nothing listens, or a reply without a body) the list empties and the
// busy notice says why; the table draws no empty rows in place of the schools.
TEST_F(SchoolDirectory, WithTheServiceDownTheListEmptiesAndTheBusyNoticeSaysSo) {
    for (const bool listening : {false, true}) {
        SCOPED_TRACE(listening ? "a reply without a body" : "nothing listens");
        m_server.answerJson("/app/orgservice/", kSchools);
        // Reset on every pass, because the first pass points the base address at an address with
        // no server.
        AppConfig::overrideServiceBaseAddress(m_server.baseAddress());
        auto screen = openDirectory();
        auto table = screen->jxtableView.lock();
        ASSERT_EQ(table->numberOfRowsInSection(0), 2);
        if (listening)
            m_server.answerJson("/app/orgservice/", "");
        else
            AppConfig::overrideServiceBaseAddress(addressWithoutServer());
        tap(*screen->priceSuperLable.lock());
        ASSERT_TRUE(settle());
        EXPECT_EQ(table->numberOfRowsInSection(0), 0);
        // Either failure shows exactly one notice, the busy one.
        EXPECT_EQ(noticesWithKind(), QStringList{"error: 网络繁忙，请稍后再试！"});
        // Waits for the overlay's animation to end, so the notice text is checked fully drawn.
        ui::RunLoop::main().advance(ui::ProgressOverlay::animationDuration + 0.05);
        EXPECT_TRUE(noticeReadsOnScreen(QStringLiteral("网络繁忙，请稍后再试！")));

        // Below the bars, the empty table is its plain ground: no separator line anywhere.
        ui::RunLoop::main().advance(5);
        // The notice must be gone before the screenshot, or it would cover the table.
        waitOutNotices();
        m_window->layoutIfNeeded();
        const QImage shot = ui::Renderer().renderScreen(1).convertToFormat(QImage::Format_RGB32);
        const ui::Rect area = table->convertRectTo(table->bounds(), nullptr);
        const QColor separator(200, 199, 204);
        int lines = 0;
        // Scans one column at the table's horizontal middle, skipping its top and bottom pixel
        // rows, for pixels of the separator colour.
        for (int y = static_cast<int>(area.minY()) + 1; y < static_cast<int>(area.maxY()) - 1; ++y)
            if (shot.pixelColor(static_cast<int>(area.midX()), y) == separator) ++lines;
        EXPECT_EQ(lines, 0) << "empty rows drawn";
        // Dismissing the directory lets the next pass present a fresh one.
        m_below->dismissViewController(false);
    }
}

TEST_F(SchoolDirectory, ARowOpensTheSchoolsDetail) {
    m_server.answerJson("/app/orgservice/", kSchools);
    auto screen = openDirectory();
    m_window->layoutIfNeeded();
    auto cell = screen->jxtableView.lock()->cellForRowAtIndexPath(ui::IndexPath::forRow(0, 0));
    tap(*cell);
    auto detail = std::dynamic_pointer_cast<ShoolMessageController>(screen->presentedViewController());
    ASSERT_NE(detail, nullptr);
    // The detail receives the tapped row's model. The logo URL is handed over unchanged, space
    // included.
    EXPECT_EQ(detail->model->ID(), "1");
    EXPECT_EQ(detail->logoUrl, "http://127.0.0.1:1/logo 1.png") << "handed over as received";
}

TEST_F(SchoolDirectory, APictureFetchedDirectlyShowsOnlyForA200Reply) {
    // Three answered paths: a 200 with a PNG, a 404 with a PNG, and a 200 whose body is text.
    // "/pic/none.png" is left unanswered.
    m_server.answer("/pic/logo.png", {200, png(Qt::red), "image/png"});
    m_server.answer("/pic/gone.png", {404, png(Qt::red), "image/png"});
    m_server.answer("/pic/text.png", {200, "no picture", "image/png"});
    const struct {
        const char* path;
        bool shows;
    } cases[] = {{"/pic/logo.png", true}, {"/pic/gone.png", false}, {"/pic/text.png", false}, {"/pic/none.png", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // A view with a picture already, so that "no picture" is something the fetch did.
        auto view = ui::ImageView::create({0, 0, 80, 80}, ui::Image::fromQImage(plainPicture(Qt::blue)));
        const int before = m_server.requestCount();
        // A static fetch into any image view, without a directory screen.
        JiaXiaoController::getPictureFromServer(m_server.baseAddress() + c.path, view);
        ASSERT_TRUE(waitForRequests(before + 1));
        EXPECT_EQ(m_server.requests().last().method, "GET");
        // Only the 200 reply with a picture sets an image. Every other case leaves the view with
        // no image at all, not the blue one it started with.
        ASSERT_EQ(view->image() != nullptr, c.shows);
        if (c.shows) {
            // A red pixel proves the fetched picture replaced the blue one.
            EXPECT_EQ(view->image()->qimage().pixelColor(0, 0), QColor(Qt::red));
        }
    }
}
