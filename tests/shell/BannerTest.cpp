// The hub's banner: the picture request, the pager of n + 2 positions that the image loader fills,
// the page control, the page timer that starts on the next pass of the run loop and moves on
// every 6 seconds (wrapping from the last picture to the first), drags past either end, and the
// replies that build nothing. Pictures are solid colours from a scripted server, so each
// position's picture can be told apart; the demo's banner comes from the real jiaxiao-service.
#include "NewsPageFixture.h"

#include "DemoServiceSuite.h"
#include "platform/ClassRegistry.h"
#include "platform/Image.h"
#include "platform/ImageView.h"
#include "platform/PageControl.h"
#include "platform/Renderer.h"
#include "platform/ScrollView.h"
#include "platform/Timer.h"
#include "platform/TouchSimulator.h"
#include "shell/HomeView.h"
#include "shell/ShellRegistration.h"
#include "shell/core/ImageLoadModel.h"
#include "shell/core/OverlayShortcuts.h"

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// The path the banner's picture request is posted to; serveBanner scripts its reply, and the
// failure tests script other replies at the same path.
const char* const bannerPath = "/APP/tupianservice/";
// Every frame and offset below is a multiple of w, so position k of the pager sits at k * w; for
// example, position 3 starts at 960.
constexpr double w = 320;  // the banner on a 320 x 568 screen
constexpr double h = 142;

// Hue steps of 60 degrees give pictures 0 to 5 the hues 0 to 300, each one different, which lets a
// position's picture be told from its colour alone.
QColor pictureColor(int picture) { return QColor::fromHsv(picture * 60, 200, 220); }
QRgb pictureRgb(int picture) { return pictureColor(picture).rgb(); }

