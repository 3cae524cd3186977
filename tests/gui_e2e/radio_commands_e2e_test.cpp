// The main window's radio commands end to end: the real window, the real
// serial link and a real QSerialPort against the simulated radio on a
// pseudo-terminal mapped to port 16. The dialogs are answered as a user
// answers them, by clicking their buttons.

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QtTest/QTest>
#include <gtest/gtest.h>
#include <optional>

#include "app/serial_radio_link.h"
#include "core/lang/message_ids.h"
#include "core/link/port_numbers.h"
#include "core/link/radio_image.h"
#include "core/model/band.h"
#include "core/shell/document_file.h"
#include "core/shell/radio_copy.h"
#include "core/shell/settings_files.h"
#include "e2e/radio_sim.h"
#include "support/ui_fixture.h"
#include "ui/factory/frm_hex.h"
#include "ui/link/frm_pass_word.h"
#include "ui/link/radio_commands.h"
#include "ui/shell/frm_main.h"
#include "ui/ui_test_helpers.h"

namespace krv::ui {
namespace {

constexpr int kRadioPort = 16;
// Radio memory as the simulated radio keeps it in a file.
constexpr std::size_t kRadioMemorySize = 8192;
constexpr std::uint16_t kCodeplugBlocks[] = {0x1040, 0x1050, 0x1060, 0x1070, 0x1080, 0x1090,
                                             0x10A0, 0x10B0, 0x1220, 0x1230, 0x1240};

// The program's window with its radio commands, port 16 leading to the
// simulated radio started with the options given (or to no device at all).
struct WindowWithRadio {
    explicit WindowWithRadio(std::optional<QStringList> radioOptions, bool testDataMode = false) {
        ui.context->factory.TestDataMode = testDataMode;
        if (radioOptions) {
            radio.emplace(ui.install.Root(), *radioOptions);
        }
        const std::string device =
            radio ? radio->Port().toStdString() : (ui.install.Root() / "no-such-cable").string();
        EXPECT_TRUE(link::StoreDevicePath(ui.context->state.folders, kRadioPort, device));
        ui.context->state.ComPort = kRadioPort;
        // A document that came from a file, so that a read visibly makes a new one.
        ui.context->state.CurrentFile = (ui.install.Root() / "dealer.dat").string();
        ui.context->state.Untitled = false;
        window.emplace(*ui.context);
        commands.emplace(*ui.context, *window, app::SerialRadioLink(*ui.context));
        window->show();
        window->ShowMainTxt();
    }
    ~WindowWithRadio() {
        commands.reset();
        window.reset();
    }
    void Trigger(const char* command) {
        window->findChild<QAction*>(QLatin1String(command))->trigger();
    }
    bool CommandsFree() const {
        return window->findChild<QAction*>(QStringLiteral("mnuReadFromRadio"))->isEnabled();
    }
    // Until the transfer and everything after it is over and every
    // expected box has been answered.
    bool WaitUntilDone(const test::BoxAnswers& boxes) {
        return QTest::qWaitFor([&] { return boxes.AllAnswered() && CommandsFree(); }, 20000);
    }
    QString Text(int id) const { return QString::fromStdString(ui.context->Text(id)); }
    std::filesystem::path File(const char* name) const { return ui.install.Root() / name; }

