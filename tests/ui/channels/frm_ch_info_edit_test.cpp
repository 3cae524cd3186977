/*
 * Drives the channel edit window through real key presses and mouse clicks, then checks both its
 * controls and the codeplug record behind its document. EditFixture puts the channels into the
 * working record first and builds the document after that. Each test therefore starts with an
 * empty undo stack and can count exactly the steps its edits push. Controls are found by object
 * name, and focus is awaited before typing. MainFixture instead hosts the edit window beside the
 * grid inside the main window, to test how the two follow each other and the shared habits.
 */
#include "core/channels/channel_update.h"
#include "core/lang/message_ids.h"
#include "core/model/codecs.h"
#include "core/model/record_io.h"
#include "core/shell/settings_files.h"
#include "support/ui_fixture.h"
#include "ui/channels/channel_table_model.h"
#include "ui/channels/frm_ch_info_edit.h"
#include "ui/channels/frm_comm_ch_info.h"
#include "ui/common/captions.h"
#include "ui/document/codeplug_document.h"
#include "ui/shell/frm_habits.h"
#include "ui/shell/frm_main.h"
#include "ui/ui_test_helpers.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QUndoStack>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace krv::ui {
namespace {

// The edit window over a codeplug of a band with a few channels, set up
// before the document starts its history.
struct EditFixture {
    explicit EditFixture(std::string_view bandText = kWideBandText) {
        AppContext& context = *ui.context;
        context.state.Band = MakeBand(bandText);
        CodeplugRecord& record = context.codeplug.Working;
        // Only a band without a fixed plan is seeded by hand; a fixed-plan band keeps the working
        // record as the context holds it.
        if (!context.state.Band.IsFixedPlan()) {
            record.ChannelCount = 0;
            ChannelEditContext edit{record, context.state.Band, false, nullptr, nullptr};
            ApplyChannelValue(edit, 1, FieldRxFreq, "446.12500");
            ApplyChannelValue(edit, 2, FieldRxFreq, "446.12500");
            ApplyChannelValue(edit, 2, FieldOffset, "445.52500"); // "-" 0.6 MHz
            ApplyChannelValue(edit, 2, FieldName, "AB1");
        }
        // The document is built last so the seeded channels are part of its starting record rather
        // than undoable steps; the tests rely on the undo count starting at 0.
        document = std::make_unique<CodeplugDocument>(context);
    }
    // Opens the window on a channel and makes it the active window.
    FrmCHInfoEdit& Open(int number) {
        // Assigning a new window destroys any earlier one, so Open can be called again on the same
        // fixture, as the language test does for each language.
        window = std::make_unique<FrmCHInfoEdit>(*document, number);
        window->show();
        // Key clicks go to the focus widget of the active window, so the window is activated and
        // awaited before any typing.
        QApplication::setActiveWindow(window.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        return *window;
    }
    template <typename T> T* Find(const char* name) const {
        // A missing control fails the expectation with its name attached, but the helper still
        // returns nullptr to the caller.
        T* control = window->findChild<T*>(QLatin1String(name));
        EXPECT_NE(control, nullptr) << name;
        return control;
    }
    QLineEdit* Box(const char* name) const { return Find<QLineEdit>(name); }
    // Types as a person does: each key goes to the control that has the focus.
    static void Type(const char* keys) {
        // Each key goes to whatever holds the focus at that moment. When the window moves focus on
        // its own, as from one name box to the next, the following keys land where a user's would.
        for (const char* key = keys; *key != '\0'; ++key) {
            QTest::keyClick(QApplication::focusWidget(), *key);
        }
    }
    void Focus(QWidget* control) {
        // Focus can arrive after setFocus returns, so the wait keeps the next keys from reaching
        // the control that had focus before.
        control->setFocus(Qt::TabFocusReason);
        EXPECT_TRUE(QTest::qWaitFor([control] { return control->hasFocus(); }));
    }
    const ChannelEntry& Channel(int number) const {
        const CodeplugRecord& record = document->record();
        // A channel missing from the record fails the expectation; the index is clamped to 0 so
        // the lookup reads an element instead of casting -1 to a huge size_t.
        const int index = FindChannel(record, number);
        EXPECT_GE(index, 0) << "channel " << number;
        return record.Channels[static_cast<std::size_t>(std::max(index, 0))];
    }
    // Fetches a message's text in the program's current language, for comparing with labels and
    // undo texts.
    QString Message(int id) const { return QString::fromStdString(ui.context->Text(id)); }

    test::UiContext ui;
    std::unique_ptr<CodeplugDocument> document;
    std::unique_ptr<FrmCHInfoEdit> window;
};

TEST(FrmCHInfoEdit, TheNameIsTypedStraightThroughTheSixBoxes) {
    EditFixture f;
    f.Open(1);
    f.Focus(f.Box("Text3_0"));
    // The lower-case a shows as A and the ! is refused. The b lands in the second box as B, so
    // each box takes one character and focus moves on after it.
    f.Type("a!b");
    EXPECT_EQ(f.Box("Text3_0")->text(), QStringLiteral("A"));
    EXPECT_EQ(f.Box("Text3_1")->text(), QStringLiteral("B"));
    EXPECT_TRUE(f.Box("Text3_2")->hasFocus());
    EXPECT_EQ(f.document->undoStack()->count(), 0) << "moving between the boxes is still typing";

    // An emptied second box is a blank in second place.
    f.Focus(f.Box("Text3_1"));
    // Backspace empties the second box, so that place of the name becomes a blank.
    QTest::keyClick(f.Box("Text3_1"), Qt::Key_Backspace);
    f.Focus(f.Box("Text3_2"));
    f.Type("7");
    // Return commits the six boxes together: A, a blank, and 7 from the third box, padded with
    // blanks to six characters as "A 7   ".
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(f.Channel(1).Name.Raw(), "A 7   ");
    EXPECT_EQ(f.document->undoStack()->count(), 1) << "the whole name is one step";
    EXPECT_EQ(f.Box("Text3_2")->text(), QStringLiteral("7"));
}

// The tone lists and the grid's tone column read "off" in the program's
// language, whole in Chinese too.
TEST(FrmCHInfoEdit, TheToneListsSayOffInTheProgramsLanguage) {
    EditFixture f;
    // The same fixture serves both languages: the language file is switched and synced, then the
    // window is opened again so its lists are filled in that language.
    for (const char* file : {"english.ini", "chinese.ini"}) {
        SCOPED_TRACE(file);
        f.ui.context->state.LanguageFile = file;
        f.ui.context->SyncLanguage();
        FrmCHInfoEdit& window = f.Open(1);
        const QString off = Text(*f.ui.context, msg::EditOff);
        for (const char* list : {"Combo2_0", "Combo2_1"}) {
            EXPECT_EQ(f.Find<QComboBox>(list)->itemText(0), off) << list;
        }
        // The tone list has the same length in both languages; only the text of its first entry
        // changes.
        EXPECT_EQ(f.Find<QComboBox>("Combo2_0")->count(), kToneListSize);
        // Closed before the next Open replaces the window.
        window.close();
    }
}

TEST(FrmCHInfoEdit, FieldsAreOfferedAsTheBandAndChannelAllow) {
    // Which controls are enabled: Text1 Text2 Combo4 Combo2_0 Combo2_5 Check1_2 Text3_0
    const struct {
        std::string_view band;
        int number;
        const char* enabled; // one letter per control above: y or n
    } cases[] = {
        {kWideBandText, 1, "yyyyyyy"},
        {kWideBandText, 9, "ynnnnnn"}, // empty: only a receive frequency can be typed
        {kFixedPlanBandText, 3, "nnyynyy"},
        {kFixedPlanBandText, 10, "nnnynyy"},
        {kFixedPlanBandText, 5, "nnynnyy"},
        {kFixedPlanBandText, 35, "nnnnnyy"},
        {kFixedPlanBandText, 22, "nnnynny"},
        {kFixedPlanBandText, 23, "nnnynny"},
        {kFixedPlanBandText, 41, "nnyynyy"},
    };
    // Same order as the letters of each case's enabled string.
    const char* controls[] = {"Text1",    "Text2",    "Combo4", "Combo2_0",
                              "Combo2_5", "Check1_2", "Text3_0"};
    for (const auto& c : cases) {
        // A fresh fixture for each case, since the band is chosen when the record is seeded.
        EditFixture f(c.band);
        f.Open(c.number);
        // The channel list has one entry per channel of the band: 128 on the wide band and 80 on
        // the fixed-plan band. Combo4 has 3 entries on the wide band and 2 on the other.
        EXPECT_EQ(f.Find<QComboBox>("Combo1")->count(), c.band == kWideBandText ? 128 : 80);
        EXPECT_EQ(f.Find<QComboBox>("Combo4")->count(), c.band == kWideBandText ? 3 : 2);
        std::string enabled;
        for (const char* name : controls) {
            // Builds the letter string, for example "ynnnnnn" for empty channel 9, where only
            // Text1 is enabled.
            enabled += f.Find<QWidget>(name)->isEnabled() ? 'y' : 'n';
        }
        EXPECT_EQ(enabled, c.enabled) << c.band << " channel " << c.number;
        EXPECT_EQ(f.document->undoStack()->count(), 0) << "showing a channel never writes";
    }
}

TEST(FrmCHInfoEdit, PickingAChannelFollowsTheGridBothWays) {
    EditFixture f;
    FrmCHInfoEdit& window = f.Open(9);
    // Counts channelChosen emissions, so a move made by the grid can be told apart from a choice
    // made in the window.
    QSignalSpy chosen(&window, &FrmCHInfoEdit::channelChosen);
    auto* channels = f.Find<QComboBox>("Combo1");
    EXPECT_EQ(channels->currentText(), QStringLiteral("9"));
    // Channel 9 holds no channel, so Combo4 is disabled.
    EXPECT_FALSE(f.Find<QComboBox>("Combo4")->isEnabled());

    // The grid moved: the window follows without asking the grid back.
    window.ShowChannel(2);
    EXPECT_EQ(channels->currentText(), QStringLiteral("2"));
    EXPECT_TRUE(f.Find<QComboBox>("Combo4")->isEnabled());
    // Channel 2 transmits at 445.525, which is 0.6 MHz below its receive frequency. Combo4
    // therefore shows "-", Text2 shows the transmit frequency itself, and the second name box
    // shows the B of AB1.
    EXPECT_EQ(f.Find<QComboBox>("Combo4")->currentText(), QStringLiteral("-"));
    EXPECT_EQ(f.Box("Text2")->text(), QStringLiteral("445.52500"));
    EXPECT_EQ(f.Box("Text3_1")->text(), QStringLiteral("B"));
    EXPECT_TRUE(chosen.isEmpty());

    // A channel picked here becomes the grid's.
    f.Focus(channels);
    // Up from 2 selects 1; the change emits channelChosen once with the new number and redraws the
    // fields for channel 1, which has no offset and no name.
    QTest::keyClick(channels, Qt::Key_Up);
    EXPECT_EQ(channels->currentText(), QStringLiteral("1"));
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(chosen.at(0).at(0).toInt(), 1);
    EXPECT_EQ(f.Find<QComboBox>("Combo4")->currentText(), QStringLiteral("Off"));
    EXPECT_EQ(f.Box("Text3_1")->text(), QString());
    // Picking a channel only changes what is shown; nothing is written.
    EXPECT_EQ(f.document->undoStack()->count(), 0);
}

TEST(FrmCHInfoEdit, AReceiveFrequencyTypedForAnEmptyChannelCreatesIt) {
    EditFixture f;
    f.Open(9);
    QLineEdit* rx = f.Box("Text1");
    f.Focus(rx);
    // The box takes only digits and the point, so the trailing x is dropped while typing.
    QTest::keyClicks(rx, QStringLiteral("446.5x"));
    EXPECT_EQ(rx->text(), QStringLiteral("446.5"));
    QTest::keyClick(rx, Qt::Key_Return);
    // Return stores the frequency as eight digits without the point, so 446.5 becomes "44650000";
    // the box is then rewritten with five decimals.
    EXPECT_EQ(f.Channel(9).RxFreq.Raw(), "44650000");
    EXPECT_EQ(rx->text(), QStringLiteral("446.50000"));
    auto* duplex = f.Find<QComboBox>("Combo4");
    EXPECT_TRUE(duplex->isEnabled());
    EXPECT_TRUE(duplex->hasFocus()) << "Enter moves on to the field the new channel opened";
    // Index 2 of Combo2_2 is the power a channel starts with when its receive frequency creates
    // it.
    EXPECT_EQ(f.Find<QComboBox>("Combo2_2")->currentIndex(), 2) << "a new channel's power";
    // Creating the channel and setting its frequency make a single step.
    EXPECT_EQ(f.document->undoStack()->count(), 1);

    // An emptied transmit field starts from the receive frequency.
    QLineEdit* tx = f.Box("Text2");
    // The box is cleared while it has no focus; gaining focus refills it with the receive
    // frequency.
    tx->clear();
    f.Focus(tx);
    EXPECT_EQ(tx->text(), QStringLiteral("446.50000"));
}

TEST(FrmCHInfoEdit, TheOffsetHabitSwitchesTheTransmitHeaderAndField) {
    EditFixture f;
    FrmCHInfoEdit& window = f.Open(2);
    // Label2_1 heads the transmit field, and its text follows the offset habit.
    auto* header = f.Find<QLabel>("Label2_1");
    QLineEdit* tx = f.Box("Text2");
    EXPECT_EQ(header->text(), f.Message(msg::EditLabelTxFreq));
    EXPECT_EQ(tx->text(), QStringLiteral("445.52500"));

    // The habit is set on the shared state first, and ReShowEditTxFre then redraws the header and
    // field from it. Channel 2's field turns from the transmit frequency into the distance 446.125
    // - 445.525 = 0.60000.
    f.ui.context->state.habits.UseOffsetFrequency = true;
    window.ReShowEditTxFre(true);
    EXPECT_EQ(header->text(), f.Message(msg::EditLabelOffset));
    EXPECT_EQ(tx->text(), QStringLiteral("0.60000"));
    f.ui.context->state.habits.UseOffsetFrequency = false;
    // Switching back restores both the header and the absolute transmit frequency.
    window.ReShowEditTxFre(false);
    EXPECT_EQ(header->text(), f.Message(msg::EditLabelTxFreq));
    EXPECT_EQ(tx->text(), QStringLiteral("445.52500"));
    EXPECT_EQ(f.document->undoStack()->count(), 0) << "only the window's text changed";
}

TEST(FrmCHInfoEdit, ASignedOffsetIsTypedOnlyWhileOffsetsAreShown) {
    EditFixture f;
    // Set before Open so the window starts in offset mode; channel 1 has no offset, so its field
    // reads 0.00000.
    f.ui.context->state.habits.UseOffsetFrequency = true;
    f.Open(1);
    QLineEdit* tx = f.Box("Text2");
    EXPECT_EQ(tx->text(), QStringLiteral("0.00000"));
    f.Focus(tx);
    // Ctrl+A selects the whole field so the typed text replaces it.
    QTest::keyClick(tx, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(tx, QStringLiteral("-0.6"));
    QTest::keyClick(tx, Qt::Key_Return);
    // The leading minus becomes the direction: Duplex 1, with the offset 0.6 stored as "0060000".
    // Combo4 then shows "-" and the field shows the unsigned 0.60000.
    EXPECT_EQ(f.Channel(1).Duplex, 1);
    EXPECT_EQ(f.Channel(1).Offset.Raw(), "0060000");
    EXPECT_EQ(f.Find<QComboBox>("Combo4")->currentText(), QStringLiteral("-"));
    EXPECT_EQ(tx->text(), QStringLiteral("0.60000"));

    // A second fixture without the habit, where the field holds the transmit frequency 446.12500.
    EditFixture off;
    off.Open(1);
    QLineEdit* offTx = off.Box("Text2");
    off.Focus(offTx);
    QTest::keyClick(offTx, Qt::Key_End);
    QTest::keyClicks(offTx, QStringLiteral("+-"));
    EXPECT_EQ(offTx->text(), QStringLiteral("446.12500")) << "no sign without offsets shown";
}

TEST(FrmCHInfoEdit, ADirectionChosenKeepsTheStoredOffset) {
    // Runs with the field showing the transmit frequency and then the offset, since the direction
    // list must leave the stored offset alone either way.
    for (const bool offsetsShown : {false, true}) {
        EditFixture f;
        f.ui.context->state.habits.UseOffsetFrequency = offsetsShown;
        f.Open(2);
        auto* duplex = f.Find<QComboBox>("Combo4");
        f.Focus(duplex);
        QTest::keyClick(duplex, Qt::Key_Down); // "-" to "+"
        EXPECT_EQ(f.Channel(2).Duplex, 2) << offsetsShown;
        EXPECT_EQ(f.Channel(2).Offset.Raw(), "0060000") << offsetsShown;
        // With offsets hidden the field shows the new transmit frequency: 446.125 + 0.6 = 446.725.
        EXPECT_EQ(f.Box("Text2")->text(),
                  offsetsShown ? QStringLiteral("0.60000") : QStringLiteral("446.72500"));
    }
}

TEST(FrmCHInfoEdit, AFieldChangeIsOneStepThatUndoesByteForByte) {
    EditFixture f;
    FrmCHInfoEdit& window = f.Open(2);
    // A full copy of the record, compared with operator== after the undos.
    const CodeplugRecord before = f.document->record();

    auto* power = f.Find<QComboBox>("Combo2_2");
    f.Focus(power);
    // Up moves the power list from index 2 to 1, which pushes the first step.
    QTest::keyClick(power, Qt::Key_Up);
    auto* skip = f.Find<QCheckBox>("Check1_0");
    // The click lands near the left edge, on the check box's indicator; this pushes the second
    // step.
    QTest::mouseClick(skip, Qt::LeftButton, {}, QPoint(4, skip->height() / 2));
    EXPECT_EQ(f.Channel(2).TxPower, 1);
    EXPECT_EQ(f.Channel(2).ScanSkip, 1);
    QUndoStack* stack = f.document->undoStack();
    ASSERT_EQ(stack->count(), 2);
    // Each step's text is the edit-channel message with the channel number filled in, here 2.
    EXPECT_EQ(stack->undoText(), f.Message(msg::StepEditChannel).arg(2));

    // Undo runs newest first: the scan skip is restored first and the power second, after which
    // the record equals the copy.
    stack->undo();
    EXPECT_FALSE(skip->isChecked()) << "the window shows the restored value";
    stack->undo();
    EXPECT_EQ(f.document->record(), before);
    EXPECT_EQ(power->currentIndex(), 2);
    stack->redo();
    EXPECT_EQ(f.Channel(2).TxPower, 1);
    EXPECT_EQ(power->currentIndex(), 1);
    (void)window;
}

TEST(FrmCHInfoEdit, ClosingCommitsTheFieldBeingTyped) {
    EditFixture f;
    FrmCHInfoEdit& window = f.Open(1);
    f.Focus(f.Box("Text3_0"));
    f.Type("z");
    QLineEdit* rx = f.Box("Text1");
    // Moving focus to Text1 is what commits the name typed in Text3_0, padded to six characters.
    f.Focus(rx);
    QTest::keyClick(rx, Qt::Key_A, Qt::ControlModifier);
    // Typed without Return, the receive frequency exists only in the box; closing the window
    // writes it, as "44620000".
    QTest::keyClicks(rx, QStringLiteral("446.2"));
    EXPECT_EQ(f.Channel(1).Name.Raw(), "Z     ") << "leaving the name committed it";
    window.close();
    EXPECT_EQ(f.Channel(1).RxFreq.Raw(), "44620000");
}

TEST(FrmCHInfoEdit, AnotherRecordRefillsTheListsAndTheFields) {
    EditFixture f;
    f.Open(2);
    // A file of the 80-channel band was opened.
    AppContext& context = *f.ui.context;
    // The band and record are swapped directly in the context, as opening a file of the other band
    // does, without going through the document.
    context.state.Band = MakeBand(kFixedPlanBandText);
    context.codeplug.Working = CodeplugRecord{};
    ChannelEditContext edit{context.codeplug.Working, context.state.Band, false, nullptr, nullptr};
    // Channel 2 on the fixed-plan band, at 476.025.
    ApplyChannelValue(edit, 2, FieldRxFreq, "476.02500");
    // resetHistory makes the window refill its lists and fields from the new record while it stays
    // on channel 2.
    f.document->resetHistory();
    EXPECT_EQ(f.Find<QComboBox>("Combo1")->count(), 80);
    EXPECT_EQ(f.Find<QComboBox>("Combo4")->count(), 2);
    EXPECT_EQ(f.Box("Text1")->text(), QStringLiteral("476.02500"));
    // On the fixed-plan band the receive frequency is not editable.
    EXPECT_FALSE(f.Box("Text1")->isEnabled());
    // The new record gives channel 2 no name.
    EXPECT_EQ(f.Box("Text3_0")->text(), QString());
}

TEST(FrmCHInfoEdit, BusyLockoutOnAToneIsOfferedOnlyWithAReceiveTone) {
    EditFixture f;
    f.ui.context->codeplug.Working.Channels[0].BusyLock = 2; // stored without a tone
    f.Open(1);
    auto* busy = f.Find<QComboBox>("Combo2_6");
    // Without a receive tone the busy-lockout list offers two entries and shows index 1, while the
    // stored value stays 2.
    EXPECT_EQ(busy->count(), 2);
    EXPECT_EQ(busy->currentIndex(), 1);
    EXPECT_EQ(f.Channel(1).BusyLock, 2) << "showing the channel corrects nothing";

    auto* rxTone = f.Find<QComboBox>("Combo2_0");
    f.Focus(rxTone);
    // Down picks the first entry after off, setting RxTone to 1, and the busy-lockout list gains
    // its third entry.
    QTest::keyClick(rxTone, Qt::Key_Down);
    EXPECT_EQ(f.Channel(1).RxTone, 1);
    EXPECT_EQ(busy->count(), 3);
}

// The edit window beside the grid in the main window, channels 1, 2, 3 and 7
// on the wide band.
struct MainFixture {
    // The main window is built from the context before the record is seeded below; resetHistory
    // afterwards makes its document start from the seeded record.
    MainFixture() : main(*ui.context) {
        AppContext& context = *ui.context;
        context.state.Band = MakeBand(kWideBandText);
        CodeplugRecord& record = context.codeplug.Working;
        // The record's model band is set to the index of the same band text, so record and band
        // agree.
        record.Model.Band = static_cast<std::int16_t>(BandIndexOf(kWideBandText));
        record.ChannelCount = 0;
        ChannelEditContext edit{record, context.state.Band, false, nullptr, nullptr};
        for (const int number : {1, 2, 3, 7}) {
            // Channel n gets 44n.12500, for example channel 7 at 447.12500.
            ApplyChannelValue(edit, number, FieldRxFreq, "44" + std::to_string(number) + ".12500");
        }
        // Snapshot and history are reset so the seeded channels count as loaded, with nothing to
        // undo.
        context.codeplug.CopyWorkingToSnapshot();
        main.document()->resetHistory();
        main.show();
        QApplication::setActiveWindow(&main);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&main));
        // qobject_cast yields nullptr if the window returned is not a grid, so the tests assert on
        // it first.
        grid = qobject_cast<frmCommChInfo*>(main.OpenOrFocus(QStringLiteral("frmCommChInfo")));
    }
    // A left click on a row's number makes it the grid's current row.
    void ClickRow(int channel) {
        QTableView* view = grid->grid();
        // Row indexes are channel numbers minus one.
        const QModelIndex cell = view->model()->index(channel - 1, ColumnNumber);
        // The row is scrolled into view first, so the centre of its rectangle is a point on
        // screen.
        view->scrollTo(cell);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(cell).center());
        EXPECT_TRUE(QTest::qWaitFor([view] { return view->hasFocus(); }));
    }
    FrmCHInfoEdit* EditWindow() const {
        return qobject_cast<FrmCHInfoEdit*>(main.ChildWindow(QStringLiteral("FrmCHInfoEdit")));
    }
    // The command runs once the key's event is over; the question's window
    // gives the main window back its activation.
    void WaitForCommand() {
        // The short wait plus processEvents lets the queued command and any deferred work run.
        QTest::qWait(1);
        QCoreApplication::processEvents();
        QApplication::setActiveWindow(&main);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&main));
    }

    test::UiContext ui;
    frmMain main;
    frmCommChInfo* grid = nullptr;
};