// Writes an 8 x 4 image of one colour to memory as PNG. PNG is lossless, so every pixel the loader
// decodes equals the colour that was served.
QByteArray png(const QColor& color) {
    QImage image(8, 4, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    // The buffer writes into bytes, and it has to be opened for writing before QImage::save can
    // use it.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// The pager's positions, left to right.
std::vector<std::shared_ptr<ui::ImageView>> positions(const ui::ScrollView& pager) {
    // Only ImageView subviews count as positions; any other subview of the pager is skipped.
    std::vector<std::shared_ptr<ui::ImageView>> views;
    for (const auto& subview : pager.subviews())
        if (auto imageView = std::dynamic_pointer_cast<ui::ImageView>(subview)) views.push_back(imageView);
    // The sort by frame x makes index k equal to position k, whatever order the views were added
    // in. The tests rely on this when they compare views[k] with a frame at k * w.
    std::sort(views.begin(), views.end(), [](const auto& a, const auto& b) { return a->frame().x() < b->frame().x(); });
    return views;
}

}  // namespace

// Adds helpers to the news-page fixture that script the banner's replies and wait for the banner
// to settle. It also tracks every banner a test makes so that TearDown can stop their timers.
class Banner : public NewsPageFixture {
protected:
    // Serves `count` banner items whose pictures are solid colours at "/pic/<i>.png".
    void serveBanner(int count) {
        QJsonArray items;
        for (int i = 0; i < count; ++i) {
            const QString path = QStringLiteral("/pic/%1.png").arg(i);
            // Each picture path is answered before the list goes out, so the loader finds its
            // picture when it follows a TuPianURL.
            m_server.answer(path, {200, png(pictureColor(i)), "image/png"});
            // ID counts from 1 while the picture path counts from 0, so item i has ID i + 1 and
            // shows /pic/i.png.
            items.append(QJsonObject{{"ID", QString::number(i + 1)},
                                     {"Title", QStringLiteral("图片%1").arg(i)},
                                     {"TuPianURL", m_server.baseAddress() + path}});
        }
        // The err code goes out as the string "400". RepliesThatBuildNothing shows that "401", or
        // 400 as a number, builds no pager.
        m_server.answerJson(
            bannerPath, QJsonDocument(QJsonObject{{"err", "400"}, {"msg", "获取数据成功"}, {"Info", items}}).toJson());
    }

    // A banner over the top quarter of the screen, on the window, once its reply has been handled:
    // its pager is built or a notice went up.
    std::shared_ptr<HomeView> makeBanner() {
        // Counting the notices first means only a notice raised by this banner's reply ends the
        // wait; notices already up do not.
        const qsizetype noticesBefore = notices().size();
        auto banner = HomeView::create(ui::Rect(0, 0, w, h));
        m_window->addSubview(banner);
        m_banners.push_back(banner);
        // Ends on either outcome. The caller checks scrollView() to tell a built pager from a
        // failed reply.
        waitFor([&] { return banner->scrollView() || notices().size() > noticesBefore; }, "the banner reply");
        return banner;
    }

    // The pager at rest on the first picture, its pictures loaded and its timer started.
    std::shared_ptr<HomeView> makeShowingBanner(int count) {
        serveBanner(count);
        auto banner = makeBanner();
        // The early return below keeps picturesShown from reading a pager that was never built.
        EXPECT_TRUE(banner->scrollView());
        if (!banner->scrollView()) return banner;
        // Pictures arrive through the image loader after the pager exists, so they need a separate
        // wait.
        waitFor([&] { return picturesShown(*banner); }, "the banner's pictures");
        // Runs the zero-delay call that starts the page timer. Until then myTimer() is null, as
        // TheGuidePicturesMakeAPagerOnGrey checks. Every advance() in the tests counts its
        // 6-second steps from this point.
        ui::RunLoop::main().runPending();
        return banner;
    }

    // True only when every position has an image; a pager with no image views counts as shown.
    static bool picturesShown(const HomeView& banner) {
        for (const auto& view : positions(*banner.scrollView()))
            if (!view->image()) return false;
        return true;
    }

    // The pictures are solid colours, so the top-left pixel stands for the whole picture.
    static QRgb shownColor(const ui::ImageView& view) { return view.image()->qimage().pixel(0, 0); }

    // Horizontal content offset of the pager: k * w when it rests on position k.
    static double offset(const HomeView& banner) { return banner.scrollView()->contentOffset().x; }
    // Zero-based index of the picture the page control marks. Position k from 1 to n shows page k
    // - 1.
    static int page(const HomeView& banner) { return banner.mPageControl()->currentPage(); }

    // Only /pic/ paths are counted, so the banner's own request can be counted apart from the
    // picture fetches.
    int pictureRequests() const {
        int count = 0;
        for (const auto& request : m_server.requests())
            if (request.path.startsWith("/pic/")) ++count;
        return count;
    }

    void TearDown() override {
        // As the hub does when it replaces a banner: its timer would otherwise hold it for good.
        for (const auto& banner : m_banners)
            if (banner->myTimer()) banner->myTimer()->invalidate();
        NewsPageFixture::TearDown();
    }

    // Holds each banner a test makes for the length of the test, so that TearDown can reach its
    // timer.
    std::vector<std::shared_ptr<HomeView>> m_banners;
};

TEST_F(Banner, AsksForFiveOfTheBannerPicturesWithAProgressMessage) {
    serveBanner(1);
    // This banner is never added to the window; the request and its progress message still start
    // at creation.
    auto banner = HomeView::create(ui::Rect(0, 0, w, h));
    m_banners.push_back(banner);
    EXPECT_EQ(progressMessage(), "正在加载数据");
    waitFor([&] { return banner->scrollView() != nullptr; }, "the pager");
    EXPECT_TRUE(progressMessage().isNull()) << "the reply hides the progress message";
    EXPECT_TRUE(notices().isEmpty()) << "a banner that loaded shows no notice";

    // After the picture fetches are subtracted, exactly one request remains: the banner's own.
    ASSERT_EQ(m_server.requests().size() - pictureRequests(), 1);
    // The banner's request is first, because the picture fetches start only after its reply has
    // been handled.
    const auto request = m_server.requests().first();
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.path, bannerPath);
    // The count is sent as the string "5", not as a number.
    EXPECT_EQ(QJsonDocument::fromJson(request.body).object(),
              QJsonObject({{"type", 4}, {"data", QJsonArray{QJsonObject{{"type", "2"}, {"count", "5"}}}}}));
}