    test::UiContext ui;
    std::optional<test::RadioSim> radio;
    std::optional<frmMain> window;
    std::optional<RadioCommands> commands;
};

std::string MemoryFileOf(const link::RadioMemory& memory) {
    std::string bytes(kRadioMemorySize, '\xFF');
    std::copy(memory.RadioImage.begin(), memory.RadioImage.end(), bytes.begin());
    return bytes;
}

// The memory file of a simulated radio holding inRadio, written into folder;
// memory, when given, takes the radio's image.
std::filesystem::path WriteRadioMemory(const std::filesystem::path& folder,
                                       const CodeplugRecord& inRadio,
                                       link::RadioMemory* memory = nullptr) {
    link::RadioMemory image;
    link::FillImage(image);
    link::BuildWriteImage(inRadio, image);
    const std::filesystem::path memoryFile = folder / "radio.bin";
    test::TempInstall::Write(memoryFile, MemoryFileOf(image));
    if (memory != nullptr) {
        *memory = image;
    }
    return memoryFile;
}

// A read puts what the radio holds into a new untitled document.
TEST(RadioCommandsEndToEnd, ReadMakesANewDocumentOfWhatTheRadioHolds) {
    test::UiContext scratch;
    CodeplugRecord inRadio = scratch.context->codeplug.Working;
    inRadio.OptFeat.PowerOnText = std::string("FROM RADIO  ");
    inRadio.FmPresets[5].Empty = 0;
    inRadio.FmPresets[5].Freq = "09870000";
    link::RadioMemory memory;
    const auto memoryFile = WriteRadioMemory(scratch.install.Root(), inRadio, &memory);

    WindowWithRadio f(QStringList{"--memory", test::Q(memoryFile)});
    const CodeplugRecord before = f.ui.context->codeplug.Working;
    ASSERT_NE(before.OptFeat.PowerOnText.Raw(), "FROM RADIO  ");
    test::BoxAnswers boxes({QMessageBox::Ok, QMessageBox::Ok});

    f.Trigger("mnuReadFromRadio");
    EXPECT_FALSE(f.CommandsFree());
    ASSERT_TRUE(f.WaitUntilDone(boxes));

    EXPECT_EQ(boxes.texts, (QStringList{f.Text(msg::ConfirmRead), f.Text(msg::ReadFinished)}));
    CodeplugRecord expected = before;
    link::DecodeImage(memory, expected);
    EXPECT_EQ(f.ui.context->codeplug.Working, expected);
    EXPECT_EQ(f.ui.context->codeplug.Working.OptFeat.PowerOnText.Raw(), "FROM RADIO  ");
    EXPECT_EQ(f.ui.context->state.CurrentFile, "new.dat");
    EXPECT_TRUE(f.ui.context->state.Untitled);
    EXPECT_TRUE(f.window->windowTitle().endsWith(QStringLiteral(":new.dat][*]")))
        << f.window->windowTitle().toStdString();
    const auto requests = f.radio->Requests();
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests.back(), "END");
    for (std::uint16_t address : kCodeplugBlocks) {
        char name[16];
        std::snprintf(name, sizeof name, "READ %04X", address);
        EXPECT_EQ(std::count(requests.begin(), requests.end(), name), 1) << name;
    }
}

// Closing the window in the middle of a read (a radio at the line's real
// pace) asks; Yes sends the radio END and closes, with nothing decoded.
TEST(RadioCommandsEndToEnd, ClosingInTheMiddleOfAReadCancelsItWithEnd) {
    WindowWithRadio f(QStringList{"--pace"});
    const CodeplugRecord before = f.ui.context->codeplug.Working;
    test::BoxAnswers boxes({QMessageBox::Ok});
    f.Trigger("mnuReadFromRadio");
    auto* progress = f.window->findChild<QLabel*>(QStringLiteral("Panel1"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !progress->text().isEmpty(); }, 20000));
    boxes.Expect(QMessageBox::Yes);
    EXPECT_TRUE(f.window->close());
    EXPECT_TRUE(boxes.AllAnswered());
    EXPECT_EQ(boxes.texts.back(), f.Text(msg::ConfirmCancelTransfer));
    EXPECT_TRUE(f.CommandsFree());
    EXPECT_EQ(f.ui.context->codeplug.Working, before);
    const auto requests = f.radio->Requests();
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests.back(), "END");
    EXPECT_EQ(std::count(requests.begin(), requests.end(), "READ 1240"), 0);
}

