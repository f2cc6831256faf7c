// The image disk cache against a real server on loopback that counts the requests it receives.
#include "HttpTestServer.h"
#include "ImagesTestPng.h"

#include "platform/Image.h"
#include "platform/ImageCache.h"
#include "platform/RunLoop.h"

#include <QDir>
#include <QHostAddress>
#include <QImage>
#include <QTcpServer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Each wait on the run loop gives up after this bound. The server answers from its own thread in
// real time, so the run loop's manual clock cannot hurry its replies.
constexpr double kWallTimeout = 20;

// gtest builds a new fixture for every test, so each test gets an empty temporary folder and a new
// server whose request counts start at zero. Nothing cached by one test can let another skip its
// fetch.
class ImagesCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        ui::RunLoop::main().useManualClock();
        // Every cache in these tests writes under this directory, so a failure here ends the test
        // before any load starts.
        ASSERT_TRUE(m_dir.isValid());
        // Routes have to be registered before start(), because start() binds the port and begins
        // accepting.
        auto& routes = m_server.server();
        routes.Get("/photo.png", [](const httplib::Request&, httplib::Response& r) {
            // A 4×3 red picture. The tests tell it apart from the 2×2 blue logo by its size and by
            // the colour at (0, 0).
            r.set_content(pngBytes({4, 3}, Qt::red), "image/png");
        });
        routes.Get("/logo.png", [](const httplib::Request&, httplib::Response& r) {
            r.set_content(pngBytes({2, 2}, Qt::blue), "image/png");
        });
        routes.Get("/gone.png", [](const httplib::Request&, httplib::Response& r) {
            // The body still decodes as a PNG, so a null result for this address can only come
            // from the 404 status, not from a failed decode.
            r.status = 404;
            r.set_content(pngBytes({4, 3}, Qt::red), "image/png");  // an error page may be an image too
        });
        routes.Get("/page.html", [](const httplib::Request&, httplib::Response& r) {
            // A success status with a body that is no picture, so only decoding can reject it.
            r.set_content("<html>not a picture</html>", "text/html");
        });
        // A success status with no body at all: zero bytes must give no image and no file.
        routes.Get("/empty.png", [](const httplib::Request&, httplib::Response& r) { r.status = 200; });
        // start() returns only once the accept loop runs, so url() carries a bound port from here
        // on.
        m_server.start();
    }

    // A subfolder of the temporary directory that the test never writes itself, so any file found
    // in it was put there by the cache.
    QString folder() const { return m_dir.path() + QStringLiteral("/images"); }

    // QDir::Files leaves out directories, so the count is exactly the number of files the cache
    // wrote.
    QStringList cachedFiles() const { return QDir(folder()).entryList(QDir::Files); }

    // Starts a load and waits for its completion, which must run once and never inside the call
    // that started it.
    template <typename Result>
    static Result waitForCompletion(const std::function<void(std::function<void(const Result&)>)>& start) {
        // Each delivery increments this count. If the completion never runs, the
        // default-constructed result is returned: a null QImage or an empty pointer.
        int calls = 0;
        Result result{};
        start([&](const Result& delivered) {
            ++calls;
            result = delivered;
        });
        // This check runs right after start() returns. A completion run synchronously, for
        // instance on a disk hit, would already have raised the count.
        EXPECT_EQ(calls, 0) << "the completion ran inside the call that started the load";
        EXPECT_TRUE(ui::RunLoop::main().runUntil([&] { return calls > 0; }, kWallTimeout));
        // After the first delivery, runPending() runs anything already queued, so a second
        // delivery of the same load is caught by the check that follows.
        ui::RunLoop::main().runPending();
        EXPECT_EQ(calls, 1);
        return result;
    }

    static QImage loadAndWait(ui::ImageCache& cache, const QString& address) {
        return waitForCompletion<QImage>([&](auto done) { cache.load(address, done); });
    }

    // The picture form of the same.
    static std::shared_ptr<ui::Image> loadImageAndWait(ui::ImageCache& cache, const QString& address) {
        return waitForCompletion<std::shared_ptr<ui::Image>>([&](auto done) { cache.loadImage(address, done); });
    }

    QTemporaryDir m_dir;
    HttpTestServer m_server;
};

