// How close the tool's read and write come to the line's own speed, and
// what they cost the computer. The simulated radio paces its line at
// 9600 bit/s and thinks 2 ms before each answer; its log gives the time
// from the handshake's first byte to the answer to END. The floor is every
// request and answer byte on the line (10 bits each) plus the thinking time
// of each answer: a tool that never waits needlessly takes no longer. The
// write with --verify (the write, then a read of the same blocks) is
// reported beside the plain write and compared with it.
//
//   transfer_bench [--runs N] [--radiosim PATH] [--cli PATH]
//
// By default both programs are found in the build folder this one is in.

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <optional>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr double kLatencyMs = 2.0;
constexpr double kMsPerByte = 10.0 * 1000.0 / 9600.0;

struct Run {
    double transferMs = 0; // handshake's first byte to the answer to END
    double floorMs = 0;
    double toolWallMs = 0; // the tool's whole run, start-up included
    double toolCpuMs = 0;  // user + system time of the tool
};

// Runs a program to its end; its wall and CPU time in ms.
std::optional<std::pair<double, double>> Timed(const QString& program,
                                               const QStringList& arguments) {
    std::vector<std::string> texts = {program.toStdString()};
    for (const QString& argument : arguments) {
        texts.push_back(argument.toStdString());
    }
    std::vector<char*> argv;
    for (std::string& text : texts) {
        argv.push_back(text.data());
    }
    argv.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        // The tool's messages would only clutter the table.
        if (const int quiet = open("/dev/null", O_WRONLY); quiet >= 0) {
            dup2(quiet, STDERR_FILENO);
        }
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (child < 0 || wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0) {
        return std::nullopt;
    }
    const double wall =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    auto ms = [](const timeval& time) {
        return static_cast<double>(time.tv_sec) * 1000.0 +
               static_cast<double>(time.tv_usec) / 1000.0;
    };
    return std::pair{wall, ms(usage.ru_utime) + ms(usage.ru_stime)};
}

std::optional<Run> TransferOnce(const QString& radiosim, const QString& cli, const QString& command,
                                const QStringList& options, const QDir& folder) {
    const QString log = folder.filePath(QStringLiteral("radio.jsonl"));
    const QString codeplug = folder.filePath(QStringLiteral("bench.dat"));
    if (!Timed(cli, {QStringLiteral("new"), codeplug})) {
        std::fprintf(stderr, "the tool could not make a codeplug\n");
        return std::nullopt;
    }
    QProcess radio;
    radio.start(radiosim, {QStringLiteral("--pace"), QStringLiteral("--latency-ms"),
                           QString::number(kLatencyMs), QStringLiteral("--log"), log});
    while (!radio.canReadLine() && radio.waitForReadyRead(10000)) {
    }
    const QString port = QString::fromUtf8(radio.readLine()).trimmed();
    if (port.isEmpty()) {
        std::fprintf(stderr, "radiosim did not start\n");
        return std::nullopt;
    }
    QStringList arguments = {command, QStringLiteral("--port"), port, QStringLiteral("--yes")};
    arguments << options;
    arguments << (command == QLatin1String("read") ? folder.filePath(QStringLiteral("read.dat"))
                                                   : codeplug);
    const auto tool = Timed(cli, arguments);
    radio.terminate();
    radio.waitForFinished(10000);
    if (!tool) {
        std::fprintf(stderr, "the %s failed\n", qPrintable(command));
        return std::nullopt;
    }

    Run run;
    run.toolWallMs = tool->first;
    run.toolCpuMs = tool->second;
    QFile file(log);
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    std::optional<double> first;
    std::optional<double> end;
    for (const QByteArray& line : file.readAll().split('\n')) {
        const QJsonObject entry = QJsonDocument::fromJson(line).object();
        if (entry.isEmpty()) {
            continue;
        }
        const QString kind = entry.value(QStringLiteral("kind")).toString();
        if (!first && kind == QLatin1String("HANDSHAKE")) {
            first = entry.value(QStringLiteral("t_ms")).toDouble();
        }
        if (!first) {
            continue;
        }
        const double bytes = entry.value(QStringLiteral("bytes_in")).toDouble() +
                             entry.value(QStringLiteral("bytes_out")).toDouble();
        run.floorMs += bytes * kMsPerByte;
        if (entry.value(QStringLiteral("bytes_out")).toInt() > 0) {
            run.floorMs += kLatencyMs;
        }
        if (kind == QLatin1String("END") && entry.value(QStringLiteral("t_end_ms")).isDouble()) {
            end = entry.value(QStringLiteral("t_end_ms")).toDouble();
        }
    }
    if (!first || !end) {
        std::fprintf(stderr, "the radio's log has no whole transfer\n");
        return std::nullopt;
    }
    run.transferMs = *end - *first;
    return run;
}

