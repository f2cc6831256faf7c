// Images by name from the main bundle and by file, and how an image view places them.
#include "platform/Bundle.h"
#include "platform/Image.h"
#include "platform/ImageView.h"
#include "platform/LoadError.h"

#include <QDir>
#include <QImage>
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

    QTemporaryDir folder;
};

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