// The first load fetches and writes the file. The second load, and a new cache on the same folder,
// must both be served without a second request.
TEST_F(ImagesCacheTest, SecondViewOfAnAddressComesFromDiskWithoutARequest) {
    ui::ImageCache cache(folder());
    const QImage first = loadAndWait(cache, m_server.url("/photo.png"));
    ASSERT_FALSE(first.isNull());
    EXPECT_EQ(first.size(), QSize(4, 3));
    EXPECT_EQ(first.pixelColor(0, 0), QColor(Qt::red));

    const QImage second = loadAndWait(cache, m_server.url("/photo.png"));
    EXPECT_EQ(second.size(), QSize(4, 3));
    // Two loads and still one request: the second load was answered from the cache.
    EXPECT_EQ(m_server.requestCount("/photo.png"), 1);

    // The next launch: a new cache on the same folder still has it.
    ui::ImageCache nextLaunch(folder());
    // The new cache shares no memory with the first. A count still at 1 after this load means the
    // image was read back from the folder.
    const QImage third = loadAndWait(nextLaunch, m_server.url("/photo.png"));
    EXPECT_EQ(third.pixelColor(0, 0), QColor(Qt::red));
    EXPECT_EQ(m_server.requestCount("/photo.png"), 1);
}

TEST_F(ImagesCacheTest, DifferentAddressesKeepDifferentImages) {
    ui::ImageCache cache(folder());
    EXPECT_EQ(loadAndWait(cache, m_server.url("/photo.png")).size(), QSize(4, 3));
    EXPECT_EQ(loadAndWait(cache, m_server.url("/logo.png")).size(), QSize(2, 2));
    EXPECT_EQ(loadAndWait(cache, m_server.url("/photo.png")).size(), QSize(4, 3));
    // Two files, one per address. Loading the photo a second time added no file.
    EXPECT_EQ(cachedFiles().size(), 2);
    EXPECT_EQ(m_server.requestCount("/photo.png"), 1);
    EXPECT_EQ(m_server.requestCount("/logo.png"), 1);
}

TEST_F(ImagesCacheTest, RequestsForOneAddressInFlightTogetherShareOneFetch) {
    ui::ImageCache cache(folder());
    std::vector<QImage> delivered;
    // All three loads start before the run loop turns, so all three are in flight at once.
    for (int i = 0; i < 3; ++i) cache.load(m_server.url("/photo.png"), [&](const QImage& image) { delivered.push_back(image); });
    ASSERT_TRUE(ui::RunLoop::main().runUntil([&] { return delivered.size() == 3; }, kWallTimeout));
    // Runs anything still queued, so a fourth delivery would appear in the vector before the size
    // check.
    ui::RunLoop::main().runPending();
    EXPECT_EQ(delivered.size(), 3u);
    for (const QImage& image : delivered) EXPECT_EQ(image.size(), QSize(4, 3));
    // Three callers were served by a single request.
    EXPECT_EQ(m_server.requestCount("/photo.png"), 1);
}

TEST_F(ImagesCacheTest, FailedFetchGivesNoImageAndCachesNothing) {
    QTcpServer probe;
    // Port 0 makes the system pick a free port. Closing the listener right after leaves a port
    // where a connection is refused, unless something else takes the port in the meantime.
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
    const QString refused = QStringLiteral("http://127.0.0.1:%1/photo.png").arg(probe.serverPort());
    probe.close();

    struct Failure {
        const char* why;
        QString address;
        std::string path;  // empty when the server never hears of it
    };
    // Each path appears only once in this list, so its request count starts at zero when its case
    // begins.
    const Failure failures[] = {
        {"error status", m_server.url("/gone.png"), "/gone.png"},
        {"not an image", m_server.url("/page.html"), "/page.html"},
        {"empty reply", m_server.url("/empty.png"), "/empty.png"},
        {"connection refused", refused, ""},
    };
    ui::ImageCache cache(folder());
    for (const auto& failure : failures) {
        SCOPED_TRACE(failure.why);
        EXPECT_TRUE(loadAndWait(cache, failure.address).isNull());
        // The folder must stay empty after every kind of failure, including the 404 whose body is
        // a valid PNG.
        EXPECT_TRUE(cachedFiles().isEmpty()) << cachedFiles().join(", ").toStdString();
        // A refused connection never reaches the server, so there is no count to check and no
        // second round for it.
        if (failure.path.empty()) continue;
        // Nothing was remembered: asking again goes back to the server.
        EXPECT_TRUE(loadAndWait(cache, failure.address).isNull());
        // A count of 2 means both loads went to the server: the failure was not remembered.
        EXPECT_EQ(m_server.requestCount(failure.path), 2);
    }
}

TEST_F(ImagesCacheTest, AddressThatIsNoUrlGivesNoImageWithoutAFetch) {
    ui::ImageCache cache(folder());
    // The cases are a null string, an empty string, a name with no scheme, a scheme with no host,
    // and a path containing a space. The last one names port 1, not the test server, so this test
    // checks only for a null image and an empty folder.
    for (const QString& address : {QString(), QStringLiteral(""), QStringLiteral("photo.png"),
                                   QStringLiteral("http://"), QStringLiteral("http://127.0.0.1:1/a b.png")}) {
        SCOPED_TRACE(address.toStdString());
        EXPECT_TRUE(loadAndWait(cache, address).isNull());
    }
    EXPECT_TRUE(cachedFiles().isEmpty());
}

