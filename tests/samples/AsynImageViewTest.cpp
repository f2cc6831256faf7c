// The image view with its own file cache: one download per picture, the cache read back without
// a request, hostile addresses kept inside the cache folder, addresses that share a last part kept
// apart, a failing server tried a bounded number of times, the network activity indicator up
// while a download runs, a reply for an address the view no longer shows dropped, and a cache
// file that cannot be written (the shared URL cache then answers the next load alone).
#include "ShellFixture.h"

#include "ImagesTestPng.h"
#include "ScriptedServer.h"
#include "platform/Application.h"
#include "platform/FileSystem.h"
#include "platform/HttpClient.h"
#include "platform/CacheFileName.h"
#include "platform/Image.h"
#include "platform/UrlCache.h"
#include "samples/AsynImageView.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>

namespace {

QByteArray pngOf(QRgb colour) { return QByteArray::fromStdString(pngBytes({4, 4}, QColor(colour))); }

class AsynImageViewTest : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        ui::FileSystem::setDocumentationDirectory(m_folder.filePath(QStringLiteral("Library/Documentation")));
        m_placeholder = ui::Image::fromQImage(QImage::fromData(pngOf(qRgb(0, 0, 255))));
    }
    void TearDown() override {
        waitForReplies();
        // The shared URL cache keeps nothing again, as the process starts.
        ui::UrlCache::shared().setMemoryCapacity(0);
        ui::UrlCache::shared().clear();
        ui::FileSystem::setDocumentationDirectory(QString());
        ShellFixture::TearDown();
    }

    static bool waitForReplies() {
        return ui::RunLoop::main().runUntil([] { return ui::HttpClient::shared().requestsInFlight() == 0; }, 20) &&
               (ui::RunLoop::main().runPending(), true);
    }

    std::shared_ptr<AsynImageView> viewFor(const QString& address) {
        auto view = AsynImageView::create(ui::Rect(0, 0, 40, 40));
        view->setPlaceholderImage(m_placeholder);
        view->setImageURL(address);
        return view;
    }

    static QRgb shownColour(const AsynImageView& view) { return view.image() ? view.image()->qimage().pixel(1, 1) : 0; }

    std::shared_ptr<ui::Image> m_placeholder;
};

}  // namespace

TEST_F(AsynImageViewTest, DownloadsOnceThenReadsItsCacheFile) {
    ScriptedServer server;
    server.answer(QStringLiteral("/logo/a.png"), {200, pngOf(qRgb(255, 0, 0)), "image/png"});
    const QString address = server.baseAddress() + QStringLiteral("/logo/a.png");

    auto first = viewFor(address);
    EXPECT_EQ(first->image(), m_placeholder);
    EXPECT_TRUE(first->isDownloading());
    ASSERT_TRUE(waitForReplies());
    EXPECT_EQ(shownColour(*first), qRgb(255, 0, 0));
    EXPECT_TRUE(QFileInfo(first->fileName()).isFile());
    EXPECT_EQ(QFileInfo(first->fileName()).absolutePath(), QDir(AsynImageView::cacheFolder()).absolutePath());

    auto second = viewFor(address);
    EXPECT_FALSE(second->isDownloading());
    EXPECT_EQ(shownColour(*second), qRgb(255, 0, 0));
    EXPECT_EQ(server.requestCount(), 1);
}

TEST_F(AsynImageViewTest, HostileAddressesStayInsideTheCacheFolder) {
    ScriptedServer server;  // answers 404 to all: only the file names matter here
    const QString base = server.baseAddress();
    const QString addresses[] = {
        base + QStringLiteral("/a/.."),
        base + QStringLiteral("/a/."),
        base + QStringLiteral("/a/"),
        base + QStringLiteral("/..%2F..%2Fx"),
        QStringLiteral("http://h/../../etc/passwd"),
        QStringLiteral(".."),
        base + QStringLiteral("/a\\..\\..\\b"),
        base + QStringLiteral("/名字 空格?.png"),
        base + QStringLiteral("/") + QString(300, QLatin1Char('x')),
    };
    const QString folder = QDir(AsynImageView::cacheFolder()).absolutePath();
    QStringList names;
    for (const QString& address : addresses) {
        auto view = viewFor(address);
        const QFileInfo file(view->fileName());
        EXPECT_EQ(file.absolutePath(), folder) << qPrintable(address);
        EXPECT_FALSE(file.fileName().startsWith(QLatin1Char('.'))) << qPrintable(address);
        EXPECT_LE(file.fileName().size(), 100) << qPrintable(address);
        names << file.fileName();
    }
    names.removeDuplicates();
    EXPECT_EQ(names.size(), static_cast<qsizetype>(std::size(addresses)));
    ASSERT_TRUE(waitForReplies());
    // Nothing was written anywhere: the server answered no picture.
    EXPECT_TRUE(QDir(folder).entryList(QDir::Files).isEmpty());
}

