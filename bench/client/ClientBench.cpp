// The client's benchmarks, each printed as a ratio to a baseline measured in the same run:
//
//   start   process start to the hub's first frame with its news and banner from the local
//           service, against a bare Qt window's first frame (both fresh processes, medians);
//   memory  peak resident memory of the app showing the hub, against a bare Qt window of the
//           same size (both fresh processes);
//           each on two platforms side by side: Qt's offscreen platform, and a real X window
//           (Qt's xcb platform on a virtual X display the benchmark starts, Xvfb, or else on
//           $DISPLAY), the one a user sees;
//   frame   one frame of the hub's news page at 375×667, two pixels a point, against a floor the
//           benchmark draws itself: the same visible texts and images painted directly with
//           QPainter, the text laid out once.
//
//   jiaxiao_client_bench [start|memory|frame|all] [--runs N]
//
// It starts jiaxiao-service --demo on a free loopback port for the run. The offscreen row draws on
// Qt's offscreen platform unless QT_QPA_PLATFORM says otherwise; the frame is drawn in this
// process, which needs no display.
#include "ServiceProcess.h"
#include "XvfbDisplay.h"
#include "platform/Application.h"
#include "platform/HttpClient.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/PaintConversions.h"
#include "platform/Renderer.h"
#include "platform/RunLoop.h"
#include "platform/Screen.h"
#include "platform/ScrollView.h"
#include "platform/TableView.h"
#include "platform/TableViewCell.h"
#include "platform/TextPainter.h"
#include "platform/Image.h"
#include "platform/Window.h"
#include "shell/core/AppConfig.h"
#include "shell/AppDelegate.h"
#include "shell/ShellRegistration.h"
#include "shell/core/ShellCoreRegistration.h"
#include "sim/PhoneScreen.h"
#include "sim/Simulator.h"
#include "sim/SimulatorWindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QStaticText>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr ui::Size kDevice{375, 667};
constexpr double kScale = 2;
// After its first full frame a child stays this long (notices fade, the banner turns) before it
// reports its peak memory.
constexpr int kLingerMs = 1500;

// The process's peak resident set, in KiB.
long peakResidentKiB() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').first().toLong();
    return -1;
}

// ---- What the hub shows once its replies are in ------------------------------------------------

void collectViews(const std::shared_ptr<ui::View>& view, std::vector<std::shared_ptr<ui::View>>& views) {
    views.push_back(view);
    for (const auto& subview : view->subviews()) collectViews(subview, views);
}

bool shown(const ui::View& view) {
    for (const ui::View* v = &view; v; v = v->superview().get())
        if (v->isHidden() || v->alpha() < 0.01) return false;
    return true;
}

// The news table has rows on screen and the banner a picture.
bool hubIsFull() {
    bool rows = false, picture = false;
    for (const auto& window : ui::Application::shared().windows()) {
        std::vector<std::shared_ptr<ui::View>> views;
        collectViews(window, views);
        for (const auto& view : views) {
            if (auto table = std::dynamic_pointer_cast<ui::TableView>(view); table && shown(*table))
                rows = rows || !table->visibleCells().empty();
            if (auto image = std::dynamic_pointer_cast<ui::ImageView>(view); image && shown(*image)) {
                auto scroll = std::dynamic_pointer_cast<ui::ScrollView>(image->superview());
                picture = picture || (scroll && scroll->isPagingEnabled() && image->currentImage());
            }
        }
    }
    return rows && picture && ui::HttpClient::shared().requestsInFlight() == 0;
}

// ---- The child processes ----------------------------------------------------------------------

// The app in the simulator's window: "ready" at the first frame that shows the full hub, "peak"
// a little later.
int runAppChild(int argc, char** argv, const QString& service) {
    ui::Simulator::prepareProcess();
    QApplication app(argc, argv);
    ui::Simulator::useFoldersBesideProgram();
    registerShellCoreClasses();
    registerShellClasses();
    AppConfig::overrideServiceBaseAddress(service);
    ui::RunLoop::main().useLiveClock();
    ui::Screen::main().setSize(kDevice);
    ui::SimulatorWindow window(kDevice);
    if (!ui::Application::shared().launch(AppDelegate::create(), QStringLiteral("Main"))) return 1;
    window.show();
    QTimer poll;
    poll.setObjectName(QString::fromLatin1(ui::PhoneScreen::kOwnObjectName));
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (!hubIsFull()) return;
        poll.stop();
        window.screen().frame();
        window.screen().repaint();
        std::printf("ready\n");
        std::fflush(stdout);
        QTimer::singleShot(kLingerMs, [] {
            std::printf("peak %ld\n", peakResidentKiB());
            std::fflush(stdout);
            ui::RunLoop::main().quit(0);
        });
    });
    poll.start(2);
    const int code = ui::RunLoop::main().exec();
    ui::Application::shared().terminate();
    ui::Application::shared().setDelegate(nullptr);
    return code;
}

