// Image views filled from the network through the app's disk cache, against a loopback server.
#include "HttpTestServer.h"
#include "ImagesTestPng.h"

#include "platform/Image.h"
#include "platform/ImageCache.h"
#include "platform/ImageView.h"
#include "platform/PercentEscaping.h"
#include "platform/RunLoop.h"
#include "platform/WebImage.h"

#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The same real-time bound on each run-loop wait as in the cache tests, for the same reason.
constexpr double kWallTimeout = 20;

// Gives an invalid QColor when the view shows nothing. A comparison with a real colour then fails
// instead of dereferencing null.
QColor shownColour(const ui::ImageView& view) {
    return view.image() ? view.image()->qimage().pixelColor(0, 0) : QColor();
}

class ImagesWebImageTest : public ::testing::Test {
protected:
    void SetUp() override {
        ui::RunLoop::main().useManualClock();
        ASSERT_TRUE(m_dir.isValid());
        // The shared cache lives for the whole process. Its folder is saved here so that TearDown
        // can put it back, and it is pointed at this test's empty directory so every test starts
        // with nothing cached.
        m_previousFolder = ui::ImageCache::shared().folder();
        ui::ImageCache::shared().setFolder(m_dir.path());
        auto& routes = m_server.server();
        routes.Get("/red.png", [](const httplib::Request&, httplib::Response& r) {
            r.set_content(pngBytes({4, 3}, Qt::red), "image/png");
        });
        routes.Get("/blue.png", [](const httplib::Request&, httplib::Response& r) {
            r.set_content(pngBytes({2, 2}, Qt::blue), "image/png");
        });
        // 404 with no body.
        routes.Get("/gone.png", [](const httplib::Request&, httplib::Response& r) { r.status = 404; });
        // The path contains non-ASCII characters and a space.
        // EscapedAddressOfRawTextReachesItsPicture expects only the percent-escaped form of the
        // address to reach it.
        routes.Get("/upload/驾校 logo.png", [](const httplib::Request&, httplib::Response& r) {
            r.set_content(pngBytes({3, 3}, Qt::green), "image/png");
        });
        // This route answers only after release(), so a load of it stays in flight while later
        // loads finish.
        m_server.addHeldRoute("/slow-green.png", pngBytes({5, 5}, Qt::green), "image/png");
        m_server.start();
    }
    // Runs after every test, even a failed one, so the shared cache is never left pointing at a
    // deleted directory.
    void TearDown() override { ui::ImageCache::shared().setFolder(m_previousFolder); }

    // Waits until the shared cache has finished with `address`: a load of it joins a fetch still
    // in flight and completes after the loads that asked before it.
    static void waitForAddress(const QString& address) {
        bool done = false;
        ui::ImageCache::shared().load(address, [&](const QImage&) { done = true; });
        // An ASSERT inside a helper only returns from the helper. The failure is recorded, but the
        // calling test carries on.
        ASSERT_TRUE(ui::RunLoop::main().runUntil([&] { return done; }, kWallTimeout));
    }

    std::shared_ptr<ui::Image> placeholder() const {
        QImage pixels(1, 1, QImage::Format_ARGB32);
        pixels.fill(Qt::gray);
        // Every call makes a new picture, so tests can compare the view's image pointer with the
        // particular placeholder they passed in.
        return ui::Image::fromQImage(pixels);
    }

    QTemporaryDir m_dir;
    QString m_previousFolder;
    HttpTestServer m_server;
};

TEST_F(ImagesWebImageTest, PlaceholderShowsAtOnceAndThePictureWhenItArrives) {
    auto view = ui::ImageView::create({0, 0, 80, 80});
    const auto placeholderImage = placeholder();
    ui::setImageWithURL(view, m_server.url("/red.png"), placeholderImage);
    // The placeholder must be in place as soon as setImageWithURL() returns, before any turn of
    // the run loop.
    EXPECT_EQ(view->image(), placeholderImage);
    // The placeholder stays until the fetched picture replaces it.
    ASSERT_TRUE(ui::RunLoop::main().runUntil([&] { return view->image() != placeholderImage; }, kWallTimeout));
    EXPECT_EQ(view->image()->size(), (ui::Size{4, 3}));
    EXPECT_EQ(shownColour(*view), QColor(Qt::red));
}

TEST_F(ImagesWebImageTest, ReusedViewShowsOnlyItsLatestAddress) {
    // A cell asks for a slow picture, is reused for another row before it arrives, and must keep
    // the second row's picture when the first one lands.
    auto cell = ui::ImageView::create({0, 0, 80, 80});
    ui::setImageWithURL(cell, m_server.url("/slow-green.png"), placeholder());
    // The view is reused while the slow picture is still held by the server.
    ui::setImageWithURL(cell, m_server.url("/blue.png"), placeholder());
    ASSERT_TRUE(ui::RunLoop::main().runUntil([&] { return shownColour(*cell) == QColor(Qt::blue); }, kWallTimeout));

    // Only now does the slow route answer, long after blue is already shown.
    m_server.release();
    waitForAddress(m_server.url("/slow-green.png"));
    EXPECT_EQ(shownColour(*cell), QColor(Qt::blue));
    // One request: waitForAddress() joined the fetch already in flight instead of starting
    // another.
    EXPECT_EQ(m_server.requestCount("/slow-green.png"), 1);
}

