/*
 * Tests the channel grid window, first on its own over a document and then inside the main window
 * with its menu commands. MakeChannels seeds the working record before any document or window
 * reads it, so each test starts with the listed channels and no undo history. Cells are addressed
 * as row = channel - 1 and clicked on screen to open their editors. Editors are found by object
 * name among the grid's visible children. The last test tears the main window down straight after
 * its child windows close, then runs what the closing left queued.
 */
#include "core/channels/channel_update.h"
#include "core/files/codeplug_file.h"
#include "core/lang/message_ids.h"
#include "core/model/record_io.h"
#include "support/ui_fixture.h"
#include "ui/channels/channel_table_model.h"
#include "ui/channels/frm_comm_ch_info.h"
#include "ui/document/codeplug_document.h"
#include "ui/shell/frm_main.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QTableView>
#include <QUndoStack>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace krv::ui {
namespace {

// Makes the working codeplug one of the band with the given channels, each
// on its own frequency, as a file or a read would bring it.
void MakeChannels(AppContext& context, std::string_view band, std::initializer_list<int> numbers) {
    context.state.Band = MakeBand(band);
    CodeplugRecord& record = context.codeplug.Working;
    record.Model.Band = static_cast<std::int16_t>(BandIndexOf(band));
    record.ChannelCount = 0;
    ChannelEditContext edit{record, context.state.Band, false, nullptr, nullptr};
    for (const int number : numbers) {
        // On the fixed-plan band every channel gets 476.00000. On the wide band the last digit of
        // the number is used, so channel 4 sits at 444.12500 and channel 12 at 442.12500.
        const std::string freq = band == kFixedPlanBandText
                                     ? "476.00000"
                                     : "44" + std::to_string(number % 10) + ".12500";
        ApplyChannelValue(edit, number, FieldRxFreq, freq);
    }
    // Copied to the snapshot so the seeded record reads as unmodified.
    context.codeplug.CopyWorkingToSnapshot();
}

// The open editor of that name; a closed one lingers, hidden, until the
// event loop deletes it.
template <typename Editor> Editor* VisibleEditor(const QTableView* grid, const char* name) {
    // Returns the first visible match, or nullptr when none is visible.
    for (Editor* editor : grid->findChildren<Editor*>(QLatin1String(name))) {
        if (editor->isVisible()) {
            return editor;
        }
    }
    return nullptr;
}

// The grid on its own over a document, shown and focused as a user meets it.
class ChannelGridTest : public ::testing::Test {
  protected:
    void Open(std::string_view band, std::initializer_list<int> numbers) {
        MakeChannels(*ui.context, band, numbers);
        document = std::make_unique<CodeplugDocument>(*ui.context);
        window = std::make_unique<frmCommChInfo>(*document);
        // Every column is shown, so any cell the tests name can be clicked.
        window->SetAllColumnsVisible(true);
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    QTableView* Grid() const { return window->grid(); }
    QModelIndex Cell(int channel, int column) const {
        // The model has a row for every channel of the band, shown or not.
        return Grid()->model()->index(channel - 1, column);
    }
    void Click(int channel, int column, Qt::MouseButton button = Qt::LeftButton) {
        // Scrolled first so the click point is on screen.
        Grid()->scrollTo(Cell(channel, column));
        QTest::mouseClick(Grid()->viewport(), button, {},
                          Grid()->visualRect(Cell(channel, column)).center());
    }
    template <typename Editor> Editor* OpenEditor(const char* name) const {
        return VisibleEditor<Editor>(Grid(), name);
    }
    QString CellText(int channel, int column) const {
        return Cell(channel, column).data().toString();
    }
    const CodeplugRecord& Record() const { return ui.context->codeplug.Working; }
    const ChannelEntry& Channel(int number) const {
        // The channel must exist in the record; the index from FindChannel is used as is.
        return Record().Channels[static_cast<std::size_t>(FindChannel(Record(), number))];
    }

    test::UiContext ui;
    std::unique_ptr<CodeplugDocument> document;
    std::unique_ptr<frmCommChInfo> window;
};

TEST_F(ChannelGridTest, ShowsOnlyRowsWithChannelsAndEnterGoesToTheNextShownRow) {
    Open(kWideBandText, {1, 2, 5});
    // The wide band gives 128 rows; only the rows of channels 1, 2 and 5 are shown.
    ASSERT_EQ(Grid()->model()->rowCount(), 128);
    for (int channel = 1; channel <= 6; ++channel) {
        EXPECT_EQ(Grid()->isRowHidden(channel - 1), channel != 1 && channel != 2 && channel != 5)
            << channel;
    }
    EXPECT_EQ(window->CurrentChannel(), 1);
    // The title is the prefix message followed by the current channel and a closing bracket.
    EXPECT_EQ(window->windowTitle(),
              QString::fromStdString(ui.context->Text(msg::GridTitlePrefix)) + " 1]");

    Click(2, ColumnName);
    ASSERT_NE(OpenEditor<QLineEdit>("Text2"), nullptr);
    // Enter in the name editor skips hidden channels 3 and 4, lands on channel 5 and keeps the
    // name column, so the editor opens again there.
    QTest::keyClick(OpenEditor<QLineEdit>("Text2"), Qt::Key_Return);
    EXPECT_EQ(window->CurrentChannel(), 5);
    QTest::keyClick(OpenEditor<QLineEdit>("Text2"), Qt::Key_Return);
    EXPECT_EQ(window->CurrentChannel(), 1); // round to the first shown row
    EXPECT_EQ(Grid()->currentIndex().column(), ColumnName);
}

TEST_F(ChannelGridTest, TypedValuesFollowTheBoxRulesAndAreWrittenAsOneStepEach) {
    Open(kWideBandText, {1, 2});
    Click(1, ColumnRxFreq);
    QLineEdit* rx = OpenEditor<QLineEdit>("Text1");
    ASSERT_NE(rx, nullptr);
    // The receive box refuses letters, so "4a45.5x" keeps 445.5.
    QTest::keyClicks(rx, QStringLiteral("4a45.5x"));
    EXPECT_EQ(rx->text(), QStringLiteral("445.5"));
    // Return writes 44550000, redraws the cell with five decimals and moves to the next shown row,
    // channel 2; this is one step titled for channel 1.
    QTest::keyClick(rx, Qt::Key_Return);
    EXPECT_EQ(CellText(1, ColumnRxFreq), QStringLiteral("445.50000"));
    EXPECT_EQ(Channel(1).RxFreq.Trimmed(), "44550000");
    EXPECT_EQ(window->CurrentChannel(), 2);
    EXPECT_EQ(document->undoStack()->count(), 1);
    EXPECT_EQ(document->undoStack()->undoText(),
              QString::fromStdString(ui.context->Text(msg::StepEditChannel)).arg(1));

    // The name box takes capitals and digits, six at most.
    Click(2, ColumnName);
    QLineEdit* name = OpenEditor<QLineEdit>("Text2");
    ASSERT_NE(name, nullptr);
    QTest::keyClicks(name, QStringLiteral("ab c-12345"));
    // Lower case is raised, the space and dash are refused, and digits past six characters are
    // cut, giving ABC123.
    EXPECT_EQ(name->text(), QStringLiteral("ABC123"));
    Click(1, ColumnName); // leaving the cell writes the name
    EXPECT_EQ(Channel(2).Name.Trimmed(), "ABC123");
    EXPECT_EQ(document->undoStack()->count(), 2);

    // Entering and leaving cells without typing writes nothing.
    Click(2, ColumnRxFreq);
    Click(2, ColumnTx);
    Click(1, ColumnTxPower);
    Click(1, ColumnName);
    EXPECT_EQ(document->undoStack()->count(), 2);
}

TEST_F(ChannelGridTest, AChannelBeginsWithItsReceiveFrequency) {
    Open(kWideBandText, {1, 3});
    // Channel 3 loses its channel; its row stays, empty.
    document->applyChannelValue(QStringLiteral("clear"), 3, FieldRxFreq, QString());
    ASSERT_FALSE(Grid()->isRowHidden(2));
    ASSERT_TRUE(CellText(3, ColumnRxFreq).isEmpty());

    // A click on any cell of an empty row moves to that row's receive-frequency cell and opens its
    // editor with focus.
    Click(3, ColumnRxTone);
    EXPECT_EQ(Grid()->currentIndex(), Cell(3, ColumnRxFreq));
    QLineEdit* rx = OpenEditor<QLineEdit>("Text1");
    ASSERT_NE(rx, nullptr);
    ASSERT_TRUE(rx->hasFocus());
    // Typed only, not yet committed.
    QTest::keyClicks(rx, QStringLiteral("446.1"));

    // The transmit box starts from the receive frequency just typed.
    Click(3, ColumnTx);
    QLineEdit* tx = OpenEditor<QLineEdit>("Text1");
    ASSERT_NE(tx, nullptr);
    // The transmit editor also carries the object name Text1, and it opens filled with the
    // frequency just written.
    EXPECT_EQ(tx->text(), QStringLiteral("446.10000"));
    EXPECT_TRUE(ChannelExists(Record(), 3));
    // "+" and "-" are offsets, which this column shows only with the offset habit.
    QTest::keyClicks(tx, QStringLiteral("+"));
    // The + is refused and the text is unchanged.
    EXPECT_EQ(tx->text(), QStringLiteral("446.10000"));
}

TEST_F(ChannelGridTest, ARowThatReceivesAChannelIsShown) {
    Open(kWideBandText, {1});
    ASSERT_TRUE(Grid()->isRowHidden(6));
    // "441" on channel 7, whose row index 6 was hidden.
    document->applyChannelValue(QStringLiteral("make"), 7, FieldRxFreq, QStringLiteral("441"));
    EXPECT_FALSE(Grid()->isRowHidden(6));
    // Undo removes channel 7's contents again.
    document->undoStack()->undo();
    EXPECT_FALSE(Grid()->isRowHidden(6)); // a row that lost its channel stays
    EXPECT_TRUE(CellText(7, ColumnRxFreq).isEmpty());
}

TEST_F(ChannelGridTest, AListWritesTheFirstChoiceTheUserMakesAndNotWhatItOpenedWith) {
    Open(kWideBandText, {1, 2});
    const CodeplugRecord before = Record();
    // Opening the power list and leaving for another row must not write the value it opened with.
    Click(1, ColumnTxPower);
    auto* power = OpenEditor<QComboBox>("Combo2");
    ASSERT_NE(power, nullptr);
    // The power list offers three entries.
    EXPECT_EQ(power->count(), 3);
    const int opened = power->currentIndex();
    Click(2, ColumnTxPower);
    EXPECT_EQ(Record(), before);

    power = OpenEditor<QComboBox>("Combo2");
    ASSERT_NE(power, nullptr);
    // Moves away from the opened index in whichever direction exists, Down from 0 and Up
    // otherwise, so the choice always differs.
    QTest::keyClick(power, opened == 0 ? Qt::Key_Down : Qt::Key_Up);
    EXPECT_NE(Channel(2).TxPower,
              before.Channels[static_cast<std::size_t>(FindChannel(before, 2))].TxPower);
    EXPECT_EQ(document->undoStack()->count(), 1);
    // The cell shows the text of the entry chosen.
    EXPECT_EQ(CellText(2, ColumnTxPower), power->currentText());
}

TEST_F(ChannelGridTest, TheFixedPlanBandKeepsItsPlan) {
    Open(kFixedPlanBandText, {1, 5, 9});
    // The fixed-plan band gives 80 rows.
    EXPECT_EQ(Grid()->model()->rowCount(), 80);
    const struct {
        int channel;
        int column;
        const char* editor; // nullptr: the cell opens none
    } cases[] = {
        {1, ColumnRxFreq, nullptr},    {1, ColumnTx, nullptr},        {1, ColumnOptSignal, nullptr},
        {1, ColumnBandwidth, nullptr}, {1, ColumnDuplex, "Combo1_1"}, {9, ColumnDuplex, nullptr},
        {5, ColumnRxTone, nullptr},    {5, ColumnTxTone, nullptr},    {9, ColumnRxTone, "Combo1_0"},
        {9, ColumnName, "Text2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "channel " << c.channel << " column " << c.column);
        Click(c.channel, c.column);
        ASSERT_EQ(Grid()->currentIndex(), Cell(c.channel, c.column));
        QWidget* open = nullptr;
        // Every editor name a cell may open is searched, and the last visible match is kept as the
        // open editor.
        for (const char* name : {"Text1", "Text2", "Combo1_0", "Combo1_1", "Combo4", "Combo5"}) {
            if (QWidget* editor = OpenEditor<QWidget>(name)) {
                open = editor;
            }
        }
        if (c.editor == nullptr) {
            EXPECT_EQ(open, nullptr);
        } else {
            ASSERT_NE(open, nullptr);
            EXPECT_EQ(open->objectName(), QLatin1String(c.editor));
        }
    }
    Click(1, ColumnDuplex);
    auto* duplex = OpenEditor<QComboBox>("Combo1_1");
    ASSERT_NE(duplex, nullptr);
    EXPECT_EQ(duplex->count(), 2);
    // On the fixed-plan band the duplex list has two entries, the second being +.
    EXPECT_EQ(duplex->itemText(1), QStringLiteral("+"));
}

TEST_F(ChannelGridTest, GridNextLineWithNoRowShownStaysWhereItIs) {
    // No channels, so every row is hidden.
    Open(kWideBandText, {});
    const QModelIndex before = Grid()->currentIndex();
    // With no row shown there is no next row, and the current index must stay put.
    window->GridNextLine();
    EXPECT_EQ(Grid()->currentIndex(), before);
}

TEST_F(ChannelGridTest, TheModelKeepsItsContractThroughEditsAndUndo) {
    Open(kWideBandText, {1, 2, 3});
    // Fatal mode aborts at the first break of the model's rules seen during any of the changes
    // below.
    QAbstractItemModelTester tester(Grid()->model(),
                                    QAbstractItemModelTester::FailureReportingMode::Fatal);
    // Creates channel 9, whose row was hidden.
    document->applyChannelValue(QStringLiteral("a"), 9, FieldRxFreq, QStringLiteral("442"));
    // A change made through the document with a lambda: every used channel's number gains 20, so 9
    // becomes 29.
    document->change(QStringLiteral("renumber all"), [](CodeplugRecord& record) {
        for (int i = 0; i < record.UsedCount(); ++i) {
            record.Channels[static_cast<std::size_t>(i)].Number += 20;
        }
    });
    // Undo restores the numbers; resetHistory then drops the steps while the record stays, so
    // channel 9 still reads 442.00000.
    document->undoStack()->undo();
    document->resetHistory();
    EXPECT_EQ(CellText(9, ColumnRxFreq), QStringLiteral("442.00000"));
}

// Read through the model, so hidden columns count too.
int ColumnCountOf(const frmCommChInfo* grid) {
    return grid->grid()->model()->columnCount();
}

// The grid inside the main window, with the channel commands.
class ChannelCommandsTest : public ::testing::Test {
  protected:
    ChannelCommandsTest() : window(*ui.context) {
        // Both prompts are off, so delete and paste run without a question window.
        ui.context->state.habits.DeletePromptOff = true;
        ui.context->state.habits.PastePromptOff = true;
    }
    frmCommChInfo* OpenGrid(std::initializer_list<int> numbers) {
        MakeChannels(*ui.context, kWideBandText, numbers);
        window.document()->resetHistory();
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        window.CloseCurAllWindows(); // the key window the load opened
        return qobject_cast<frmCommChInfo*>(window.OpenOrFocus(QStringLiteral("frmCommChInfo")));
    }
    QAction* Action(const char* name) { return window.findChild<QAction*>(QLatin1String(name)); }
    // Right button on a row's number: the channel commands' menu pops up.
    QMenu* RightClick(frmCommChInfo* grid, int channel) {
        QTableView* view = grid->grid();
        const QModelIndex cell = view->model()->index(channel - 1, ColumnNumber);
        view->scrollTo(cell);
        QTest::mouseClick(view->viewport(), Qt::RightButton, {}, view->visualRect(cell).center());
        // The menu is a child of the main window and is found by its object name.
        auto* menu = window.findChild<QMenu*>(QStringLiteral("MnuCHEdit"));
        EXPECT_TRUE(QTest::qWaitFor([menu] { return menu->isVisible(); }));
        return menu;
    }
    void Choose(QMenu* menu, const char* item) {
        QAction* action = Action(item);
        // Clicked at the action's rectangle inside the menu, as a user picks it.
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
    }
    // The command runs once the menu's event is over; the menu gives the
    // window back its activation.
    void WaitForCommand() {
        QTest::qWait(1);
        QCoreApplication::processEvents();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    test::UiContext ui;
    frmMain window;
};

TEST_F(ChannelCommandsTest, TheMenuOffersWhatTheRowAllows) {
    frmCommChInfo* grid = OpenGrid({1, 3});
    ASSERT_NE(grid, nullptr);
    // Channel 3 is emptied: its row stays, with nothing to copy or cut.
    window.document()->applyChannelValue(QStringLiteral("clear"), 3, FieldRxFreq, QString());

    const struct {
        int channel;
        bool cut, copy, paste;
    } cases[] = {{1, true, true, false}, {3, false, false, false}};
    // Channel 1 can be cut or copied, but there is nothing to paste yet; emptied channel 3 offers
    // none of the three.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.channel);
        QMenu* menu = RightClick(grid, c.channel);
        EXPECT_EQ(grid->CurrentChannel(), c.channel);
        EXPECT_EQ(Action("MnuCHCut")->isEnabled(), c.cut);
        EXPECT_EQ(Action("MnuCHCopy")->isEnabled(), c.copy);
        EXPECT_EQ(Action("MnuCHPaste")->isEnabled(), c.paste);
        // Insert, delete and both moves are enabled on either row.
        for (const char* always : {"MnuCHInsert", "MnuCHDelete", "MnuCHMoveUp", "MnuCHMoveDown"}) {
            EXPECT_TRUE(Action(always)->isEnabled()) << always;
        }
        menu->close();
    }
    // After a copy, paste is offered on every row.
    Choose(RightClick(grid, 1), "MnuCHCopy");
    WaitForCommand();
    // The menu is closed at once; its actions keep the state that row 3 gave them.
    RightClick(grid, 3)->close();
    EXPECT_TRUE(Action("MnuCHPaste")->isEnabled());
}

TEST_F(ChannelCommandsTest, ADeleteThatClosesTheGapIsUndoneByteForByte) {
    frmCommChInfo* grid = OpenGrid({1, 2, 3, 7});
    ASSERT_NE(grid, nullptr);
    // Deletes now close the gap, so later channels move up by one.
    ui.context->state.habits.DeleteWholeChannel = true;
    const auto before = SerialiseRecord(ui.context->codeplug.Working);

    Choose(RightClick(grid, 2), "MnuCHDelete");
    WaitForCommand();
    const CodeplugRecord& record = ui.context->codeplug.Working;
    EXPECT_TRUE(ChannelExists(record, 2)); // the former channel 3
    EXPECT_TRUE(ChannelExists(record, 6)); // the former channel 7
    EXPECT_FALSE(ChannelExists(record, 7));
    // Row index 5, channel 6, is shown now.
    EXPECT_FALSE(grid->grid()->isRowHidden(5)); // channel 6 is shown now
    QAction* undo = Action("mnuEditUndo");
    EXPECT_TRUE(undo->isEnabled());
    // The undo action's text includes the delete message for channel 2.
    EXPECT_TRUE(undo->text().contains(
        QString::fromStdString(ui.context->Text(msg::StepDeleteChannel)).arg(2)));

    // Back in the grid, on the row's number, the keys of Undo and Redo.
    QTableView* view = grid->grid();
    // Row index 1 is channel 2's number cell; the view needs focus for the keys below.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                      view->visualRect(view->model()->index(1, ColumnNumber)).center());
    ASSERT_TRUE(QTest::qWaitFor([view] { return view->hasFocus(); }));
    QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier);
    // Ctrl+Z restores every byte, and channel 7 again reads 447.12500.
    EXPECT_EQ(SerialiseRecord(record), before);
    EXPECT_EQ(grid->model()->index(6, ColumnRxFreq).data().toString(), QStringLiteral("447.12500"));

    QTest::keyClick(view, Qt::Key_Y, Qt::ControlModifier);
    // Ctrl+Y deletes again, so channel 7 is gone once more.
    EXPECT_FALSE(ChannelExists(record, 7));
}

TEST_F(ChannelCommandsTest, DeleteInTheNameBoxDeletesTextNotTheChannel) {
    frmCommChInfo* grid = OpenGrid({1, 2});
    ASSERT_NE(grid, nullptr);
    QTableView* view = grid->grid();
    const QModelIndex name = view->model()->index(0, ColumnName);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(name).center());
    // QPointer turns null if the editor is deleted, so the checks below can tell a closed editor
    // from an open one.
    QPointer<QLineEdit> box = VisibleEditor<QLineEdit>(view, "Text2");
    ASSERT_NE(box, nullptr);
    QTest::keyClicks(box, QStringLiteral("AB"));
    // Home then Delete removes the A, leaving B.
    QTest::keyClick(box, Qt::Key_Home);
    QTest::keyClick(box, Qt::Key_Delete);
    ASSERT_NE(box, nullptr); // a channel command would have closed it
    EXPECT_TRUE(box->isVisible());
    EXPECT_EQ(box->text(), QStringLiteral("B"));
    // Any command queued by the key would have run by this point.
    WaitForCommand();
    EXPECT_TRUE(ChannelExists(ui.context->codeplug.Working, 1));
    // The box's text is not committed, so nothing is on the stack.
    EXPECT_EQ(window.document()->undoStack()->count(), 0);
}

TEST_F(ChannelCommandsTest, AnUndoneCellShowsItsOldValueAndRedoBringsItBack) {
    frmCommChInfo* grid = OpenGrid({1, 2});
    ASSERT_NE(grid, nullptr);
    QTableView* view = grid->grid();
    // Shows the receive column, which the grid inside the main window hides by default.
    grid->SetAllColumnsVisible(true);
    const QModelIndex rx = view->model()->index(0, ColumnRxFreq);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(rx).center());
    QLineEdit* box = VisibleEditor<QLineEdit>(view, "Text1");
    ASSERT_NE(box, nullptr);
    // Return writes 450, shown as 450.00000.
    QTest::keyClicks(box, QStringLiteral("450"));
    QTest::keyClick(box, Qt::Key_Return);
    ASSERT_EQ(rx.data().toString(), QStringLiteral("450.00000"));

