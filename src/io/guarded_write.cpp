/*
 * Wraps a SerialLink, acting as its LinkUser, and runs a guarded write as a chain of whole
 * transfers tracked in step_: an optional Copy read, then a CopySerial information read when the
 * copy is named by serial number, the Write, and an optional Verify read. The link's
 * TransferFinished is routed by step_ to an After handler, which either queues the next step
 * through Then or calls End. End is the one place that reports the outcome and sends the single
 * TransferFinished for the write. ShowMessage and Ask filter the inner transfers' messages and
 * questions so the user confirms once; transfers without guards run as Step::Plain and pass
 * straight through.
 */
#include "io/guarded_write.h"

#include "core/lang/message_ids.h"
#include "core/link/write_check.h"
#include "core/shell/radio_copy.h"

#include <QDateTime>
#include <QPointer>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace krv::io {
namespace {

// A Critical notice with no fixed text, built from a message id and its arguments.
Notice Problem(int messageId, std::vector<std::string> arguments = {}) {
    return Notice{messageId, {}, NoticeIcon::Critical, std::move(arguments)};
}

std::string HexAddress(std::uint32_t address) {
    char text[16];
    // At least four hex digits, zero-padded: 0x1A0 gives "0x01A0", and larger addresses widen.
    std::snprintf(text, sizeof text, "0x%04X", static_cast<unsigned>(address));
    return text;
}

// A name not taken yet in the folder: two copies in the same second do not
// overwrite each other.
std::filesystem::path FreePath(const std::filesystem::path& folder, const std::string& name) {
    const std::filesystem::path first = folder / name;
    std::error_code error;
    if (!std::filesystem::exists(first, error)) {
        return first;
    }
    const std::string stem = first.stem().string();
    // Counts up from 2: if copy.dat exists, copy-2.dat, then copy-3.dat, until one is free; an
    // error from exists counts as free.
    for (int number = 2;; ++number) {
        const std::filesystem::path next =
            folder / (stem + "-" + std::to_string(number) + first.extension().string());
        if (!std::filesystem::exists(next, error)) {
            return next;
        }
    }
}

} // namespace

GuardedLink::GuardedLink(AppContext& context, LinkUser& user, bool testDataMode, QObject* parent)
    : QObject(parent), context_(context), user_(user), link_(context, *this, testDataMode) {}

void GuardedLink::Start(link::TransferKind kind, const WriteGuards& guards) {
    StartOn(kind, {}, guards);
}

void GuardedLink::StartOn(link::TransferKind kind, std::string_view portText,
                          const WriteGuards& guards) {
    // A new request while a guarded write sits between two transfers: an idle link gets the
    // running-transfer message here, a busy one refuses it itself.
    if (step_ != Step::None) {
        // Between two transfers of a guarded write the link itself is idle.
        if (!link_.Running()) {
            user_.ShowMessage(Notice{msg::TransferRunning, {}, NoticeIcon::Information});
            return;
        }
        Begin(kind); // refused by the link with its message
        return;
    }
    portText_ = std::string(portText);
    // Guards are dropped for anything but a write, so a read given guards runs as Plain.
    guards_ = kind == link::TransferKind::Write ? guards : WriteGuards{};
    confirmed_ = false;
    cancelPending_ = false;
    copyKept_.clear();
    if (!guards_.Any()) {
        step_ = Step::Plain;
        Begin(kind);
        return;
    }
    // A codeplug the write would refuse is refused before the radio is read.
    const bool writable = link::OutOfRangeWriteFields(context_.codeplug.Working).empty();
    if (guards_.KeepsCopy() && writable) {
        step_ = Step::Copy;
        Begin(link::TransferKind::Read);
    } else {
        step_ = Step::Write;
        Begin(link::TransferKind::Write);
    }
}

void GuardedLink::Begin(link::TransferKind kind) {
    // An empty portText_ means the port the settings chose.
    if (portText_.empty()) {
        link_.Start(kind);
    } else {
        link_.StartOn(kind, portText_);
    }
}

void GuardedLink::Cancel() {
    if (link_.Running()) {
        link_.Cancel();
    } else if (step_ != Step::None && step_ != Step::Plain) {
        // Between transfers the link has nothing to cancel; the queued start in Then checks this
        // flag instead.
        cancelPending_ = true;
    }
}

