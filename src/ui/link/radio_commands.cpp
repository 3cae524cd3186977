#include "ui/link/radio_commands.h"

#include <QApplication>
#include <QMdiArea>
#include <QMessageBox>
#include <QTimer>

#include "core/link/transfer_text.h"
#include "ui/check/frm_check_codeplug.h"
#include "ui/common/captions.h"
#include "ui/common/message_boxes.h"
#include "ui/common/routine_guard.h"
#include "ui/document/codeplug_document.h"
#include "ui/link/frm_pass_word.h"
#include "ui/shell/frm_main.h"

namespace krv::ui {
namespace {

// The write starts once the event that committed the editors' pending
// edits is over.
constexpr int kWaitSaveDataMs = 100;
// Decoding waits until the "read finished" message is on the screen.
constexpr int kReadOkMs = 500;

// The serial port's events reach the main window through this routine.
const QString kCommRoutine = QStringLiteral("MSComm1_OnComm");

// The buttons of a question, and the one that says "go on".
struct QuestionButtons {
    QMessageBox::StandardButtons shown;
    QMessageBox::StandardButton accept;
};

QuestionButtons ButtonsOf(link::Buttons buttons) {
    switch (buttons) {
    case link::Buttons::RetryCancel:
        return {QMessageBox::Retry | QMessageBox::Cancel, QMessageBox::Retry};
    case link::Buttons::YesNo:
        return {QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes};
    case link::Buttons::OkCancel:
    case link::Buttons::PasswordWindow:
        break;
    }
    return {QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok};
}

} // namespace

RadioCommands::RadioCommands(AppContext& context, frmMain& window, const RadioLinkFactory& makeLink)
    : context_(context), window_(window), link_(makeLink(*this)),
      waitSaveDataTimer_(new QTimer(&window)), readOkTimer_(new QTimer(&window)) {
    waitSaveDataTimer_->setObjectName(QStringLiteral("WaitSaveDataTimer"));
    waitSaveDataTimer_->setSingleShot(true);
    waitSaveDataTimer_->setInterval(kWaitSaveDataMs);
    connect(waitSaveDataTimer_, &QTimer::timeout, this, [this] { WaitSaveDataTimer_Timer(); });
    readOkTimer_->setObjectName(QStringLiteral("ReadOKTimer"));
    readOkTimer_->setSingleShot(true);
    readOkTimer_->setInterval(kReadOkMs);
    connect(readOkTimer_, &QTimer::timeout, this, [this] { ReadOKTimer_Timer(); });

    window_.onRead = [this] { ReadFromRadio(); };
    window_.onWrite = [this] { WriteToRadio(); };
    window_.onLocalInfo = [this] { ReadRMGDataFromRadio(); };
    window_.cancelTransfer = [this](bool closing) { CancelTransfer(closing); };
    window_.RefreshCommandStates();
}

RadioCommands::~RadioCommands() {
    window_.onRead = nullptr;
    window_.onWrite = nullptr;
    window_.onLocalInfo = nullptr;
    window_.cancelTransfer = nullptr;
    SetBusy(false);
    window_.RefreshCommandStates();
    delete waitSaveDataTimer_;
    delete readOkTimer_;
}

// ----------------------------------------------------------------------------
// Commands

void RadioCommands::ReadFromRadio() {
    // A read replaces the codeplug: unsaved changes get the save question
    // first, as New and Open give it.
    if (!busy_ && window_.AskToSaveChanges()) {
        Begin(link::TransferKind::Read);
    }
}

void RadioCommands::WriteToRadio() {
    if (busy_) {
        return;
    }
    SetBusy(true);
    waitSaveDataTimer_->start();
}

void RadioCommands::ReadRMGDataFromRadio() {
    if (!busy_) {
        Begin(link::TransferKind::RadioInfo);
    }
}

void RadioCommands::CancelTransfer(bool closing) {
    if (link_->Running()) {
        link_->Cancel();
    } else if (waitSaveDataTimer_->isActive()) {
        waitSaveDataTimer_->stop(); // the write has not started: nothing to tell the radio
        SetBusy(false);
    }
    if (closing) {
        queue_.clear();
    }
}

void RadioCommands::WaitSaveDataTimer_Timer() {
    waitSaveDataTimer_->stop();
    // The codeplug check comes first: a value the editors would show or
    // store differently is put to the user before the radio hears of it.
    bool goOn = false;
    RunRoutine(&window_, QStringLiteral("WaitSaveDataTimer_Timer"),
               [this, &goOn] { goOn = CheckBeforeWrite(*window_.document(), &window_); });
    if (!goOn) {
        SetBusy(false);
        return;
    }
    Begin(link::TransferKind::Write);
}

void RadioCommands::Begin(link::TransferKind kind) {
    SetBusy(true);
    // Reported under the routine that started it, so that the commands are
    // enabled again below whatever happened.
    const QString routine =
        kind == link::TransferKind::Write  ? QStringLiteral("WaitSaveDataTimer_Timer")
        : kind == link::TransferKind::Read ? QStringLiteral("mnuReadFromRadio_Click")
                                           : QStringLiteral("MnuLocalInfo_Click");
    RunRoutine(&window_, routine, [this, kind] { link_->Start(kind); });
    // A transfer that could not start (the port failed) has ended already.
    if (!link_->Running() && !readOkTimer_->isActive()) {
        SetBusy(false);
    }
}

void RadioCommands::SetBusy(bool busy) {
    busy_ = busy;
    window_.SetTransferRunning(busy);
}

// ----------------------------------------------------------------------------
// What the transfer tells the user

void RadioCommands::ShowMessage(const link::LinkMessage& message) {
    Queue([this, message] {
        RunRoutine(&window_, kCommRoutine, [this, &message] {
            Show(context_, &window_, BoxText(MessageText(context_.messages, message)),
                 BoxIcon(message.icon));
        });
    });
}

void RadioCommands::Ask(const link::AskUser& question, io::LinkAnswer answer) {
    Queue([this, question, answer] {
        bool answered = false;
        const io::LinkAnswer once = [&answered, answer](bool accepted, const std::string& typed) {
            if (!answered) {
                answered = true;
                answer(accepted, typed);
            }
        };
        RunRoutine(&window_, kCommRoutine, [this, &question, &once] {
            if (question.question == link::Question::Password) {
                AskPassword(once);
            } else {
                AskWithBox(question, once);
            }
        });
        // A question that could not be put is declined, so the transfer
        // ends rather than waiting for ever.
        if (!answered) {
            answer(false, {});
        }
    });
}

void RadioCommands::AskWithBox(const link::AskUser& question, const io::LinkAnswer& answer) {
    // A version that is not installed is not offered: its message, and the
    // transfer ends as after a No.
    if (question.question == link::Question::VersionHandOver &&
        window_.TellMissingVersion(question.firmware)) {
        answer(false, {});
        return;
    }
    const QuestionButtons buttons = ButtonsOf(question.buttons);
    const QMessageBox::StandardButton chosen =
        ui::Ask(context_, &window_, BoxText(link::QuestionText(context_.messages, question)),
                BoxIcon(question.message.icon), buttons.shown);
    answer(chosen == buttons.accept, {});
}

void RadioCommands::AskPassword(const io::LinkAnswer& answer) {
    // The window opens with the password entered so far.
    FrmPassWord window(context_, &window_);
    window.setWindowTitle(Text(context_, msg::PasswordAskedByRadio));
    if (window.exec() == QDialog::Accepted) {
        // The window keeps what was typed as the entered password.
        answer(true, context_.state.EnteredPassword);
    } else {
        answer(false, {});
    }
}

void RadioCommands::Progress(int block, int blocks) {
    RunRoutine(&window_, kCommRoutine,
               [this, block, blocks] { window_.ShowTransferProgress(block, blocks); });
}

void RadioCommands::Queue(std::function<void()> step) {
    queue_.push_back(std::move(step));
    if (showScheduled_ || showing_) {
        return;
    }
    showScheduled_ = true;
    QMetaObject::invokeMethod(this, &RadioCommands::ShowQueued, Qt::QueuedConnection);
}

void RadioCommands::ShowQueued() {
    showScheduled_ = false;
    if (showing_) {
        return; // the loop below takes what was queued meanwhile
    }
    showing_ = true;
    while (!queue_.empty()) {
        const std::function<void()> step = std::move(queue_.front());
        queue_.pop_front();
        // The user is asked, not kept waiting: no busy cursor over the box.
        const bool busyCursor = QApplication::overrideCursor() != nullptr;
        if (busyCursor) {
            QApplication::changeOverrideCursor(Qt::ArrowCursor);
        }
        step();
        if (busyCursor && QApplication::overrideCursor() != nullptr) {
            QApplication::changeOverrideCursor(Qt::BusyCursor);
        }
    }
    showing_ = false;
}

// ----------------------------------------------------------------------------
// The end of a transfer

void RadioCommands::TransferFinished(const link::Finished& finished) {
    RunRoutine(&window_, kCommRoutine, [this, &finished] {
        const bool succeeded = finished.outcome == link::Outcome::Succeeded;
        if (succeeded && finished.kind == link::TransferKind::Read) {
            // The editors would show the old document; what was read is
            // decoded once "read finished" is on the screen.
            window_.CloseCurAllWindows();
            readResult_ = finished;
            readOkTimer_->start();
        } else if (succeeded && finished.kind == link::TransferKind::RadioInfo) {
            if (link_->Apply(finished, context_.factory.TestData)) {
                window_.ShowRadioInfo();
            }
        } else if (finished.outcome == link::Outcome::HandOver) {
            const std::string version = finished.handOverVersion;
            Queue([this, version] { window_.HandOverTo(version); });
        }
    });
    // The commands stay disabled until what was read is in the document.
    if (!readOkTimer_->isActive()) {
        SetBusy(false);
    }
}

void RadioCommands::ReadOKTimer_Timer() {
    readOkTimer_->stop();
    RunRoutine(&window_, QStringLiteral("ReadOKTimer_Timer"), [this] {
        if (!link_->Apply(readResult_, context_.factory.TestData)) {
            return;
        }
        // What was read is a document of its own (Save asks for a file name
        // rather than writing over the file it came from), with its keys as
        // the key window shows them.
        window_.document()->finishRead();
        window_.Change_Language();
        window_.OpenOrFocus(QStringLiteral("FrmKey"));
        window_.ShowReplacedDocument();
        window_.mdiArea()->cascadeSubWindows();
    });
    readResult_ = {};
    SetBusy(false);
}

} // namespace krv::ui