TEST_F(AsynImageViewTest, AddressesSharingALastPartKeepTheirOwnPictures) {
    ScriptedServer server;
    server.answer(QStringLiteral("/red/logo.png"), {200, pngOf(qRgb(255, 0, 0)), "image/png"});
    server.answer(QStringLiteral("/green/logo.png"), {200, pngOf(qRgb(0, 255, 0)), "image/png"});
    auto red = viewFor(server.baseAddress() + QStringLiteral("/red/logo.png"));
    ASSERT_TRUE(waitForReplies());
    auto green = viewFor(server.baseAddress() + QStringLiteral("/green/logo.png"));
    ASSERT_TRUE(waitForReplies());
    EXPECT_NE(red->fileName(), green->fileName());
    EXPECT_EQ(shownColour(*red), qRgb(255, 0, 0));
    EXPECT_EQ(shownColour(*green), qRgb(0, 255, 0));
    EXPECT_EQ(server.requestCount(), 2);
}

TEST_F(AsynImageViewTest, AFailingServerIsTriedABoundedNumberOfTimesWithPauses) {
    ScriptedServer server;
    server.answer(QStringLiteral("/broken.png"), {500, QByteArray("oops"), "text/plain"});
    auto view = viewFor(server.baseAddress() + QStringLiteral("/broken.png"));
    ASSERT_TRUE(waitForReplies());
    EXPECT_EQ(server.requestCount(), 1);
    // No retry before its pause.
    ui::RunLoop::main().advance(AsynImageView::firstRetryPause / 2);
    ASSERT_TRUE(waitForReplies());
    EXPECT_EQ(server.requestCount(), 1);
    for (int round = 0; round < 10; ++round) {
        ui::RunLoop::main().advance(60);
        ASSERT_TRUE(waitForReplies());
    }
    EXPECT_EQ(server.requestCount(), 1 + AsynImageView::maxRetries);
    EXPECT_EQ(view->image(), m_placeholder);
    EXPECT_FALSE(QFileInfo(view->fileName()).exists());
}

TEST_F(AsynImageViewTest, AViewGoneBeforeItsReplyIsLeftAlone) {
    ScriptedServer server;
    server.answer(QStringLiteral("/late.png"), {200, pngOf(qRgb(255, 0, 0)), "image/png"});
    const QString address = server.baseAddress() + QStringLiteral("/late.png");
    QString file;
    {
        auto view = viewFor(address);
        file = view->fileName();
    }
    ASSERT_TRUE(waitForReplies());
    EXPECT_FALSE(QFileInfo(file).exists());
}

