/*
 * Runs one radio read or write from the command line. RunTransfer creates a Qt application if none
 * exists, starts a GuardedLink on the chosen port and runs an event loop until the link reports
 * that it has finished. TerminalUser receives the link's messages, questions, progress and final
 * result. It answers questions from the options (--yes, --restarts) or from the terminal, and it
 * records which failures happened so that ExitCode can choose the exit code. CancelOnSignal turns
 * SIGINT and SIGTERM into a byte on a pipe, and the event loop turns that byte into link.Cancel();
 * ReadSecretLine hides a typed password and gives the echo back even if an ending signal arrives.
 */
#include "cli/radio_session.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QSocketNotifier>

#include <clocale>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <iostream>
#include <iterator>
#include <termios.h>
#include <unistd.h>

#include "core/lang/message_ids.h"
#include "core/link/transfer_text.h"
#include "io/guarded_write.h"
#include "io/serial_link.h"

namespace krv::cli {
namespace {

// The number of characters between the brackets of the progress bar.
constexpr int kProgressWidth = 30;

bool IsTerminal(int descriptor) {
    // isatty returns 1 only when the descriptor is a terminal.
    return isatty(descriptor) == 1;
}

// Language texts separate lines with CR LF; a terminal wants LF.
std::string ForTerminal(std::string text) {
    // Every CR is dropped, not only the ones before an LF; "a\r\nb" becomes "a\nb".
    std::string out;
    for (char c : text) {
        if (c != '\r') {
            out.push_back(c);
        }
    }
    return out;
}

// Messages after which the radio was reached but refused (or was refused):
// the exit code says so rather than "no answer".
bool IsRefusal(const link::LinkMessage& message) {
    switch (message.messageId) {
    case msg::ModelMismatch:
    case msg::WriteRefusedOptionBit3:
    case msg::WriteRefusedOptionBit2:
    case msg::WriteValuesOutOfRange:
        return true;
    case 0:
        // Message id 0 counts as a refusal only when it carries fixed text; id 0 without text does
        // not.
        return !message.fixedText.empty(); // the password failure
    default:
        return false;
    }
}

std::string ReadLine() {
    std::string line;
    // At end of input or on a read error the result is an empty line, which Confirm treats as
    // declined and the password question passes on as an empty password.
    if (!std::getline(std::cin, line)) {
        return {};
    }
    return line;
}

// The terminal as it was before a hidden read, for a signal that ends the
// tool in the middle of one.
termios savedTerminal{};

// While a hidden read is in progress, these signals restore the terminal before the tool ends.
constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

void RestoreTerminalAndEnd(int signal) {
    // First the saved terminal settings are restored; then the default action is reinstated and
    // the signal is raised again, so the tool ends just as that signal would have ended it.
    tcsetattr(STDIN_FILENO, TCSANOW, &savedTerminal);
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigaction(signal, &fallback, nullptr);
    raise(signal);
}

// A line typed without being shown. Echo goes off before the prompt is
// written, so nothing typed after the prompt appears is shown or discarded;
// Ctrl-C (or any ending signal) in the middle gives the echo back.
std::string ReadSecretLine(const std::string& prompt) {
    // If stdin has no terminal settings, tcgetattr fails: the line is then read without hiding
    // anything and no handlers are installed.
    const bool canHide = tcgetattr(STDIN_FILENO, &savedTerminal) == 0;
    struct sigaction previous[std::size(kEndingSignals)]{};
    if (canHide) {
        struct sigaction restore {};
        restore.sa_handler = RestoreTerminalAndEnd;
        for (std::size_t i = 0; i < std::size(kEndingSignals); ++i) {
            // The handlers that were in place are kept in previous and put back once the line has
            // been read.
            sigaction(kEndingSignals[i], &restore, &previous[i]);
        }
        termios hidden = savedTerminal;
        // Only ECHO is cleared; canonical input stays on, so the read still ends at Enter.
        hidden.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        // TCSAFLUSH discards input typed before this call, which is why echo is turned off before
        // the prompt is written and not after.
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &hidden);
    }
    std::cerr << prompt << ' ' << std::flush;
    std::string line = ReadLine();
    if (canHide) {
        // The saved settings come back before the handlers do, so an ending signal can never leave
        // the echo off.
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &savedTerminal);
        for (std::size_t i = 0; i < std::size(kEndingSignals); ++i) {
            sigaction(kEndingSignals[i], &previous[i], nullptr);
        }
    }
    // With echo off, Enter did not move the cursor to a new line, so this newline does.
    std::cerr << '\n';
    return line;
}