    Action("mnuEditUndo")->trigger();
    // After undo, channel 1's seeded frequency of 441.12500 is back.
    EXPECT_EQ(rx.data().toString(), QStringLiteral("441.12500"));
    EXPECT_TRUE(Action("mnuEditRedo")->isEnabled());
    Action("mnuEditRedo")->trigger();
    EXPECT_EQ(rx.data().toString(), QStringLiteral("450.00000"));
}

TEST_F(ChannelCommandsTest, TheWideGridIsAViewChoiceTheProgramRemembers) {
    frmCommChInfo* grid = OpenGrid({1});
    ASSERT_NE(grid, nullptr);
    QAction* wide = Action("mnuViewAllChannelColumns");
    // The grid starts with only the number and name columns.
    ASSERT_FALSE(wide->isChecked());
    auto shownColumns = [grid] {
        QList<int> shown;
        for (int column = 0; column < ColumnCountOf(grid); ++column) {
            if (!grid->grid()->isColumnHidden(column)) {
                shown << column;
            }
        }
        return shown;
    };
    EXPECT_EQ(shownColumns(), (QList<int>{ColumnNumber, ColumnName}));
    wide->trigger();
    EXPECT_EQ(shownColumns().size(), ChannelColumnCount);

    // A second main window over the same context starts with the wide view checked, so the choice
    // outlives the window that made it.
    frmMain again(*ui.context);
    EXPECT_TRUE(again.findChild<QAction*>(QStringLiteral("mnuViewAllChannelColumns"))->isChecked());
    // Unchecking the action narrows the first grid again.
    wide->trigger();
    EXPECT_EQ(shownColumns(), (QList<int>{ColumnNumber, ColumnName}));
}

