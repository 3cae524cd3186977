// The radio commands against a stand-in for the link: what the user sees of
// a transfer (its questions and messages, in order), and what a finished
// transfer does to the document and the main window.

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>
#include <gtest/gtest.h>
#include <stdexcept>

#include "app/serial_radio_link.h"
#include "core/lang/message_ids.h"
#include "core/link/radio_image.h"
#include "core/link/transfer_text.h"
#include "support/ui_fixture.h"
#include "ui/link/frm_pass_word.h"
#include "ui/link/radio_commands.h"
#include "ui/shell/frm_main.h"
#include "ui/ui_test_helpers.h"

namespace krv::ui {
namespace {

using link::Finished;
using link::Outcome;
using link::TransferKind;

// Plays the transfer's side: records what the commands start, and lets the
// test say what the transfer tells the user and how it ends.
class StandInLink final : public RadioLink {
  public:
    StandInLink(io::LinkUser& linkUser, AppContext& programContext)
        : user(linkUser), context(programContext) {}
    void Start(TransferKind kind) override {
        starts.push_back(kind);
        running = true;
    }
    bool Running() const override { return running; }
    // As the transfer does: its message, then the end as cancelled.
    void Cancel() override {
        ++cancels;
        link::LinkMessage message;
        message.messageId = msg::TransferCancelled;
        user.ShowMessage(message);
        Finish(starts.back(), Outcome::Cancelled);
    }
    bool Apply(const Finished& finished, link::TestDataBytes& testData) override {
        if (failApply) {
            throw std::runtime_error("decoding failed");
        }
        return link::ApplyTransferResult(finished, memory, context.codeplug.Working,
                                         context.radioInfo, testData);
    }
    void Finish(TransferKind kind, Outcome outcome) {
        running = false;
        Finished finished;
        finished.kind = kind;
        finished.outcome = outcome;
        if (outcome == Outcome::Succeeded) {
            finished.decode = kind == TransferKind::Read        ? link::DecodeTarget::Codeplug
                              : kind == TransferKind::RadioInfo ? link::DecodeTarget::InfoArea
                                                                : link::DecodeTarget::Nothing;
        }
        if (outcome == Outcome::HandOver) {
            finished.handOverVersion = "V101";
        }
        user.TransferFinished(finished);
    }

    io::LinkUser& user;
    AppContext& context;
    std::vector<TransferKind> starts;
    bool running = false;
    int cancels = 0;
    bool failApply = false;
    link::RadioMemory memory;
};

struct Fixture {
    Fixture()
        : window(*ui.context), commands(*ui.context, window, [this](io::LinkUser& user) {
              auto made = std::make_unique<StandInLink>(user, *ui.context);
              link = made.get();
              return made;
          }) {
        window.show();
    }
    QAction* Action(const char* name) { return window.findChild<QAction*>(QLatin1String(name)); }
    bool RadioCommandsEnabled() {
        return Action("mnuReadFromRadio")->isEnabled() && Action("mnuWriteToRadio")->isEnabled() &&
               Action("MnuLocalInfo")->isEnabled() && Action("ReadRadio")->isEnabled() &&
               Action("WriteRadio")->isEnabled();
    }
    QString Text(int id) const { return QString::fromStdString(ui.context->Text(id)); }

