// Start-up time and peak memory of the desktop program beside a bare
// QMainWindow program, both started the same way in the same run: on an X
// display (the one given, or a private Xvfb) and offscreen.
// Goal: at most 1.3 x the bare window's time and 1.25 x its peak memory.
//
//   build/bench/startup/startup_bench [RUNS]

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

namespace {

struct Sample {
    double milliseconds = 0;
    long peakKilobytes = 0;
};

Sample Measure(const QProcessEnvironment& environment, const QString& program,
               const QStringList& arguments) {
    QProcess process;
    process.setProcessEnvironment(environment);
    QElapsedTimer clock;
    clock.start();
    process.start(program, arguments);
    Sample sample;
    while (process.waitForReadyRead(20000)) {
        const QByteArray line = process.readLine();
        if (line.startsWith("ready")) {
            sample.milliseconds = static_cast<double>(clock.nsecsElapsed()) / 1e6;
            sample.peakKilobytes = line.mid(6).trimmed().toLong();
            break;
        }
    }
    process.waitForFinished(20000);
    return sample;
}

// A private X server for the run when there is no display: Xvfb picks a free
// display number and writes it to the pipe given by -displayfd.
class PrivateXServer {
  public:
    bool Start() {
        server_.start(QStringLiteral("Xvfb"),
                      {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                       QStringLiteral("0"), QStringLiteral("1280x1024x24"),
                       QStringLiteral("-nolisten"), QStringLiteral("tcp")});
        if (!server_.waitForStarted(5000)) {
            return false;
        }
        while (display_.isEmpty() && server_.waitForReadyRead(10000)) {
            display_ = QString::fromLatin1(server_.readLine().trimmed());
        }
        return !display_.isEmpty();
    }
    QString Display() const { return QLatin1Char(':') + display_; }
    ~PrivateXServer() {
        if (server_.state() != QProcess::NotRunning) {
            server_.terminate();
            server_.waitForFinished(5000);
        }
    }

  private:
    QProcess server_;
    QString display_;
};

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

bool CopyFolder(const QString& from, const QString& to) {
    QDir source(from);
    QDir().mkpath(to);
    for (const QFileInfo& entry : source.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
        const QString target = to + QLatin1Char('/') + entry.fileName();
        if (entry.isDir() ? !CopyFolder(entry.filePath(), target)
                          : !QFile::copy(entry.filePath(), target)) {
            return false;
        }
    }
    return true;
}

struct Verdict {
    double timeRatio = 0;
    double memoryRatio = 0;
    bool Met() const { return timeRatio <= 1.3 && memoryRatio <= 1.25; }
};

// The three programs alternately, so that a busy moment of the machine hits
// them alike; nullopt when a probe never reports ready.
std::optional<Verdict> MeasureOn(const QProcessEnvironment& environment, const QString& here,
                                 const QString& programDir, int runs) {
    const QString bareProbe = here + QStringLiteral("/bare_window_probe");
    const QString programProbe = here + QStringLiteral("/startup_probe");
    std::vector<double> programTimes;
    std::vector<double> bareTimes;
    std::vector<double> textTimes;
    long programPeak = 0;
    long barePeak = 0;
    long textPeak = 0;
    Measure(environment, bareProbe, {}); // warm the file cache
    Measure(environment, programProbe, {programDir});
    for (int run = 0; run < runs; ++run) {
        const Sample bare = Measure(environment, bareProbe, {});
        const Sample program = Measure(environment, programProbe, {programDir});
        const Sample text = Measure(environment, bareProbe, {QStringLiteral("text")});
        if (bare.milliseconds <= 0 || program.milliseconds <= 0 || text.milliseconds <= 0) {
            std::fprintf(stderr, "a probe did not report ready\n");
            return std::nullopt;
        }
        bareTimes.push_back(bare.milliseconds);
        programTimes.push_back(program.milliseconds);
        textTimes.push_back(text.milliseconds);
        textPeak = std::max(textPeak, text.peakKilobytes);
        barePeak = std::max(barePeak, bare.peakKilobytes);
        programPeak = std::max(programPeak, program.peakKilobytes);
    }
    const double bareMedian = Median(bareTimes);
    const double programMedian = Median(programTimes);
    const Verdict verdict{programMedian / bareMedian,
                          static_cast<double>(programPeak) / static_cast<double>(barePeak)};
    std::printf("  bare QMainWindow: %5.1f ms to painted and idle, peak %ld KiB\n", bareMedian,
                barePeak);
    std::printf("  with one text:    %5.1f ms to painted and idle, peak %ld KiB\n",
                Median(textTimes), textPeak);
    std::printf("  krv26t:           %5.1f ms to painted and idle, peak %ld KiB\n", programMedian,
                programPeak);
    std::printf("  time ratio %.2f (goal <= 1.30), memory ratio %.2f (goal <= 1.25): %s\n",
                verdict.timeRatio, verdict.memoryRatio, verdict.Met() ? "met" : "NOT met");
    std::printf("  beside the window with one text: time ratio %.2f, memory ratio %.2f\n",
                programMedian / Median(textTimes),
                static_cast<double>(programPeak) / static_cast<double>(textPeak));
    return verdict;
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    const int runs = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 15;
    const QString here = QCoreApplication::applicationDirPath();

    // A private copy of the runtime folder, so the user's settings stay as they are.
    QTemporaryDir install;
    if (!CopyFolder(QStringLiteral(KRV_DIST_DIR), install.path())) {
        std::fprintf(stderr, "cannot copy the runtime folder %s\n", KRV_DIST_DIR);
        return 1;
    }
    const QString programDir = install.path() + QStringLiteral("/Z100");
    std::printf("runs: %d each\n", runs);

    // On an X display, as people see the program: the one given, or a
    // private Xvfb when there is none.
    QProcessEnvironment display = QProcessEnvironment::systemEnvironment();
    display.remove(QStringLiteral("QT_QPA_PLATFORM"));
    PrivateXServer server;
    if (!display.contains(QStringLiteral("DISPLAY"))) {
        if (server.Start()) {
            display.insert(QStringLiteral("DISPLAY"), server.Display());
        } else {
            display.clear();
        }
    }
    std::optional<Verdict> onDisplay;
    if (!display.isEmpty()) {
        std::printf("on the X display %s:\n", qPrintable(display.value(QStringLiteral("DISPLAY"))));
        onDisplay = MeasureOn(display, here, programDir, runs);
    }

    // Offscreen: Qt without any window system, the floor of a bare window.
    QProcessEnvironment offscreen = QProcessEnvironment::systemEnvironment();
    offscreen.remove(QStringLiteral("DISPLAY"));
    offscreen.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    std::printf("offscreen:\n");
    const std::optional<Verdict> withoutDisplay = MeasureOn(offscreen, here, programDir, runs);

    if (!withoutDisplay || (!display.isEmpty() && !onDisplay)) {
        return 1;
    }
    std::printf("goal, judged %s: %s\n", onDisplay ? "on the X display" : "offscreen (no X server)",
                (onDisplay ? *onDisplay : *withoutDisplay).Met() ? "met" : "NOT met");
    return 0;
}
