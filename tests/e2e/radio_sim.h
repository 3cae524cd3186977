#pragma once
// The simulated radio on a pseudo-terminal, started for one test, and the
// command-line tool run against it as a dealer's script runs it.

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStringList>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <grp.h>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

namespace krv::test {

inline QString Q(const std::filesystem::path& path) {
    return QString::fromStdString(path.string());
}

// One request as the radio logged it.
struct LoggedRequest {
    std::string kind; // HANDSHAKE, IDENTIFY, READ, WRITE, END, JUNK
    int address = -1;
    std::string fault;
    std::string result;
    double startMs = 0;
    std::optional<double> endMs; // none when nothing was answered
    int bytesIn = 0;
    int bytesOut = 0;

    // "HANDSHAKE", "READ 1050", "WRITE 1040", "END"
    std::string Name() const {
        if (address < 0) {
            return kind;
        }
        char hex[8];
        std::snprintf(hex, sizeof hex, "%04X", static_cast<unsigned>(address));
        return kind + " " + hex;
    }
};

class RadioSim {
  public:
    // Starts radiosim with the options given, logging into folder.
    RadioSim(const std::filesystem::path& folder, QStringList options)
        : logFile_(folder / "radio.jsonl") {
        options << QStringLiteral("--log") << Q(logFile_);
        process_.setProgram(QStringLiteral(KRV_BINARY_DIR "/tools/radiosim/radiosim"));
        process_.setArguments(options);
        process_.setProcessChannelMode(QProcess::SeparateChannels);
        process_.start();
        // The first line on its output is the terminal to open; it is ready then.
        while (!process_.canReadLine() && process_.waitForReadyRead(10000)) {
        }
        port_ = QString::fromUtf8(process_.readLine()).trimmed();
        if (port_.isEmpty()) {
            ADD_FAILURE() << "radiosim did not start: "
                          << process_.readAllStandardError().toStdString();
        }
    }
    ~RadioSim() { Stop(); }
    RadioSim(const RadioSim&) = delete;
    RadioSim& operator=(const RadioSim&) = delete;

    const QString& Port() const { return port_; }

    // Stops it as a user would; pending log lines and memory are written.
    void Stop() {
        if (process_.state() != QProcess::NotRunning) {
            process_.terminate();
            if (!process_.waitForFinished(10000)) {
                process_.kill();
                process_.waitForFinished(10000);
            }
        }
    }
    bool Running() { return process_.state() != QProcess::NotRunning; }

    // Every request, in order, once the radio has stopped.
    std::vector<LoggedRequest> Log() {
        Stop();
        std::vector<LoggedRequest> log;
        std::ifstream in(logFile_);
        for (std::string line; std::getline(in, line);) {
            const QJsonObject entry =
                QJsonDocument::fromJson(QByteArray::fromStdString(line)).object();
            LoggedRequest request;
            request.kind = entry.value(QStringLiteral("kind")).toString().toStdString();
            if (entry.value(QStringLiteral("addr")).isDouble()) {
                request.address = entry.value(QStringLiteral("addr")).toInt();
            }
            request.fault = entry.value(QStringLiteral("fault")).toString().toStdString();
            request.result = entry.value(QStringLiteral("result")).toString().toStdString();
            request.startMs = entry.value(QStringLiteral("t_ms")).toDouble();
            if (entry.value(QStringLiteral("t_end_ms")).isDouble()) {
                request.endMs = entry.value(QStringLiteral("t_end_ms")).toDouble();
            }
            request.bytesIn = entry.value(QStringLiteral("bytes_in")).toInt();
            request.bytesOut = entry.value(QStringLiteral("bytes_out")).toInt();
            log.push_back(request);
        }
        return log;
    }

    // The requests by name, junk left out.
    std::vector<std::string> Requests() {
        std::vector<std::string> names;
        for (const LoggedRequest& request : Log()) {
            if (request.kind != "JUNK") {
                names.push_back(request.Name());
            }
        }
        return names;
    }

  private:
    std::filesystem::path logFile_;
    QProcess process_;
    QString port_;
};

struct CliRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// The tool with stdin, stdout and stderr as pipes: no terminal answers.
// With asNobody it runs as the unprivileged user "nobody" (only when this
// process is root), for whom a device that is not world-accessible is closed.
inline CliRun RunCli(const QStringList& arguments, bool asNobody = false) {
    QProcess process;
    if (asNobody) {
        process.setChildProcessModifier([] {
            constexpr gid_t kNobody = 65534;
            if (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0) {
                _exit(127);
            }
        });
    }
    process.start(QStringLiteral(KRV_PROGRAM_DIR "/krv26t-cli"), arguments);
    process.closeWriteChannel();
    process.waitForFinished(60000);
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardOutput().toStdString(),
            process.readAllStandardError().toStdString()};
}

} // namespace krv::test