TEST_F(ImagesCacheTest, DamagedCacheFileIsFetchedAgainAndReplaced) {
    ui::ImageCache cache(folder());
    ASSERT_FALSE(loadAndWait(cache, m_server.url("/photo.png")).isNull());
    // filePathFor() gives the path the cache uses for this address. The file is overwritten with
    // bytes that are not a picture.
    QFile file(cache.filePathFor(m_server.url("/photo.png")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("half an image");
    file.close();

    EXPECT_EQ(loadAndWait(cache, m_server.url("/photo.png")).size(), QSize(4, 3));
    // The count rises to 2: the damaged file was noticed and the picture was fetched again.
    EXPECT_EQ(m_server.requestCount("/photo.png"), 2);
    EXPECT_EQ(loadAndWait(cache, m_server.url("/photo.png")).size(), QSize(4, 3));
    // The count stays at 2: the fresh download replaced the damaged file on disk.
    EXPECT_EQ(m_server.requestCount("/photo.png"), 2);
}

TEST_F(ImagesCacheTest, PicturesComeUndecodedFromTheirFileAndOneAddressSharesOnePicture) {
    ui::ImageCache cache(folder());
    std::vector<std::shared_ptr<ui::Image>> delivered;
    // Both loads start before the run loop turns, so the second one finds the first still in
    // flight.
    for (int i = 0; i < 2; ++i)
        cache.loadImage(m_server.url("/photo.png"),
                        [&](const std::shared_ptr<ui::Image>& image) { delivered.push_back(image); });
    ASSERT_TRUE(ui::RunLoop::main().runUntil([&] { return delivered.size() == 2; }, kWallTimeout));
    ASSERT_TRUE(delivered[0]);
    // Pointer equality, not equal pixels: both callers must hold one and the same object.
    EXPECT_EQ(delivered[0], delivered[1]) << "two views of one address share one picture";
    EXPECT_EQ(delivered[0]->path(), cache.filePathFor(m_server.url("/photo.png")));
    EXPECT_EQ(delivered[0]->size(), (ui::Size{4, 3}));
    // This check comes before the qimage() call below, because that call reads the pixels and
    // could leave the picture decoded.
    EXPECT_FALSE(delivered[0]->isDecoded()) << "nothing is held decoded before it is drawn";
    EXPECT_EQ(delivered[0]->qimage().pixelColor(0, 0), QColor(Qt::red));
    // A later load of the same address, made after the first load finished, must also return the
    // same object.
    EXPECT_EQ(loadImageAndWait(cache, m_server.url("/photo.png")), delivered[0]);

    // The next launch finds the file and asks the server nothing.
    ui::ImageCache nextLaunch(folder());
    // A new cache on the same folder: the picture has to come from the file, with the request
    // count still at 1.
    auto again = loadImageAndWait(nextLaunch, m_server.url("/photo.png"));
    ASSERT_TRUE(again);
    EXPECT_FALSE(again->isDecoded());
    EXPECT_EQ(again->qimage().pixelColor(0, 0), QColor(Qt::red));
    EXPECT_EQ(m_server.requestCount("/photo.png"), 1);

    // Failures give no picture and keep nothing.
    EXPECT_EQ(loadImageAndWait(cache, m_server.url("/page.html")), nullptr);
    EXPECT_EQ(loadImageAndWait(cache, m_server.url("/gone.png")), nullptr);
    EXPECT_EQ(loadImageAndWait(cache, QStringLiteral("photo.png")), nullptr);
    // Only the photo's file remains. None of the three failures left anything behind.
    EXPECT_EQ(cachedFiles().size(), 1);
}

TEST_F(ImagesCacheTest, ADamagedFileIsFetchedAgainForAPictureToo) {
    ui::ImageCache cache(folder());
    ASSERT_TRUE(loadImageAndWait(cache, m_server.url("/logo.png")));
    QFile file(cache.filePathFor(m_server.url("/logo.png")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("half an image");
    file.close();

    auto picture = loadImageAndWait(cache, m_server.url("/logo.png"));
    ASSERT_TRUE(picture);
    // The logo is 2×2, so (1, 1) is its far corner. Blue there means the whole picture was fetched
    // again, not just part of it.
    EXPECT_EQ(picture->qimage().pixelColor(1, 1), QColor(Qt::blue));
    EXPECT_EQ(m_server.requestCount("/logo.png"), 2);
}

}  // namespace