class BareWindow : public QWidget {
public:
    BareWindow() { setFixedSize(int(kDevice.width), int(kDevice.height)); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter(this).fillRect(rect(), Qt::white);
        if (m_painted) return;
        m_painted = true;
        std::printf("ready\n");
        std::fflush(stdout);
        QTimer::singleShot(kLingerMs, [] {
            std::printf("peak %ld\n", peakResidentKiB());
            std::fflush(stdout);
            QApplication::quit();
        });
    }

private:
    bool m_painted = false;
};

int runBareChild(int argc, char** argv) {
    QApplication app(argc, argv);
    BareWindow window;
    window.show();
    return app.exec();
}

// ---- Measuring children -----------------------------------------------------------------------

struct ChildRun {
    double readyMs = 0;
    long peakKiB = 0;
};

// A platform the children draw on: its name in the table and their environment.
struct Platform {
    QString name;
    QProcessEnvironment environment;
};

ChildRun runChild(const Platform& platform, const QString& program, const QStringList& arguments) {
    QTemporaryDir home;  // fresh data and caches, as on a first start
    QProcess child;
    QProcessEnvironment environment = platform.environment;
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home.path() + QStringLiteral("/data"));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), home.path() + QStringLiteral("/cache"));
    child.setProcessEnvironment(environment);
    child.setStandardErrorFile(QProcess::nullDevice());
    ChildRun run;
    QElapsedTimer clock;
    clock.start();
    child.start(program, arguments);
    while (child.waitForReadyRead(30000)) {
        while (child.canReadLine()) {
            const QByteArray line = child.readLine().trimmed();
            if (line == "ready") run.readyMs = clock.nsecsElapsed() / 1e6;
            if (line.startsWith("peak ")) run.peakKiB = line.mid(5).toLong();
        }
        if (run.peakKiB) break;
    }
    child.waitForFinished(30000);
    if (!run.readyMs || !run.peakKiB) {
        std::fprintf(stderr, "jiaxiao_client_bench: the %s child did not report on %s\n", qPrintable(arguments.value(1)),
                     qPrintable(platform.name));
        std::exit(1);
    }
    return run;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void benchStartAndMemory(const QString& service, const std::vector<Platform>& platforms, int runs, bool start,
                         bool memory) {
    const QString self = QCoreApplication::applicationFilePath();
    struct Figures {
        std::vector<double> appMs, bareMs, appKiB, bareKiB;
    };
    std::vector<Figures> figures(platforms.size());
    for (int i = 0; i < runs; ++i) {
        // Alternated, platform by platform, so that a slow moment of the machine hits all alike.
        for (size_t p = 0; p < platforms.size(); ++p) {
            const ChildRun bare = runChild(platforms[p], self, {QStringLiteral("--child"), QStringLiteral("bare")});
            const ChildRun app =
                runChild(platforms[p], self, {QStringLiteral("--child"), QStringLiteral("app"), service});
            figures[p].bareMs.push_back(bare.readyMs);
            figures[p].appMs.push_back(app.readyMs);
            figures[p].bareKiB.push_back(double(bare.peakKiB));
            figures[p].appKiB.push_back(double(app.peakKiB));
        }
    }
    if (start) {
        std::printf("start   hub with news and banner / bare Qt window (goal <= 3)\n");
        for (size_t p = 0; p < platforms.size(); ++p) {
            const Figures& f = figures[p];
            std::printf("        %-26s %7.1f ms  %7.1f ms   ratio %.2f\n", qPrintable(platforms[p].name),
                        median(f.appMs), median(f.bareMs), median(f.appMs) / median(f.bareMs));
        }
    }
    if (memory) {
        std::printf("memory  hub peak RSS / bare Qt window (goal <= 1.5)\n");
        for (size_t p = 0; p < platforms.size(); ++p) {
            const Figures& f = figures[p];
            std::printf("        %-26s %7.1f MiB %7.1f MiB  ratio %.2f\n", qPrintable(platforms[p].name),
                        median(f.appKiB) / 1024, median(f.bareKiB) / 1024, median(f.appKiB) / median(f.bareKiB));
        }
    }
}

