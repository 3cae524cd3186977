/*
 * Tests FrmTestData, a dialog that edits the factory test data bytes in boxes named Text1_<n>. The
 * boxes are filled from context.factory.TestData when the window is built. CommandOK writes them
 * back and CommandCancel leaves TestData alone. Command1_1 saves the bytes to a file chosen
 * through the askFileName hook and records its path in LastTestFile. Command1_0 loads a file into
 * the boxes only. A box rewrites what is typed into it at once, keeping a value from 0 to 255.
 * frmMain shows its mnuTestData item only in TestDataMode.
 */
#include "core/factory/test_data.h"
#include "support/ui_fixture.h"
#include "ui/factory/frm_test_data.h"
#include "ui/shell/frm_main.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace krv::ui {
namespace {

// A missing box is recorded as a test failure and null is returned, so the caller goes on.
QLineEdit* Box(const FrmTestData& window, int index) {
    auto* box = window.findChild<QLineEdit*>(QStringLiteral("Text1_%1").arg(index));
    EXPECT_NE(box, nullptr) << index;
    return box;
}

// Byte i holds 200 + i, so every byte differs: box 0 shows 200, box 10 shows 210, and byte 15
// saves as 215.
factory::TestDataBytes Sample() {
    factory::TestDataBytes data{};
    for (std::size_t i = 0; i < data.size(); ++i) {
        data[i] = static_cast<std::uint8_t>(200 + i);
    }
    return data;
}

TEST(FrmTestData, TheMenuItemIsOfferedOnlyInTestDataMode) {
    for (bool mode : {false, true}) {
        test::UiContext ui;
        ui.context->factory.TestDataMode = mode;
        frmMain window(*ui.context);
        window.show();
        auto* item = window.findChild<QAction*>(QStringLiteral("mnuTestData"));
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->isVisible(), mode);
    }
}

TEST(FrmTestData, TypedValuesAreNormalisedAtOnce) {
    test::UiContext ui;
    FrmTestData window(*ui.context);
    window.show();
    QLineEdit* box = Box(window, 4);
    // Each case types into box 4: 300 becomes 255; leading zeros are dropped from 007; the letter
    // in 12a3 is refused, leaving 123; the minus sign of -5 is refused; 9999 stops at 999 and
    // becomes 255.
    const struct {
        const char* typed;
        const char* shown;
    } cases[] = {
        {"300", "255"}, {"255", "255"},  {"007", "7"}, {"12a3", "123"}, // a letter never goes in
        {"-5", "5"},    {"9999", "255"},                                // at most 3 characters
    };
    for (const auto& c : cases) {
        box->setFocus();
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        // A box that is emptied shows 0 at once.
        EXPECT_EQ(box->text(), QStringLiteral("0")) << c.typed; // emptied: 0
        box->selectAll();
        QTest::keyClicks(box, QLatin1String(c.typed));
        EXPECT_EQ(box->text(), QLatin1String(c.shown)) << c.typed;
    }
    // Backspace over the last digit leaves 0, not an empty box.
    box->setText(QStringLiteral("7"));
    // This moves the cursor to the end without selecting, so Backspace removes only the 7.
    box->end(false);
    QTest::keyClick(box, Qt::Key_Backspace);
    EXPECT_EQ(box->text(), QStringLiteral("0"));
}

TEST(FrmTestData, OkTakesTheBoxesAndKeepsTheHiddenBytesCancelChangesNothing) {
    test::UiContext ui;
    ui.context->factory.TestData = Sample();
    {
        // Each window lives in its own block, so it is destroyed before TestData is checked.
        FrmTestData window(*ui.context);
        window.show();
        EXPECT_EQ(Box(window, 0)->text(), QStringLiteral("200"));
        EXPECT_EQ(Box(window, 10)->text(), QStringLiteral("210"));
        Box(window, 0)->selectAll();
        QTest::keyClicks(Box(window, 0), QStringLiteral("17"));
        window.findChild<QPushButton*>(QStringLiteral("CommandCancel"))->click();
    }
    EXPECT_EQ(ui.context->factory.TestData, Sample());
    {
        FrmTestData window(*ui.context);
        window.show();
        Box(window, 0)->selectAll();
        QTest::keyClicks(Box(window, 0), QStringLiteral("17"));
        Box(window, 10)->selectAll();
        // 300 is stored as 255, as byte 10 of the expected data shows.
        QTest::keyClicks(Box(window, 10), QStringLiteral("300"));
        window.findChild<QPushButton*>(QStringLiteral("CommandOK"))->click();
    }
    factory::TestDataBytes expected = Sample();
    expected[0] = 17;
    expected[10] = 255;
    EXPECT_EQ(ui.context->factory.TestData, expected); // 11..15 as they came
}

TEST(FrmTestData, SaveAndLoadMoveTheSixteenBytesThroughFiles) {
    test::UiContext ui;
    ui.context->factory.TestData = Sample();
    const auto file = ui.install.Root() / "adjust.ted";
    FrmTestData window(*ui.context);
    window.show();
    QStringList presets;
    // Both file buttons go through this hook; the bool argument is ignored here and each proposed
    // name is collected.
    window.askFileName = [&](bool, const QString& preset) {
        presets << preset;
        return QString::fromStdString(file.string());
    };
    Box(window, 1)->selectAll();
    QTest::keyClicks(Box(window, 1), QStringLiteral("5"));
    // Saving takes the box values, including the 5 that is not yet confirmed with OK, together
    // with bytes that never changed, such as byte 15.
    window.findChild<QPushButton*>(QStringLiteral("Command1_1"))->click();
    const std::string saved = test::TempInstall::Read(file);
    ASSERT_EQ(saved.size(), 16u);
    EXPECT_EQ(static_cast<std::uint8_t>(saved[1]), 5);
    EXPECT_EQ(static_cast<std::uint8_t>(saved[15]), 215);
    // The saved path is remembered in the factory context.
    EXPECT_EQ(ui.context->factory.LastTestFile, file);

    Box(window, 1)->selectAll();
    QTest::keyClicks(Box(window, 1), QStringLiteral("99"));
    // Loading the same file puts 5 back in place of the 99 just typed.
    window.findChild<QPushButton*>(QStringLiteral("Command1_0"))->click();
    EXPECT_EQ(Box(window, 1)->text(), QStringLiteral("5"));
    // Loading changed the window only: Cancel leaves the test data alone.
    window.findChild<QPushButton*>(QStringLiteral("CommandCancel"))->click();
    EXPECT_EQ(ui.context->factory.TestData, Sample());
}

} // namespace
} // namespace krv::ui