TEST_F(Banner, FiveItemsGiveSevenPositionsWrappedAtBothEndsAndFivePages) {
    auto banner = makeShowingBanner(5);
    auto pager = banner->scrollView();
    ASSERT_TRUE(pager);
    ASSERT_EQ(banner->advlists().size(), 5u);
    EXPECT_EQ(banner->advlists()[2]->TuPianURL(), m_server.baseAddress() + "/pic/2.png");

    EXPECT_EQ(pager->superview(), banner);
    EXPECT_EQ(pager->frame(), ui::Rect(0, 0, w, h));
    EXPECT_TRUE(pager->isPagingEnabled());
    EXPECT_TRUE(pager->bounces());
    EXPECT_TRUE(pager->isUserInteractionEnabled());
    EXPECT_FALSE(pager->showsHorizontalScrollIndicator());
    EXPECT_EQ(pager->backgroundColor(), ui::Color::rgb(223, 223, 223));
    EXPECT_EQ(pager->delegate().get(), static_cast<ui::ScrollViewDelegate*>(banner.get()));
    // Five items make 5 + 2 = 7 positions, so the content is 7 * 320 = 2240 points wide.
    EXPECT_EQ(pager->contentSize(), ui::Size({7 * w, h}));
    EXPECT_EQ(offset(*banner), w) << "it starts on the first picture";

    // Position 0 repeats the last picture and position 6 the first.
    const int pictureAt[] = {4, 0, 1, 2, 3, 4, 0};
    const auto views = positions(*pager);
    ASSERT_EQ(views.size(), 7u);
    for (int k = 0; k < 7; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(views[k]->frame(), ui::Rect(k * w, 0, w, h));
        EXPECT_EQ(shownColor(*views[k]), pictureRgb(pictureAt[k]));
    }
    // Seven positions but five fetches: the copies at each end reuse pictures that were already
    // loaded.
    EXPECT_EQ(pictureRequests(), 5) << "each picture is fetched once, through the image loader";

    auto pageControl = banner->mPageControl();
    ASSERT_TRUE(pageControl);
    EXPECT_EQ(pageControl->superview(), banner);
    // Later subviews draw on top, so the page control must come after the pager in subviews().
    EXPECT_GT(std::find(banner->subviews().begin(), banner->subviews().end(), pageControl),
              std::find(banner->subviews().begin(), banner->subviews().end(), pager))
        << "the page control lies over the pager";
    // Centred at the bottom: x = 160 - 30 = 130 and y = 142 - 30 = 112, for a 60 x 30 control.
    EXPECT_EQ(pageControl->frame(), ui::Rect(w / 2 - 30, h - 30, 60, 30));
    EXPECT_EQ(pageControl->numberOfPages(), 5);
    EXPECT_EQ(page(*banner), 0);
}

TEST_F(Banner, TheTimerStepsEverySixSeconds) {
    auto banner = makeShowingBanner(5);
    ASSERT_TRUE(banner->myTimer());
    EXPECT_TRUE(banner->myTimer()->isValid());
    EXPECT_EQ(banner->myTimer()->interval(), 6.0);
    EXPECT_TRUE(banner->myTimer()->repeats());

    // 5.9 seconds is still short of the first firing at 6.
    ui::RunLoop::main().advance(5.9);
    EXPECT_EQ(offset(*banner), w) << "no step before 6 seconds";
    // Thirteen seconds after the pager was built: two steps, and the third item shows.
    ui::RunLoop::main().advance(13 - 5.9);
    EXPECT_EQ(offset(*banner), 3 * w);
    EXPECT_EQ(page(*banner), 2);

    // Restarting replaces the timer: still one step per 6 seconds.
    auto first = banner->myTimer();
    // Restarting must invalidate the old timer; otherwise two timers would step the pager.
    banner->updateScrollView();
    EXPECT_FALSE(first->isValid());
    // The clock now reads 19.3. The new timer fires once, at 19, giving position 4. If the old
    // timer still ran, its firing at 18 would have carried the pager on to position 5.
    ui::RunLoop::main().advance(6.3);
    EXPECT_EQ(offset(*banner), 4 * w);
}

