// Images by name from the main bundle and by file, and how an image view places them.
#include "platform/Bundle.h"
#include "platform/Image.h"
#include "platform/ImageView.h"
#include "platform/LoadError.h"
#include "platform/Renderer.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace ui;

namespace {

class ViewsImage : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        Bundle::setMainPath(folder.path());
    }
    void TearDown() override { Bundle::setMainPath(QString()); }

    // Writes a picture of `width` x `height` pixels into the bundle.
    QString write(const QString& name, int width, int height, const char* format = "PNG") {
        QImage image(width, height, QImage::Format_ARGB32);
        image.fill(Qt::green);
        const QString path = folder.path() + "/" + name;
        QDir().mkpath(QFileInfo(path).path());
        EXPECT_TRUE(image.save(path, format));
        return path;
    }

    // A picture of four coloured quarters (red, blue / green, yellow), `width` x `height` pixels.
    QString writeQuarters(const QString& name, int width, int height) {
        QImage image(width, height, QImage::Format_RGB32);
        QPainter painter(&image);
        painter.fillRect(0, 0, width / 2, height / 2, Qt::red);
        painter.fillRect(width / 2, 0, width - width / 2, height / 2, Qt::blue);
        painter.fillRect(0, height / 2, width / 2, height - height / 2, Qt::green);
        painter.fillRect(width / 2, height / 2, width - width / 2, height - height / 2, Qt::yellow);
        painter.end();
        const QString path = folder.path() + "/" + name;
        EXPECT_TRUE(image.save(path, "PNG"));
        return path;
    }

    // The colours at the middle of the four quarters of a rendered view.
    static std::vector<QRgb> quarterColours(const QImage& rendered) {
        const int w = rendered.width(), h = rendered.height();
        return {rendered.pixel(w / 4, h / 4), rendered.pixel(3 * w / 4, h / 4), rendered.pixel(w / 4, 3 * h / 4),
                rendered.pixel(3 * w / 4, 3 * h / 4)};
    }

    QTemporaryDir folder;
};

const std::vector<QRgb> kQuarters = {QColor(Qt::red).rgb(), QColor(Qt::blue).rgb(), QColor(Qt::green).rgb(),
                                     QColor(Qt::yellow).rgb()};

}  // namespace

TEST_F(ViewsImage, ByNameWithOrWithoutExtensionPreferringTwiceTheScale) {
    write("down.png", 10, 10);
    write("down@2x.png", 20, 20);
    write("select_up.png", 30, 16);
    write("guide0.jpeg", 64, 32, "JPEG");

    struct Case {
        const char* name;
        Size size;
        double scale;
    };
    const Case cases[] = {
        {"down.png", {10, 10}, 2},  // the @2x file, at half its pixels
        {"down", {10, 10}, 2},
        {"select_up", {30, 16}, 1},
        {"select_up.png", {30, 16}, 1},
        {"guide0.jpeg", {64, 32}, 1},
    };
    for (const Case& c : cases) {
        auto image = Image::named(c.name);
        ASSERT_TRUE(image) << c.name;
        EXPECT_EQ(image->size(), c.size) << c.name;
        EXPECT_EQ(image->scale(), c.scale) << c.name;
    }
    EXPECT_EQ(Image::named("down")->path(), folder.path() + "/down@2x.png");
}

TEST_F(ViewsImage, AMissingImageIsALoadErrorNamingIt) {
    try {
        Image::named("exam_submit_on");
        FAIL() << "no error";
    } catch (const LoadError& error) {
        EXPECT_NE(std::string(error.what()).find("exam_submit_on"), std::string::npos) << error.what();
    }
}

TEST_F(ViewsImage, FromFileReadsWhatIsThereAndNothingElse) {
    const QString plain = write("icons/success.png", 8, 8);
    write("icons/success@2x.png", 16, 16);
    EXPECT_EQ(Image::fromFile(plain)->scale(), 2);
    // A cached download has no extension; it is read for what it holds.
    const QString cached = write("cache/3f2a9c", 12, 6);
    ASSERT_TRUE(Image::fromFile(cached));
    EXPECT_EQ(Image::fromFile(cached)->size(), (Size{12, 6}));

    QFile junk(folder.path() + "/cache/broken");
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("<html>not an image</html>");
    junk.close();
    EXPECT_EQ(Image::fromFile(junk.fileName()), nullptr);
    EXPECT_EQ(Image::fromFile(folder.path() + "/nothing.png"), nullptr);
}

TEST_F(ViewsImage, ImageViewPlacesItsImageByContentMode) {
    write("wide.png", 200, 100);
    auto view = ImageView::create({0, 0, 100, 100});
    view->setImageNamed("wide");
    struct Case {
        ContentMode mode;
        Rect rect;
    };
    const Case cases[] = {
        {ContentMode::ScaleToFill, {0, 0, 100, 100}},
        {ContentMode::AspectFit, {0, 25, 100, 50}},
        {ContentMode::AspectFill, {-50, 0, 200, 100}},
        {ContentMode::Center, {-50, 0, 200, 100}},
        {ContentMode::TopLeft, {0, 0, 200, 100}},
        {ContentMode::BottomRight, {-100, 0, 200, 100}},
    };
    for (const Case& c : cases) {
        view->setContentMode(c.mode);
        EXPECT_EQ(view->imageRect(), c.rect) << int(c.mode);
    }
    // The highlighted image shows only while highlighted, and only when there is one.
    write("tall.png", 10, 40);
    view->setHighlighted(true);
    EXPECT_EQ(view->currentImage(), view->image());
    view->setHighlightedImage(Image::named("tall"));
    EXPECT_EQ(view->currentImage(), view->highlightedImage());
    view->sizeToFit();
    EXPECT_EQ(view->frame().size, (Size{10, 40}));
    EXPECT_FALSE(view->isUserInteractionEnabled());

    view->setImageNamed(QString());
    EXPECT_EQ(view->image(), nullptr);
}