TEST_F(ImagesWebImageTest, LaterAddressThatFailsStillOverridesTheEarlierOne) {
    auto cell = ui::ImageView::create({0, 0, 80, 80});
    const auto placeholderImage = placeholder();
    // The first call passes no placeholder. The second address is not a URL, so its load can only
    // fail.
    ui::setImageWithURL(cell, m_server.url("/slow-green.png"), nullptr);
    ui::setImageWithURL(cell, QStringLiteral("no address"), placeholderImage);
    m_server.release();
    waitForAddress(m_server.url("/slow-green.png"));
    // The later, failed address wins: its placeholder stays, and the green picture that arrived
    // afterwards is not shown.
    EXPECT_EQ(cell->image(), placeholderImage);
}

TEST_F(ImagesWebImageTest, FailedPictureLeavesThePlaceholder) {
    auto view = ui::ImageView::create({0, 0, 80, 80});
    const auto placeholderImage = placeholder();
    ui::setImageWithURL(view, m_server.url("/gone.png"), placeholderImage);
    // waitForAddress() finishes only after the view's own load of this address, so the view has
    // had its chance to change.
    waitForAddress(m_server.url("/gone.png"));
    EXPECT_EQ(view->image(), placeholderImage);
}

TEST_F(ImagesWebImageTest, PlainLoaderKeepsTheViewUntilThePictureArrives) {
    const auto shownBefore = placeholder();
    auto banner = ui::ImageView::create({0, 0, 320, 120}, shownBefore);
    // This loader has no placeholder, so the banner must keep showing what it showed before.
    ui::loadImageInto(banner, m_server.url("/red.png"));
    EXPECT_EQ(banner->image(), shownBefore);
    ASSERT_TRUE(ui::RunLoop::main().runUntil([&] { return shownColour(*banner) == QColor(Qt::red); }, kWallTimeout));

    // Another banner on the same picture: from the disk cache, without a second request.
    auto next = ui::ImageView::create({0, 0, 320, 120});
    ui::loadImageInto(next, m_server.url("/red.png"));
    ASSERT_TRUE(ui::RunLoop::main().runUntil([&] { return next->image() != nullptr; }, kWallTimeout));
    // One request for two banners: the second one was served from the disk cache.
    EXPECT_EQ(m_server.requestCount("/red.png"), 1);
}

TEST_F(ImagesWebImageTest, ViewReleasedBeforeThePictureArrivesIsLeftAlone) {
    auto view = ui::ImageView::create({0, 0, 80, 80});
    std::weak_ptr<ui::ImageView> watched = view;
    ui::setImageWithURL(view, m_server.url("/slow-green.png"), placeholder());
    // The test holds the only visible owner of the view. Once this reference is dropped, a pending
    // load must not keep the view alive.
    view.reset();
    EXPECT_TRUE(watched.expired()) << "a pending load must not keep its view alive";
    m_server.release();
    // The held reply then arrives for a view that no longer exists. This test checks only that
    // finishing the fetch does no harm.
    waitForAddress(m_server.url("/slow-green.png"));
}

TEST_F(ImagesWebImageTest, EscapedAddressOfRawTextReachesItsPicture) {
    const QString raw = m_server.url("/upload/") + QStringLiteral("驾校 logo.png");
    auto unescaped = ui::ImageView::create({0, 0, 80, 80});
    ui::setImageWithURL(unescaped, raw);
    auto escaped = ui::ImageView::create({0, 0, 80, 80});
    // Same text, but percent-escaped. Only this view is expected to get the green picture.
    ui::setImageWithURL(escaped, ui::addingPercentEscapes(raw));
    ASSERT_TRUE(ui::RunLoop::main().runUntil([&] { return escaped->image() != nullptr; }, kWallTimeout));
    EXPECT_EQ(shownColour(*escaped), QColor(Qt::green));
    // The escaped view has already received its picture. Running whatever is still queued gives
    // the unescaped view's delivery a chance to arrive before its null check.
    ui::RunLoop::main().runPending();
    EXPECT_EQ(unescaped->image(), nullptr) << "text with blanks is no URL until escaped";
}

TEST(ImagesPercentEscaping, EscapesWhatIsNoUrlCharacterAndKeepsTheRest) {
    struct Case {
        QString text, escaped;
    };
    // Cases: reserved URL characters are kept; non-ASCII characters become their UTF-8 bytes
    // escaped; a space, a quote and angle brackets are escaped; a lone % becomes %25; an empty
    // string stays empty.
    const Case cases[] = {
        {QStringLiteral("http://h:9002/a/b.png?x=1&y=2#top"), QStringLiteral("http://h:9002/a/b.png?x=1&y=2#top")},
        {QStringLiteral("http://h/驾校.png"), QStringLiteral("http://h/%E9%A9%BE%E6%A0%A1.png")},
        {QStringLiteral("http://h/a b\"<>.png"), QStringLiteral("http://h/a%20b%22%3C%3E.png")},
        {QStringLiteral("http://h/100%.png"), QStringLiteral("http://h/100%25.png")},
        {QStringLiteral(""), QStringLiteral("")},
    };
    for (const auto& c : cases) EXPECT_EQ(ui::addingPercentEscapes(c.text), c.escaped) << c.text.toStdString();
    // Null stays null, apart from the empty-string case above.
    EXPECT_TRUE(ui::addingPercentEscapes(QString()).isNull());
}

}  // namespace