TEST_F(Banner, OnlyThePictureOnScreenIsDecodedAndEachPictureOnce) {
    // Three items give five positions: [2, 0, 1, 2, 0].
    auto banner = makeShowingBanner(3);
    auto views = positions(*banner->scrollView());
    ASSERT_EQ(views.size(), 5u);
    // Pointer equality: the copy at each end is the very same image object as its original, not a
    // second decode.
    EXPECT_EQ(views[0]->image(), views[3]->image()) << "the copies at either end share their picture";
    EXPECT_EQ(views[4]->image(), views[1]->image());

    // Renders the window at scale 1. The centre pixel (160, 71) lies in position 1, the first
    // picture.
    const QImage first = ui::Renderer().render(*m_window, 1);
    EXPECT_EQ(first.pixel(int(w / 2), int(h / 2)), pictureRgb(0));
    // Decoding happens when a picture is drawn, so only the visible position is decoded, and
    // positions 2 and 3 stay undecoded.
    EXPECT_TRUE(views[1]->image()->isDecoded());
    for (int position : {2, 3}) EXPECT_FALSE(views[size_t(position)]->image()->isDecoded()) << position;

    // The next step brings the second picture on screen: it is decoded as it shows.
    ui::RunLoop::main().advance(6.5);
    ASSERT_EQ(offset(*banner), 2 * w);
    const QImage second = ui::Renderer().render(*m_window, 1);
    EXPECT_EQ(second.pixel(int(w / 2), int(h / 2)), pictureRgb(1));
    EXPECT_TRUE(views[2]->image()->isDecoded());
    // Position 3 shares its image with position 0, which has never been on screen, so it is still
    // not decoded.
    EXPECT_FALSE(views[3]->image()->isDecoded());
}

TEST_F(Banner, AfterTheLastPictureTheNextStepSlidesOnToTheFirst) {
    auto banner = makeShowingBanner(5);
    // At 24.3 seconds, four steps have moved the pager from position 1 to position 5, the last
    // picture.
    ui::RunLoop::main().advance(4 * 6 + 0.3);
    ASSERT_EQ(offset(*banner), 5 * w) << "the fifth picture";
    EXPECT_EQ(page(*banner), 4);

    // The fifth step, at 30 seconds, first jumps to position 0. That position shows the same
    // picture as position 5, so the jump cannot be seen.
    ui::RunLoop::main().advance(30 - 24.3);
    EXPECT_EQ(offset(*banner), 0) << "a jump to position 0, which shows the fifth picture too";
    // Halfway through the slide animation, the offset lies strictly between 0 and w.
    ui::RunLoop::main().advance(ui::ScrollView::kAnimationDuration / 2);
    EXPECT_GT(offset(*banner), 0) << "then a slide forward";
    EXPECT_LT(offset(*banner), w);
    ui::RunLoop::main().advance(ui::ScrollView::kAnimationDuration / 2);
    EXPECT_EQ(offset(*banner), w);
    EXPECT_EQ(page(*banner), 0);

    // At 36 seconds the cycle continues normally, from position 1 to position 2.
    ui::RunLoop::main().advance(6);
    EXPECT_EQ(offset(*banner), 2 * w) << "and on as before";
    EXPECT_EQ(page(*banner), 1);
}