// The platforms the children draw on: the offscreen one, and a real X window when one can be had,
// on a virtual display of the benchmark's own (`display`, started here) or else on $DISPLAY.
std::vector<Platform> platformsToMeasure(std::unique_ptr<XvfbDisplay>& display) {
    const QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    std::vector<Platform> platforms{{environment.value(QStringLiteral("QT_QPA_PLATFORM")), environment}};
    display = std::make_unique<XvfbDisplay>();
    if (display->isRunning()) {
        platforms.push_back({QStringLiteral("xcb, real window (Xvfb %1)").arg(display->name()),
                             display->onThisDisplay(environment)});
        return platforms;
    }
    const QString desktop = qEnvironmentVariable("DISPLAY");
    if (!desktop.isEmpty()) {
        QProcessEnvironment onDesktop = environment;
        onDesktop.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        platforms.push_back({QStringLiteral("xcb, real window (%1)").arg(desktop), onDesktop});
        return platforms;
    }
    std::printf("(no real window measured: %s, and no $DISPLAY)\n", qPrintable(display->failure()));
    return platforms;
}

// ---- The frame and its floor ------------------------------------------------------------------

// What the screen shows of texts and images, gathered once, drawn directly.
class Floor {
public:
    void gather(const std::shared_ptr<ui::View>& window) {
        visit(*window, window.get(), QRectF(0, 0, kDevice.width, kDevice.height));
    }

    void draw(QPainter& painter) const {
        painter.fillRect(QRectF(0, 0, kDevice.width, kDevice.height), Qt::white);
        for (const auto& image : m_images) painter.drawImage(image.target, image.image);
        for (const auto& text : m_texts) {
            painter.setFont(text.font);
            painter.setPen(text.color);
            painter.drawStaticText(text.topLeft, text.text);
        }
    }

    size_t texts() const { return m_texts.size(); }
    size_t images() const { return m_images.size(); }

private:
    struct Text {
        QFont font;
        QColor color;
        QPointF topLeft;
        QStaticText text;
    };
    struct Picture {
        QRectF target;
        QImage image;
    };

    void visit(const ui::View& view, const ui::View* window, QRectF visible) {
        if (view.isHidden() || view.alpha() < 0.01) return;
        const ui::Rect frame = view.convertRectTo(view.bounds(), window);
        const QRectF onScreen(frame.x(), frame.y(), frame.width(), frame.height());
        if (view.clipsToBounds()) visible = visible.intersected(onScreen);
        if (onScreen.intersects(visible)) {
            if (auto* label = dynamic_cast<const ui::Label*>(&view)) addLabel(*label, window);
            if (auto* imageView = dynamic_cast<const ui::ImageView*>(&view); imageView && imageView->currentImage()) {
                const ui::Rect r = view.convertRectTo(imageView->imageRect(), window);
                m_images.push_back({QRectF(r.x(), r.y(), r.width(), r.height()), imageView->currentImage()->qimage()});
            }
        }
        for (const auto& subview : view.subviews()) visit(*subview, window, visible);
    }

    void addLabel(const ui::Label& label, const ui::View* window) {
        const QStringList lines = label.lines();
        const auto origins = ui::TextPainter::lineOrigins(lines, label.font(), label.textAlignment(), label.bounds(),
                                                          ui::TextPainter::Placement::Middle, label.lineSpacing());
        static QImage device(1, 1, QImage::Format_ARGB32_Premultiplied);
        const QFont font = ui::TextPainter::deviceFont(label.font(), &device);
        const double ascent = QFontMetricsF(font, &device).ascent();
        for (int i = 0; i < lines.size(); ++i) {
            const ui::Point at = label.convertPointTo(origins[size_t(i)], window);
            QStaticText text(lines[i]);
            text.setTextFormat(Qt::PlainText);
            m_texts.push_back({font, ui::toQColor(label.textColor()), QPointF(at.x, at.y + label.font().ascender() - ascent),
                               text});
        }
    }

    std::vector<Text> m_texts;
    std::vector<Picture> m_images;
};

