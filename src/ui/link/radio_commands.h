#pragma once
// The main window's radio commands (Read, Write, Local info): they start the
// transfers, put the transfer's questions and messages on the screen as
// message boxes and the password window, and carry a finished transfer into
// the document and the windows.

#include <QObject>
#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "core/link/transfer.h"
#include "core/shell/app_context.h"
#include "io/serial_link.h"

class QTimer;
class QWidget;

namespace krv::ui {

class frmMain;

// What the commands need of the link to the radio. The desktop program runs
// io::SerialLink behind it; tests put a stand-in there.
class RadioLink {
  public:
    virtual ~RadioLink() = default;
    virtual void Start(link::TransferKind kind) = 0;
    virtual bool Running() const = 0;
    // Stops the running transfer; it finishes as cancelled.
    virtual void Cancel() = 0;
    // Decodes a successful read or information read into the context.
    virtual bool Apply(const link::Finished& finished, link::TestDataBytes& testData) = 0;
};

// Makes the link that reports to user.
using RadioLinkFactory = std::function<std::unique_ptr<RadioLink>(io::LinkUser& user)>;

class RadioCommands final : public QObject, public io::LinkUser {
    Q_OBJECT
  public:
    // Fills the window's radio command hooks; they are emptied again when
    // the commands go away.
    RadioCommands(AppContext& context, frmMain& window, const RadioLinkFactory& makeLink);
    ~RadioCommands() override;
    RadioCommands(const RadioCommands&) = delete;
    RadioCommands& operator=(const RadioCommands&) = delete;

    // mnuReadFromRadio: asks, reads, and makes what was read a new document.
    void ReadFromRadio();
    // mnuWriteToRadio, once the editors have committed their pending edits:
    // the write starts when WaitSaveDataTimer fires, so the event that
    // committed them is over first.
    void WriteToRadio();
    // MnuLocalInfo: reads the radio's information area and shows it.
    void ReadRMGDataFromRadio();
    // Cancels the transfer that runs or waits to start; closing drops the
    // messages still to be shown, since the window is going.
    void CancelTransfer(bool closing);

    // From pressing a command until its results are in the document: the
    // radio commands stay disabled all that time.
    bool Busy() const { return busy_; }

    // io::LinkUser
    void ShowMessage(const link::LinkMessage& message) override;
    void Ask(const link::AskUser& question, io::LinkAnswer answer) override;
    void Progress(int block, int blocks) override;
    void TransferFinished(const link::Finished& finished) override;

  private:
    void Begin(link::TransferKind kind);
    void SetBusy(bool busy);
    // Messages and questions are shown one after another from the event
    // loop, never from inside the link's own handling, and in the order the
    // transfer gave them.
    void Queue(std::function<void()> step);
    void ShowQueued();
    void AskWithBox(const link::AskUser& question, const io::LinkAnswer& answer);
    void AskPassword(const io::LinkAnswer& answer);
    void WaitSaveDataTimer_Timer();
    void ReadOKTimer_Timer();

    AppContext& context_;
    frmMain& window_;
    std::unique_ptr<RadioLink> link_;
    QTimer* waitSaveDataTimer_;
    QTimer* readOkTimer_;
    link::Finished readResult_;
    std::deque<std::function<void()>> queue_;
    bool showScheduled_ = false;
    bool showing_ = false;
    bool busy_ = false;
};

} // namespace krv::ui