TEST(FrmCHInfoEditInMainWindow, FollowsTheGridMovesItAndTheOffsetHabit) {
    MainFixture f;
    ASSERT_NE(f.grid, nullptr);
    f.ClickRow(2);
    // The edit button opens the edit window on the grid's current row.
    QTest::mouseClick(f.grid->findChild<QPushButton*>(QStringLiteral("CommandCHInfoEdit")),
                      Qt::LeftButton);
    FrmCHInfoEdit* edit = f.EditWindow();
    ASSERT_NE(edit, nullptr);
    auto* channels = edit->findChild<QComboBox*>(QStringLiteral("Combo1"));
    EXPECT_EQ(channels->currentText(), QStringLiteral("2"));

    // A click on row 7 in the grid moves the open edit window to channel 7.
    f.ClickRow(7);
    EXPECT_EQ(channels->currentText(), QStringLiteral("7"));
    EXPECT_EQ(edit->findChild<QLineEdit*>(QStringLiteral("Text1"))->text(),
              QStringLiteral("447.12500"));

    // A channel picked in the edit window becomes the grid's row.
    f.main.OpenOrFocus(QStringLiteral("FrmCHInfoEdit"));
    channels->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(QTest::qWaitFor([channels] { return channels->hasFocus(); }));
    // Up from 7 picks channel 6, and the grid's current channel follows even though channel 6
    // holds no channel.
    QTest::keyClick(channels, Qt::Key_Up);
    EXPECT_EQ(f.grid->CurrentChannel(), 6);

    // Ctrl+H: the offset habit switched on re-labels the transmit field.
    test::WhenShown<FrmHabits>([](FrmHabits* habits) {
        // Runs once the habits window shows: it ticks Check1_4 and confirms with OK.
        auto* box = habits->findChild<QCheckBox*>(QStringLiteral("Check1_4"));
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, 4));
        QTest::mouseClick(habits->findChild<QPushButton*>(QStringLiteral("CommandOK")),
                          Qt::LeftButton);
    });
    // The handler is registered above, before the key, so it is waiting when Ctrl+H opens the
    // habits window.
    QTest::keyClick(&f.main, Qt::Key_H, Qt::ControlModifier);
    auto* header = edit->findChild<QLabel*>(QStringLiteral("Label2_1"));
    const QString offsetHeader = QString::fromStdString(f.ui.context->Text(msg::EditLabelOffset));
    // The header changes only after the habits window has closed, so the test waits for it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return header->text() == offsetHeader; }));
    // A habit change is not a codeplug edit and leaves the undo stack empty.
    EXPECT_EQ(f.main.document()->undoStack()->count(), 0);
}