// Milliseconds per call of each of two frames, the best of many short rounds taken in turn, so
// that a busy moment of the machine hits both alike.
std::pair<double, double> timePerFrame(const std::function<void()>& first, const std::function<void()>& second) {
    constexpr int kRounds = 40, kFrames = 10;
    double best[2] = {1e9, 1e9};
    for (int round = 0; round < kRounds; ++round) {
        int which = 0;
        for (const auto* frame : {&first, &second}) {
            QElapsedTimer clock;
            clock.start();
            for (int i = 0; i < kFrames; ++i) (*frame)();
            best[which] = std::min(best[which], clock.nsecsElapsed() / 1e6 / kFrames);
            ++which;
        }
    }
    return {best[0], best[1]};
}

int benchFrame(const QString& service) {
    registerShellCoreClasses();
    registerShellClasses();
    AppConfig::overrideServiceBaseAddress(service);
    ui::Simulator::useFoldersBesideProgram();
    auto& loop = ui::RunLoop::main();
    loop.useManualClock();
    ui::Screen::main().setSize(kDevice);
    if (!ui::Application::shared().launch(AppDelegate::create(), QStringLiteral("Main"))) return 1;
    if (!loop.runUntil(hubIsFull, 30)) {
        std::fprintf(stderr, "jiaxiao_client_bench: the hub did not fill from the service\n");
        return 1;
    }
    loop.advance(2);  // the notices hide
    auto window = ui::Application::shared().lastWindow();
    window->layoutIfNeeded();

    QImage image(int(kDevice.width * kScale), int(kDevice.height * kScale), QImage::Format_ARGB32_Premultiplied);
    // The frame as the simulator makes it: the display pass's layout, then the picture.
    auto appFrame = [&] {
        for (const auto& w : ui::Application::shared().windows()) w->layoutIfNeeded();
        QPainter painter(&image);
        painter.scale(kScale, kScale);
        ui::Renderer().paintScreen(painter);
    };
    Floor floor;
    floor.gather(window);
    auto floorFrame = [&] {
        QPainter painter(&image);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
        painter.scale(kScale, kScale);
        floor.draw(painter);
    };
    appFrame();
    floorFrame();  // warm: glyph caches, the static texts' layout
    const auto [app, floorMs] = timePerFrame(appFrame, floorFrame);
    std::printf("frame   hub news page %7.2f ms   floor (%zu texts, %zu images) %6.2f ms   ratio %.2f  (goal <= 2)\n", app,
                floor.texts(), floor.images(), floorMs, app / floorMs);
    ui::Application::shared().terminate();
    ui::Application::shared().setDelegate(nullptr);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const QStringList arguments = [&] {
        QStringList list;
        for (int i = 1; i < argc; ++i) list << QString::fromLocal8Bit(argv[i]);
        return list;
    }();
    if (arguments.value(0) == QLatin1String("--child")) {
        if (arguments.value(1) == QLatin1String("bare")) return runBareChild(argc, argv);
        return runAppChild(argc, argv, arguments.value(2));
    }

    const QString what = arguments.value(0, QStringLiteral("all"));
    int runs = 5;
    if (const qsizetype at = arguments.indexOf(QStringLiteral("--runs")); at >= 0) runs = std::max(1, arguments.value(at + 1).toInt());
    if (!QStringList{"start", "memory", "frame", "all"}.contains(what)) {
        std::fprintf(stderr, "usage: jiaxiao_client_bench [start|memory|frame|all] [--runs N]\n");
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("XDG_DATA_HOME", (home.path() + QStringLiteral("/data")).toLocal8Bit());
    qputenv("XDG_CACHE_HOME", (home.path() + QStringLiteral("/cache")).toLocal8Bit());
    ui::Simulator::prepareProcess();
    QApplication app(argc, argv);
    ServiceProcess service(ServiceProcess::Options{true});
    std::printf("jiaxiao client benchmarks, %d run(s) each, service %s\n", runs, qPrintable(service.baseAddress()));
    if (what == QLatin1String("start") || what == QLatin1String("memory") || what == QLatin1String("all")) {
        std::unique_ptr<XvfbDisplay> display;
        benchStartAndMemory(service.baseAddress(), platformsToMeasure(display), runs, what != QLatin1String("memory"),
                            what != QLatin1String("start"));
    }
    if (what == QLatin1String("frame") || what == QLatin1String("all")) return benchFrame(service.baseAddress());
    return 0;
}