// A radio with a password: the password window opens with what was entered
// before, and the password typed there lets the read go on.
TEST(RadioCommandsEndToEnd, ThePasswordTypedInTheWindowLetsTheReadGoOn) {
    WindowWithRadio f(QStringList{"--password", "ab"});
    f.ui.context->state.EnteredPassword = "zz";
    test::BoxAnswers boxes({QMessageBox::Ok, QMessageBox::Ok});
    QString prefilled;
    test::WhenShown<FrmPassWord>([&prefilled](FrmPassWord* window) {
        auto* box = window->findChild<QLineEdit*>(QStringLiteral("Text1"));
        prefilled = box->text();
        box->clear();
        QTest::keyClicks(box, QStringLiteral("ab"));
        window->findChild<QPushButton*>(QStringLiteral("CommandOK"))->click();
    });

    f.Trigger("mnuReadFromRadio");
    ASSERT_TRUE(f.WaitUntilDone(boxes));
    EXPECT_EQ(prefilled, QStringLiteral("zz"));
    EXPECT_EQ(boxes.texts, (QStringList{f.Text(msg::ConfirmRead), f.Text(msg::ReadFinished)}));
    EXPECT_EQ(f.ui.context->state.EnteredPassword, "ab");
    EXPECT_EQ(f.ui.context->codeplug.Working.OptFeat.PowerOnText.Raw(), "WELCOME     ");
}

// A write sends the codeplug's write image; the radio keeps exactly that.
TEST(RadioCommandsEndToEnd, WriteSendsTheCodeplugsImage) {
    test::UiContext scratch;
    const std::filesystem::path memoryFile = scratch.install.Root() / "radio.bin";
    WindowWithRadio f(QStringList{"--memory", test::Q(memoryFile), "--save"});
    CodeplugRecord& working = f.ui.context->codeplug.Working;
    working.OptFeat.PowerOnText = std::string("TO RADIO    ");
    working.FmPresets[3].Empty = 0;
    working.FmPresets[3].Freq = "10230000";
    // The FM work channel names a preset in use, as the FM window keeps it,
    // so the codeplug check has nothing to ask before the write.
    working.OptFeat.FmWorkChannel = 4;
    test::BoxAnswers boxes({QMessageBox::Ok, QMessageBox::Ok});

    f.Trigger("mnuWriteToRadio");
    ASSERT_TRUE(f.WaitUntilDone(boxes));
    EXPECT_EQ(boxes.texts, (QStringList{f.Text(msg::ConfirmWrite), f.Text(msg::WriteFinished)}));

    f.radio->Stop();
    const std::string saved = test::TempInstall::Read(memoryFile);
    ASSERT_EQ(saved.size(), kRadioMemorySize);
    link::RadioMemory expected;
    link::FillImage(expected);
    link::BuildWriteImage(working, expected);
    for (std::uint16_t address : kCodeplugBlocks) {
        const link::Block block = expected.BlockAt(address);
        EXPECT_EQ(saved.substr(address, block.size()), std::string(block.begin(), block.end()))
            << std::hex << address;
    }
    EXPECT_EQ(saved.substr(0x1240, 6), "TO RAD");
}

// Local info shows the radio's information with the codeplug's model and band.
TEST(RadioCommandsEndToEnd, LocalInfoShowsTheRadiosInformation) {
    WindowWithRadio f(QStringList{});
    test::BoxAnswers boxes; // nothing is asked

    f.Trigger("MnuLocalInfo");
    ASSERT_TRUE(f.WaitUntilDone(boxes));
    QWidget* info = f.window->ChildWindow(QStringLiteral("FrmRadioInfo"));
    ASSERT_NE(info, nullptr);
    auto text = [info](const char* name) {
        return info->findChild<QLineEdit*>(QLatin1String(name))->text();
    };
    EXPECT_EQ(text("Text1_1"), QStringLiteral("SN00012345"));
    EXPECT_EQ(text("Text1_7"), QStringLiteral("001A"));
    EXPECT_EQ(text("Text1_8"), QStringLiteral("D-0042"));
    EXPECT_EQ(info->findChild<QComboBox*>(QStringLiteral("Combo1_0"))->currentText(),
              QString::fromStdString(f.ui.context->state.ModelWord));
    EXPECT_EQ(info->findChild<QComboBox*>(QStringLiteral("Combo1_1"))->currentText(),
              QString::fromStdString(BandTextOf(f.ui.context->codeplug.Working.Model.Band)));
    EXPECT_TRUE(boxes.texts.isEmpty());
}

