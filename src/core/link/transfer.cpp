/*
 * Runs a codeplug read, a codeplug write or an information read as an event-driven state machine:
 * each public entry point takes one event and returns the commands the driver carries out in
 * order. Start checks and records the request, and PortOpened and Answer lead through the
 * confirmation to the port opening that begins the exchange. Enter and SendRequest send each
 * step's request from the step table, and BytesReceived assembles and classifies the answers for
 * OnReply. Timeouts and refusals go through Retry. Per-transfer state lives in run_ and is reset
 * by EndTransfer; noEcho_, the entered password and the radio image outlive it.
 */
#include "core/link/transfer.h"

#include "core/link/link_text.h"
#include "core/link/password.h"

#include <algorithm>
#include <utility>

namespace krv::link {
namespace {

// The codeplug blocks 0x1040..0x10B0 and 0x1220..0x1240; the range between
// holds nothing the program exchanges with the radio.
constexpr std::uint32_t kCodeplugStart = 0x1030;
// The end is exclusive: BlockPlan and Enter stop at the first block address not below it, so with
// 16-byte blocks 0x1240 is the last codeplug block and 0x1250 leads to END.
constexpr std::uint32_t kCodeplugEnd = 0x124F;
// NextAddress jumps only when an address lands exactly on kSkipFrom, so the start address must lie
// a whole number of blocks below it.
constexpr std::uint32_t kSkipFrom = 0x10C0;
constexpr std::uint32_t kSkipTo = 0x1220;
constexpr std::uint32_t kInfoStart = 0x13F0;
constexpr std::uint32_t kInfoEnd = 0x15FF;
// Read once before writing; its answer lands at the start address, which is
// never written.
constexpr std::uint16_t kPreWriteReadAddress = 0x1220;

// Shown as fixedText, untranslated, when the password still fails the check after the password
// window.
constexpr std::string_view kPasswordFailure = "PassWord Failure!";

// Read and Write share the codeplug range; None never gets here because Start and BlockPlan return
// before this is called.
std::uint32_t StartAddressOf(TransferKind kind) {
    return kind == TransferKind::RadioInfo ? kInfoStart : kCodeplugStart;
}

std::uint32_t EndAddressOf(TransferKind kind) {
    return kind == TransferKind::RadioInfo ? kInfoEnd : kCodeplugEnd;
}

std::uint32_t NextAddress(std::uint32_t address) {
    address += kBlockLength;
    return address == kSkipFrom ? kSkipTo : address;
}

// Builds a ShowMessage whose arguments replace %1, %2 ... in the text of messageId.
ShowMessage Show(int messageId, NoticeIcon icon = NoticeIcon::None,
                 std::vector<std::string> arguments = {}) {
    LinkMessage message;
    message.messageId = messageId;
    message.arguments = std::move(arguments);
    message.icon = icon;
    return ShowMessage{std::move(message)};
}

// The separator goes only between items; an empty list gives an empty string.
std::string Join(const std::vector<std::string>& items, std::string_view separator) {
    std::string out;
    for (const std::string& item : items) {
        if (!out.empty()) {
            out += separator;
        }
        out += item;
    }
    return out;
}

} // namespace

// Walks the same NextAddress sequence that Enter does, so Enter finds each block it sends in this
// plan for its progress number. For the codeplug the plan is 0x1040..0x10B0 and 0x1220..0x1240, 11
// blocks, reported as 1 of 11 up to 11 of 11.
std::vector<std::uint16_t> BlockPlan(TransferKind kind) {
    std::vector<std::uint16_t> plan;
    if (kind == TransferKind::None) {
        return plan;
    }
    for (std::uint32_t address = NextAddress(StartAddressOf(kind)); address < EndAddressOf(kind);
         address = NextAddress(address)) {
        plan.push_back(static_cast<std::uint16_t>(address));
    }
    return plan;
}

Transfer::Transfer(TransferSettings settings) : settings_(std::move(settings)) {}

void Transfer::SetEnteredPassword(std::string_view typed) {
    enteredPassword_ = CleanEnteredPassword(typed);
}

// A request made while a transfer runs is refused before run_ is touched. run_ is reset before the
// range check so that EndTransfer reports the failed write with its kind; the port is not open
// yet, so that failure sends no END and closes nothing.
Commands Transfer::Start(const TransferRequest& request) {
    Commands out;
    if (Running()) {
        out.push_back(Show(msg::TransferRunning, NoticeIcon::Information));
        return out;
    }
    if (request.kind == TransferKind::None) {
        return out;
    }
    run_ = Run{};
    run_.kind = request.kind;
    run_.modelWord = request.modelWord;
    run_.linkSettings = request.linkSettings;
    if (request.kind == TransferKind::Write) {
        const auto outOfRange = OutOfRangeWriteFields(request.codeplug);
        if (!outOfRange.empty()) {
            out.push_back(
                Show(msg::WriteValuesOutOfRange, NoticeIcon::Critical, {Join(outOfRange, ", ")}));
            EndTransfer(out, Outcome::Failed);
            return out;
        }
        // Only a write keeps a copy of the codeplug; BuildWriteImage encodes it once the user
        // confirms.
        run_.codeplug = request.codeplug;
    }
    run_.plan = BlockPlan(request.kind);
    run_.startAddress = StartAddressOf(request.kind);
    run_.currentAddress = run_.startAddress;
    run_.endAddress = EndAddressOf(request.kind);
    // This first opening of the port only proves that it can be opened; see PortOpened.
    run_.phase = Phase::PreparingPort;
    out.push_back(OpenPort{});
    return out;
}

// In PreparingPort, an information read starts its handshake on the port at once, while a read or
// write closes the port again and asks for confirmation; after OK the port is opened a second time
// (OpeningPort). Any other phase, such as Idle after a cancel, ignores a late report.
Commands Transfer::PortOpened() {
    Commands out;
    switch (run_.phase) {
    case Phase::PreparingPort:
        run_.portOpen = true;
        if (run_.kind == TransferKind::RadioInfo) {
            Enter(out, TransferState::HandshakeSent);
            break;
        }
        // The port is known to open; it stays closed while the user decides.
        out.push_back(ClosePort{});
        // With portOpen false, a cancel or refusal during the confirmation sends no END and closes
        // nothing.
        run_.portOpen = false;
        run_.phase = Phase::Confirming;
        {
            const bool reading = run_.kind == TransferKind::Read;
            AskUser ask;
            ask.question = reading ? Question::ConfirmRead : Question::ConfirmWrite;
            ask.message.messageId = reading ? msg::ConfirmRead : msg::ConfirmWrite;
            ask.message.icon = NoticeIcon::Question;
            Ask(out, std::move(ask));
        }
        break;
    case Phase::OpeningPort:
        run_.portOpen = true;
        Enter(out, TransferState::HandshakeSent);
        break;
    default:
        break;
    }
    return out;
}

Commands Transfer::PortFailed(int messageId, std::string detail) {
    Commands out;
    // While the user decides nothing uses the port; the next step finds out.
    if (run_.phase != Phase::PreparingPort && run_.phase != Phase::OpeningPort &&
        run_.phase != Phase::Exchanging) {
        return out;
    }
    std::vector<std::string> arguments;
    if (!detail.empty()) {
        arguments.push_back(std::move(detail));
    }
    // A broken port takes no END.
    run_.portOpen = false;
    out.push_back(Show(messageId, NoticeIcon::Critical, std::move(arguments)));
    if (run_.kind == TransferKind::Write && run_.state == TransferState::WritingBlocks) {
        // Some blocks may have reached the radio and others not.
        out.push_back(Show(msg::WriteInterrupted, NoticeIcon::Critical));
    }
    EndTransfer(out, Outcome::Failed);
    return out;
}

// Feed returns nothing until the awaited answer is complete. The echo length is then passed to
// Classify and cut from the reply before OnReply sees it. Every early return leaves the reply
// timer running, so an unusable answer ends in ReplyTimerExpired and spends an attempt.
Commands Transfer::BytesReceived(std::span<const std::uint8_t> bytes) {
    Commands out;
    if (run_.phase != Phase::Exchanging) {
        return out;
    }
    const auto buffer = assembler_.Feed(bytes);
    if (!buffer) {
        return out;
    }
    const std::size_t echo = assembler_.EchoLength();
    const ReplyEvent event = Classify(*buffer, echo, PasswordStep());
    const auto reply = std::span<const std::uint8_t>(*buffer).subspan(echo);
    if (!Expected(event)) {
        return out;
    }
    // A block from another address is never stored as the one asked for: it
    // spends an attempt of that block, as a bad checksum does.
    if (event == ReplyEvent::BlockReceived && DataFrameAddress(reply) != RequestedAddress()) {
        return out;
    }
    OnReply(out, event, reply);
    return out;
}

// The single-shot timer has already stopped, so Retry is told not to stop it when it gives up.
Commands Transfer::ReplyTimerExpired() {
    Commands out;
    if (run_.phase != Phase::Exchanging) {
        return out;
    }
    Retry(out, false);
    return out;
}

// Answers are matched against both the phase and the pending question, so a stale or duplicate
// answer changes nothing. The question is cleared before handling so that an Ask inside may set a
// new one.
Commands Transfer::Answer(Question question, bool accepted, std::string_view password) {
    Commands out;
    if (run_.phase != Phase::Asking && run_.phase != Phase::Confirming) {
        return out;
    }
    if (run_.question != question) {
        return out;
    }
    run_.question.reset();
    switch (question) {
    case Question::ConfirmRead:
    case Question::ConfirmWrite:
        if (!accepted) {
            EndTransfer(out, Outcome::Cancelled);
            break;
        }
        // The codeplug area is reset to 0xFF before every read or write, and a write then encodes
        // its codeplug over it, so bytes the codeplug does not set go out as 0xFF.
        FillImage(memory_);
        if (run_.kind == TransferKind::Write) {
            BuildWriteImage(run_.codeplug, memory_);
        }
        run_.phase = Phase::OpeningPort;
        out.push_back(OpenPort{});
        break;
    case Question::RetryTransfer:
        if (accepted) {
            // Back to the start address, so the first block step, which advances before sending,
            // begins again at the first block.
            run_.currentAddress = run_.startAddress;
            Enter(out, TransferState::HandshakeSent);
        } else {
            EndTransfer(out, Outcome::Failed);
        }
        break;
    case Question::RetryRadioInfo:
        // The block loop goes on after the block that failed.
        if (accepted) {
            Enter(out, TransferState::HandshakeSent);
        } else {
            EndTransfer(out, Outcome::Failed);
        }
        break;
    case Question::Password:
        if (accepted) {
            // A declined window leaves the password held unchanged, and that password is checked
            // again.
            SetEnteredPassword(password);
        }
        if (PasswordMatches(run_.passwordBlock, enteredPassword_)) {
            // The state is still PasswordRequested, so AdvanceTransfer runs the model and version
            // check next.
            AdvanceTransfer(out);
        } else {
            ShowMessage failure;
            failure.message.fixedText = std::string(kPasswordFailure);
            out.push_back(std::move(failure));
            EndTransfer(out, Outcome::Failed);
        }
        break;
    case Question::VersionHandOver:
        if (accepted) {
            // The port is still open here, so EndTransfer sends END before closing it.
            EndTransfer(out, Outcome::HandOver, run_.identity.firmware);
        } else {
            EndTransfer(out, Outcome::Failed);
        }
        break;
    }
    return out;
}

// In PreparingPort and OpeningPort portOpen is still false, so EndTransfer alone would close
// nothing. A PortOpened that arrives after the reset finds phase Idle and is ignored.
Commands Transfer::Cancel() {
    Commands out;
    if (!Running()) {
        return out;
    }
    if (run_.phase == Phase::PreparingPort || run_.phase == Phase::OpeningPort) {
        // The port may have opened already; nothing has been sent on it.
        out.push_back(ClosePort{});
    }
    out.push_back(Show(msg::TransferCancelled, NoticeIcon::Information));
    EndTransfer(out, Outcome::Cancelled);
    return out;
}

// True only while the READ of the password block awaits its answer.
bool Transfer::PasswordStep() const {
    return run_.state == TransferState::PasswordRequested;
}

// Null when the step table has no step for this kind and state; callers then end the transfer as
// failed or treat the event as unexpected.
const TransferStep* Transfer::CurrentStep() const {
    return FindStep(run_.kind, run_.state);
}

// Only an answer to the request just sent moves the transfer on. Anything
// else (a stray acknowledgement while the password block is awaited, a
// resend request outside the block writes, a data frame instead of the
// acknowledgement of a written block) is ignored like an unrecognised
// answer, and the reply timer decides.
bool Transfer::Expected(ReplyEvent event) const {
    const TransferStep* step = CurrentStep();
    if (step == nullptr) {
        return false;
    }
    return event == step->awaits ||
           (event == ReplyEvent::ResendRequested && step->request == StepRequest::WriteBlock);
}

// The pre-write read asks for a fixed block while currentAddress still holds the start address,
// where its answer is stored; every other step asks for currentAddress.
std::uint32_t Transfer::RequestedAddress() const {
    return run_.state == TransferState::PreWriteRead ? kPreWriteReadAddress : run_.currentAddress;
}

// The assembler is armed, the timer started and the port's buffers cleared before the frame is
// written, so stale input is not taken for this answer and an early reply is not lost.
void Transfer::Send(Commands& out, const Request& request) {
    run_.phase = Phase::Exchanging;
    assembler_.Expect(request);
    out.push_back(WaitFor{request.replyLength, request.mode});
    out.push_back(StartReplyTimer{});
    out.push_back(ClearPort{});
    out.push_back(WriteBytes{request.frame});
}

// Idle as a target state means the transfer is complete. Attempts are reset from the new step, and
// SendRequest spends the first of them.
void Transfer::Enter(Commands& out, TransferState state) {
    if (state == TransferState::Idle) {
        EndTransfer(out, Outcome::Succeeded);
        return;
    }
    const TransferStep* step = FindStep(run_.kind, state);
    if (step != nullptr && state == TransferState::TestDataRequested && !settings_.testDataMode) {
        // Only factory workstations read the test data.
        state = step->onSuccess;
        step = FindStep(run_.kind, state);
    }
    if (step == nullptr) {
        EndTransfer(out, Outcome::Failed);
        return;
    }
    // A block step, entered afresh or after its block was done, moves on to
    // the next block; after the last one comes END.
    if (step->request == StepRequest::ReadBlock || step->request == StepRequest::WriteBlock) {
        // For example, the first codeplug block step moves from 0x1030 to 0x1040 and reports 1 of
        // 11; after 0x1240 the next address is 0x1250, which is not below 0x124F, so END is
        // entered instead.
        run_.currentAddress = NextAddress(run_.currentAddress);
        if (run_.currentAddress >= run_.endAddress) {
            Enter(out, TransferState::EndSent);
            return;
        }
        const auto at = std::find(run_.plan.begin(), run_.plan.end(), run_.currentAddress);
        if (at != run_.plan.end()) {
            out.push_back(ReportProgress{static_cast<int>(at - run_.plan.begin()) + 1,
                                         static_cast<int>(run_.plan.size())});
        }
    }
    run_.state = state;
    run_.attemptsLeft = step->attempts;
    SendRequest(out, *step);
}

// attemptsLeft drops before each send, so a step entered with n attempts sends its request at most
// n times, the first send included. The 32-bit address is cut to the 16 bits a request carries.
void Transfer::SendRequest(Commands& out, const TransferStep& step) {
    --run_.attemptsLeft;
    const auto address = static_cast<std::uint16_t>(run_.currentAddress);
    switch (step.request) {
    case StepRequest::Handshake:
        // What the radio says about itself counts only for the handshake it answers.
        run_.identity = RadioIdentity{};
        Send(out, HandshakeRequest(noEcho_));
        return;
    case StepRequest::Identify:
        Send(out, IdentifyRequest(noEcho_));
        return;
    case StepRequest::Password:
        Send(out, ReadRequest(kPasswordBlockAddress, noEcho_));
        return;
    case StepRequest::TestData:
        Send(out, ReadRequest(kTestDataAddress, noEcho_));
        return;
    case StepRequest::PreWrite:
        Send(out, ReadRequest(kPreWriteReadAddress, noEcho_));
        return;
    case StepRequest::ReadBlock:
        Send(out, ReadRequest(address, noEcho_));
        return;
    case StepRequest::WriteBlock:
        // The block is taken from the image built when the write was confirmed.
        Send(out, WriteRequest(address, memory_.BlockAt(address), noEcho_));
        return;
    case StepRequest::End:
        Send(out, EndRequest(noEcho_));
        return;
    }
}

// A refusal arrives while the reply timer still runs, so giving up after it
// stops that timer first.
void Transfer::Retry(Commands& out, bool timerRunning) {
    const TransferStep* step = CurrentStep();
    if (step == nullptr) {
        EndTransfer(out, Outcome::Failed);
        return;
    }
    if (run_.attemptsLeft > 0) {
        if (step->request == StepRequest::Handshake) {
            // The cable may or may not echo what is sent; try the other way.
            noEcho_ = !noEcho_;
        }
        SendRequest(out, *step);
        return;
    }
    // Once the attempts are spent, the step's onGiveUp decides: ask the user whether to retry, end
    // as a success, or go on to reading the blocks.
    switch (step->onGiveUp) {
    case GiveUp::Ask:
        if (timerRunning) {
            out.push_back(StopReplyTimer{});
        }
        if (run_.kind == TransferKind::RadioInfo) {
            RetryRadioInfo(out);
        } else {
            RestartAfterFailure(out);
        }
        return;
    case GiveUp::Succeed:
        EndTransfer(out, Outcome::Succeeded);
        return;
    case GiveUp::ReadOn: {
        // The block keeps the attempts the test-data read did not spend.
        const TransferStep* blocks = FindStep(run_.kind, TransferState::ReadingBlocks);
        run_.state = TransferState::ReadingBlocks;
        // For example, if ReadingBlocks allowed 5 attempts and this step 3, attemptsLeft becomes 2
        // and SendRequest spends one, so the block request goes out at most twice.
        run_.attemptsLeft = blocks->attempts - step->attempts;
        SendRequest(out, *blocks);
        return;
    }
    }
}

void Transfer::OnReply(Commands& out, ReplyEvent event, std::span<const std::uint8_t> reply) {
    switch (event) {
    case ReplyEvent::IdentityReceived:
        // An information read keeps the empty identity that the handshake left.
        if (run_.kind != TransferKind::RadioInfo) {
            TakeIdentity(out, reply);
        }
        // Option bits 2 and 3 (mask 0x0C) refuse a write; when bit 3 is set,
        // WriteRefusedOptionBit3 is shown even if bit 2 is set too.
        if (run_.kind == TransferKind::Write && (run_.identity.optionBits & 0x0C) != 0) {
            out.push_back(StopReplyTimer{});
            const bool locked = (run_.identity.optionBits & 0x08) != 0;
            out.push_back(Show(locked ? msg::WriteRefusedOptionBit3 : msg::WriteRefusedOptionBit2));
            EndTransfer(out, Outcome::Failed);
            return;
        }
        AdvanceTransfer(out);
        return;
    case ReplyEvent::PasswordBlockReceived: {
        const auto block = DataFrameBlock(reply);
        // The block is kept in run_ so that the answer to the password window can be checked
        // against it.
        std::copy(block.begin(), block.end(), run_.passwordBlock.begin());
        if (PasswordMatches(run_.passwordBlock, enteredPassword_)) {
            AdvanceTransfer(out);
            return;
        }
        // Ask does not stop the reply timer, so it is stopped here before the window opens with
        // the password held so far.
        out.push_back(StopReplyTimer{});
        AskUser ask;
        ask.question = Question::Password;
        ask.buttons = Buttons::PasswordWindow;
        ask.password = enteredPassword_;
        Ask(out, std::move(ask));
        return;
    }
    case ReplyEvent::TestDataReceived: {
        const auto block = DataFrameBlock(reply);
        TestDataBytes data{};
        std::copy(block.begin(), block.end(), data.begin());
        run_.testData = data;
        AdvanceTransfer(out);
        return;
    }
    case ReplyEvent::BlockReceived:
        // The pre-write read's answer lands at the start address.
        memory_.Store(run_.currentAddress, DataFrameBlock(reply));
        AdvanceTransfer(out);
        return;
    case ReplyEvent::ResendRequested:
        // A radio that keeps refusing a block would be sent it for ever: each
        // refusal spends one of the block's attempts, as a missing answer does.
        Retry(out, true);
        return;
    case ReplyEvent::HandshakeAnswered:
    case ReplyEvent::Acknowledged:
        AdvanceTransfer(out);
        return;
    case ReplyEvent::None:
        return;
    }
}

// Only the first kIdentityLength bytes of the reply are used. With all LinkSettings bytes 0 and
// option byte 0x0A, byte 0 becomes 1 and byte 1 becomes 0. A byte that is already non-zero keeps
// its value, and UpdateLinkSettings is sent only when some byte changed.
void Transfer::TakeIdentity(Commands& out, std::span<const std::uint8_t> reply) {
    const auto identity = reply.first<kIdentityLength>();
    run_.identity = ParseIdentity(identity);
    StoreIdentity(memory_, identity);
    const std::uint8_t optionByte = identity[kIdentityOptionByte.offset];

    // LinkSettings byte i takes option bit 3 - i while it is still 0.
    const LinkSettingsBytes before = run_.linkSettings;
    for (std::size_t i = 0; i < run_.linkSettings.size(); ++i) {
        if (run_.linkSettings[i] == 0) {
            const unsigned bit = (static_cast<unsigned>(optionByte) >> (3 - i)) & 1u;
            run_.linkSettings[i] = static_cast<std::uint8_t>(bit);
        }
    }
    if (run_.linkSettings != before) {
        out.push_back(UpdateLinkSettings{run_.linkSettings});
    }
}

// The timer is stopped first: every path from here either sends a new request, which restarts it,
// or asks the user or ends. The compatibility check runs when leaving PasswordRequested, whether
// the password matched at once or through the window.
void Transfer::AdvanceTransfer(Commands& out) {
    out.push_back(StopReplyTimer{});
    const TransferStep* step = CurrentStep();
    if (step == nullptr) {
        EndTransfer(out, Outcome::Failed);
        return;
    }
    if (step->state == TransferState::PasswordRequested && !CheckRadioCompatible(out)) {
        return;
    }
    Enter(out, step->onSuccess);
}

// Whether the radio may be read or written with this codeplug; when not, the
// user has been told or asked and the transfer ends or waits for the answer.
bool Transfer::CheckRadioCompatible(Commands& out) {
    // A read or information read also accepts a radio that reports kModelWord, whatever the
    // codeplug's model.
    const std::string codeplugModel = CutAndTrim(run_.modelWord);
    const std::string& radioModel = run_.identity.model;
    const bool modelMatches = codeplugModel == radioModel ||
                              (run_.kind != TransferKind::Write && radioModel == kModelWord);
    const bool versionMatches =
        settings_.versions.IsPaired(kProgramVersion, run_.identity.firmware);
    if (modelMatches && versionMatches) {
        return true;
    }
    // Past this test the names are equal, so only the firmware version failed, and the user is
    // asked whether to hand over to the radio's firmware version.
    if (codeplugModel != radioModel) {
        LinkMessage message;
        message.messageId = msg::ModelMismatch;
        message.lines = {"PC-Model is " + codeplugModel, "Radio-Model is " + radioModel};
        out.push_back(ShowMessage{std::move(message)});
        EndTransfer(out, Outcome::Failed);
        return false;
    }
    AskUser ask;
    ask.question = Question::VersionHandOver;
    ask.buttons = Buttons::YesNo;
    ask.message.messageId = msg::VersionMismatchQuestion;
    ask.message.icon = NoticeIcon::Question;
    ask.firmware = run_.identity.firmware;
    Ask(out, std::move(ask));
    return false;
}

// Both failure questions show CommunicationFailed; only the buttons and the Question differ, and
// for this one Answer restarts from the first block.
void Transfer::RestartAfterFailure(Commands& out) {
    AskUser ask;
    ask.question = Question::RetryTransfer;
    ask.buttons = Buttons::OkCancel;
    ask.message.messageId = msg::CommunicationFailed;
    ask.message.icon = NoticeIcon::Question;
    Ask(out, std::move(ask));
}

void Transfer::RetryRadioInfo(Commands& out) {
    AskUser ask;
    ask.question = Question::RetryRadioInfo;
    ask.buttons = Buttons::RetryCancel;
    ask.message.messageId = msg::CommunicationFailed;
    ask.message.icon = NoticeIcon::Question;
    Ask(out, std::move(ask));
}

// While a question is open nothing is awaited: bytes that arrive meanwhile
// are dropped and no reply timer runs.
void Transfer::Ask(Commands& out, AskUser ask) {
    assembler_.StopAwaiting();
    if (run_.phase != Phase::Confirming) {
        run_.phase = Phase::Asking;
    }
    run_.question = ask.question;
    out.push_back(std::move(ask));
}

// Every ending passes through here. The order is END only for an unsuccessful transfer with the
// port open, then ClosePort, the finish message of a successful read or write, StopReplyTimer, and
// Finished last. Resetting run_ makes Running() false, and later events find phase Idle and are
// ignored.
void Transfer::EndTransfer(Commands& out, Outcome outcome, std::string handOverVersion) {
    if (outcome != Outcome::Succeeded && run_.portOpen) {
        // Lets the radio leave programming mode; no answer is awaited.
        out.push_back(ClearPort{});
        out.push_back(WriteBytes{EndRequest(noEcho_).frame});
    }
    assembler_.StopAwaiting();
    if (run_.portOpen) {
        out.push_back(ClosePort{});
    }
    if (outcome == Outcome::Succeeded && run_.kind == TransferKind::Read) {
        out.push_back(Show(msg::ReadFinished));
    } else if (outcome == Outcome::Succeeded && run_.kind == TransferKind::Write) {
        out.push_back(Show(msg::WriteFinished));
    }
    out.push_back(StopReplyTimer{});

    Finished finished;
    finished.kind = run_.kind;
    finished.outcome = outcome;
    if (outcome == Outcome::Succeeded) {
        // A successful write decodes nothing; test data go out only with a read, and only when the
        // test-data step stored some.
        finished.decode = run_.kind == TransferKind::Read        ? DecodeTarget::Codeplug
                          : run_.kind == TransferKind::RadioInfo ? DecodeTarget::InfoArea
                                                                 : DecodeTarget::Nothing;
        if (run_.kind == TransferKind::Read) {
            finished.testData = run_.testData;
        }
    }
    finished.handOverVersion = std::move(handOverVersion);
    out.push_back(std::move(finished));
    run_ = Run{};
}

// Also returns false for a successful write, whose decode target is Nothing.
bool ApplyTransferResult(const Finished& finished, const RadioMemory& memory,
                         CodeplugRecord& working, RadioInfoRecord& info, TestDataBytes& testData) {
    if (finished.outcome != Outcome::Succeeded) {
        return false;
    }
    switch (finished.decode) {
    case DecodeTarget::Codeplug:
        DecodeImage(memory, working);
        if (finished.testData) {
            testData = *finished.testData;
        }
        return true;
    case DecodeTarget::InfoArea:
        DecodeInfoArea(memory, info);
        return true;
    case DecodeTarget::Nothing:
        break;
    }
    return false;
}

} // namespace krv::link