TEST_F(ChannelCommandsTest, OpeningAFileShowsItsChannelsInTheGrid) {
    MakeChannels(*ui.context, kWideBandText, {4, 6});
    // The record with channels 4 and 6 goes to a file, then the working record is emptied so that
    // only opening the file can bring them back.
    const std::filesystem::path file = ui.install.Root() / "shop.dat";
    ASSERT_TRUE(WriteRecordToFile(file, ui.context->codeplug.Working));
    MakeChannels(*ui.context, kWideBandText, {});
    // The test answers the file question itself, so no dialog shows.
    window.askFileName = [&](FileDialogMode, const QString&) {
        return QString::fromStdString(file.string());
    };
    window.show();
    Action("mnuFileOpen")->trigger();
    auto* grid = qobject_cast<frmCommChInfo*>(window.ChildWindow(QStringLiteral("frmCommChInfo")));
    ASSERT_NE(grid, nullptr);
    // The grid opened by loading is the active subwindow.
    EXPECT_EQ(window.mdiArea()->activeSubWindow()->widget(), grid);
    // Rows 3 and 5 are channels 4 and 6; row 4, channel 5, stays hidden.
    EXPECT_FALSE(grid->grid()->isRowHidden(3));
    EXPECT_FALSE(grid->grid()->isRowHidden(5));
    EXPECT_TRUE(grid->grid()->isRowHidden(4));
    // The current channel is the first one present.
    EXPECT_EQ(grid->CurrentChannel(), 4);
    // Opening a file leaves nothing to undo.
    EXPECT_FALSE(Action("mnuEditUndo")->isEnabled());
}

