// Start-up time and peak memory of the desktop program beside a bare
// QMainWindow program, all started the same way in the same run: on an X
// display (the one given, or a private Xvfb) and offscreen. Beside them, the
// bare window with one text (what loading the fonts costs) and the floor:
// the program's first screen built directly from Qt's widgets.
// Goal: at most 1.3 x the bare window's time and 1.25 x its peak memory.
//
//   build/bench/startup/startup_bench [RUNS]

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <array>
#include <cstdio>
#include <ctime>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

// Milliseconds on the monotonic clock, as the probes mark their moments.
double Now() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// The moments a probe marks, in the order start-up passes them.
constexpr std::array<const char*, 4> kMoments = {"main", "application", "shown", "exposed"};

struct Sample {
    long peakKilobytes = 0;
    std::map<std::string, double> moments; // milliseconds after the start; empty: never ready
};

Sample Measure(const QProcessEnvironment& environment, const QString& program,
               const QStringList& arguments) {
    QProcess process;
    process.setProcessEnvironment(environment);
    const double start = Now();
    process.start(program, arguments);
    Sample sample;
    while (process.waitForReadyRead(20000)) {
        const QByteArray line = process.readLine();
        if (line.startsWith("ready")) {
            const QList<QByteArray> fields = line.trimmed().split(' ');
            sample.peakKilobytes = fields.value(1).toLong();
            for (const QByteArray& field : fields.mid(2)) {
                const qsizetype equals = field.indexOf('=');
                sample.moments[field.left(equals).toStdString()] =
                    field.mid(equals + 1).toDouble() - start;
            }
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

struct Probe {
    const char* label;
    QString program;
    QStringList arguments;
    std::vector<Sample> samples;

    double MedianOf(const std::string& moment) const {
        std::vector<double> values;
        for (const Sample& sample : samples) {
            values.push_back(sample.moments.at(moment));
        }
        return Median(values);
    }
    double Time() const { return MedianOf("ready"); }
    long Peak() const {
        long peak = 0;
        for (const Sample& sample : samples) {
            peak = std::max(peak, sample.peakKilobytes);
        }
        return peak;
    }
};

// The probes alternately, so that a busy moment of the machine hits them
// alike; nullopt when a probe never reports ready.
std::optional<Verdict> MeasureOn(const QProcessEnvironment& environment, const QString& here,
                                 const QString& programDir, int runs) {
    const QString bareProbe = here + QStringLiteral("/bare_window_probe");
    std::array<Probe, 4> probes = {{
        {"bare QMainWindow", bareProbe, {}, {}},
        {"with one text", bareProbe, {QStringLiteral("text")}, {}},
        {"floor: its screen", here + QStringLiteral("/floor_window_probe"), {}, {}},
        {"krv26t", here + QStringLiteral("/startup_probe"), {programDir}, {}},
    }};
    for (const Probe& probe : probes) {
        Measure(environment, probe.program, probe.arguments); // warm the file cache
    }
    for (int run = 0; run < runs; ++run) {
        for (Probe& probe : probes) {
            const Sample sample = Measure(environment, probe.program, probe.arguments);
            if (sample.moments.size() != kMoments.size() + 1 ||
                sample.moments.count("ready") == 0) {
                std::fprintf(stderr, "%s did not report ready\n", probe.label);
                return std::nullopt;
            }
            probe.samples.push_back(sample);
        }
    }
    std::printf("  %-20s %8s %10s   milliseconds from the start to:\n", "", "ready", "peak KiB");
    std::printf("  %-20s %8s %10s", "", "", "");
    for (const char* moment : kMoments) {
        std::printf(" %11s", moment);
    }
    std::printf("\n");
    for (const Probe& probe : probes) {
        std::printf("  %-20s %5.1f ms %10ld", probe.label, probe.Time(), probe.Peak());
        for (const char* moment : kMoments) {
            std::printf(" %11.1f", probe.MedianOf(moment));
        }
        std::printf("\n");
    }
    const Probe& bare = probes[0];
    const auto ratios = [&bare](const Probe& probe) {
        return Verdict{probe.Time() / bare.Time(),
                       static_cast<double>(probe.Peak()) / static_cast<double>(bare.Peak())};
    };
    const Verdict floor = ratios(probes[2]);
    const Verdict verdict = ratios(probes[3]);
    std::printf("  krv26t: time ratio %.2f (goal <= 1.30), memory ratio %.2f (goal <= 1.25): %s\n",
                verdict.timeRatio, verdict.memoryRatio, verdict.Met() ? "met" : "NOT met");
    std::printf("  its floor: time ratio %.2f, memory ratio %.2f\n", floor.timeRatio,
                floor.memoryRatio);
    std::printf("  beside the window with one text: time ratio %.2f, memory ratio %.2f\n",
                probes[3].Time() / probes[1].Time(),
                static_cast<double>(probes[3].Peak()) / static_cast<double>(probes[1].Peak()));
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
