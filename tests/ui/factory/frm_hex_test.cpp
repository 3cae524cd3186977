/*
 * Tests FrmHex, a window that shows the 5120-byte radio image as text, 16 bytes to a line. The
 * TextAddr pane lists hex addresses and TextEprom lists the bytes, both filled from the VScroll1
 * scroll bar, whose value is the first line shown. Command1 writes the image to a file returned by
 * the askFileName hook, proposing a name built from the today hook, and reports a failed write in
 * a message box. frmMain shows its BtnHex toolbar action only when FactoryWorkstation is set.
 */
#include "core/lang/message_ids.h"
#include "support/ui_fixture.h"
#include "ui/factory/frm_hex.h"
#include "ui/shell/frm_main.h"
#include "ui/ui_test_helpers.h"

#include <QAction>
#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace krv::ui {
namespace {

// Finds a pane by its object name and returns one string per shown line.
QStringList Lines(const FrmHex& window, const char* pane) {
    return window.findChild<QPlainTextEdit*>(QLatin1String(pane))
        ->toPlainText()
        .split(QLatin1Char('\n'));
}

// Builds the text of one line whose 16 bytes are all the same value.
QString Repeat(const char* item) {
    QStringList items;
    for (int i = 0; i < 16; ++i) {
        items << QLatin1String(item);
    }
    return items.join(QLatin1Char(','));
}

TEST(FrmHex, ShowsTheWriteImagePageByPage) {
    test::UiContext ui;
    FrmHex window(*ui.context);
    window.show();
    auto* scroll = window.findChild<QScrollBar*>(QStringLiteral("VScroll1"));
    ASSERT_NE(scroll, nullptr);
    EXPECT_TRUE(scroll->isVisible());
    // 5120 bytes make 320 lines of 16; with 48 lines to a page the last first line is 320 - 48 =
    // 272.
    EXPECT_EQ(scroll->maximum(), 272);
    EXPECT_EQ(scroll->pageStep(), 48);
    // The columns line up: the system's fixed-width font.
    EXPECT_EQ(window.findChild<QPlainTextEdit*>(QStringLiteral("TextEprom"))->font().family(),
              QFontDatabase::systemFont(QFontDatabase::FixedFont).family());

    QStringList addresses = Lines(window, "TextAddr");
    QStringList bytes = Lines(window, "TextEprom");
    ASSERT_EQ(addresses.size(), 48);
    ASSERT_EQ(bytes.size(), 48);
    EXPECT_EQ(addresses.front(), QStringLiteral("0000"));
    // A fresh context's image starts with zero bytes.
    EXPECT_EQ(bytes.front(), Repeat("0x00"));

    // To the end with the keyboard, as a user pages down.
    scroll->setFocus();
    // The End key takes the bar to its maximum, 272: 272 × 16 = 0x1100 is the first address, and
    // 0x1100 + 47 × 16 = 0x13F0 is the last.
    QTest::keyClick(scroll, Qt::Key_End);
    EXPECT_EQ(scroll->value(), 272);
    addresses = Lines(window, "TextAddr");
    ASSERT_EQ(addresses.size(), 48);
    EXPECT_EQ(addresses.front(), QStringLiteral("1100"));
    EXPECT_EQ(addresses.back(), QStringLiteral("13F0"));

    // The value counts lines, not bytes: 0x102 × 16 = 0x1020.
    scroll->setValue(0x102); // the line at 1020
    EXPECT_EQ(Lines(window, "TextAddr").front(), QStringLiteral("1020"));
    EXPECT_EQ(Lines(window, "TextEprom").front(), Repeat("0xFF"));
}

TEST(FrmHex, TheToolbarOffersItOnlyOnAFactoryWorkstation) {
    for (bool workstation : {false, true}) {
        test::UiContext ui;
        ui.context->state.FactoryWorkstation = workstation;
        frmMain window(*ui.context);
        window.show();
        auto* button = window.findChild<QAction*>(QStringLiteral("BtnHex"));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->isVisible(), workstation);
        if (workstation) {
            QString title;
            // The hook rejects the dialog when it appears, so trigger returns and the title can be
            // checked.
            test::WhenShown<FrmHex>([&title](FrmHex* hex) {
                title = hex->windowTitle();
                hex->reject();
            });
            button->trigger();
            EXPECT_EQ(title, QStringLiteral("Eprom Hex"));
        }
    }
}

TEST(FrmHex, SavesTheImagesBytesUnderADatedName) {
    test::UiContext ui;
    ui.context->codeplug.Working.OptFeat.PowerOnText = std::string("HEX TOOL    ");
    FrmHex window(*ui.context);
    window.show();
    // Fixing the date makes the proposed file name predictable.
    window.today = [] { return std::array<int, 3>{2026, 3, 9}; };
    const auto file = ui.install.Root() / "image.ROM";
    QString proposed;
    // This hook stands in for the file dialog: it receives the proposed name and returns the path
    // to write.
    window.askFileName = [&](const QString& preset) {
        proposed = preset;
        return QString::fromStdString(file.string());
    };
    QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("Command1")), Qt::LeftButton);
    // The proposed name is a fixed prefix, then today's date as year-month-day padded to two
    // digits (3 becomes 03, 9 becomes 09), then .ROM.
    EXPECT_EQ(proposed, QStringLiteral("KRV26T2026-03-09.ROM"));
    const std::string saved = test::TempInstall::Read(file);
    // All 5120 bytes are written, exactly as RadioImage holds them.
    ASSERT_EQ(saved.size(), 5120u);
    EXPECT_EQ(saved,
              std::string(reinterpret_cast<const char*>(window.Memory().RadioImage.data()), 5120));
    // The 12 characters "HEX TOOL    " go into the image in two halves of six, at 0x1240 and at
    // 0x1248.
    EXPECT_EQ(saved.substr(0x1240, 6), "HEX TO"); // the power-on text, in halves of six
    EXPECT_EQ(saved.substr(0x1248, 6), "OL    ");

    // A file that cannot be written is reported, naming it.
    const auto folder = ui.install.Root() / "a-folder.ROM";
    // A folder cannot be opened as a file, so the write fails.
    std::filesystem::create_directories(folder);
    window.askFileName = [&](const QString&) { return QString::fromStdString(folder.string()); };
    // Clicks Ok on the next message box and keeps its text.
    test::BoxAnswers boxes({QMessageBox::Ok});
    QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("Command1")), Qt::LeftButton);
    ASSERT_EQ(boxes.texts.size(), 1);
    EXPECT_TRUE(boxes.texts.front().contains(QString::fromStdString(folder.string())));
}

} // namespace
} // namespace krv::ui