// The user at the terminal, or the options standing in for one.
class TerminalUser final : public io::LinkUser {
  public:
    // restartsLeft_ counts down from --restarts; the progress bar is drawn only when stderr is a
    // terminal.
    TerminalUser(const AppContext& context, const RadioOptions& options)
        : context_(context), options_(options), restartsLeft_(options.restarts),
          progressBar_(IsTerminal(STDERR_FILENO)) {}

    // TransferFinished sets this; if it stays empty, ExitCode returns ExitNoAnswer.
    std::optional<link::Finished> finished;
    // Called after finished has been set; RunTransfer uses it to stop its event loop.
    std::function<void()> onFinished;

    void ShowMessage(const link::LinkMessage& message) override {
        // An unfinished progress line is ended first, so the message starts on a line of its own.
        EndProgressLine();
        // These flags only ever switch on, so a later message cannot clear an earlier refusal,
        // verify mismatch or failed copy save; ExitCode reads them.
        refused_ = refused_ || IsRefusal(message);
        notVerified_ = notVerified_ || message.messageId == msg::VerifyMismatch;
        copyNotSaved_ = copyNotSaved_ || message.messageId == msg::CopySaveFailed;
        // A refusal prints as "error" even when its icon is not critical.
        const bool error = message.icon == NoticeIcon::Critical || IsRefusal(message);
        std::cerr << (error ? "error" : "message");
        if (message.messageId != 0) {
            std::cerr << ' ' << message.messageId;
        }
        std::cerr << ": " << ForTerminal(MessageText(context_.messages, message)) << '\n';
    }

    void Ask(const link::AskUser& ask, io::LinkAnswer answer) override {
        EndProgressLine();
        switch (ask.question) {
        case link::Question::ConfirmRead:
        case link::Question::ConfirmWrite:
            // The answer comes from Confirm, and no text goes with it.
            answer(Confirm(ask), {});
            return;
        case link::Question::RetryTransfer:
        case link::Question::RetryRadioInfo:
            PrintQuestion(ask);
            // Each retry question uses one of the --restarts; with --restarts 2, the first two are
            // answered yes ("1 of 2", "2 of 2") and the third is cancelled.
            if (restartsLeft_ > 0) {
                --restartsLeft_;
                std::cerr << "  -> restarting (" << options_.restarts - restartsLeft_ << " of "
                          << options_.restarts << ")\n";
                answer(true, {});
            } else {
                std::cerr << "  -> cancelled\n";
                // gaveUp_ makes a failed finish afterwards report that the radio did not answer.
                gaveUp_ = true;
                answer(false, {});
            }
            return;
        case link::Question::Password:
            // Without a terminal on stdin no password can be typed, so the question is declined.
            if (IsTerminal(STDIN_FILENO)) {
                answer(true, ReadSecretLine(ForTerminal(context_.Text(msg::PasswordLabel))));
            } else {
                answer(false, {});
            }
            return;
        case link::Question::VersionHandOver:
            // The tool never starts another program version: it says which
            // versions are involved and refuses.
            PrintQuestion(ask);
            // The hand-over is recorded as a refusal so that a failed finish maps to ExitRefused.
            refused_ = true;
            answer(false, {});
            return;
        }
    }

    void Progress(int block, int blocks) override {
        // Nothing is drawn when stderr is not a terminal, and a block count of zero or less would
        // divide by zero.
        if (!progressBar_ || blocks <= 0) {
            return;
        }
        // For block 5 of 20, 30 * 5 / 20 gives 7 '#' and 23 '.'; integer division rounds down, so
        // the bar fills completely only at the last block.
        const int filled = kProgressWidth * block / blocks;
        // The leading \r makes each call redraw the bar over the same line.
        std::cerr << "\r[" << std::string(static_cast<std::size_t>(filled), '#')
                  << std::string(static_cast<std::size_t>(kProgressWidth - filled), '.') << "] "
                  << FillArguments(context_.Text(msg::TransferProgress),
                                   {std::to_string(block), std::to_string(blocks)})
                  << std::flush;
        // This marks the line as unfinished, so the next message, question or finish first ends it
        // with a newline.
        progressOnLine_ = true;
    }

    void TransferFinished(const link::Finished& done) override {
        EndProgressLine();
        finished = done;
        // A failure that follows running out of restarts is reported as no answer from the radio.
        if (done.outcome == link::Outcome::Failed && gaveUp_) {
            PrintError(context_, msg::RadioNoAnswer);
        }
        if (onFinished) {
            onFinished();
        }
    }

