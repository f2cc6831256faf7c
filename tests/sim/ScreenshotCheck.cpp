// Checks the simulator end to end, headless: it starts on a test scene, takes a screenshot once
// the scene has settled and exits 0; the picture is the device's size at two pixels a point and
// shows something. A scene that does not exist, or a device that is no phone, stops it with an
// error and no picture.
//
//   jiaxiao-sim-screenshot-check SIMULATOR STORYBOARD_DIR SCENE OUTPUT_DIR
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QSet>

#include <cstdio>

namespace {

// Bound on each simulator run; a run still going after 120 seconds is killed.
constexpr int kProcessTimeoutMs = 120 * 1000;

// The result of one simulator run: `finished` is false when it timed out, and `exitCode` stays -1
// when the process did not exit normally (it crashed or was killed).
struct Run {
    int exitCode = -1;
    bool finished = false;
    QString errors;
};

// Forces Qt's offscreen platform so the simulator needs no display, then waits for it; stderr is
// kept so failed checks can quote it.
Run runSimulator(const QString& simulator, const QStringList& arguments) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(environment);
    process.start(simulator, arguments);
    Run run;
    run.finished = process.waitForFinished(kProcessTimeoutMs);
    // The comma runs both calls only on timeout: kill, then wait, so the exit status and stderr
    // are final before they are read.
    if (!run.finished) process.kill(), process.waitForFinished();
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.errors = QString::fromUtf8(process.readAllStandardError());
    return run;
}

// Samples every second pixel in both directions, so a 640x960 picture reads 320x480 = 153600
// pixels; a null image, where no file was written, gives 0.
int distinctColours(const QImage& image) {
    QSet<QRgb> seen;
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2) seen.insert(image.pixel(x, y));
    return static_cast<int>(seen.size());
}

class Checks {
public:
    // Prints one line per check, and on failure also the detail, so the log shows why.
    void expect(bool holds, const QString& what, const QString& detail = {}) {
        if (holds) {
            ++m_passed;
            std::printf("ok      %s\n", qPrintable(what));
        } else {
            ++m_failed;
            std::printf("FAILED  %s\n%s\n", qPrintable(what), qPrintable(detail));
        }
    }
    // The program's exit status is 0 only when no check failed.
    int finish() const {
        std::printf("%d passed, %d failed\n", m_passed, m_failed);
        return m_failed == 0 ? 0 : 1;
    }

private:
    int m_passed = 0, m_failed = 0;
};

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    // A wrong argument count exits 2 before any run.
    if (args.size() != 5) {
        std::fprintf(stderr, "usage: %s SIMULATOR STORYBOARD_DIR SCENE OUTPUT_DIR\n", argv[0]);
        return 2;
    }
    const QString simulator = args[1], storyboard = args[2], scene = args[3];
    QDir output(args[4]);
    // Creates the output folder if it does not exist yet.
    output.mkpath(QStringLiteral("."));
    Checks checks;

    // Each device string gives the expected picture size; for example, "414x736" expects 828x1472.
    for (const QString& device : {QStringLiteral("320x480"), QStringLiteral("414x736")}) {
        const QString file = output.filePath(QStringLiteral("sim-%1-%2.png").arg(scene, device));
        // Removes the picture from an earlier run, so a stale file cannot pass the size and colour
        // checks.
        QFile::remove(file);
        const Run run = runSimulator(simulator, {QStringLiteral("--storyboard"), storyboard, QStringLiteral("--scene"),
                                                 scene, QStringLiteral("--device"), device,
                                                 QStringLiteral("--screenshot"), file});
        checks.expect(run.finished && run.exitCode == 0, device + QStringLiteral(": exits 0 after the screenshot"),
                      QStringLiteral("exit %1, stderr: %2").arg(run.exitCode).arg(run.errors));
        const QImage image(file);
        const QStringList size = device.split(QLatin1Char('x'));
        checks.expect(image.width() == size[0].toInt() * 2 && image.height() == size[1].toInt() * 2,
                      device + QStringLiteral(": the picture is the screen at two pixels a point"),
                      QStringLiteral("%1 is %2x%3").arg(file).arg(image.width()).arg(image.height()));
        // More than 20 sampled colours counts as drawn; the count is taken again only to report
        // it.
        checks.expect(distinctColours(image) > 20, device + QStringLiteral(": the picture is not blank"),
                      QStringLiteral("%1 colours").arg(distinctColours(image)));
    }

    // This run has no --device, so only the unknown scene can make it fail.
    const QString missing = output.filePath(QStringLiteral("sim-missing-scene.png"));
    QFile::remove(missing);
    Run run = runSimulator(simulator, {QStringLiteral("--storyboard"), storyboard, QStringLiteral("--scene"),
                                       QStringLiteral("noSuchScene"), QStringLiteral("--screenshot"), missing});
    checks.expect(run.finished && run.exitCode != 0 && !QFile::exists(missing),
                  QStringLiteral("a scene that does not exist stops it with an error and no picture"),
                  QStringLiteral("exit %1, stderr: %2").arg(run.exitCode).arg(run.errors));
    // The error on stderr must name the scene that was asked for.
    checks.expect(run.errors.contains(QStringLiteral("noSuchScene")), QStringLiteral("the error names the scene"),
                  run.errors);

    // Reuses the same output path, which the previous check found absent; a 400x400 device must be
    // refused with exit 2 and no picture.
    run = runSimulator(simulator, {QStringLiteral("--storyboard"), storyboard, QStringLiteral("--device"),
                                   QStringLiteral("400x400"), QStringLiteral("--screenshot"), missing});
    checks.expect(run.finished && run.exitCode == 2 && !QFile::exists(missing),
                  QStringLiteral("a device that is no phone is refused"),
                  QStringLiteral("exit %1, stderr: %2").arg(run.exitCode).arg(run.errors));
    return checks.finish();
}