TEST_F(AsynImageViewTest, TheNetworkActivityIndicatorIsUpWhileADownloadRuns) {
    ScriptedServer server;
    server.answer(QStringLiteral("/a.png"), {200, pngOf(qRgb(255, 0, 0)), "image/png"});
    server.answer(QStringLiteral("/broken.png"), {500, QByteArray("oops"), "text/plain"});
    const auto indicatorUp = [] { return ui::Application::shared().isNetworkActivityIndicatorVisible(); };
    struct Case {
        const char* name;
        const char* path;
        bool keepView;
    };
    const Case cases[] = {
        {"a picture", "/a.png", true},
        {"a failing server", "/broken.png", true},
        {"a view gone before its reply", "/a.png", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(AsynImageView::cacheFolder()).removeRecursively();
        ASSERT_FALSE(indicatorUp());
        auto view = viewFor(server.baseAddress() + QLatin1String(c.path));
        EXPECT_TRUE(view->isDownloading());
        EXPECT_TRUE(indicatorUp());
        if (!c.keepView) view.reset();
        ASSERT_TRUE(waitForReplies());
        EXPECT_FALSE(indicatorUp());
    }

    // The failed picture's next try holds it up again, for as long as that try runs.
    auto view = viewFor(server.baseAddress() + QStringLiteral("/broken.png"));
    ASSERT_TRUE(waitForReplies());
    ui::RunLoop::main().advance(AsynImageView::firstRetryPause);
    EXPECT_TRUE(view->isDownloading());
    EXPECT_TRUE(indicatorUp());
    ASSERT_TRUE(waitForReplies());
    EXPECT_FALSE(indicatorUp());
}

namespace {

int requestsTo(const ScriptedServer& server, const QString& path) {
    int count = 0;
    for (const auto& request : server.requests()) count += request.path == path;
    return count;
}

}  // namespace

TEST_F(AsynImageViewTest, AReplyForAnAddressTheViewNoLongerShowsIsDropped) {
    ScriptedServer server;
    server.answer(QStringLiteral("/red.png"), {200, pngOf(qRgb(255, 0, 0)), "image/png"});
    server.answer(QStringLiteral("/green.png"), {200, pngOf(qRgb(0, 255, 0)), "image/png"});
    const QString red = server.baseAddress() + QStringLiteral("/red.png");
    const QString green = server.baseAddress() + QStringLiteral("/green.png");

    auto view = viewFor(red);
    ASSERT_TRUE(view->isDownloading());
    view->setImageURL(green);  // while the red picture is on its way
    EXPECT_EQ(view->image(), m_placeholder);
    // The red reply starts the green download, whose reply the view then shows.
    ASSERT_TRUE(ui::RunLoop::main().runUntil([&] { return requestsTo(server, "/green.png") == 1; }, 20));
    ASSERT_TRUE(waitForReplies());
    EXPECT_EQ(shownColour(*view), qRgb(0, 255, 0));
    EXPECT_EQ(requestsTo(server, "/red.png"), 1);
    EXPECT_FALSE(QFileInfo::exists(AsynImageView::cacheFolder() + "/" + ui::cacheFileName(red)));
    const QImage stored(view->fileName());
    ASSERT_FALSE(stored.isNull());
    EXPECT_EQ(stored.pixel(1, 1), qRgb(0, 255, 0));
}

TEST_F(AsynImageViewTest, ACacheFileThatCannotBeWrittenLeavesThePlaceholder) {
    ScriptedServer server;
    server.answer(QStringLiteral("/logo.png"), {200, pngOf(qRgb(255, 0, 0)), "image/png"});
    const QString address = server.baseAddress() + QStringLiteral("/logo.png");
    // A folder where the cache file should go: no file can be written there.
    const QString file = AsynImageView::cacheFolder() + "/" + ui::cacheFileName(address);
    ASSERT_TRUE(QDir().mkpath(file));

    auto view = viewFor(address);
    ASSERT_TRUE(waitForReplies());
    EXPECT_EQ(view->image(), m_placeholder);
    EXPECT_FALSE(view->isDownloading());
    // Nothing failed on the network's side: no second try.
    ui::RunLoop::main().advance(60);
    ASSERT_TRUE(waitForReplies());
    EXPECT_EQ(requestsTo(server, "/logo.png"), 1);

    // The picture is still in the shared URL cache: a later view of the address takes it from
    // there without the network, and writes its file once it can.
    EXPECT_TRUE(ui::UrlCache::shared().hasCachedResponseFor(QUrl(address)));
    ASSERT_TRUE(QDir(file).removeRecursively());
    auto later = viewFor(address);
    ASSERT_TRUE(waitForReplies());
    EXPECT_EQ(shownColour(*later), qRgb(255, 0, 0));
    EXPECT_TRUE(QFileInfo(file).isFile());
    EXPECT_EQ(requestsTo(server, "/logo.png"), 1);
    EXPECT_EQ(ui::UrlCache::shared().memoryCapacity(), AsynImageView::urlCacheCapacity);
}
