/*
 * Tests the FM preset table: FmPresetModel, which holds 20 rows with a preset number and a
 * frequency, and FrmRadio, which edits them in a grid through a line editor named Text1.
 * Frequencies are stored as eight-digit strings and shown with five decimals, so "08750000"
 * appears as "87.50000". The cases trace typed text through to the stored and the shown value. In
 * them, a typed value is rounded to a 0.05 MHz step and held between 76 and 108 MHz, and empty
 * text empties the preset. RadioFixture shows the window at a fixed size, and Enter opens a cell
 * the way a click does, so the tests drive real key events.
 */
#include <QAbstractItemModelTester>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTableView>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include "core/files/codeplug_file.h"
#include "support/ui_fixture.h"
#include "ui/model/fm_preset_model.h"
#include "ui/model/frm_radio.h"

namespace krv::ui {
namespace {

struct RadioFixture {
    // The window is built with a callable that returns nullptr, and it is shown and exposed before
    // any editor can take focus.
    RadioFixture() : window(*ui.context, [] { return nullptr; }) {
        window.resize(300, 520);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    QTableView* Grid() const { return window.grid(); }
    // Enters a frequency cell as a click does and returns its editor.
    QLineEdit* Enter(int row) {
        // Making a frequency cell current is enough to open its editor; the wait below checks that
        // it did.
        Grid()->setCurrentIndex(Grid()->model()->index(row, 1));
        QLineEdit* editor = nullptr;
        // The editor pointer stays nullptr if the wait times out, which is why each caller asserts
        // it.
        EXPECT_TRUE(QTest::qWaitFor([&] {
            editor = Grid()->findChild<QLineEdit*>(QStringLiteral("Text1"));
            return editor != nullptr && editor->isVisible() && editor->hasFocus();
        }));
        return editor;
    }
    const FmPreset& Preset(int index) const {
        return ui.context->codeplug.Working.FmPresets[static_cast<std::size_t>(index)];
    }
    // This is the display text of column 1, which is what the grid shows.
    QString Cell(int row) const { return Grid()->model()->index(row, 1).data().toString(); }

    test::UiContext ui;
    FrmRadio window;
};

TEST(FrmRadio, TheModelHoldsTwentyPresetsWithTheirFrequencies) {
    test::UiContext ui;
    // Preset index 2 appears in row 2 with the number "3": the first column counts from 1.
    ui.context->codeplug.Working.FmPresets[2].Empty = 0;
    ui.context->codeplug.Working.FmPresets[2].Freq = "08750000";
    FmPresetModel model(*ui.context, [] { return nullptr; });
    // A broken item-model contract aborts the test run.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_EQ(model.rowCount(), 20);
    EXPECT_EQ(model.index(2, 0).data().toString(), QStringLiteral("3"));
    EXPECT_EQ(model.index(2, 1).data().toString(), QStringLiteral("87.50000"));
    EXPECT_EQ(model.index(3, 1).data().toString(), QString());
    // Only the frequency column takes edits, and setData refuses the number column, DisplayRole
    // and row 20, which is one past the last row.
    EXPECT_FALSE(model.flags(model.index(2, 0)) & Qt::ItemIsEditable);
    EXPECT_TRUE(model.setData(model.index(2, 1), QStringLiteral("88"), Qt::EditRole));
    EXPECT_FALSE(model.setData(model.index(2, 0), QStringLiteral("88"), Qt::EditRole));
    EXPECT_FALSE(model.setData(model.index(2, 1), QStringLiteral("88"), Qt::DisplayRole));
    EXPECT_FALSE(model.setData(model.index(20, 1), QStringLiteral("88"), Qt::EditRole));

    // Every preset filled; then the first emptied, and the last given text
    // that is no number, which the check makes the lowest preset, 76 MHz.
    for (int row = 0; row < model.rowCount(); ++row) {
        // Rows get 88 to 107 MHz, so row 19 shows "107.00000".
        EXPECT_TRUE(model.setData(model.index(row, 1), QString::number(88 + row), Qt::EditRole));
    }
    EXPECT_EQ(model.index(19, 1).data().toString(), QStringLiteral("107.00000"));
    // Empty text sets Empty to 1 and clears the shown cell.
    EXPECT_TRUE(model.setData(model.index(0, 1), QString(), Qt::EditRole));
    EXPECT_TRUE(model.setData(model.index(19, 1), QStringLiteral("频率"), Qt::EditRole));
    EXPECT_EQ(ui.context->codeplug.Working.FmPresets[0].Empty, 1);
    EXPECT_EQ(model.index(0, 1).data().toString(), QString());
    EXPECT_EQ(model.index(19, 1).data().toString(), QStringLiteral("76.00000"));
}

TEST(FrmRadio, TypedFrequenciesAreCheckedAndStoredOnEnter) {
    // Worked cases: "98.52" rounds down to 98.50 and "98.53" rounds up to 98.55; "75" is raised to
    // 76 and "200" is cut to 108.
    const struct {
        const char* typed;
        const char* stored; // "" for an empty preset
        const char* shown;
    } cases[] = {
        {"98.52", "09850000", "98.50000"},
        {"98.53", "09855000", "98.55000"},
        {"75", "07600000", "76.00000"},
        {"200", "10800000", "108.00000"},
        {"", "", ""},
    };
    RadioFixture f;
    f.ui.context->codeplug.Working.FmPresets[4].Empty = 0; // the empty text has something to empty
    f.ui.context->codeplug.Working.FmPresets[4].Freq = "09000000";
    // Each case edits the next row, so the fifth case, the empty text, lands on preset index 4.
    int row = 0;
    for (const auto& c : cases) {
        QLineEdit* editor = f.Enter(row);
        ASSERT_NE(editor, nullptr);
        editor->clear();
        QTest::keyClicks(editor, QLatin1String(c.typed));
        QTest::keyClick(editor, Qt::Key_Return);
        // An empty expected string means the preset must be marked empty.
        EXPECT_EQ(f.Preset(row).Empty, *c.stored == '\0' ? 1 : 0) << c.typed;
        EXPECT_EQ(f.Preset(row).Freq.Trimmed(), c.stored) << c.typed;
        EXPECT_EQ(f.Cell(row), QLatin1String(c.shown)) << c.typed;
        // Enter moves on to the next preset.
        EXPECT_EQ(f.Grid()->currentIndex().row(), row + 1) << c.typed;
        ++row;
    }
}

// The clipboard holds a valid frequency, so any paste that got through would show up in the
// editor's text.
TEST(FrmRadio, TheEditorTakesOnlyFrequencyCharactersAndWrapsAfterTheLastRow) {
    RadioFixture f;
    QApplication::clipboard()->setText(QStringLiteral("99.9"));
    QLineEdit* editor = f.Enter(19);
    ASSERT_NE(editor, nullptr);
    // Letters and the space are dropped, leaving "98.5".
    QTest::keyClicks(editor, QStringLiteral("9a8 .5x"));
    // Neither Ctrl+V nor Shift+Insert adds the clipboard text.
    QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(editor, Qt::Key_Insert, Qt::ShiftModifier);
    // A key event that carries non-Latin text is dropped as well.
    QTest::sendKeyEvent(QTest::Press, editor, Qt::Key_unknown, QString::fromUtf8("频"),
                        Qt::NoModifier);
    EXPECT_EQ(editor->text(), QStringLiteral("98.5"));
    // With no context menu, there is no paste through a right click either.
    EXPECT_EQ(editor->contextMenuPolicy(), Qt::NoContextMenu);
    QTest::keyClick(editor, Qt::Key_Enter);
    EXPECT_EQ(f.Preset(19).Freq.Trimmed(), "09850000");
    // Enter on the last row wraps the current row to 0.
    EXPECT_EQ(f.Grid()->currentIndex().row(), 0);

    // A shown "#0.00000" comes into the box as its first six characters, and
    // leaving the cell by clicking elsewhere commits as well.
    editor = f.Enter(19);
    ASSERT_NE(editor, nullptr);
    // The stored "98.50000" opens in the editor as "98.500".
    EXPECT_EQ(editor->text(), QStringLiteral("98.500"));
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("101.7"));
    // Moving the current cell away commits the typed "101.7" as "10170000".
    f.Grid()->setCurrentIndex(f.Grid()->model()->index(5, 1));
    EXPECT_EQ(f.Preset(19).Freq.Trimmed(), "10170000");