// A read that fails leaves the document as it was.
TEST(RadioCommandsEndToEnd, AFailedReadLeavesTheDocumentAsItWas) {
    const struct {
        const char* name;
        std::optional<QStringList> radio;
        std::deque<QMessageBox::StandardButton> answers;
        int lastMessage;
    } cases[] = {
        {"a radio that stops answering",
         QStringList{"--fault", "read:0x1050:drop:*"},
         {QMessageBox::Ok, QMessageBox::Cancel},
         msg::CommunicationFailed},
        {"no radio on the port", std::nullopt, {QMessageBox::Ok}, msg::PortNotFound},
    };
    for (const auto& c : cases) {
        WindowWithRadio f(c.radio);
        const CodeplugRecord before = f.ui.context->codeplug.Working;
        const QString title = f.window->windowTitle();
        test::BoxAnswers boxes(c.answers);

        f.Trigger("mnuReadFromRadio");
        ASSERT_TRUE(f.WaitUntilDone(boxes)) << c.name;
        QTest::qWait(600); // longer than a successful read takes to decode
        ASSERT_FALSE(boxes.texts.isEmpty()) << c.name;
        EXPECT_TRUE(boxes.texts.back().startsWith(f.Text(c.lastMessage).section('%', 0, 0)))
            << c.name << ": " << boxes.texts.back().toStdString();
        EXPECT_EQ(f.ui.context->codeplug.Working, before) << c.name;
        EXPECT_EQ(f.window->windowTitle(), title) << c.name;
        EXPECT_FALSE(f.ui.context->state.Untitled) << c.name;
    }
}

// On a factory workstation with the test-data marker, a read first asks for
// the radio's test data; saving the codeplug puts them beside it.
TEST(RadioCommandsEndToEnd, InTestDataModeAReadKeepsTheTestDataAndSavingWritesTheCompanion) {
    WindowWithRadio f(QStringList{"--test-data", "C0C1C2C3C4C5C6C7C8C9CACBCCCDCECF"}, true);
    test::BoxAnswers boxes({QMessageBox::Ok, QMessageBox::Ok});
    f.Trigger("mnuReadFromRadio");
    ASSERT_TRUE(f.WaitUntilDone(boxes));
    const auto requests = f.radio->Requests();
    ASSERT_GE(requests.size(), 5u);
    EXPECT_EQ(requests[2], "READ 1420");
    EXPECT_EQ(requests[3], "READ 1FF0");
    EXPECT_EQ(requests[4], "READ 1040");
    EXPECT_EQ(f.ui.context->factory.TestData[0], 0xC0);
    EXPECT_EQ(f.ui.context->factory.TestData[15], 0xCF);

    const auto dat = f.File("radio.dat");
    f.window->askFileName = [&dat](FileDialogMode, const QString&) {
        return QString::fromStdString(dat.string());
    };
    f.Trigger("mnuFileSaveAs");
    const std::string companion = test::TempInstall::Read(f.File("radio.ted"));
    ASSERT_EQ(companion.size(), 16u);
    EXPECT_EQ(static_cast<std::uint8_t>(companion[0]), 0xC0);
    EXPECT_EQ(static_cast<std::uint8_t>(companion[15]), 0xCF);
}