    test::UiContext ui;
    frmMain window;
    StandInLink* link = nullptr;
    RadioCommands commands;
};

// What a message box showed and which button answered it.
struct SeenBox {
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
};

// Answers the next message box with answer once it is visible.
void AnswerNextBox(SeenBox& seen, QMessageBox::StandardButton answer) {
    test::WhenShown<QMessageBox>([&seen, answer](QMessageBox* box) {
        seen = {box->text(), box->icon(), box->standardButtons()};
        if (QAbstractButton* button = box->button(answer)) {
            button->click();
        } else {
            ADD_FAILURE() << "no such button on: " << box->text().toStdString();
            box->reject();
        }
    });
}

link::AskUser Question(link::Question question, link::Buttons buttons, int messageId) {
    link::AskUser ask;
    ask.question = question;
    ask.buttons = buttons;
    ask.message.messageId = messageId;
    ask.message.icon = NoticeIcon::Question;
    ask.firmware = "V101";
    return ask;
}

// Every question of a transfer is a message box with its own buttons, and
// only OK, Retry or Yes lets the transfer go on.
TEST(RadioCommands, QuestionsAreMessageBoxesWithTheirButtons) {
    using Box = QMessageBox;
    const struct {
        link::Question question;
        link::Buttons buttons;
        int messageId;
        Box::StandardButtons shown;
        Box::StandardButton clicked;
        bool accepted;
    } cases[] = {
        {link::Question::ConfirmRead, link::Buttons::OkCancel, msg::ConfirmRead,
         Box::Ok | Box::Cancel, Box::Ok, true},
        {link::Question::ConfirmWrite, link::Buttons::OkCancel, msg::ConfirmWrite,
         Box::Ok | Box::Cancel, Box::Cancel, false},
        {link::Question::RetryTransfer, link::Buttons::OkCancel, msg::CommunicationFailed,
         Box::Ok | Box::Cancel, Box::Cancel, false},
        {link::Question::RetryRadioInfo, link::Buttons::RetryCancel, msg::CommunicationFailed,
         Box::Retry | Box::Cancel, Box::Retry, true},
        {link::Question::VersionHandOver, link::Buttons::YesNo, 0, Box::Yes | Box::No, Box::No,
         false},
    };
    Fixture f;
    for (const auto& c : cases) {
        const link::AskUser ask = Question(c.question, c.buttons, c.messageId);
        std::optional<bool> accepted;
        SeenBox seen;
        AnswerNextBox(seen, c.clicked);
        f.commands.Ask(ask, [&accepted](bool yes, const std::string&) { accepted = yes; });
        ASSERT_TRUE(QTest::qWaitFor([&] { return accepted.has_value(); })) << c.messageId;
        EXPECT_EQ(*accepted, c.accepted) << c.messageId;
        EXPECT_EQ(seen.buttons, c.shown) << c.messageId;
        EXPECT_EQ(seen.icon, Box::Question) << c.messageId;
        EXPECT_EQ(seen.text, QString::fromStdString(link::QuestionText(f.ui.context->messages, ask))
                                 .replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    }
}

// The password question is the password window, opened with the password
// entered so far, even when it was changed through the menu after the
// transfer took its copy; OK answers with what was typed, Cancel declines.
TEST(RadioCommands, ThePasswordQuestionOpensThePasswordWindow) {
    const struct {
        bool ok;
        bool accepted;
        std::string answered;
        std::string kept;
    } cases[] = {
        {true, true, "ab", "ab"},
        {false, false, "", "zz"},
    };
    for (const auto& c : cases) {
        Fixture f;
        f.ui.context->state.EnteredPassword = "zz"; // entered while the transfer ran
        link::AskUser ask;
        ask.question = link::Question::Password;
        ask.buttons = link::Buttons::PasswordWindow;
        ask.password = "pq"; // what the transfer compared, taken when it started
        QString prefilled;
        QString title;
        test::WhenShown<FrmPassWord>([&prefilled, &title, ok = c.ok](FrmPassWord* window) {
            auto* box = window->findChild<QLineEdit*>(QStringLiteral("Text1"));
            title = window->windowTitle();
            prefilled = box->text();
            // Selected, so that what is typed replaces it.
            EXPECT_EQ(box->selectedText(), prefilled);
            QTest::keyClicks(box, QStringLiteral("ab"));
            window
                ->findChild<QPushButton*>(ok ? QStringLiteral("CommandOK")
                                             : QStringLiteral("CommandCancel"))
                ->click();
        });
        std::optional<std::pair<bool, std::string>> answer;
        f.commands.Ask(ask, [&answer](bool accepted, const std::string& typed) {
            answer = {accepted, typed};
        });
        ASSERT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }));
        EXPECT_EQ(prefilled, QStringLiteral("zz"));
        EXPECT_EQ(title, f.Text(msg::PasswordAskedByRadio));
        EXPECT_EQ(answer->first, c.accepted);
        EXPECT_EQ(answer->second, c.answered);
        EXPECT_EQ(f.ui.context->state.EnteredPassword, c.kept);
    }
}