bool GuardedLink::Running() const {
    // Stays true between steps, while the link itself is idle.
    return step_ != Step::None || link_.Running();
}

bool GuardedLink::Apply(const link::Finished& finished, link::TestDataBytes& testData) {
    return link_.Apply(finished, testData);
}

void GuardedLink::ShowMessage(const link::LinkMessage& message) {
    // The reads around the write are part of it: their "finished" is not the
    // user's news, nor is the write's own before the check after it.
    // A cancelled check is not a cancelled write: its end says what the
    // radio holds.
    const bool readAround =
        step_ == Step::Copy || step_ == Step::CopySerial || step_ == Step::Verify;
    if ((readAround && message.messageId == msg::ReadFinished) ||
        (step_ == Step::Write && message.messageId == msg::WriteFinished) ||
        (step_ == Step::Verify && message.messageId == msg::TransferCancelled)) {
        return;
    }
    user_.ShowMessage(message);
}

void GuardedLink::Ask(const link::AskUser& question, LinkAnswer answer) {
    const bool confirmation = question.question == link::Question::ConfirmRead ||
                              question.question == link::Question::ConfirmWrite;
    if (!confirmation || step_ == Step::Plain) {
        user_.Ask(question, std::move(answer));
        return;
    }
    // confirmed_ is reset in StartOn; once the first question is accepted, each later confirmation
    // is answered yes without asking.
    if (confirmed_) {
        answer(true, {}); // the reads around the write, or the write after its copy
        return;
    }
    // The first transfer of a guarded write asks the write's question.
    link::AskUser write = question;
    write.question = link::Question::ConfirmWrite;
    write.message.messageId = msg::ConfirmWrite;
    // The answer may arrive after this object is gone; then only the link's own answer is passed
    // on.
    QPointer<GuardedLink> self(this);
    user_.Ask(write, [self, answer](bool accepted, const std::string& typed) {
        if (self != nullptr) {
            self->confirmed_ = accepted;
        }
        answer(accepted, typed);
    });
}

void GuardedLink::Progress(int block, int blocks) {
    user_.Progress(block, blocks);
}

void GuardedLink::TransferFinished(const link::Finished& finished) {
    switch (step_) {
    // None also comes here, so a transfer started directly through Link() reports to the user
    // unchanged.
    case Step::None:
    case Step::Plain:
        step_ = Step::None;
        user_.TransferFinished(finished);
        return;
    case Step::Copy:
        AfterCopy(finished);
        return;
    case Step::CopySerial:
        AfterCopySerial(finished);
        return;
    case Step::Write:
        AfterWrite(finished);
        return;
    case Step::Verify:
        AfterVerify(finished);
        return;
    }
}

void GuardedLink::Then(Step step) {
    step_ = step;
    // The link may not start a transfer while it reports the end of one.
    QMetaObject::invokeMethod(
        this,
        [this, step] {
            // If End or a later step has changed step_ since this was queued, the stale start is
            // dropped.
            if (step_ != step) {
                return;
            }
            if (cancelPending_) {
                // A cancel before the check comes after the write has gone through, so it ends
                // unverified rather than cancelled.
                if (step == Step::Verify) {
                    EndUnverified();
                } else {
                    user_.ShowMessage(Notice{msg::TransferCancelled});
                    End(link::Outcome::Cancelled);
                }
                return;
            }
            Begin(step == Step::CopySerial ? link::TransferKind::RadioInfo
                  : step == Step::Verify   ? link::TransferKind::Read
                                           : link::TransferKind::Write);
        },
        Qt::QueuedConnection);
}

void GuardedLink::AfterCopy(const link::Finished& finished) {
    if (finished.outcome != link::Outcome::Succeeded) {
        // A failed read has told why; that nothing was written is news too.
        End(finished.outcome,
            finished.outcome == link::Outcome::Failed
                ? std::optional<Notice>(Problem(msg::CopyReadFailed))
                : std::nullopt,
            finished.handOverVersion);
        return;
    }
    copyImage_ = link_.Memory();
    // A fixed copy file needs no serial number, so the write follows straight away; otherwise the
    // information read comes next.
    if (!guards_.copyFile.empty()) {
        // On failure SaveCopy has already ended the write.
        if (SaveCopy({})) {
            Then(Step::Write);
        }
        return;
    }
    Then(Step::CopySerial);
}