// The main window may go right after its grid closed, before the event loop
// has deleted the closed window: nothing may reach the half-gone grid.
TEST(ChannelGridLifetime, TheMainWindowGoesRightAfterTheGridClosed) {
    // Three ways the grid may be open when everything closes.
    const struct {
        const char* name;
        bool withEditWindow, editorOpen;
    } cases[] = {{"grid alone", false, false},
                 {"grid with the edit window", true, false},
                 {"grid with a cell editor open", false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own context.
        test::UiContext ui;
        MakeChannels(*ui.context, kWideBandText, {1, 2});
        auto window = std::make_unique<frmMain>(*ui.context);
        window->show();
        auto* grid =
            qobject_cast<frmCommChInfo*>(window->OpenOrFocus(QStringLiteral("frmCommChInfo")));
        ASSERT_NE(grid, nullptr);
        if (c.withEditWindow) {
            ASSERT_NE(window->OpenOrFocus(QStringLiteral("FrmCHInfoEdit")), nullptr);
        }
        if (c.editorOpen) {
            // Makes channel 2's name the current cell, for the case with a cell editor.
            grid->grid()->setCurrentIndex(grid->grid()->model()->index(1, ColumnName));
        }
        // Closes the child windows; the event loop deletes them later.
        window->CloseCurAllWindows();
        // The main window is destroyed before that deletion happens.
        window.reset();
        // What the closing left queued runs now, with the windows gone.
        QCoreApplication::sendPostedEvents();
        // The case passes when these queued events run through without failing.
        QCoreApplication::processEvents();
    }
}

} // namespace
} // namespace krv::ui
