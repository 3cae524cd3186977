#pragma once
// A whole transfer with the radio (reading the codeplug, writing it, reading
// the radio's information area) as a state machine without I/O. It is fed
// what happened (a start command, the port opened, bytes arrived, the reply
// timer ran out, the user answered) and answers with what to do next (open,
// clear, write or close the port, start or stop the reply timer, ask or show
// a message, report progress, finish). It never sleeps, reads a clock or
// touches a port, so the desktop program, the command-line tool and the
// tests all run the same transfer, the tests byte by byte. The order of the
// requests, their attempts and what happens when they are spent are the step
// table of transfer_steps.h.
//
// How a driver runs it:
//
//   Transfer transfer({versions, testDataMode});   // one for the whole run
//   Run(transfer.Start({TransferKind::Read, state.ModelWord, state.LinkSettings}));
//
//   void Run(Commands commands) {
//       for (const Command& command : commands) {
//           if (auto* write = std::get_if<WriteBytes>(&command)) {
//               port.write(write->bytes);
//           } else if (std::holds_alternative<OpenPort>(command)) {
//               later([&] { Run(opened ? transfer.PortOpened() : transfer.PortFailed()); });
//           } else if (auto* ask = std::get_if<AskUser>(&command)) {
//               later([&] { Run(transfer.Answer(ask->question, accepted, typed)); });
//           } else if (auto* done = std::get_if<Finished>(&command)) {
//               ApplyTransferResult(*done, transfer.Memory(), working, info, testData);
//           } // ... ClosePort, ClearPort, the timer, messages, progress
//       }
//   }
//   port readyRead      -> Run(transfer.BytesReceived(port.readAll()));
//   reply timer timeout -> Run(transfer.ReplyTimerExpired());
//
// Every event's commands are carried out in order before the next event is
// fed: an event that a command brings about (the port opened, the user's
// answer) is fed afterwards ("later"), never from inside the loop. OpenPort
// and AskUser are always the last command of their list.