// The same radio read by the program and by the tool gives the same file,
// byte for byte, also when the radio's keys hold what the key window would
// not offer (an unknown code, the scan function with scanning off, a time
// outside its list).
TEST(RadioCommandsEndToEnd, TheProgramAndTheToolSaveTheSameBytesForARead) {
    test::UiContext scratch;
    const std::filesystem::path base = scratch.install.Root() / "base.dat";
    scratch.context->state.CurrentFile = base.string();
    ASSERT_TRUE(SaveFile(*scratch.context, nullptr).Ok());
    CodeplugRecord inRadio = scratch.context->codeplug.Working;
    ASSERT_EQ(inRadio.Scan[0], 0); // scanning off
    inRadio.Keys[0] = 30;          // a long-press time of 3.0 s
    inRadio.Keys[2] = 11;          // a short press never holds 11
    inRadio.Keys[5] = 5;           // the scan function
    inRadio.Keys[4] = 99;          // no function at all
    inRadio.OptFeat.PowerOnText = std::string("SAME READ   ");
    const auto memoryFile = WriteRadioMemory(scratch.install.Root(), inRadio);

    // The program: the document of base.dat, read, saved under a new name.
    WindowWithRadio f(QStringList{"--memory", test::Q(memoryFile)});
    f.ui.context->state.CurrentFile = base.string();
    ASSERT_TRUE(OpenFile(*f.ui.context, nullptr).Ok());
    test::BoxAnswers boxes({QMessageBox::Ok, QMessageBox::Ok});
    f.Trigger("mnuReadFromRadio");
    ASSERT_TRUE(f.WaitUntilDone(boxes));
    const auto fromProgram = f.File("program.dat");
    f.window->askFileName = [&fromProgram](FileDialogMode, const QString&) {
        return QString::fromStdString(fromProgram.string());
    };
    f.Trigger("mnuFileSaveAs");
    f.radio.reset();

    // The tool: the same radio, the same base.
    test::RadioSim radio(scratch.install.Root(), {"--memory", test::Q(memoryFile)});
    const auto fromTool = f.File("tool.dat");
    const test::CliRun run = test::RunCli(
        {"read", "--port", radio.Port(), "--yes", "--base", test::Q(base), test::Q(fromTool)});
    ASSERT_EQ(run.exitCode, 0) << run.err;

    const std::string saved = test::TempInstall::Read(fromProgram);
    ASSERT_FALSE(saved.empty());
    EXPECT_EQ(saved, test::TempInstall::Read(fromTool));
    const auto record = ReadRecordFromFile(fromProgram);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->OptFeat.PowerOnText.Raw(), "SAME READ   ");
    EXPECT_EQ(record->Keys[0], 10);
    EXPECT_EQ(record->Keys[2], 0);
    EXPECT_EQ(record->Keys[4], 0);
    EXPECT_EQ(record->Keys[5], 0);
}

// The hex tool saves exactly the image the command-line tool writes.
TEST(RadioCommandsEndToEnd, TheHexToolSavesWhatTheToolsImageCommandWrites) {
    test::UiContext ui;
    CodeplugRecord& working = ui.context->codeplug.Working;
    working.OptFeat.PowerOnText = std::string("SAME BYTES  ");
    working.FmPresets[3].Empty = 0;
    working.FmPresets[3].Freq = "09120000";
    const auto dat = ui.install.Root() / "codeplug.dat";
    ui.context->state.CurrentFile = dat.string();
    ASSERT_TRUE(SaveFile(*ui.context, nullptr).Ok());

    const auto fromTool = ui.install.Root() / "tool.bin";
    const test::CliRun run = test::RunCli({"image", test::Q(dat), test::Q(fromTool)});
    ASSERT_EQ(run.exitCode, 0) << run.err;

    const auto fromWindow = ui.install.Root() / "window.ROM";
    FrmHex window(*ui.context);
    window.show();
    window.askFileName = [&fromWindow](const QString&) {
        return QString::fromStdString(fromWindow.string());
    };
    QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("Command1")), Qt::LeftButton);
    const std::string saved = test::TempInstall::Read(fromWindow);
    EXPECT_EQ(saved.size(), 5120u);
    EXPECT_EQ(saved, test::TempInstall::Read(fromTool));
}

