#pragma once
// Runs core's transfers with the radio (read, write, information read) over
// a real serial port: one QSerialPort at 9600 8N1 without flow control and
// one single-shot reply timer, both driven by the event loop, so nothing
// polls. Whoever starts a transfer (the desktop program, the command-line
// tool) talks to the user through LinkUser.

#include <QElapsedTimer>
#include <QObject>
#include <QSerialPort>
#include <QTimer>

#include <cstdio>
#include <deque>
#include <functional>
#include <string>
#include <string_view>

#include "core/link/serial_trace.h"
#include "core/link/transfer.h"
#include "core/shell/app_context.h"

namespace krv::io {

// The user's answer to a question: accepted is OK, Retry or Yes; the
// password window also hands over what was typed. Call it once, at once
// or later; an answer that comes after the transfer has moved on is ignored.
using LinkAnswer = std::function<void(bool accepted, const std::string& password)>;

// What a transfer needs from the one who started it. None of these may
// start another transfer or destroy the link.
class LinkUser {
  public:
    virtual ~LinkUser() = default;
    // A message with an OK button; the transfer does not wait for it.
    // MessageText gives its text.
    virtual void ShowMessage(const link::LinkMessage& message) = 0;
    // A question (QuestionText gives its text). Until answer is called the
    // transfer waits, and whatever the radio sends meanwhile is dropped.
    virtual void Ask(const link::AskUser& question, LinkAnswer answer) = 0;
    // Block `block` (1-based) of `blocks` is on its way.
    virtual void Progress(int block, int blocks) = 0;
    // The transfer is over and the port closed. A successful read or
    // information read is carried into the program's data with
    // SerialLink::Apply, when the caller chooses; a hand-over names the
    // radio firmware whose program version should take over.
    virtual void TransferFinished(const link::Finished& finished) = 0;
};

// The device a port choice stands for: a number 1..16 (or any number the
// user mapped in mysetup.ini) is looked up, anything else is taken as the
// device's path. Empty when a number stands for no device.
std::string DeviceForPort(const Folders& folders, std::string_view portText);

// Why a device could not be opened, in the user's terms: it does not exist,
// the user may not open it (with the group to join), another program holds
// it, or the port could not be set up. The notice's one argument names the
// device (and the group to join).
Notice DescribeOpenFailure(const std::string& devicePath, QSerialPort::SerialPortError error);

class SerialLink final : public QObject {
    Q_OBJECT
  public:
    // One link for the whole run: the cable's echo setting learnt in one
    // transfer is kept for the next. The context gives the codeplug's model,
    // the codeplug to write, the port, the entered password and the link
    // settings, and receives the password the user types and the link
    // settings the radio teaches. The version table is read from it now.
    SerialLink(AppContext& context, LinkUser& user, bool testDataMode = false,
               QObject* parent = nullptr);
    ~SerialLink() override;
    SerialLink(const SerialLink&) = delete;
    SerialLink& operator=(const SerialLink&) = delete;

    // Starts a transfer on the port the settings chose (ComPort). While one
    // runs, the user is told so and nothing else happens.
    void Start(link::TransferKind kind);
    // Starts a transfer on a port given by number or device path.
    void StartOn(link::TransferKind kind, std::string_view portText);

    // Stops the running transfer: END when the radio may be in programming
    // mode, the port closed, TransferFinished with Outcome::Cancelled.
    void Cancel();

    // From the next transfer on, every byte sent and received is appended
    // to the file as a line of text (see link::SerialTrace), flushed line
    // by line; "" stops tracing. A file that cannot be opened is no trace.
    void SetTrace(std::string path) { tracePath_ = std::move(path); }

    bool Running() const { return transfer_.Running(); }
    // The device of the transfer running or last run.
    const std::string& DevicePath() const { return devicePath_; }
    // The transfer itself: its echo setting, the radio's identity, the image.
    const link::Transfer& Transfer() const { return transfer_; }
    const link::RadioMemory& Memory() const { return transfer_.Memory(); }

    // Carries a finished transfer into the context: a successful read into
    // the working codeplug (and its test data into testData), a successful
    // information read into the radio information record. Returns whether
    // anything was decoded; a failed or cancelled transfer changes nothing.
    bool Apply(const link::Finished& finished, link::TestDataBytes& testData);

  private:
    using Event = std::function<link::Commands()>;

    // Every event goes through here: its commands are carried out in order,
    // and events they bring about wait until the list is done.
    void Feed(Event event);
    void Carry(link::Commands commands);
    void OpenPort();
    void ClosePort();
    void OnBytes();
    void OnPortError(QSerialPort::SerialPortError error);
    void CheckHangUp();
    link::Commands PortLost();
    void Trace(link::TraceDirection direction, const void* bytes, std::size_t count);

    AppContext& context_;
    LinkUser& user_;
    link::Transfer transfer_;
    QSerialPort port_;
    QTimer replyTimer_;
    std::string portChoice_; // as the user gave it, for messages
    std::string devicePath_;
    QMetaObject::Connection hangUpWatch_;
    std::string tracePath_;
    std::FILE* trace_ = nullptr; // open while the port is
    link::SerialTrace traceText_;
    QElapsedTimer traceClock_;
    std::deque<Event> pending_;
    bool carrying_ = false;
    bool opening_ = false;
    bool portLost_ = false; // the device went away; closed, or about to be
    // Tells an answer to this question from one to an earlier question.
    unsigned questionNumber_ = 0;
};

} // namespace krv::io