void GuardedLink::AfterCopySerial(const link::Finished& finished) {
    if (finished.outcome != link::Outcome::Succeeded) {
        End(finished.outcome, finished.outcome == link::Outcome::Failed
                                  ? std::optional<Notice>(Problem(msg::CopyReadFailed))
                                  : std::nullopt);
        return;
    }
    RadioInfoRecord info;
    link::DecodeInfoArea(link_.Memory(), info);
    // The trimmed serial number names the copy in the folder.
    if (SaveCopy(info.SerialNumber.Trimmed())) {
        Then(Step::Write);
    }
}

bool GuardedLink::SaveCopy(const std::string& serialNumber) {
    std::filesystem::path path = guards_.copyFile;
    if (path.empty()) {
        const std::filesystem::path folder = guards_.copyFolder;
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        const std::string time =
            QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss")).toStdString();
        // Two saves in the same second give the second one a "-2" name.
        path = FreePath(folder, RadioCopyName(time, serialNumber));
    }
    if (!SaveRadioCopy(context_, copyImage_, path)) {
        End(link::Outcome::Failed, Problem(msg::CopySaveFailed, {path.string()}));
        return false;
    }
    copyKept_ = path.string();
    return true;
}

void GuardedLink::AfterWrite(const link::Finished& finished) {
    if (finished.outcome != link::Outcome::Succeeded) {
        End(finished.outcome, std::nullopt, finished.handOverVersion);
        return;
    }
    if (!guards_.verify) {
        End(link::Outcome::Succeeded);
        return;
    }
    // The link's memory after a write is what was sent, kept to compare with the verify read.
    sent_ = link_.Memory();
    Then(Step::Verify);
}

void GuardedLink::AfterVerify(const link::Finished& finished) {
    if (finished.outcome == link::Outcome::Cancelled) {
        EndUnverified();
        return;
    }
    if (finished.outcome != link::Outcome::Succeeded) {
        // Any other failure of the check read fails the write, although the radio may hold what
        // was sent.
        End(link::Outcome::Failed, Problem(msg::VerifyReadFailed));
        return;
    }
    // The first differing address and the byte count become the message's arguments.
    if (const auto difference = link::CompareWrittenBlocks(sent_, link_.Memory())) {
        End(link::Outcome::Failed,
            Problem(msg::VerifyMismatch,
                    {HexAddress(difference->firstAddress), std::to_string(difference->bytes)}));
        return;
    }
    End(link::Outcome::Succeeded);
}

// The radio holds what was written; only the check after it was cancelled.
void GuardedLink::EndUnverified() {
    Notice unverified{msg::WriteNotVerified, {}, NoticeIcon::Warning};
    AddCopyKept(unverified);
    End(link::Outcome::Cancelled, unverified);
}

void GuardedLink::AddCopyKept(Notice& notice) const {
    if (!copyKept_.empty()) {
        notice.lines.push_back(FillArguments(context_.Text(msg::CopyKeptIn), {copyKept_}));
    }
}

void GuardedLink::End(link::Outcome outcome, std::optional<Notice> problem,
                      std::string handOverVersion) {
    // step_ is reset first, so StartOn accepts a new request made from the user's handlers below.
    step_ = Step::None;
    if (outcome == link::Outcome::Succeeded) {
        Notice done{msg::WriteFinished};
        // A success reaches here with verify on only after AfterVerify found no difference.
        if (guards_.verify) {
            done.lines.push_back(context_.Text(msg::WriteVerified));
        }
        AddCopyKept(done);
        user_.ShowMessage(done);
    } else if (problem) {
        user_.ShowMessage(*problem);
    }
    link::Finished finished;
    // Always reported as a write, whichever inner transfer ended it.
    finished.kind = link::TransferKind::Write;
    finished.outcome = outcome;
    finished.handOverVersion = std::move(handOverVersion);
    user_.TransferFinished(finished);
}

} // namespace krv::io