TEST(FrmCHInfoEditInMainWindow, ClosingTheDeleteQuestionDeletesNothing) {
    MainFixture f;
    ASSERT_NE(f.grid, nullptr);
    // With this habit a delete that goes ahead closes the gap; the answers below keep that from
    // happening.
    f.ui.context->state.habits.DeleteWholeChannel = true;
    // Serialised so the comparison covers every byte of the record.
    const auto before = SerialiseRecord(f.ui.context->codeplug.Working);
    const auto habitFile = f.ui.context->state.folders.HabitFile();

    f.ClickRow(2);
    // The question window is closed without an answer.
    test::WhenShown<FrmMsgConfirm>([](FrmMsgConfirm* question) { question->close(); });
    QTest::keyClick(f.grid->grid(), Qt::Key_Delete);
    // Waits until no modal window remains, then for the queued command.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !QApplication::activeModalWidget(); }));
    f.WaitForCommand();
    EXPECT_EQ(SerialiseRecord(f.ui.context->codeplug.Working), before);
    EXPECT_EQ(f.main.document()->undoStack()->count(), 0);
    // Nothing was answered, so no habit file is written.
    EXPECT_FALSE(std::filesystem::exists(habitFile));

    // Answered No with "do not ask again": the channel is only emptied, and
    // the next delete goes on without a question.
    f.ClickRow(2);
    test::WhenShown<FrmMsgConfirm>([](FrmMsgConfirm* question) {
        QTest::mouseClick(question->findChild<QCheckBox*>(QStringLiteral("Check1")), Qt::LeftButton,
                          {}, QPoint(4, 4));
        QTest::mouseClick(question->findChild<QPushButton*>(QStringLiteral("CommandCancel")),
                          Qt::LeftButton);
    });
    QTest::keyClick(f.grid->grid(), Qt::Key_Delete);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !ChannelExists(f.main.document()->record(), 2); }));
    f.WaitForCommand();
    EXPECT_TRUE(ChannelExists(f.main.document()->record(), 3)) << "the gap stays open";
    // Only the channel's contents went and channel 3 kept its number; the habits, with the prompt
    // choice now in them, are saved to the habit file.
    EXPECT_EQ(LoadHabits(habitFile), (Habits{false, false, true, false, false}));

    f.ClickRow(3);
    // No handler is set up for a question this time, and channel 3 still goes.
    QTest::keyClick(f.grid->grid(), Qt::Key_Delete);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !ChannelExists(f.main.document()->record(), 3); }));
}

} // namespace
} // namespace krv::ui