TEST_F(Banner, OneItemJumpsToPositionZeroAndSlidesBackEverySixSeconds) {
    auto banner = makeShowingBanner(1);
    // One item still gets a copy on each side: 3 positions, 960 points wide.
    EXPECT_EQ(banner->scrollView()->contentSize(), ui::Size({3 * w, h}));
    EXPECT_EQ(banner->mPageControl()->numberOfPages(), 1);
    for (int step = 1; step <= 2; ++step) {
        SCOPED_TRACE(step);
        // The first pass advances 6 seconds. The second advances 6 minus the animation time
        // already spent, so each check comes right at a firing (6, then 12).
        ui::RunLoop::main().advance(6 - ui::ScrollView::kAnimationDuration * (step - 1));
        EXPECT_EQ(offset(*banner), 0);
        ui::RunLoop::main().advance(ui::ScrollView::kAnimationDuration);
        EXPECT_EQ(offset(*banner), w);
        EXPECT_EQ(page(*banner), 0);
    }
}

TEST_F(Banner, DragsPastEitherEndComeToRestOnThePicturesOwnPosition) {
    struct Case {
        const char* name;
        int startPosition;
        double dragBy;  // points to the right
        double restingOffset;
        int page;
    };
    // A drag that settles on an end copy is moved to the copy's original. Back from position 1
    // lands on position 0, the copy of picture 4, and rests at 5 * w. On from position 5 lands on
    // position 6 and rests at w.
    const Case cases[] = {
        {"back from the first picture", 1, 200, 5 * w, 4},
        {"on from the last picture", 5, -200, w, 0},
        {"on from the second picture", 2, -200, 3 * w, 2},
        {"back from the second picture", 2, 200, w, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto banner = makeShowingBanner(5);
        letOverlaysGo();
        // Puts the pager straight onto the case's starting position, without waiting for timer
        // steps.
        banner->scrollView()->setContentOffset({c.startPosition * w, 0});
        ui::TouchSimulator finger(m_window);
        // The finger starts 60 points in from the side it moves away from: a rightward drag goes
        // from 60 to 260 and a leftward one from 260 to 60, so both stay inside the 320-point
        // banner.
        const double from = c.dragBy > 0 ? 60 : w - 60;
        finger.drag({from, h / 2}, {from + c.dragBy, h / 2});
        // One second lets paging settle. It is well short of the 6-second interval, so no timer
        // step interferes.
        ui::RunLoop::main().advance(1);
        EXPECT_EQ(offset(*banner), c.restingOffset);
        EXPECT_EQ(page(*banner), c.page);
        // Each case makes a new banner with the same frame. Stopping and removing this one leaves
        // only the next banner under the finger.
        banner->myTimer()->invalidate();
        banner->removeFromSuperview();
    }
}

TEST_F(Banner, ATapBesideTheCurrentDotShowsThatPicture) {
    auto banner = makeShowingBanner(5);
    letOverlaysGo();
    auto pageControl = banner->mPageControl();
    ui::TouchSimulator finger(m_window);
    // Converts the centre of dot 1 to window coordinates, since the simulator touches the window.
    finger.tap(pageControl->convertPointTo(pageControl->dotCenter(1), nullptr));
    // The page changes at once on the tap; the offset reaches position 2 only after the scroll
    // animation.
    EXPECT_EQ(page(*banner), 1);
    ui::RunLoop::main().advance(ui::ScrollView::kAnimationDuration);
    EXPECT_EQ(offset(*banner), 2 * w);
    EXPECT_EQ(page(*banner), 1);
}

TEST_F(Banner, RepliesThatBuildNothing) {
    struct Case {
        const char* name;
        QByteArray body;  // empty: a reply without a body
        QStringList notices;
    };
    // A non-"400" code, or 400 given as a number, shows the reply's msg. A body that is not JSON
    // shows an empty notice, and a reply with no body shows a fixed text. An empty or missing Info
    // shows no notice at all.
    const Case cases[] = {
        {"another code",
         R"({"err":"401","msg":"暂无图片","Info":[{"TuPianURL":"http://127.0.0.1:1/a.png"}]})",
         {"暂无图片"}},
        {"the code as a number",
         R"({"err":400,"msg":"代码不对","Info":[{"TuPianURL":"http://127.0.0.1:1/a.png"}]})",
         {"代码不对"}},
        {"no JSON", "<html>Server Error</html>", {""}},
        {"no body", "", {"网络繁忙，请稍后再试！"}},
        {"no items", R"({"err":"400","msg":"获取数据成功","Info":[]})", {}},
        {"no list", R"({"err":"400","msg":"获取数据成功"})", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Replaces the previous case's reply at the same path.
        m_server.answer(bannerPath, {200, c.body});
        auto banner = HomeView::create(ui::Rect(0, 0, w, h));
        m_banners.push_back(banner);
        // Waits until the request has arrived and the progress message is down, which is the sign
        // the reply was handled.
        waitFor([&] { return m_server.requestCount() > 0 && progressMessage().isNull(); }, "the reply");
        // Any zero-delay call queued by the reply runs here, so the checks below would see a timer
        // or views if one had been made.
        ui::RunLoop::main().runPending();
        EXPECT_EQ(notices(), c.notices);
        EXPECT_EQ(banner->scrollView(), nullptr);
        EXPECT_EQ(banner->mPageControl(), nullptr);
        EXPECT_TRUE(banner->subviews().empty()) << "the banner stays empty";
        EXPECT_TRUE(banner->advlists().empty());
        EXPECT_EQ(banner->myTimer(), nullptr) << "no timer";
        // Clears this case's notice, so the next case's notices() starts empty.
        letOverlaysGo();
        ASSERT_TRUE(notices().isEmpty());
        // No zero-delay call is left behind, so no timer could start later.
        EXPECT_EQ(ui::RunLoop::main().pendingCount(), 0) << "nothing left waiting on the run loop";
    }
}

// The banner's reply takes down its own progress message once, whatever its code: an overlay
// that was up before the banner asked (another screen's progress message, a notice) stays.
TEST_F(Banner, ItsReplyHidesItsOwnProgressMessageAndNothingBelowIt) {
    struct Case {
        const char* name;
        QByteArray body;
        bool buildsPager;
    };
    const Case cases[] = {
        {"pictures", R"({"err":"400","msg":"获取数据成功","Info":[{"TuPianURL":"http://127.0.0.1:1/a.png"}]})", true},
        {"another code", R"({"err":"401","msg":"暂无图片"})", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_server.answer(bannerPath, {200, c.body});
        // A progress message and a notice are put up before the banner asks, standing in for
        // overlays that belong to other screens.
        auto below = OverlayShortcuts::showMessage("正在提交");
        OverlayShortcuts::showSuccess("登录成功");
        auto notice = overlays().back();
        const qsizetype noticesBefore = notices().size();

        auto banner = HomeView::create(ui::Rect(0, 0, w, h));
        m_window->addSubview(banner);
        m_banners.push_back(banner);
        // The banner's progress message is added after the one below, so it is the topmost
        // progress overlay.
        auto own = ui::ProgressOverlay::topmostOverlayOnView(*m_window);  // beneath the notice
        ASSERT_TRUE(own);
        ASSERT_EQ(own->labelText(), "正在加载数据");
        waitFor([&] { return banner->scrollView() || notices().size() > noticesBefore; }, "the banner reply");
        EXPECT_EQ(banner->scrollView() != nullptr, c.buildsPager);

        EXPECT_TRUE(own->isHiding());
        EXPECT_FALSE(below->isHiding()) << "the progress message below is another's to hide";
        EXPECT_FALSE(notice->isHiding()) << "the notice keeps its time";

        // Hides the progress message left over from before the banner, so overlays() is empty
        // before the next case.
        OverlayShortcuts::hideHUD();
        letOverlaysGo();
        banner->removeFromSuperview();
        ASSERT_TRUE(overlays().empty());
    }
}

TEST_F(Banner, TheRunningTimerKeepsTheBannerUntilItIsInvalidated) {
    serveBanner(2);
    // Only a weak reference is kept, so the test itself never keeps the banner alive.
    std::weak_ptr<HomeView> banner;
    {
        // Once this scope ends, the window is the only holder of the banner.
        auto made = HomeView::create(ui::Rect(0, 0, w, h));
        m_window->addSubview(made);
        banner = made;
    }
    waitFor([&] { return banner.lock()->scrollView() != nullptr; }, "the pager");
    ui::RunLoop::main().runPending();
    ASSERT_TRUE(banner.lock()->myTimer()) << "the zero-delay call started the page timer";
    // Taken off its page after the timer started (the hub then invalidates it; here nobody does).
    banner.lock()->removeFromSuperview();
    ui::RunLoop::main().advance(13);
    auto alive = banner.lock();
    ASSERT_TRUE(alive) << "the running timer holds the banner";
    // Two items give positions [1, 0, 1, 0]. The step at 6 reaches position 2. The step at 12
    // wraps: a jump to position 0, then a slide to position 1.
    EXPECT_EQ(offset(*alive), w) << "two steps of two pictures: back on the first";
    auto timer = alive->myTimer();
    // The local strong reference is dropped first, so that after invalidation nothing in the test
    // holds the banner.
    alive.reset();
    timer->invalidate();
    // One more interval of the run loop passes before the check.
    ui::RunLoop::main().advance(6);
    EXPECT_TRUE(banner.expired()) << "an invalidated timer lets the banner go";
}

TEST_F(Banner, ABannerReplacedBeforeItsReplyStartsNoTimerAndIsLetGo) {
    serveBanner(2);
    std::weak_ptr<HomeView> banner;
    {
        auto made = HomeView::create(ui::Rect(0, 0, w, h));
        m_window->addSubview(made);
        banner = made;
        // The hub replaces its banner at every appearance, maybe before this one's reply came:
        // there is no timer yet for the hub to stop.
        made->removeFromSuperview();
        EXPECT_FALSE(made->myTimer());
    }
    EXPECT_FALSE(banner.expired()) << "the request holds the banner until its reply";
    // Either outcome ends the wait: the banner may already be gone, or its pager may have been
    // built.
    waitFor([&] { return banner.expired() || banner.lock()->scrollView() != nullptr; }, "the reply");
    // The zero-delay call runs here. Because the banner is off its page, no timer is made.
    ui::RunLoop::main().runPending();
    // 13 seconds covers two intervals, long enough for a timer to have fired had one been started.
    ui::RunLoop::main().advance(13);
    EXPECT_TRUE(banner.expired()) << "a banner off its page starts no timer, so nothing keeps it";
}

TEST_F(Banner, TheGuidePicturesMakeAPagerOnGrey) {
    // Built with the constructor, not create; no request reaches the server, as checked below.
    auto banner = std::make_shared<HomeView>(ui::Rect(0, 0, w, h));
    m_window->addSubview(banner);
    m_banners.push_back(banner);
    EXPECT_TRUE(banner->slideImages().isEmpty());
    // Builds the pager from three bundled guide pictures rather than from a reply.
    banner->homeScrollView();
    EXPECT_EQ(banner->slideImages(), QStringList({"guide0.jpeg", "guide1.jpeg", "guide2.jpeg"}));
    auto pager = banner->scrollView();
    ASSERT_TRUE(pager);
    // Grey background here, unlike the 223, 223, 223 of the fetched banner.
    EXPECT_EQ(pager->backgroundColor(), ui::Color::gray());
    // Three pictures give 5 positions, 1600 points wide, resting on position 1.
    EXPECT_EQ(pager->contentSize(), ui::Size({5 * w, h}));
    EXPECT_EQ(offset(*banner), w);
    EXPECT_EQ(banner->myTimer(), nullptr) << "the timer waits for the next pass of the run loop";
    // The same wrap pattern as the fetched pager: the last picture first and the first picture
    // last.
    const char* const shown[] = {"guide2.jpeg", "guide0.jpeg", "guide1.jpeg", "guide2.jpeg", "guide0.jpeg"};
    const auto views = positions(*pager);
    ASSERT_EQ(views.size(), 5u);
    for (int k = 0; k < 5; ++k) {
        SCOPED_TRACE(k);
        ASSERT_TRUE(views[k]->image());
        EXPECT_TRUE(views[k]->image()->path().endsWith(shown[k]));
        EXPECT_FALSE(views[k]->image()->qimage().isNull());
    }
    EXPECT_EQ(banner->mPageControl()->numberOfPages(), 3);
    EXPECT_EQ(m_server.requestCount(), 0) << "the guide pictures ship with the app";
    // Starts the timer. A step 6.3 seconds later moves the pager from position 1 to position 2.
    ui::RunLoop::main().runPending();
    ASSERT_TRUE(banner->myTimer());
    ui::RunLoop::main().advance(6.3);
    EXPECT_EQ(offset(*banner), 2 * w);
}

TEST_F(Banner, APictureFetchedDirectlyGoesToPositionOne) {
    auto banner = std::make_shared<HomeView>(ui::Rect(0, 0, w, h));
    m_banners.push_back(banner);
    // Builds the guide pager first, so scrollView() exists and its subviews can be counted.
    banner->homeScrollView();
    // This lower-case path is the one answered with picture 3's PNG; the first case's check relies
    // on loadImgs fetching it.
    m_server.answer("/app/tupianservice/", {200, png(pictureColor(3)), "image/png"});
    struct Case {
        const char* name;
        std::function<void()> fetch;
        bool hasPicture;
    };
    const Case cases[] = {
        {"the service's picture", [&] { banner->loadImgs(); }, true},
        {"a missing picture", [&] { banner->getPictureFromServer(m_server.baseAddress() + "/pic/none.png"); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A change in the count is the only sign that the fetch has added its view.
        const size_t before = banner->scrollView()->subviews().size();
        c.fetch();
        waitFor([&] { return banner->scrollView()->subviews().size() > before; }, "the new picture view");
        // The new view is appended last, so it is the pager's last subview.
        auto added = std::dynamic_pointer_cast<ui::ImageView>(banner->scrollView()->subviews().back());
        ASSERT_TRUE(added);
        // The fetched view goes over position 1, the first picture's place.
        EXPECT_EQ(added->frame(), ui::Rect(w, 0, w, h));
        // An unanswered picture path still adds a view, but one with no image.
        EXPECT_EQ(added->image() != nullptr, c.hasPicture);
        if (c.hasPicture) {
            EXPECT_EQ(shownColor(*added), pictureRgb(3));
        }
    }
    // Fetching a picture directly uses GET, unlike the banner's POST request.
    EXPECT_EQ(m_server.requests().first().method, "GET");
}

TEST_F(Banner, AsASceneViewItFetchesNothing) {
    registerShellClasses();
    const auto* entry = ui::ClassRegistry::shared().find("HomeView");
    ASSERT_TRUE(entry && entry->makeView);
    auto made = std::dynamic_pointer_cast<HomeView>(entry->makeView());
    ASSERT_TRUE(made);
    // No progress message means the registry-made banner sent no picture request.
    EXPECT_TRUE(progressMessage().isNull()) << "no picture request went out";
    EXPECT_EQ(made->scrollView(), nullptr);
}

// The demo service: five news items and three banner pictures.
using BannerWithService = DemoServiceSuite<Banner>;

TEST_F(BannerWithService, ShowsTheDemoPictures) {
    auto banner = makeBanner();
    // If no pager was built, the failure message shows the notices the reply raised.
    ASSERT_TRUE(banner->scrollView()) << notices().join(", ").toStdString();
    ASSERT_EQ(banner->advlists().size(), 3u);
    EXPECT_EQ(positions(*banner->scrollView()).size(), 5u);
    EXPECT_EQ(banner->mPageControl()->numberOfPages(), 3);
    waitFor([&] { return picturesShown(*banner); }, "the demo pictures");
    const auto views = positions(*banner->scrollView());
    // These compare decoded pixels, not image objects.
    EXPECT_EQ(views[0]->image()->qimage(), views[3]->image()->qimage()) << "position 0 repeats the last picture";
    EXPECT_EQ(views[4]->image()->qimage(), views[1]->image()->qimage()) << "position 4 repeats the first";
    // The first two demo pictures differ, so the end-copy checks above can tell pictures apart.
    EXPECT_NE(views[1]->image()->qimage(), views[2]->image()->qimage());
}