// Messages keep their lines and icons, and the user sees them one after
// another in the order the transfer gave them, questions included.
TEST(RadioCommands, MessagesAndQuestionsComeOneAfterAnotherInOrder) {
    Fixture f;
    link::LinkMessage mismatch;
    mismatch.messageId = msg::ModelMismatch;
    mismatch.lines = {"PC-Model is KRV26T", "Radio-Model is KRV99"};
    link::LinkMessage busy;
    busy.messageId = msg::PortBusy;
    busy.arguments = {"/dev/ttyUSB0"};
    busy.icon = NoticeIcon::Critical;

    test::BoxAnswers boxes({QMessageBox::Ok, QMessageBox::Ok, QMessageBox::Cancel});
    bool answered = false;
    f.commands.ShowMessage(mismatch);
    f.commands.ShowMessage(busy);
    f.commands.Ask(
        Question(link::Question::RetryTransfer, link::Buttons::OkCancel, msg::CommunicationFailed),
        [&answered](bool, const std::string&) { answered = true; });
    EXPECT_TRUE(boxes.texts.isEmpty()) << "nothing is shown from inside the link's handling";
    ASSERT_TRUE(QTest::qWaitFor([&] { return answered; }));
    ASSERT_EQ(boxes.texts.size(), 3);
    EXPECT_EQ(boxes.texts[0], f.Text(msg::ModelMismatch) +
                                  QStringLiteral("\nPC-Model is KRV26T\nRadio-Model is KRV99"));
    EXPECT_EQ(boxes.texts[1],
              f.Text(msg::PortBusy).replace(QStringLiteral("%1"), QStringLiteral("/dev/ttyUSB0")));
    EXPECT_EQ(boxes.texts[2], f.Text(msg::CommunicationFailed));
}

// A successful read closes the editors, says so, and while that message is
// on the screen decodes what was read into a new untitled document; the
// radio commands stay disabled until then.
TEST(RadioCommands, ASuccessfulReadBecomesANewUntitledDocument) {
    Fixture f;
    AppState& state = f.ui.context->state;
    state.CurrentFile = (f.ui.install.Root() / "dealer.dat").string();
    state.Untitled = false;
    f.window.ShowMainTxt();
    CodeplugRecord inRadio = f.ui.context->codeplug.Working;
    inRadio.OptFeat.PowerOnText = std::string("FROM RADIO  ");
    inRadio.Keys[2] = 11; // a short press cannot hold 11: the key window corrects it
    link::BuildWriteImage(inRadio, f.link->memory);
    const CodeplugRecord before = f.ui.context->codeplug.Working;
    f.window.OpenOrFocus(QStringLiteral("FrmRadio"));

    f.Action("mnuReadFromRadio")->trigger();
    EXPECT_EQ(f.link->starts, std::vector{TransferKind::Read});
    EXPECT_FALSE(f.RadioCommandsEnabled());
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    f.Action("ReadRadio")->trigger(); // a second start is not possible
    f.commands.ReadFromRadio();
    EXPECT_EQ(f.link->starts.size(), 1u);

    link::LinkMessage finished;
    finished.messageId = msg::ReadFinished;
    f.commands.ShowMessage(finished);
    bool decodedWhileShown = false;
    bool closedBeforeShown = false;
    QString shownText;
    test::WhenShown<QMessageBox>([&](QMessageBox* box) {
        shownText = box->text();
        closedBeforeShown = f.window.ChildWindows().isEmpty();
        decodedWhileShown = QTest::qWaitFor([&] {
            return f.ui.context->codeplug.Working.OptFeat.PowerOnText.Raw() == "FROM RADIO  ";
        });
        box->button(QMessageBox::Ok)->click();
    });
    f.link->Finish(TransferKind::Read, Outcome::Succeeded);
    EXPECT_EQ(f.ui.context->codeplug.Working, before) << "decoded before the message showed";
    EXPECT_FALSE(f.RadioCommandsEnabled());

    ASSERT_TRUE(QTest::qWaitFor([&] { return f.RadioCommandsEnabled(); }, 3000));
    EXPECT_EQ(shownText, f.Text(msg::ReadFinished));
    EXPECT_TRUE(closedBeforeShown);
    EXPECT_TRUE(decodedWhileShown);
    CodeplugRecord expected = before;
    link::DecodeImage(f.link->memory, expected);
    ASSERT_EQ(expected.Keys[2], 11);
    expected.Keys[2] = 0;
    EXPECT_EQ(f.ui.context->codeplug.Working, expected);
    EXPECT_NE(f.window.ChildWindow(QStringLiteral("FrmKey")), nullptr);
    EXPECT_EQ(state.CurrentFile, "new.dat");
    EXPECT_TRUE(state.Untitled);
    EXPECT_TRUE(f.window.windowTitle().contains(QStringLiteral(":new.dat]")))
        << f.window.windowTitle().toStdString();
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // What was read shows in the channel grid.
    EXPECT_NE(f.window.ChildWindow(QStringLiteral("frmCommChInfo")), nullptr);
}

