// What a terminal that hangs up costs while the user decides. The simulated
// radio stops answering in the middle of a read, the failure question stays
// open, and then the radio goes away: its terminal reads as empty for ever.
// The link must notice at once instead of spinning on it; the goal is a
// CPU time below 30 % of the wall time of the wait (the whole process:
// event loop and port included), each run measured over 300 ms.
//
//   hangup_bench [--runs N] [--radiosim PATH]
//
// By default radiosim is found in the build folder this program is in.

#include "core/shell/app_context.h"
#include "io/serial_link.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <optional>
#include <sys/resource.h>
#include <vector>

namespace {

constexpr int kWaitMs = 300;
constexpr double kGoalShare = 30.0;

double CpuMs() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto ms = [](const timeval& time) {
        return static_cast<double>(time.tv_sec) * 1000.0 +
               static_cast<double>(time.tv_usec) / 1000.0;
    };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// Confirms the read and holds the failure question open.
class HoldingUser final : public krv::io::LinkUser {
  public:
    krv::io::LinkAnswer held;
    bool finished = false;

    void ShowMessage(const krv::link::LinkMessage&) override {}
    void Ask(const krv::link::AskUser& ask, krv::io::LinkAnswer answer) override {
        if (ask.question == krv::link::Question::RetryTransfer) {
            held = answer;
            return;
        }
        const bool accepted = ask.question == krv::link::Question::ConfirmRead;
        QTimer::singleShot(0, [answer, accepted] { answer(accepted, {}); });
    }
    void Progress(int, int) override {}
    void TransferFinished(const krv::link::Finished&) override { finished = true; }
};

// Runs the event loop until done() or timeoutMs; whether done() held. The
// check runs every 5 ms, so the wait itself costs next to nothing.
template <typename Done> bool Wait(Done done, int timeoutMs) {
    QEventLoop loop;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, &loop, [&loop, &done] {
        if (done()) {
            loop.quit();
        }
    });
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    poll.start();
    if (!done()) {
        loop.exec();
    }
    return done();
}

// The CPU share of one held question on a hung-up terminal, in percent.
std::optional<double> ShareOnce(const QString& radiosim) {
    QTemporaryDir folder;
    QProcess radio;
    radio.start(radiosim, {QStringLiteral("--fault"), QStringLiteral("read:0x1050:drop:4")});
    while (!radio.canReadLine() && radio.waitForReadyRead(10000)) {
    }
    const QString port = QString::fromUtf8(radio.readLine()).trimmed();
    if (port.isEmpty()) {
        std::fprintf(stderr, "radiosim did not start\n");
        return std::nullopt;
    }
    krv::AppContext context(std::filesystem::path(folder.path().toStdString()));
    HoldingUser user;
    krv::io::SerialLink link(context, user);
    link.StartOn(krv::link::TransferKind::Read, port.toStdString());
    if (!Wait([&user] { return user.held != nullptr; }, 20000)) {
        std::fprintf(stderr, "the failure question never came\n");
        return std::nullopt;
    }
    radio.terminate();
    radio.waitForFinished(10000);

    const double cpuBefore = CpuMs();
    QElapsedTimer waited;
    waited.start();
    Wait([] { return false; }, kWaitMs);
    const double share = 100.0 * (CpuMs() - cpuBefore) / static_cast<double>(waited.elapsed());

    user.held(false, {}); // Cancel: the transfer ends
    Wait([&user] { return user.finished; }, 20000);
    return share;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    QString radiosim =
        QCoreApplication::applicationDirPath() + QStringLiteral("/../tools/radiosim/radiosim");
    int runs = 5;
    const QStringList arguments = QCoreApplication::arguments();
    for (qsizetype i = 1; i + 1 < arguments.size(); i += 2) {
        if (arguments[i] == QLatin1String("--runs")) {
            runs = std::max(1, arguments[i + 1].toInt());
        } else if (arguments[i] == QLatin1String("--radiosim")) {
            radiosim = arguments[i + 1];
        }
    }
    radiosim = QDir::cleanPath(radiosim);

    std::vector<double> shares;
    for (int i = 0; i < runs; ++i) {
        const auto share = ShareOnce(radiosim);
        if (!share) {
            return 1;
        }
        shares.push_back(*share);
    }
    std::sort(shares.begin(), shares.end());
    const double median = shares[shares.size() / 2];
    const bool met = median < kGoalShare;
    std::printf("CPU while a hung-up terminal waits on the user: %.1f %% of %d ms (median of %d)\n",
                median, kWaitMs, runs);
    std::printf("goal (CPU < %.0f %% of wall): %s\n", kGoalShare, met ? "met" : "NOT met");
    return met ? 0 : 2;
}
