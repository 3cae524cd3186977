// SerialLink as the desktop program uses it: one link for the run, questions
// answered later from the event loop, the result carried into the context
// only when the transfer succeeded.

#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "core/lang/message_ids.h"
#include "e2e/radio_sim.h"
#include "io/serial_link.h"
#include "support/temp_folder.h"

namespace krv::test {
namespace {

using link::Finished;
using link::Outcome;
using link::TransferKind;

// Answers every question a moment later, as a message box does: OK to the
// confirmations, Cancel to everything else.
class LaterUser final : public io::LinkUser {
  public:
    std::vector<link::LinkMessage> shown;
    std::vector<link::Question> asked;
    std::vector<Finished> finished;
    int progressReports = 0;

    void ShowMessage(const link::LinkMessage& message) override { shown.push_back(message); }
    // When set, the failure question stays open until the test answers it.
    bool holdFailureQuestion = false;
    io::LinkAnswer heldAnswer;

    void Ask(const link::AskUser& ask, io::LinkAnswer answer) override {
        asked.push_back(ask.question);
        if (holdFailureQuestion && ask.question == link::Question::RetryTransfer) {
            heldAnswer = answer;
            return;
        }
        const bool accepted = ask.question == link::Question::ConfirmRead ||
                              ask.question == link::Question::ConfirmWrite;
        QTimer::singleShot(0, [answer, accepted] { answer(accepted, {}); });
    }
    void Progress(int, int) override { ++progressReports; }
    void TransferFinished(const Finished& done) override { finished.push_back(done); }