Run Median(std::vector<Run> runs) {
    std::sort(runs.begin(), runs.end(), [](const Run& a, const Run& b) {
        return a.transferMs / a.floorMs < b.transferMs / b.floorMs;
    });
    return runs[runs.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    const QString own = QCoreApplication::applicationDirPath();
    QString radiosim = own + QStringLiteral("/../tools/radiosim/radiosim");
    QString cli = own + QStringLiteral("/../dist/Z100/krv26t-cli");
    int runs = 5;
    const QStringList arguments = QCoreApplication::arguments();
    for (qsizetype i = 1; i + 1 < arguments.size(); i += 2) {
        if (arguments[i] == QLatin1String("--runs")) {
            runs = std::max(1, arguments[i + 1].toInt());
        } else if (arguments[i] == QLatin1String("--radiosim")) {
            radiosim = arguments[i + 1];
        } else if (arguments[i] == QLatin1String("--cli")) {
            cli = arguments[i + 1];
        }
    }
    radiosim = QDir::cleanPath(radiosim);
    cli = QDir::cleanPath(cli);

    struct Row {
        const char* label;
        QString command;
        QStringList options;
    };
    // The write with --verify is a second whole transfer (a read of the same
    // blocks, its own handshake) after the write.
    const Row rows[] = {
        {"read", QStringLiteral("read"), {}},
        {"write", QStringLiteral("write"), {}},
        {"write --verify", QStringLiteral("write"), {QStringLiteral("--verify")}},
    };
    bool met = true;
    double plainWriteMs = 0;
    double verifiedWriteMs = 0;
    std::printf("%-14s %12s %10s %7s %12s %11s %7s\n", "", "transfer ms", "floor ms", "ratio",
                "tool wall ms", "tool CPU ms", "CPU %");
    for (const Row& row : rows) {
        std::vector<Run> measured;
        for (int i = 0; i < runs; ++i) {
            QTemporaryDir folder;
            const auto run =
                TransferOnce(radiosim, cli, row.command, row.options, QDir(folder.path()));
            if (!run) {
                return 1;
            }
            measured.push_back(*run);
        }
        const Run run = Median(measured);
        const double ratio = run.transferMs / run.floorMs;
        const double cpuShare = 100.0 * run.toolCpuMs / run.toolWallMs;
        std::printf("%-14s %12.1f %10.1f %7.3f %12.1f %11.1f %7.2f\n", row.label, run.transferMs,
                    run.floorMs, ratio, run.toolWallMs, run.toolCpuMs, cpuShare);
        met = met && ratio <= 1.10 && cpuShare < 5.0;
        if (row.options.isEmpty() && row.command == QLatin1String("write")) {
            plainWriteMs = run.transferMs;
        } else if (!row.options.isEmpty()) {
            verifiedWriteMs = run.transferMs;
        }
    }
    const double verifyCost = verifiedWriteMs / plainWriteMs;
    std::printf("write --verify / write: %.3f\n", verifyCost);
    met = met && verifyCost <= 2.05;
    std::printf("goal (ratio <= 1.10, CPU < 5 %% of wall, write --verify <= 2.05 x write): %s "
                "(median of %d runs each)\n",
                met ? "met" : "NOT met", runs);
    return met ? 0 : 2;
}