    // Succeeded, Cancelled and HandOver map straight to codes. For Failed, a verify mismatch comes
    // before a failed copy save, which comes before a refusal; otherwise the result is no answer.
    int ExitCode() const {
        if (!finished) {
            return ExitNoAnswer;
        }
        switch (finished->outcome) {
        case link::Outcome::Succeeded:
            return ExitDone;
        case link::Outcome::Cancelled:
            return ExitNotConfirmed;
        case link::Outcome::HandOver:
            return ExitRefused;
        case link::Outcome::Failed:
            break;
        }
        if (notVerified_) {
            return ExitNotVerified;
        }
        if (copyNotSaved_) {
            return ExitFile;
        }
        // Otherwise the port could not be used or the radio did not answer.
        return refused_ ? ExitRefused : ExitNoAnswer;
    }

  private:
    void PrintQuestion(const link::AskUser& ask) {
        std::cerr << "question";
        if (ask.message.messageId != 0) {
            std::cerr << ' ' << ask.message.messageId;
        }
        std::cerr << ": " << ForTerminal(link::QuestionText(context_.messages, ask)) << '\n';
    }

    // --yes confirms without reading anything. Without a terminal the question is printed and
    // declined. Otherwise only a reply that starts with y or Y confirms, so an empty line or end
    // of input declines.
    bool Confirm(const link::AskUser& ask) {
        if (options_.yes) {
            return true;
        }
        if (!IsTerminal(STDIN_FILENO)) {
            PrintQuestion(ask);
            std::cerr << "  -> no terminal to answer on; --yes answers OK\n";
            return false;
        }
        std::cerr << ForTerminal(link::QuestionText(context_.messages, ask)) << " [y/N] "
                  << std::flush;
        const std::string reply = ReadLine();
        return !reply.empty() && (reply[0] == 'y' || reply[0] == 'Y');
    }

    void EndProgressLine() {
        if (progressOnLine_) {
            std::cerr << '\n';
            progressOnLine_ = false;
        }
    }

    const AppContext& context_;
    const RadioOptions& options_;
    int restartsLeft_;
    bool progressBar_;
    bool progressOnLine_ = false;
    bool refused_ = false;
    bool notVerified_ = false;
    bool copyNotSaved_ = false;
    bool gaveUp_ = false;
};

// Ctrl-C and SIGTERM during a transfer cancel it as the program's Cancel
// button does, so the radio is sent END and leaves programming mode. The
// handler only writes a byte into a pipe; the event loop does the rest.
int cancelPipe[2] = {-1, -1};
// Only these two signals turn into a cancel during a transfer; the others keep their current
// handlers.
constexpr int kCancellingSignals[] = {SIGINT, SIGTERM};

void RequestCancel(int) {
    const char byte = 1;
    // The handler only calls write, which may be used in a signal handler. The pipe is
    // non-blocking, so a full pipe drops the byte instead of stalling, and one pending byte is
    // enough.
    [[maybe_unused]] const auto written = write(cancelPipe[1], &byte, 1);
}

class CancelOnSignal {
  public:
    explicit CancelOnSignal(io::GuardedLink& link) {
        // If the pipe cannot be created, no handler is installed and installed_ stays false, so
        // the signals keep their previous actions and the destructor does nothing.
        if (pipe2(cancelPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
            return;
        }
        notifier_.emplace(cancelPipe[0], QSocketNotifier::Read);
        // The lambda holds a reference to link, so the link must outlive this object; RunTransfer
        // declares the link first, so it is destroyed last.
        QObject::connect(&*notifier_, &QSocketNotifier::activated, [&link] {
            char bytes[16];
            // Draining every pending byte keeps the notifier from firing again for signals already
            // handled, so several quick signals lead to one Cancel.
            while (read(cancelPipe[0], bytes, sizeof bytes) > 0) {
            }
            link.Cancel();
        });
        // No SA_RESTART: a confirmation waiting for its line is interrupted
        // and counts as declined.
        struct sigaction cancel {};
        // sa_flags stays zero from the {} initializer, and the mask is emptied explicitly.
        cancel.sa_handler = RequestCancel;
        sigemptyset(&cancel.sa_mask);
        for (std::size_t i = 0; i < std::size(kCancellingSignals); ++i) {
            sigaction(kCancellingSignals[i], &cancel, &previous_[i]);
        }
        installed_ = true;
    }
    ~CancelOnSignal() {
        if (!installed_) {
            return;
        }
        // The previous handlers come back before the pipe is closed, so no handler can write to a
        // closed descriptor; the descriptors are then reset to -1.
        for (std::size_t i = 0; i < std::size(kCancellingSignals); ++i) {
            sigaction(kCancellingSignals[i], &previous_[i], nullptr);
        }
        notifier_.reset();
        close(cancelPipe[0]);
        close(cancelPipe[1]);
        cancelPipe[0] = cancelPipe[1] = -1;
    }
    // The object owns the process-wide pipe and signal handlers, so it cannot be copied.
    CancelOnSignal(const CancelOnSignal&) = delete;
    CancelOnSignal& operator=(const CancelOnSignal&) = delete;

  private:
    std::optional<QSocketNotifier> notifier_;
    // The handlers that were in place before, restored by the destructor in the same order as
    // kCancellingSignals.
    struct sigaction previous_[std::size(kCancellingSignals)]{};
    bool installed_ = false;
};

} // namespace

