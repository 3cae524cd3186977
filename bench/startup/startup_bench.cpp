// Start-up time and peak memory of the desktop program beside a bare
// QMainWindow program, both started the same way in the same run.
// Goal: at most 2.0 x the bare window's time and 1.5 x its peak memory.
//
//   build/bench/startup/startup_bench [RUNS]

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

struct Sample {
    double milliseconds = 0;
    long peakKilobytes = 0;
};

Sample Measure(const QString& program, const QStringList& arguments) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (!environment.contains(QStringLiteral("DISPLAY"))) {
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    }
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

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

bool CopyFolder(const QString& from, const QString& to) {
    QDir source(from);
    QDir().mkpath(to);
    for (const QFileInfo& entry : source.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
        const QString target = to + QLatin1Char('/') + entry.fileName();
        if (entry.isDir() ? !CopyFolder(entry.filePath(), target) : !QFile::copy(entry.filePath(), target)) {
            return false;
        }
    }
    return true;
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

    std::vector<double> programTimes;
    std::vector<double> bareTimes;
    std::vector<double> textTimes;
    long programPeak = 0;
    long barePeak = 0;
    long textPeak = 0;
    // Alternate the two so that a busy moment of the machine hits both alike.
    Measure(here + QStringLiteral("/bare_window_probe"), {}); // warm the file cache
    Measure(here + QStringLiteral("/startup_probe"), {programDir});
    for (int run = 0; run < runs; ++run) {
        Sample bare = Measure(here + QStringLiteral("/bare_window_probe"), {});
        Sample program = Measure(here + QStringLiteral("/startup_probe"), {programDir});
        Sample text = Measure(here + QStringLiteral("/bare_window_probe"), {QStringLiteral("text")});
        if (bare.milliseconds <= 0 || program.milliseconds <= 0 || text.milliseconds <= 0) {
            std::fprintf(stderr, "a probe did not report ready\n");
            return 1;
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
    const double timeRatio = programMedian / bareMedian;
    const double memoryRatio = static_cast<double>(programPeak) / static_cast<double>(barePeak);
    std::printf("runs: %d each\n", runs);
    std::printf("bare QMainWindow: %.1f ms to shown and idle, peak %ld KiB\n", bareMedian, barePeak);
    std::printf("with one text:    %.1f ms to shown and idle, peak %ld KiB\n", Median(textTimes), textPeak);
    std::printf("krv26t:           %.1f ms to shown and idle, peak %ld KiB\n", programMedian, programPeak);
    std::printf("time ratio %.2f (goal <= 2.00), memory ratio %.2f (goal <= 1.50): %s\n", timeRatio,
                memoryRatio, timeRatio <= 2.0 && memoryRatio <= 1.5 ? "met" : "NOT met");
    std::printf("beside the window with one text: time ratio %.2f, memory ratio %.2f\n",
                programMedian / Median(textTimes),
                static_cast<double>(programPeak) / static_cast<double>(textPeak));
    return 0;
}