// The user's data folder of the program (under the home folder in Qt's test
// mode, which the fixture turns on) points into the test's own folder while
// the test runs.
class DataHomeAt {
  public:
    explicit DataHomeAt(const std::filesystem::path& folder) {
        for (const char* name : {"HOME", "XDG_DATA_HOME"}) {
            before_.emplace_back(name, qgetenv(name));
            qputenv(name, QByteArray::fromStdString(folder.string()));
        }
    }
    ~DataHomeAt() {
        for (const auto& [name, value] : before_) {
            if (value.isEmpty()) {
                qunsetenv(name);
            } else {
                qputenv(name, value);
            }
        }
    }

  private:
    std::vector<std::pair<const char*, QByteArray>> before_;
};

// Both safeguards switched on in the Settings menu: the user confirms once,
// the radio's codeplug is kept in the backups folder under a name of the
// time and its serial number, the write is read back, and the one message
// at the end says so and where the copy is.
TEST(RadioCommandsEndToEnd, AWriteWithItsSafeguardsKeepsACopyAndSaysWhere) {
    test::UiContext scratch;
    const std::filesystem::path memoryFile = scratch.install.Root() / "radio.bin";
    WindowWithRadio f(QStringList{"--memory", test::Q(memoryFile), "--save"});
    DataHomeAt dataHome(f.ui.install.Root() / "data-home");
    for (const char* item : {"mnuVerifyAfterWrite", "mnuKeepCopyBeforeWriting"}) {
        auto* action = f.window->findChild<QAction*>(QLatin1String(item));
        ASSERT_NE(action, nullptr) << item;
        EXPECT_FALSE(action->isChecked()) << item;
        action->trigger();
        EXPECT_TRUE(action->isChecked()) << item;
    }
    AppState reloaded;
    reloaded.folders = f.ui.context->state.folders;
    LoadMySetup(reloaded);
    EXPECT_TRUE(reloaded.VerifyAfterWrite);
    EXPECT_TRUE(reloaded.KeepCopyBeforeWriting);

    // What the radio held: its factory codeplug, as a read into a new one gives it.
    AppContext beforeWrite = *f.ui.context;
    f.ui.context->codeplug.Working.OptFeat.PowerOnText = std::string("TO RADIO    ");
    test::BoxAnswers boxes({QMessageBox::Ok, QMessageBox::Ok});
    f.Trigger("mnuWriteToRadio");
    ASSERT_TRUE(f.WaitUntilDone(boxes));

    // The same folder in either language: the user's data folder of the
    // program, beside its per-user settings.
    const QString folder = test::Q(f.ui.install.Root() / "data-home" / "krv26t" / "backups");
    std::vector<std::filesystem::path> copies;
    for (const auto& entry : std::filesystem::directory_iterator(folder.toStdString())) {
        copies.push_back(entry.path());
    }
    ASSERT_EQ(copies.size(), 1u);
    const QString name = QString::fromStdString(copies[0].filename().string());
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{8}-\\d{6}_SN00012345\\.dat$"))
                    .match(name)
                    .hasMatch())
        << name.toStdString();

    ASSERT_EQ(boxes.texts.size(), 2);
    EXPECT_EQ(boxes.texts[0], f.Text(msg::ConfirmWrite));
    EXPECT_TRUE(boxes.texts[1].startsWith(f.Text(msg::WriteFinished)))
        << boxes.texts[1].toStdString();
    EXPECT_TRUE(boxes.texts[1].contains(f.Text(msg::WriteVerified)));
    EXPECT_TRUE(boxes.texts[1].contains(
        f.Text(msg::CopyKeptIn)
            .replace(QStringLiteral("%1"), QString::fromStdString(copies[0].string()))))
        << boxes.texts[1].toStdString();

    // The copy is an ordinary codeplug file that Open reads.
    beforeWrite.state.CurrentFile = copies[0].string();
    ASSERT_TRUE(OpenFile(beforeWrite, nullptr).Ok());
    EXPECT_EQ(beforeWrite.codeplug.Working.OptFeat.PowerOnText.Raw(), "WELCOME     ");
    EXPECT_EQ(f.ui.context->codeplug.Working.OptFeat.PowerOnText.Raw(), "TO RADIO    ");
    f.radio->Stop();
    const std::string held = test::TempInstall::Read(memoryFile);
    EXPECT_EQ(held.substr(0x1240, 6), "TO RAD"); // what the block holds of the text
}