void AddPortOptions(CLI::App* command, RadioOptions& options) {
    command
        ->add_option("--port", options.port,
                     "the serial port: a number 1-16 (1-8 /dev/ttyUSB0-7, 9-12 /dev/ttyACM0-3, "
                     "13-16 /dev/ttyS0-3, or as mapped in section \"ports\" of mysetup.ini) or a "
                     "device path")
        ->required();
    // 0 means the first failed exchange is final; the limit is 1000.
    command
        ->add_option("--restarts", options.restarts,
                     "after a failed exchange, start again from the handshake this often")
        ->check(CLI::Range(0, 1000));
    command->add_option("--trace", options.trace,
                        "write every byte sent and received to this file as text lines (time "
                        "in ms, TX or RX, hex), the radio's password masked");
}

void AddAnswerOptions(CLI::App* command, RadioOptions& options) {
    // --password may be left unset; RunTransfer copies it into the state only when it was given.
    command->add_option("--password", options.password, "the radio's programming password");
    command->add_flag("--yes", options.yes, "confirm the transfer without asking");
}

int RunTransfer(AppContext& context, link::TransferKind kind, const RadioOptions& options,
                std::optional<link::TestDataBytes>* testData, const io::WriteGuards& guards) {
    // QCoreApplication needs argc and argv to stay valid for as long as it lives, so they are
    // static.
    static int argc = 1;
    static char name[] = "krv26t-cli";
    static char* argv[] = {name, nullptr};
    std::optional<QCoreApplication> application;
    // A Qt application is created only when none exists yet, and that one is destroyed when
    // RunTransfer returns.
    if (QCoreApplication::instance() == nullptr) {
        application.emplace(argc, argv);
        // Qt takes the user's locale; numbers stay in the program's own form.
        std::setlocale(LC_NUMERIC, "C");
    }
    if (options.password) {
        context.state.EnteredPassword = *options.password;
    }
    if (!options.trace.empty()) {
        // A fresh trace for this run; a file that cannot be written stops
        // the command before the radio is touched.
        std::FILE* trace = std::fopen(options.trace.c_str(), "w");
        if (trace == nullptr) {
            PrintError(context, msg::TraceFileError, {options.trace});
            return ExitFile;
        }
        // The file is only created or emptied here and closed at once; the link receives the path
        // through SetTrace.
        std::fclose(trace);
    }
    // user, link and cancelOnSignal are destroyed in reverse order of declaration: the signal
    // handlers go first, then the link they cancel, then the user the link reports to.
    TerminalUser user(context, options);
    // The last argument asks for the test data only when the caller gave a place to put them.
    io::GuardedLink link(context, user, testData != nullptr);
    link.SetTrace(options.trace);
    CancelOnSignal cancelOnSignal(link);
    QEventLoop loop;
    // onFinished is set before StartOn, so a finish reported during the start still reaches the
    // loop.
    user.onFinished = [&loop] { loop.quit(); };
    link.StartOn(kind, options.port, guards);
    // If StartOn has already reported the end, quit() came before exec and the loop would never
    // stop, so exec runs only when nothing has finished yet.
    if (!user.finished) {
        loop.exec();
    }
    if (user.finished) {
        link::TestDataBytes received{};
        // The finished result is applied to the context only when the link reported an end; the
        // test data handed back come from finished itself.
        link.Apply(*user.finished, received);
        if (testData != nullptr) {
            *testData = user.finished->testData;
        }
    }
    return user.ExitCode();
}

} // namespace krv::cli
