/*
 * Tests for the port selection window, where StoreDevicePath maps each port number to a file under
 * the temporary install and PlugIn creates that file. The window enables a port's button only
 * while its file exists, and it notices a new file within the test's 1.5 second wait. Each port's
 * path is shown in a label named from zero, like the buttons. OK writes the chosen number to
 * state.ComPort and to the comPort key of the setup file, along with any path typed for the
 * checked number. Cancel writes none of these.
 */
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include "core/files/ini_file.h"
#include "core/lang/message_ids.h"
#include "core/link/port_numbers.h"
#include "support/ui_fixture.h"
#include "ui/link/frm_set_comm.h"

namespace krv::ui {
namespace {

using link::DevicePathFor;
using link::kPortCount;
using link::StoreDevicePath;

// Every port number stands for a file in a folder of the test; a port is
// present when its file exists.
struct PortFixture {
    // The ui member is built before this body runs, so state.folders is ready. Every number from 1
    // to kPortCount gets a path, whether or not its file exists.
    PortFixture() {
        for (int number = 1; number <= kPortCount; ++number) {
            EXPECT_TRUE(
                StoreDevicePath(ui.context->state.folders, number, Device(number).string()));
        }
    }
    std::filesystem::path Device(int number) const {
        return ui.install.Root() / "dev" / ("port" + std::to_string(number));
    }
    void PlugIn(int number) const { test::TempInstall::Write(Device(number), ""); }
    std::string StoredPort() const {
        // StoredPort reads comPort from the language section of the setup file; an empty result
        // means the key was not written.
        return ReadProfileString(ui.context->state.folders.MySetupFile(), "language", "comPort");
    }
    test::UiContext ui;
};

// Buttons are numbered from zero, so port 1 is Option1_0 and port 5 is Option1_4.
QRadioButton* Button(const FrmSetComm& window, int number) {
    return window.findChild<QRadioButton*>(QStringLiteral("Option1_%1").arg(number - 1));
}

TEST(FrmSetComm, OnlyPresentPortsAreEnabledAndAnAbsentStoredPortStaysSelected) {
    PortFixture f;
    f.PlugIn(1);
    f.PlugIn(3);
    f.ui.context->state.ComPort = 2;
    FrmSetComm window(*f.ui.context);
    window.show();

    for (int number = 1; number <= kPortCount; ++number) {
        QRadioButton* button = Button(window, number);
        ASSERT_NE(button, nullptr);
        // Only ports 1 and 3 have files, so every other button is disabled, including the stored
        // port 2.
        EXPECT_EQ(button->isEnabled(), number == 1 || number == 3) << number;
        EXPECT_EQ(button->text(),
                  QString::fromStdString(f.ui.context->Text(msg::PortButtonPrefix)) +
                      QString::number(number));
        EXPECT_EQ(window.findChild<QLabel*>(QStringLiteral("LabelPath_%1").arg(number - 1))->text(),
                  QString::fromStdString(f.Device(number).string()));
    }
    // Port 2 has no file, yet the stored choice stays checked instead of moving to a present port.
    EXPECT_TRUE(Button(window, 2)->isChecked());

    window.findChild<QPushButton*>(QStringLiteral("CommandOK"))->click();
    EXPECT_EQ(f.ui.context->state.ComPort, 2);
    EXPECT_EQ(f.StoredPort(), "2");
}

TEST(FrmSetComm, APluggedInDeviceBecomesSelectableWithinASecond) {
    PortFixture f;
    f.PlugIn(1);
    FrmSetComm window(*f.ui.context);
    window.show();
    EXPECT_FALSE(Button(window, 5)->isEnabled());
    f.PlugIn(5);
    // Only the file is created here; the window must enable the button on its own within 1500 ms.
    EXPECT_TRUE(QTest::qWaitFor([&] { return Button(window, 5)->isEnabled(); }, 1500));
    EXPECT_TRUE(Button(window, 1)->isChecked());

    // Cancel after choosing another port stores nothing.
    Button(window, 5)->click();
    window.findChild<QPushButton*>(QStringLiteral("CommandCancel"))->click();
    EXPECT_EQ(f.ui.context->state.ComPort, 1);
    // Cancel leaves ComPort at its earlier value of 1 and writes no comPort key, even though port
    // 5 was clicked.
    EXPECT_EQ(f.StoredPort(), "");
}

TEST(FrmSetComm, ThePathOfTheSelectedNumberCanBeChanged) {
    PortFixture f;
    f.PlugIn(1);
    const std::filesystem::path cable = f.ui.install.Root() / "dev" / "by-id-cable";
    test::TempInstall::Write(cable, "");
    FrmSetComm window(*f.ui.context);
    window.show();

    // Checking port 4 fills the path box with the path already stored for that number.
    Button(window, 4)->setChecked(true); // absent, but may be chosen to be given a path
    auto* path = window.findChild<QLineEdit*>(QStringLiteral("Text1"));
    EXPECT_EQ(path->text(), QString::fromStdString(f.Device(4).string()));
    path->selectAll();
    QTest::keyClicks(path, QString::fromStdString(cable.string()));
    // Typing the path of an existing file enables the absent port 4 before OK is clicked.
    EXPECT_TRUE(Button(window, 4)->isEnabled());
    window.findChild<QPushButton*>(QStringLiteral("CommandOK"))->click();

    EXPECT_EQ(DevicePathFor(f.ui.context->state.folders, 4), cable.string());
    EXPECT_EQ(f.ui.context->state.ComPort, 4);
    EXPECT_EQ(f.StoredPort(), "4");
}

TEST(FrmSetComm, TheWindowKeepsItsWidthWhileALongPathIsTyped) {
    PortFixture f;
    f.ui.context->state.ComPort = 1;
    FrmSetComm window(*f.ui.context);
    window.show();
    QApplication::processEvents();
    const int width = window.width();
    auto* path = window.findChild<QLineEdit*>(QStringLiteral("Text1"));
    path->selectAll();
    QTest::keyClicks(
        path,
        QStringLiteral(
            "/dev/serial/by-id/usb-Prolific_Technology_Inc._USB-Serial_Controller-if00-port0"));
    QApplication::processEvents();
    EXPECT_EQ(window.width(), width);
    auto* label = window.findChild<QLabel*>(QStringLiteral("LabelPath_0"));
    // The full path stays readable in the label's tooltip, even where the label itself cannot show
    // all of it.
    EXPECT_TRUE(label->toolTip().endsWith(QStringLiteral("-port0")))
        << label->toolTip().toStdString();
}

} // namespace
} // namespace krv::ui