// A block that does not stick: the check after the write says where, and
// the write is not reported as finished.
TEST(RadioCommandsEndToEnd, VerifyAfterWriteReportsABlockThatDidNotStick) {
    WindowWithRadio f(QStringList{"--fault", "stick:0x1240"});
    f.window->findChild<QAction*>(QStringLiteral("mnuVerifyAfterWrite"))->trigger();
    f.ui.context->codeplug.Working.OptFeat.PowerOnText = std::string("TO RADIO    ");
    test::BoxAnswers boxes({QMessageBox::Ok, QMessageBox::Ok});
    f.Trigger("mnuWriteToRadio");
    ASSERT_TRUE(f.WaitUntilDone(boxes));
    ASSERT_EQ(boxes.texts.size(), 2);
    EXPECT_EQ(boxes.texts[0], f.Text(msg::ConfirmWrite));
    // The power-on text begins the block: "T" is not the "W" the radio kept.
    EXPECT_TRUE(boxes.texts[1].startsWith(f.Text(msg::VerifyMismatch).section("%2", 0, 0)))
        << boxes.texts[1].toStdString();
    EXPECT_TRUE(boxes.texts[1].contains(QStringLiteral("address 0x1240")))
        << boxes.texts[1].toStdString();
    EXPECT_TRUE(f.CommandsFree());
}

// Cancelling the check after a write (a radio at the line's real pace) does
// not take the write back: the user is told the radio holds the new codeplug
// unverified, not that the write was cancelled.
TEST(RadioCommandsEndToEnd, CancellingTheCheckAfterAWriteSaysTheWriteWentThrough) {
    test::UiContext scratch;
    const std::filesystem::path memoryFile = scratch.install.Root() / "radio.bin";
    WindowWithRadio f(QStringList{"--pace", "--memory", test::Q(memoryFile), "--save"});
    f.window->findChild<QAction*>(QStringLiteral("mnuVerifyAfterWrite"))->trigger();
    f.ui.context->codeplug.Working.OptFeat.PowerOnText = std::string("TO RADIO    ");
    test::BoxAnswers boxes({QMessageBox::Ok, QMessageBox::Ok});
    f.Trigger("mnuWriteToRadio");
    // "Block 3 of 40": the write counts its blocks up, the read back starts
    // again from 1.
    auto* progress = f.window->findChild<QLabel*>(QStringLiteral("Panel1"));
    int highest = 0;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const int block = progress->text().section(QLatin1Char(' '), 1, 1).toInt();
            highest = std::max(highest, block);
            return block > 0 && block < highest;
        },
        60000));
    QTest::mouseClick(f.window->findChild<QPushButton*>(QStringLiteral("cmdCancelTransfer")),
                      Qt::LeftButton);
    ASSERT_TRUE(f.WaitUntilDone(boxes));
    EXPECT_EQ(boxes.texts, (QStringList{f.Text(msg::ConfirmWrite), f.Text(msg::WriteNotVerified)}));
    f.radio->Stop();
    EXPECT_EQ(test::TempInstall::Read(memoryFile).substr(0x1240, 6), "TO RAD");
}

} // namespace
} // namespace krv::ui
