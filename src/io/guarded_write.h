#pragma once
// A write to the radio with its safeguards, composed from whole transfers
// of the serial link: before it, a read of the radio kept as a codeplug file
// (and, to name that file, a read of the radio's serial number); after it,
// a read of the radio compared with what was sent. The user confirms once,
// sees one message at the end and one TransferFinished for the write; every
// other transfer runs through unchanged.

#include "core/link/radio_image.h"
#include "core/link/transfer.h"
#include "core/shell/app_context.h"
#include "io/serial_link.h"

#include <QObject>
#include <string>
#include <string_view>

namespace krv::io {

struct WriteGuards {
    // After the write, read the radio again (handshake and password as a read
    // has them) and compare the written blocks with what was sent: a
    // difference makes the write fail, naming its first address.
    bool verify = false;
    // Before anything is written, read the radio and keep its codeplug in
    // this file; when that read or save fails nothing is written.
    std::string copyFile;
    // Or keep it in this folder (created when missing), named by the time
    // and the radio's serial number, which an information read fetches.
    std::string copyFolder;

    bool KeepsCopy() const { return !copyFile.empty() || !copyFolder.empty(); }
    bool Any() const { return verify || KeepsCopy(); }
};

class GuardedLink final : public QObject, public LinkUser {
    Q_OBJECT
  public:
    // As SerialLink: one for the whole run, reporting to user.
    GuardedLink(AppContext& context, LinkUser& user, bool testDataMode = false,
                QObject* parent = nullptr);
    GuardedLink(const GuardedLink&) = delete;
    GuardedLink& operator=(const GuardedLink&) = delete;

    // Starts a transfer on the port the settings chose, or on the one given;
    // guards count for a write only.
    void Start(link::TransferKind kind, const WriteGuards& guards = {});
    void StartOn(link::TransferKind kind, std::string_view portText,
                 const WriteGuards& guards = {});
    // Cancels whichever of the transfers runs; the write ends as cancelled.
    void Cancel();
    bool Running() const;
    // As SerialLink::Apply for a read or information read; the end of a
    // guarded write decodes nothing.
    bool Apply(const link::Finished& finished, link::TestDataBytes& testData);
    void SetTrace(std::string path) { link_.SetTrace(std::move(path)); }
    SerialLink& Link() { return link_; }
    // Where the last guarded write kept the radio's copy; "" when it kept none.
    const std::string& CopyKept() const { return copyKept_; }

    // LinkUser: what the serial link reports, passed on or kept back.
    void ShowMessage(const link::LinkMessage& message) override;
    void Ask(const link::AskUser& question, LinkAnswer answer) override;
    void Progress(int block, int blocks) override;
    void TransferFinished(const link::Finished& finished) override;

  private:
    enum class Step { None, Plain, Copy, CopySerial, Write, Verify };

    void Begin(link::TransferKind kind);
    // The next transfer starts once the link has finished reporting the last.
    void Then(Step step);
    void AfterCopy(const link::Finished& finished);
    void AfterCopySerial(const link::Finished& finished);
    void AfterWrite(const link::Finished& finished);
    void AfterVerify(const link::Finished& finished);
    bool SaveCopy(const std::string& serialNumber);
    // The write went through but the check after it was cancelled.
    void EndUnverified();
    // The line saying where the copy of the radio is kept, when one was.
    void AddCopyKept(Notice& notice) const;
    // Ends the guarded write: on success the write's message with what the
    // safeguards found, otherwise the problem (when there is one to tell).
    void End(link::Outcome outcome, std::optional<Notice> problem = std::nullopt,
             std::string handOverVersion = {});

    AppContext& context_;
    LinkUser& user_;
    SerialLink link_;
    WriteGuards guards_;
    std::string portText_; // "" for the port the settings chose
    Step step_ = Step::None;
    bool confirmed_ = false;      // the user has confirmed the write
    bool cancelPending_ = false;  // cancelled between two transfers
    link::RadioMemory copyImage_; // what the radio held before the write
    link::RadioMemory sent_;      // what the write sent
    std::string copyKept_;
};

} // namespace krv::io