    bool WaitForEnd(std::size_t transfers) {
        return QTest::qWaitFor([&] { return finished.size() >= transfers; }, 20000);
    }
};

std::size_t Handshakes(const std::vector<LoggedRequest>& log, double fromMs, double toMs) {
    return static_cast<std::size_t>(
        std::count_if(log.begin(), log.end(), [&](const LoggedRequest& r) {
            return r.kind == "HANDSHAKE" && r.startMs >= fromMs && r.startMs < toMs;
        }));
}

// Through a cable without echo the first handshake goes unanswered (the
// program waits for the echo too), the second succeeds, and the next
// transfer starts without echo at once.
TEST(SerialLink, ACableWithoutEchoIsLearntOnceForTheRun) {
    TempInstall dir;
    AppContext context(dir.ProgramDir());
    LaterUser user;
    io::SerialLink link(context, user);
    RadioSim radio(dir.Root(), {"--no-echo"});

    link.StartOn(TransferKind::Read, radio.Port().toStdString());
    ASSERT_TRUE(user.WaitForEnd(1));
    EXPECT_EQ(user.finished[0].outcome, Outcome::Succeeded);
    EXPECT_TRUE(link.Transfer().NoEcho());
    link::TestDataBytes testData{};
    EXPECT_TRUE(link.Apply(user.finished[0], testData));
    EXPECT_EQ(context.codeplug.Working.OptFeat.PowerOnText.Raw(), "WELCOME     ");

    link.StartOn(TransferKind::Read, radio.Port().toStdString());
    ASSERT_TRUE(user.WaitForEnd(2));
    EXPECT_EQ(user.finished[1].outcome, Outcome::Succeeded);

    const auto log = radio.Log();
    const auto firstEnd = std::find_if(log.begin(), log.end(),
                                       [](const LoggedRequest& r) { return r.kind == "END"; });
    ASSERT_NE(firstEnd, log.end());
    EXPECT_EQ(Handshakes(log, 0, firstEnd->startMs), 2u);
    EXPECT_EQ(Handshakes(log, firstEnd->startMs, 1e12), 1u);
    EXPECT_EQ(user.asked, (std::vector{link::Question::ConfirmRead, link::Question::ConfirmRead}));
    EXPECT_EQ(user.progressReports, 22);
}

// The radio goes away in the middle of a read: the transfer ends as failed
// at once, the port is closed, and the codeplug is not touched.
TEST(SerialLink, AHangUpEndsTheTransferWithoutDecoding) {
    TempInstall dir;
    AppContext context(dir.ProgramDir());
    const CodeplugRecord before = context.codeplug.Working;
    LaterUser user;
    io::SerialLink link(context, user);
    RadioSim radio(dir.Root(), {"--fault", "read:0x1060:hangup"});

    link.StartOn(TransferKind::Read, radio.Port().toStdString());
    ASSERT_TRUE(user.WaitForEnd(1));
    EXPECT_EQ(user.finished[0].outcome, Outcome::Failed);
    EXPECT_FALSE(link.Running());
    ASSERT_EQ(user.shown.size(), 1u);
    EXPECT_EQ(user.shown[0].messageId, msg::PortNotFound);
    // No failure question: there is no radio to try again with.
    EXPECT_EQ(user.asked, std::vector{link::Question::ConfirmRead});
    link::TestDataBytes testData{};
    EXPECT_FALSE(link.Apply(user.finished[0], testData));
    EXPECT_EQ(context.codeplug.Working, before);
    // The radio that hung up ends; under the sanitizers its leak check on the
    // way out takes a moment, so the test waits for it rather than racing it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !radio.Running(); }, 5000));
}

// A terminal that hangs up reads as empty for ever; while a question is
// open the link survives it, and trying again finds the device gone.
TEST(SerialLink, AHangUpWhileTheUserDecidesEndsTheTransferOnRetry) {
    TempInstall dir;
    AppContext context(dir.ProgramDir());
    LaterUser user;
    user.holdFailureQuestion = true;
    io::SerialLink link(context, user);
    RadioSim radio(dir.Root(), {"--fault", "read:0x1050:drop:4"});

    link.StartOn(TransferKind::Read, radio.Port().toStdString());
    ASSERT_TRUE(QTest::qWaitFor([&] { return user.heldAnswer != nullptr; }, 20000));
    radio.Stop();
    // What the wait costs is measured by bench/hangup_bench.
    QTest::qWait(300);

    user.heldAnswer(true, {}); // OK: try again, on a device that is gone
    ASSERT_TRUE(user.WaitForEnd(1));
    EXPECT_EQ(user.finished[0].outcome, Outcome::Failed);
    ASSERT_EQ(user.shown.size(), 1u);
    EXPECT_EQ(user.shown[0].messageId, msg::PortNotFound);
}

// The port given by number goes through the mapping in mysetup.ini.
TEST(SerialLink, APortNumberIsMappedToItsDevice) {
    TempInstall dir;
    AppContext context(dir.ProgramDir());
    RadioSim radio(dir.Root(), {});
    TempInstall::Write(context.state.folders.MySetupFile(),
                       "[ports]\n16=" + radio.Port().toStdString() + "\n");
    EXPECT_EQ(io::DeviceForPort(context.state.folders, "16"), radio.Port().toStdString());
    EXPECT_EQ(io::DeviceForPort(context.state.folders, "1"), "/dev/ttyUSB0");
    EXPECT_EQ(io::DeviceForPort(context.state.folders, "/dev/serial/by-id/x"),
              "/dev/serial/by-id/x");
    EXPECT_EQ(io::DeviceForPort(context.state.folders, "0"), "");

    context.state.ComPort = 16;
    LaterUser user;
    io::SerialLink link(context, user);
    link.Start(TransferKind::RadioInfo);
    ASSERT_TRUE(user.WaitForEnd(1));
    EXPECT_EQ(user.finished[0].outcome, Outcome::Succeeded);
    link::TestDataBytes testData{};
    ASSERT_TRUE(link.Apply(user.finished[0], testData));
    EXPECT_EQ(context.radioInfo.SerialNumber.Trimmed(), "SN00012345");
}

} // namespace
} // namespace krv::test