#include "core/lang/message_ids.h"
#include "core/link/frames.h"
#include "core/link/identity.h"
#include "core/link/link_settings.h"
#include "core/link/radio_image.h"
#include "core/link/reply_assembler.h"
#include "core/link/transfer_steps.h"
#include "core/model/band.h"
#include "core/model/radio_info.h"
#include "core/model/record.h"
#include "core/notice.h"
#include "core/versions/version_table.h"

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace krv::link {

// Every request is answered within this time or counts as unanswered.
inline constexpr std::chrono::milliseconds kReplyTimeout{150};

// The 16 bytes of factory test data (adjustment values).
using TestDataBytes = Block;

// A message box's content. The text is messageId's text from the language
// file with %1, %2 ... replaced by arguments, followed by each of lines on
// a line of its own; or fixedText, the few texts that are never translated.
using LinkMessage = Notice;

enum class Question {
    ConfirmRead,     // 9004, OK / Cancel
    ConfirmWrite,    // 9005, OK / Cancel
    RetryTransfer,   // 9008 after a read or write failed, OK / Cancel
    RetryRadioInfo,  // 9008 after an information read failed, Retry / Cancel
    Password,        // the password window; accepted carries the typed password
    VersionHandOver, // the radio's firmware belongs to another program version, Yes / No
};

enum class Buttons { OkCancel, RetryCancel, YesNo, PasswordWindow };

enum class Outcome {
    Succeeded,
    Failed,    // the user has been told why by a ShowMessage or the failure question
    Cancelled, // the user declined the confirmation (nothing was sent) or cancelled
    HandOver,  // the user chose to start the program version named by handOverVersion
};

enum class DecodeTarget { Nothing, Codeplug, InfoArea };

// Commands: what the driver does, in order.

// Open the chosen port at 9600 bit/s, 8N1, no flow control, raw bytes; then
// feed PortOpened or PortFailed.
struct OpenPort {
    bool operator==(const OpenPort&) const = default;
};
// Close the port once what was written has gone out.
struct ClosePort {
    bool operator==(const ClosePort&) const = default;
};
// Discard whatever waits in the port's input and output buffers.
struct ClearPort {
    bool operator==(const ClearPort&) const = default;
};
struct WriteBytes {
    std::vector<std::uint8_t> bytes;
    bool operator==(const WriteBytes&) const = default;
};
// How the awaited answer will be assembled. For information only: the
// machine assembles it itself, so every byte read may be fed as it comes.
struct WaitFor {
    std::size_t bytes = 0;
    ReceiveMode mode = ReceiveMode::Threshold;
    bool operator==(const WaitFor&) const = default;
};
// (Re)start the single-shot reply timer; when it runs out feed ReplyTimerExpired.
struct StartReplyTimer {
    std::chrono::milliseconds period = kReplyTimeout;
    bool operator==(const StartReplyTimer&) const = default;
};
struct StopReplyTimer {
    bool operator==(const StopReplyTimer&) const = default;
};
// A message with an OK button; nothing is fed back.
struct ShowMessage {
    LinkMessage message;
    bool operator==(const ShowMessage&) const = default;
};
// A question; feed Answer(question, ...) when the user has answered. Bytes
// and timer expiries fed meanwhile are ignored.
struct AskUser {
    Question question = Question::ConfirmRead;
    Buttons buttons = Buttons::OkCancel;
    LinkMessage message;  // empty for the password window
    std::string password; // the password window opens with this text
    std::string firmware; // the radio's firmware version, for VersionHandOver
    bool operator==(const AskUser&) const = default;
};
// Block `block` (1-based) of `blocks` is being transferred.
struct ReportProgress {
    int block = 0;
    int blocks = 0;
    bool operator==(const ReportProgress&) const = default;
};
// The radio's option bits filled LinkSettings bytes that were still 0;
// store them in the application state.
struct UpdateLinkSettings {
    LinkSettingsBytes bytes{};
    bool operator==(const UpdateLinkSettings&) const = default;
};
// The transfer is over and the port closed. Hand it to ApplyTransferResult.
struct Finished {
    TransferKind kind = TransferKind::None;
    Outcome outcome = Outcome::Failed;
    DecodeTarget decode = DecodeTarget::Nothing;
    std::optional<TestDataBytes> testData; // a successful read in factory test mode
    std::string handOverVersion;           // the firmware version, for HandOver
    bool operator==(const Finished&) const = default;
};

using Command = std::variant<OpenPort, ClosePort, ClearPort, WriteBytes, WaitFor, StartReplyTimer,
                             StopReplyTimer, ShowMessage, AskUser, ReportProgress,
                             UpdateLinkSettings, Finished>;
using Commands = std::vector<Command>;

// What the run of the program decides once.
struct TransferSettings {
    VersionTable versions;     // which radio firmware this program can program
    bool testDataMode = false; // factory workstations also read the test data
};

// What one transfer starts from.
struct TransferRequest {
    TransferKind kind = TransferKind::None;
    std::string modelWord{kModelWord}; // the model of the codeplug being edited
    LinkSettingsBytes linkSettings{};
    CodeplugRecord codeplug; // for a write: the codeplug that goes to the radio
};

// The blocks a transfer of the kind moves, in order.
std::vector<std::uint16_t> BlockPlan(TransferKind kind);

class Transfer {
  public:
    explicit Transfer(TransferSettings settings = {});

    // Starts a transfer. Refused with message TransferRunning while one is
    // running (the running one goes on untouched). A write whose codeplug
    // holds values the radio cannot take sends nothing and ends at once with
    // message WriteValuesOutOfRange naming them.
    Commands Start(const TransferRequest& request);

    Commands PortOpened();
    // The port could not be opened, or failed for good while open: the
    // message (PortOpenError unless the driver knows better, with detail as
    // its %1) is shown and the transfer ends as failed.
    Commands PortFailed(int messageId = msg::PortOpenError, std::string detail = {});
    // One read of the port, in whatever pieces the bytes came.
    Commands BytesReceived(std::span<const std::uint8_t> bytes);
    Commands ReplyTimerExpired();
    // The user's answer to the pending question: accepted is OK, Retry or
    // Yes; for the password window it is OK, with the typed password.
    // Answers to a question that is not pending are ignored.
    Commands Answer(Question question, bool accepted, std::string_view password = {});
    // The user stops the running transfer, whatever it awaits (the port, a
    // reply, an answer to a question). Once the port is open the radio has
    // had a handshake and may be in programming mode, so it is sent END,
    // without waiting for its answer; the port is closed, message
    // TransferCancelled shown and the transfer ends as Cancelled, nothing
    // decoded. Ignored while nothing runs.
    Commands Cancel();

    bool Running() const { return run_.kind != TransferKind::None; }
    TransferKind Kind() const { return run_.kind; }

    // Kept from one transfer to the next for the whole run: once a cable has
    // answered with or without its echo, later transfers start that way.
    bool NoEcho() const { return noEcho_; }
    // The password typed in this run; the password menu sets it too.
    const std::string& EnteredPassword() const { return enteredPassword_; }
    void SetEnteredPassword(std::string_view typed);

    // The radio image keeps what was received even when a transfer fails;
    // the hex view shows it.
    const RadioMemory& Memory() const { return memory_; }

  private:
    enum class Phase { Idle, PreparingPort, Confirming, OpeningPort, Exchanging, Asking };

    struct Run {
        TransferKind kind = TransferKind::None;
        Phase phase = Phase::Idle;
        TransferState state = TransferState::Idle;
        std::optional<Question> question;
        std::string modelWord;
        LinkSettingsBytes linkSettings{};
        CodeplugRecord codeplug;
        bool portOpen = false;
        std::vector<std::uint16_t> plan;
        std::uint32_t startAddress = 0;
        std::uint32_t currentAddress = 0;
        std::uint32_t endAddress = 0;
        // How often the current step may still send its request; set from the
        // step table when the step is entered.
        int attemptsLeft = 0;
        RadioIdentity identity;
        std::optional<TestDataBytes> testData;
        Block passwordBlock{};
    };

    bool PasswordStep() const;
    const TransferStep* CurrentStep() const;
    bool Expected(ReplyEvent event) const;
    // The block address the awaited data reply must carry.
    std::uint32_t RequestedAddress() const;
    void Send(Commands& out, const Request& request);
    // Moves to the step of the state, with its attempts, and sends its request.
    void Enter(Commands& out, TransferState state);
    void SendRequest(Commands& out, const TransferStep& step);
    // The current step's request had no answer or was refused: once more
    // while attempts are left, else the step gives up.
    void Retry(Commands& out, bool timerRunning);
    void OnReply(Commands& out, ReplyEvent event, std::span<const std::uint8_t> reply);
    void TakeIdentity(Commands& out, std::span<const std::uint8_t> reply);
    void AdvanceTransfer(Commands& out);
    bool CheckRadioCompatible(Commands& out);
    void RestartAfterFailure(Commands& out);
    void RetryRadioInfo(Commands& out);
    void Ask(Commands& out, AskUser ask);
    void EndTransfer(Commands& out, Outcome outcome, std::string handOverVersion = {});

    TransferSettings settings_;
    bool noEcho_ = false;
    std::string enteredPassword_;
    RadioMemory memory_;
    ReplyAssembler assembler_;
    Run run_;
};

// Carries a finished transfer into the program's data: a successful read
// decodes the radio image into working (and takes the test data it read), a
// successful information read decodes the information area into info. A
// failed, cancelled or handed-over transfer changes nothing. Returns whether
// anything was decoded.
bool ApplyTransferResult(const Finished& finished, const RadioMemory& memory,
                         CodeplugRecord& working, RadioInfoRecord& info, TestDataBytes& testData);

} // namespace krv::link
