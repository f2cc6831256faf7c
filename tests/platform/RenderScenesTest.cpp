// Every test scene renders at every device size: the images are written to render-out/ in the
// build folder for a person to look at, and checked for what a person would see first: that
// something is drawn, and that a Chinese label's glyphs land inside the label and nowhere near it.
#include "RenderPixels.h"

#include "platform/Bundle.h"
#include "platform/Label.h"
#include "platform/Renderer.h"
#include "platform/RunLoop.h"
#include "platform/Screen.h"
#include "platform/Storyboard.h"
#include "platform/ViewController.h"
#include "platform/Window.h"

#include <QCoreApplication>
#include <QDir>
#include <gtest/gtest.h>

using namespace ui;
using namespace render_test;

namespace {

constexpr double kScale = 2;
// Test scenes keep this much room free around the label they name.
constexpr double kQuietMargin = 8;

struct Device {
    double width, height;
};

void PrintTo(const Device& device, std::ostream* out) { *out << device.width << "x" << device.height; }

// A scene and the tag of a dark Chinese label in it, with nothing dark near it.
struct SceneCase {
    const char* scene;
    int darkLabelTag;
};

const SceneCase kScenes[] = {
    {"signin", 3},
    {"slots", 3},
    {"confirm", 3},
    {"lists", 3},
};

QString outputFolder() {
    // The test runs from <build>/tests/platform; the pictures go to <build>/render-out.
    QDir folder(QCoreApplication::applicationDirPath() + "/../../render-out");
    folder.mkpath(".");
    return folder.absolutePath();
}

class RenderScenes : public ::testing::TestWithParam<Device> {
protected:
    void SetUp() override {
        RunLoop::main().useManualClock();
        Bundle::setMainPath(TEST_RESOURCES_DIR "/render");
        Screen::main().setSize({GetParam().width, GetParam().height});
    }
    void TearDown() override {
        Bundle::setMainPath({});
        Screen::main().setSize({320, 568});
    }

    std::shared_ptr<Window> show(const QString& scene) {
        auto window = Window::create();
        window->setRootViewController(Storyboard::named("Render")->instantiateViewControllerWithIdentifier(scene));
        window->makeKeyAndVisible();
        return window;
    }
};

TEST_P(RenderScenes, DrawEveryTestSceneWithItsChineseTextInPlace) {
    const Device device = GetParam();
    for (const SceneCase& c : kScenes) {
        SCOPED_TRACE(c.scene);
        auto window = show(c.scene);
        const QImage image = Renderer().render(*window, kScale);
        ASSERT_EQ(image.size(), QSize(int(device.width * kScale), int(device.height * kScale)));
        const QString file = QStringLiteral("%1/%2-%3x%4.png").arg(outputFolder(), c.scene).arg(device.width).arg(device.height);
        EXPECT_TRUE(image.save(file)) << file.toStdString();

        EXPECT_GT(distinctColours(image), 50) << "a blank or nearly blank picture";
        EXPECT_EQ(countPixels(image, Screen::main().bounds(), kScale, [](const QColor& c) { return c.alpha() < 255; }), 0)
            << "the screen's view leaves holes";

        auto label = std::dynamic_pointer_cast<Label>(window->viewWithTag(c.darkLabelTag));
        ASSERT_TRUE(label);
        ASSERT_TRUE(label->text().contains(QChar(0x6E29)) || label->text().at(0).unicode() > 0x2E80);
        const Rect frame = label->convertRectTo(label->bounds(), nullptr);
        const int inside = countPixels(image, frame, kScale, isDark);
        // A ring of kQuietMargin points around the label, where the scene puts nothing dark.
        const Rect ring = frame.insetBy(-kQuietMargin, -kQuietMargin);
        const int around = countPixels(image, ring, kScale, isDark) - inside;
        EXPECT_GT(inside, frame.width() * frame.height() * kScale * kScale * 0.03) << "too little ink in the label";
        EXPECT_LT(around, inside / 50) << "ink outside the label";
    }
}

INSTANTIATE_TEST_SUITE_P(Devices, RenderScenes,
                         ::testing::Values(Device{320, 480}, Device{320, 568}, Device{375, 667}, Device{414, 736}),
                         [](const auto& info) {
                             return std::to_string(int(info.param.width)) + "x" + std::to_string(int(info.param.height));
                         });

}  // namespace