TEST_F(ViewsImage, AFilePictureIsDecodedWhenFirstDrawnAndAtTheSizeItIsShown) {
    auto image = Image::fromFile(writeQuarters("banner.png", 200, 100));
    ASSERT_TRUE(image);
    // Its size comes from the file's header: a view can place it before any pixel is read.
    EXPECT_EQ(image->size(), (Size{200, 100}));
    EXPECT_FALSE(image->isDecoded());
    auto view = ImageView::create({0, 0, 50, 25}, image);
    EXPECT_EQ(view->imageRect(), (Rect{0, 0, 50, 25}));
    EXPECT_FALSE(image->isDecoded());

    // Drawn into 100 x 50 device pixels (two a point): decoded at that size, and it shows whole.
    const QImage small = Renderer().render(*view, 2);
    ASSERT_TRUE(image->isDecoded());
    EXPECT_EQ(image->pixelsFor(QSizeF(100, 50)).size(), QSize(100, 50));
    EXPECT_EQ(quarterColours(small), kQuarters);

    // Shown larger later (eight pixels a point, more than the file holds): the whole picture.
    const QImage large = Renderer().render(*view, 8);
    EXPECT_EQ(image->pixelsFor(QSizeF(400, 200)).size(), QSize(200, 100));
    EXPECT_EQ(quarterColours(large), kQuarters);

    // Whoever asks for the pixels themselves gets the whole picture, whatever was drawn.
    auto other = Image::fromFile(writeQuarters("other.png", 200, 100));
    Renderer().render(*ImageView::create({0, 0, 50, 25}, other), 1);
    EXPECT_EQ(other->qimage().size(), QSize(200, 100));
    EXPECT_EQ(quarterColours(other->qimage()), kQuarters);
}

TEST_F(ViewsImage, PictureDecodedAtTheSizeShownLooksLikeTheWholePictureScaledDown) {
    // Fine detail (a one-pixel checkerboard beside plain quarters) survives as its average grey.
    QImage picture(240, 120, QImage::Format_RGB32);
    picture.fill(Qt::white);
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 120; ++x) picture.setPixel(x, y, (x + y) % 2 ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
    QPainter(&picture).fillRect(120, 60, 120, 60, Qt::darkCyan);
    const QString path = folder.path() + "/detail.png";
    ASSERT_TRUE(picture.save(path, "PNG"));

    const QImage shown = Renderer().render(*ImageView::create({0, 0, 60, 30}, Image::fromFile(path)), 1);
    QImage expected(60, 30, QImage::Format_ARGB32_Premultiplied);
    expected.fill(Qt::transparent);
    QPainter painter(&expected);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(0, 0, 60, 30), picture);
    painter.end();
    for (const QPoint at : {QPoint(15, 7), QPoint(45, 7), QPoint(45, 22), QPoint(15, 22)}) {
        const QColor got = shown.pixelColor(at), want = expected.pixelColor(at);
        EXPECT_LE(std::abs(got.red() - want.red()) + std::abs(got.green() - want.green()) +
                      std::abs(got.blue() - want.blue()),
                  30)
            << at.x() << "," << at.y() << " " << got.name().toStdString() << " vs " << want.name().toStdString();
    }
}

TEST_F(ViewsImage, APictureWhoseDataIsCutShortDrawsNothingAndDoesNotReadAgain) {
    const QString path = writeQuarters("cut.png", 64, 32);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.resize(file.size() - 20));  // the end of the pixel data is missing
    file.close();
    auto image = Image::fromFile(path);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->size(), (Size{64, 32}));
    const QImage rendered = Renderer().render(*ImageView::create({0, 0, 64, 32}, image), 1);
    EXPECT_EQ(rendered.pixelColor(32, 16).alpha(), 0);
    EXPECT_FALSE(image->isDecoded());
    // Even if the file is whole again, the picture stays as it was found.
    writeQuarters("cut.png", 64, 32);
    Renderer().render(*ImageView::create({0, 0, 64, 32}, image), 1);
    EXPECT_FALSE(image->isDecoded());
}

TEST_F(ViewsImage, PicturesAreReadByTheFormatTheirBytesAnnounce) {
    struct Case {
        const char* bytes;
        const char* format;
    };
    const Case cases[] = {
        {"\x89PNG\r\n\x1a\n....", "png"}, {"\xff\xd8\xff\xe0..", "jpeg"}, {"GIF89a..", "gif"},
        {"GIF87a..", "gif"},               {"<html>not a picture", ""},    {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(Image::formatOf(QByteArrayView(c.bytes)), QByteArray(c.format)) << c.bytes;

    // A JPEG kept under a ".png" name (a mislabelled download) still shows, by what it holds.
    const QString jpeg = write("mislabelled.jpg", 24, 12, "JPEG");
    ASSERT_TRUE(QFile::rename(jpeg, folder.path() + "/mislabelled.png"));
    auto image = Image::fromFile(folder.path() + "/mislabelled.png");
    ASSERT_TRUE(image);
    EXPECT_EQ(image->size(), (Size{24, 12}));
    EXPECT_EQ(image->qimage().size(), QSize(24, 12));

    QFile file(write("bytes.png", 6, 4));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(Image::decodeBytes(file.readAll()).size(), QSize(6, 4));
    EXPECT_TRUE(Image::decodeBytes("<html>not a picture</html>").isNull());
    EXPECT_TRUE(Image::decodeBytes(QByteArray()).isNull());
}