// A read replaces the codeplug, so unsaved changes get the save question
// first; Cancel keeps them and reads nothing.
TEST(RadioCommands, AReadOverUnsavedChangesAsksToSaveFirst) {
    Fixture f;
    f.ui.context->codeplug.Working.OptFeat.PowerOnText = std::string("CHANGED     ");
    {
        test::BoxAnswers boxes({QMessageBox::Cancel});
        f.Action("mnuReadFromRadio")->trigger();
        EXPECT_EQ(boxes.texts, QStringList{f.Text(msg::ConfirmSaveChanges)});
    }
    EXPECT_TRUE(f.link->starts.empty());
    {
        test::BoxAnswers boxes({QMessageBox::No});
        f.Action("mnuReadFromRadio")->trigger();
    }
    EXPECT_EQ(f.link->starts, std::vector{TransferKind::Read});
}

// Write waits for WaitSaveDataTimer, so the event that committed the
// editors is over; meanwhile nothing else can start.
TEST(RadioCommands, WriteStartsWhenWaitSaveDataTimerFiresAndShowsItsProgress) {
    Fixture f;
    auto* timer = f.window.findChild<QTimer*>(QStringLiteral("WaitSaveDataTimer"));
    ASSERT_NE(timer, nullptr);
    f.Action("mnuWriteToRadio")->trigger();
    EXPECT_TRUE(timer->isActive());
    EXPECT_TRUE(timer->isSingleShot());
    EXPECT_EQ(timer->interval(), 100);
    EXPECT_TRUE(f.link->starts.empty());
    EXPECT_FALSE(f.RadioCommandsEnabled());
    f.commands.ReadRMGDataFromRadio();

    ASSERT_TRUE(QTest::qWaitFor([&] { return !f.link->starts.empty(); }));
    EXPECT_EQ(f.link->starts, std::vector{TransferKind::Write});
    f.commands.Progress(3, 11);
    auto* progress = f.window.findChild<QLabel*>(QStringLiteral("Panel1"));
    EXPECT_EQ(progress->text(), f.Text(msg::TransferProgress)
                                    .replace(QStringLiteral("%1"), QStringLiteral("3"))
                                    .replace(QStringLiteral("%2"), QStringLiteral("11")));
    f.link->Finish(TransferKind::Write, Outcome::Failed);
    EXPECT_TRUE(f.RadioCommandsEnabled());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// The Cancel button beside the progress, and Escape, stop a write; the
// button is there only while a transfer runs.
TEST(RadioCommands, CancelDuringAWrite) {
    for (bool escape : {false, true}) {
        SCOPED_TRACE(escape ? "Escape" : "the Cancel button");
        Fixture f;
        auto* cancel = f.window.findChild<QPushButton*>(QStringLiteral("cmdCancelTransfer"));
        ASSERT_NE(cancel, nullptr);
        EXPECT_FALSE(cancel->isVisible());
        f.Action("mnuWriteToRadio")->trigger();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !f.link->starts.empty(); }));
        f.commands.Progress(3, 11);
        EXPECT_TRUE(cancel->isVisible());
        // Nothing may replace the document meanwhile.
        const char* documentCommands[] = {"mnuFileNew",   "mnuFileOpen", "MnuInit",
                                          "mnuModelInfo", "NewFile",     "OpenFile"};
        for (const char* name : documentCommands) {
            EXPECT_FALSE(f.Action(name)->isEnabled()) << name;
        }
        EXPECT_EQ(cancel->text(), f.Text(msg::CancelTransferButton));
        SeenBox seen;
        AnswerNextBox(seen, QMessageBox::Ok);
        if (escape) {
            f.window.activateWindow();
            QTest::keyClick(&f.window, Qt::Key_Escape);
        } else {
            cancel->click();
        }
        EXPECT_EQ(f.link->cancels, 1);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !seen.text.isEmpty(); }));
        EXPECT_EQ(seen.text, f.Text(msg::TransferCancelled));
        EXPECT_FALSE(cancel->isVisible());
        EXPECT_TRUE(f.RadioCommandsEnabled());
        for (const char* name : documentCommands) {
            EXPECT_TRUE(f.Action(name)->isEnabled()) << name;
        }
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
}