    // Passing through a cell leaves a value off the raster alone.
    f.ui.context->codeplug.Working.FmPresets[6].Empty = 0;
    f.ui.context->codeplug.Working.FmPresets[6].Freq = "09852000";
    editor = f.Enter(6);
    ASSERT_NE(editor, nullptr);
    // Pressing Return without typing keeps "09852000", even though it is not a multiple of 0.05
    // MHz.
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(f.Preset(6).Freq.Trimmed(), "09852000");
}

TEST(FrmRadio, EmptyingTheFmWorkChannelMovesItToAPresetInUse) {
    RadioFixture f;
    CodeplugRecord& record = f.ui.context->codeplug.Working;
    record.FmPresets[1].Empty = 0;
    record.FmPresets[1].Freq = "08800000";
    record.FmPresets[4].Empty = 0;
    record.FmPresets[4].Freq = "09000000";
    // The work channel counts from 1, so 5 points at preset index 4.
    record.OptFeat.FmWorkChannel = 5;

    QLineEdit* editor = f.Enter(4);
    ASSERT_NE(editor, nullptr);
    editor->clear();
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(record.FmPresets[4].Empty, 1);
    // Once preset index 4 is emptied, the work channel moves to 2, which is preset index 1, the
    // only other preset in use.
    EXPECT_EQ(record.OptFeat.FmWorkChannel, 2);

    // Before a write the open editor hands its typed value over.
    editor = f.Enter(7);
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, QStringLiteral("95"));
    // CommitPendingEdit stores the typed "95" without any Enter or focus change.
    f.window.CommitPendingEdit();
    EXPECT_EQ(record.FmPresets[7].Freq.Trimmed(), "09500000");
}

} // namespace
} // namespace krv::ui
