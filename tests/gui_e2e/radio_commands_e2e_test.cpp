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
#include <QtTest/QTest>
#include <gtest/gtest.h>
#include <optional>

#include "core/lang/message_ids.h"
#include "core/shell/document_file.h"
#include "core/link/port_numbers.h"
#include "core/link/radio_image.h"
#include "core/model/band.h"
#include "e2e/radio_sim.h"
#include "support/ui_fixture.h"
#include "ui/factory/frm_hex.h"
#include "ui/link/frm_pass_word.h"
#include "app/serial_radio_link.h"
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
        EXPECT_TRUE(StoreDevicePath(ui.context->state.folders, kRadioPort, device));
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

// A read puts what the radio holds into a new untitled document.
TEST(RadioCommandsEndToEnd, ReadMakesANewDocumentOfWhatTheRadioHolds) {
    test::UiContext scratch;
    CodeplugRecord inRadio = scratch.context->codeplug.Working;
    inRadio.OptFeat.PowerOnText = std::string("FROM RADIO  ");
    inRadio.FmPresets[5].Empty = 0;
    inRadio.FmPresets[5].Freq = "09870000";
    link::RadioMemory memory;
    link::FillImage(memory);
    link::BuildWriteImage(inRadio, memory);
    const std::filesystem::path memoryFile = scratch.install.Root() / "radio.bin";
    test::TempInstall::Write(memoryFile, MemoryFileOf(memory));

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

} // namespace
} // namespace krv::ui