// Closing the window during a read asks first: No keeps both, Yes cancels
// the transfer and closes without a further message.
TEST(RadioCommands, ClosingDuringAReadAsks) {
    Fixture f;
    f.Action("mnuReadFromRadio")->trigger();
    ASSERT_TRUE(f.link->running);
    SeenBox seen;
    AnswerNextBox(seen, QMessageBox::No);
    EXPECT_FALSE(f.window.close());
    EXPECT_EQ(seen.text, f.Text(msg::ConfirmCancelTransfer));
    EXPECT_EQ(seen.buttons, QMessageBox::Yes | QMessageBox::No);
    EXPECT_TRUE(f.link->running);
    EXPECT_EQ(f.link->cancels, 0);
    EXPECT_TRUE(f.window.isVisible());

    AnswerNextBox(seen, QMessageBox::Yes);
    EXPECT_TRUE(f.window.close());
    EXPECT_EQ(f.link->cancels, 1);
    EXPECT_FALSE(f.link->running);
    EXPECT_FALSE(f.window.isVisible());
    // The cancelled message is not shown over a window that has gone.
    QCoreApplication::processEvents();
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        EXPECT_FALSE(qobject_cast<QMessageBox*>(widget) && widget->isVisible());
    }
}

// The radio commands' shortcuts reach them while an editor has the focus;
// the editor's own Close keeps Ctrl+F4.
TEST(RadioCommands, ShortcutsWorkWithAnEditorOpen) {
    const struct {
        Qt::Key key;
        TransferKind started;
    } cases[] = {{Qt::Key_R, TransferKind::Read}, {Qt::Key_W, TransferKind::Write}};
    for (const auto& c : cases) {
        Fixture f;
        f.window.activateWindow();
        f.window.CloseCurAllWindows(); // the key window the load opened
        f.window.OpenOrFocus(QStringLiteral("FrmRadio"));
        QApplication::processEvents();
        QWidget* focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr);
        QTest::keyClick(focused, c.key, Qt::ControlModifier);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !f.link->starts.empty(); }, 1000)) << c.key;
        EXPECT_EQ(f.link->starts, std::vector{c.started});
        ASSERT_EQ(f.window.ChildWindows().size(), 1);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4, Qt::ControlModifier);
        EXPECT_TRUE(QTest::qWaitFor([&] { return f.window.ChildWindows().isEmpty(); }, 1000));
    }
}

// Yes to the version question starts the other program version (here there
// is none, and the user is told so) and ends this program at once, without
// asking to save the changed codeplug.
TEST(RadioCommands, AHandOverEndsTheProgramAfterStartingTheOtherVersion) {
    Fixture f;
    f.ui.context->codeplug.Working.OptFeat.PowerOnText = std::string("CHANGED     ");
    int ended = 0;
    f.window.endProgram = [&ended] { ++ended; };
    f.window.handOver = [&f](const std::string& version) {
        app::StartProgramVersion(*f.ui.context, &f.window, version);
    };

    {
        test::BoxAnswers boxes({QMessageBox::No}); // the changes may go
        f.Action("mnuReadFromRadio")->trigger();
    }
    SeenBox seen;
    AnswerNextBox(seen, QMessageBox::Ok);
    f.link->Finish(TransferKind::Read, Outcome::HandOver);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ended > 0; }));
    EXPECT_EQ(seen.text, f.Text(msg::NoProgramForVersion));
    EXPECT_EQ(seen.icon, QMessageBox::Critical);
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(f.window.isVisible());
}

// A routine that fails shows its label and leaves the commands usable.
TEST(RadioCommands, AFailedDecodingShowsItsRoutineAndFreesTheCommands) {
    Fixture f;
    f.link->failApply = true;
    const CodeplugRecord before = f.ui.context->codeplug.Working;
    test::BoxAnswers boxes({QMessageBox::Ok});
    f.Action("mnuReadFromRadio")->trigger();
    f.link->Finish(TransferKind::Read, Outcome::Succeeded);
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.RadioCommandsEnabled(); }, 3000));
    EXPECT_EQ(boxes.texts, QStringList{QStringLiteral("frmMain_ReadOKTimer_Timer")});
    EXPECT_EQ(f.ui.context->codeplug.Working, before);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

} // namespace
} // namespace krv::ui
