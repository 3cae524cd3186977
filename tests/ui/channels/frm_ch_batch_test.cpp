/*
 * Drives the batch set-up window as a user would, with real clicks and key presses on named
 * controls. The tests cover the view switch, the item switches and how they are saved, which
 * inputs each choice enables, how boxes correct their text, and a batch run as one undo step. The
 * last test opens the window from the main window's menu and checks that the open grid shows the
 * result.
 */
#include "core/lang/message_ids.h"
#include "core/model/codecs.h"
#include "core/model/record_io.h"
#include "support/ui_fixture.h"
#include "ui/channels/channel_table_model.h"
#include "ui/channels/frm_ch_batch.h"
#include "ui/channels/frm_comm_ch_info.h"
#include "ui/common/captions.h"
#include "ui/document/codeplug_document.h"
#include "ui/shell/frm_main.h"
#include "ui/ui_test_helpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>
#include <QUndoStack>
#include <gtest/gtest.h>

namespace krv::ui {
namespace {

// The batch window over a wide-band codeplug without channels, shown and
// active so that focus and clicks behave as for a user.
class BatchWindow : public ::testing::Test {
  protected:
    // Declared first, so the context and its folder outlive the document and the window.
    test::UiContext ui;
    std::unique_ptr<CodeplugDocument> document;
    // Declared after the document, so it is destroyed first and never outlives the document it
    // refers to.
    std::unique_ptr<FrmCHBatch> window;

    // The band, the empty channel list and the flags are set before the document and window are
    // built, so both see them from the start.
    void Open(const BatchFunBytes& flags) {
        AppContext& context = *ui.context;
        context.state.Band = MakeBand(kWideBandText);
        context.codeplug.Working.ChannelCount = 0;
        context.state.BatchFunFlags = flags;
        document = std::make_unique<CodeplugDocument>(context);
        window = std::make_unique<FrmCHBatch>(context, *document);
        window->show();
        window->activateWindow();
        // Clicks and focus are only used once the window is the active one.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    // Uses EXPECT rather than ASSERT so that it can return a value; a missing control is reported
    // by its object name.
    template <typename T> T* Find(const QString& name) {
        T* control = window->findChild<T*>(name);
        EXPECT_NE(control, nullptr) << name.toStdString();
        return control;
    }
    // On the box or circle itself: a check box wider than its text takes
    // no click at its centre.
    void Click(const QString& name) {
        auto* button = Find<QAbstractButton>(name);
        // A point 8 pixels from the left edge at mid-height lands on the indicator.
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
    }
    QCheckBox* Item(int item) { return Find<QCheckBox>(QStringLiteral("CheckItem_%1").arg(item)); }
    // Types into a box as a user does, then leaves it with Enter.
    void Type(const QString& name, const QString& text) {
        auto* box = Find<QLineEdit>(name);
        box->setFocus();
        // Ctrl+A selects the old text so that the typed keys replace it.
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        if (text.isEmpty()) {
            // Typing an empty string presses no key, so Backspace is what clears the selection.
            QTest::keyClick(box, Qt::Key_Backspace);
        }
        QTest::keyClicks(box, text); // the first key replaces the selection
    }
    // Enter is the point at which a box corrects its text, as the normalising test shows.
    void Leave(const QString& name) { QTest::keyClick(Find<QLineEdit>(name), Qt::Key_Return); }
    std::string BatchFunFile() {
        return test::TempInstall::Read(ui.context->state.folders.BatchFunFile());
    }
    // Turns the flags into a string so they can be compared with the saved file's bytes.
    static std::string Bytes(const BatchFunBytes& flags) {
        return std::string(flags.begin(), flags.end());
    }
};

TEST_F(BatchWindow, TheViewSwitchShowsOneViewAtATime) {
    Open(kDefaultBatchFunFlags);
    auto* views = Find<QStackedWidget>(QStringLiteral("Views"));
    auto* button = Find<QPushButton>(QStringLiteral("CommandView"));
    // Index 0 is the values view; the button's caption names the view that the next click shows.
    EXPECT_EQ(views->currentIndex(), 0);
    EXPECT_EQ(button->text(), Text(*ui.context, msg::BatchShowItems));
    Click(QStringLiteral("CommandView"));
    EXPECT_EQ(views->currentIndex(), 1);
    EXPECT_TRUE(Item(0)->isVisible());
    EXPECT_EQ(button->text(), Text(*ui.context, msg::BatchShowValues));
    Click(QStringLiteral("CommandView"));
    EXPECT_EQ(views->currentIndex(), 0);
    EXPECT_EQ(button->text(), Text(*ui.context, msg::BatchShowItems));
}

TEST_F(BatchWindow, SwitchesShowTheirGroupsAndAreWrittenAtOnce) {
    // The defaults are saved as soon as the window opens.
    Open(kDefaultBatchFunFlags);
    // Opening ticks the stored switches, which writes them back.
    EXPECT_EQ(BatchFunFile(), Bytes(kDefaultBatchFunFlags));
    EXPECT_TRUE(Find<QWidget>(QStringLiteral("FrameItem_0"))->isVisible());
    EXPECT_FALSE(Find<QWidget>(QStringLiteral("FrameItem_5"))->isVisible());

    Click(QStringLiteral("CommandView"));
    Click(QStringLiteral("CheckItem_0"));
    BatchFunBytes expected = kDefaultBatchFunFlags;
    expected[0] = 0;
    EXPECT_EQ(BatchFunFile(), Bytes(expected));
    // One byte is saved for each item flag.
    EXPECT_EQ(BatchFunFile().size(), 21u);
    Click(QStringLiteral("CommandView"));
    // Clearing item 0 hides its group in the values view, while the other groups stay visible.
    EXPECT_FALSE(Find<QWidget>(QStringLiteral("FrameItem_0"))->isVisible());
    EXPECT_TRUE(Find<QWidget>(QStringLiteral("FrameItem_1"))->isVisible());
}

TEST_F(BatchWindow, SelectAllLeavesTheHiddenItemsAndSelectNoneClearsThem) {
    BatchFunBytes flags{};
    // The item is hidden from the items view, yet its stored flag is still on.
    flags[BatchItemOptSignal] = 1; // a hidden item switched on by its stored flag
    Open(flags);
    Click(QStringLiteral("CommandView"));
    EXPECT_FALSE(Item(BatchItemIdCode)->isVisible());
    Click(QStringLiteral("CommandSelectAll"));
    BatchFunBytes all{};
    for (int item = 0; item < kBatchItems; ++item) {
        // Select All ticks only the visible items; a hidden item keeps its stored flag, so the
        // flag for OptSignal stays at 1.
        all[static_cast<std::size_t>(item)] = IsHiddenBatchItem(item) ? 0 : 1;
    }
    all[BatchItemOptSignal] = 1;
    EXPECT_EQ(ui.context->state.BatchFunFlags, all);
    EXPECT_EQ(BatchFunFile(), Bytes(all));
    Click(QStringLiteral("CommandSelectNone"));
    // Select None clears every flag, hidden items included.
    EXPECT_EQ(ui.context->state.BatchFunFlags, BatchFunBytes{});
    EXPECT_EQ(BatchFunFile(), Bytes(BatchFunBytes{}));
}

TEST_F(BatchWindow, InputsDependOnTheirChoices) {
    BatchFunBytes flags{};
    flags.fill(1);
    Open(flags);
    const auto enabled = [this](const char* name) {
        return Find<QWidget>(QLatin1String(name))->isEnabled();
    };
    // With every flag on, the channel range and clear-outside inputs wait for the from-channel
    // option.
    EXPECT_FALSE(enabled("TextFirstChannel"));
    EXPECT_FALSE(enabled("CheckClearOutside"));
    Click(QStringLiteral("OptionFromChannel"));
    EXPECT_TRUE(enabled("TextFirstChannel"));
    EXPECT_TRUE(enabled("CheckClearOutside"));

    EXPECT_FALSE(enabled("TextOffset"));
    EXPECT_FALSE(enabled("TextTxStart"));
    Click(QStringLiteral("OptionTxOffset"));
    EXPECT_TRUE(enabled("TextOffset"));
    EXPECT_TRUE(enabled("OptionOffsetMinus"));
    EXPECT_FALSE(enabled("TextTxStep"));
    // Choosing TX start turns off the offset input and turns on the step and direction inputs.
    Click(QStringLiteral("OptionTxStart"));
    EXPECT_FALSE(enabled("TextOffset"));
    EXPECT_TRUE(enabled("TextTxStep"));
    EXPECT_TRUE(enabled("OptionTxDown"));

    EXPECT_FALSE(enabled("TextNameStart"));
    EXPECT_TRUE(enabled("TextName"));
    Click(QStringLiteral("OptionNameNumber"));
    EXPECT_TRUE(enabled("TextNameStart"));
    EXPECT_TRUE(enabled("TextName")) << "the fixed text is the prefix";

    Click(QStringLiteral("CheckRxRandom"));
    EXPECT_FALSE(enabled("ComboRxTone"));
    EXPECT_FALSE(enabled("TextRxInterval"));

    // The random TX box and the TX tone wait for TX default to be ticked.
    EXPECT_FALSE(enabled("CheckTxRandom"));
    EXPECT_FALSE(enabled("ComboTxTone"));
    Click(QStringLiteral("CheckTxDefault"));
    EXPECT_TRUE(enabled("CheckTxRandom"));
    EXPECT_TRUE(enabled("ComboTxTone"));
    Click(QStringLiteral("CheckTxRandom"));
    EXPECT_FALSE(enabled("ComboTxTone"));
    // Unticking TX default disables TX random again; ticking it back leaves the tone disabled
    // because random is still ticked.
    Click(QStringLiteral("CheckTxDefault"));
    EXPECT_FALSE(enabled("CheckTxRandom"));
    Click(QStringLiteral("CheckTxDefault"));
    EXPECT_FALSE(enabled("ComboTxTone")) << "random is still ticked";
}

TEST_F(BatchWindow, BoxesNormaliseTheirTextAsTheyAreLeft) {
    BatchFunBytes flags{};
    flags.fill(1);
    Open(flags);
    // With every flag on, the RX start begins at 400.00000.
    EXPECT_EQ(Find<QLineEdit>(QStringLiteral("TextRxStart"))->text(), QStringLiteral("400.00000"));
    struct Case {
        const char* box;
        const char* typed;
        const char* shown;
    } cases[] = {
        {"TextRxStart", "400.003", "400.00000"},
        {"TextRxStart", "490", "480.00000"},
        {"TextRxStep", "7", "5"},
        {"TextRxStep", "1500", "1000"},
        {"TextRxStep", "12.5", "12.5"},
        {"TextTxStep", "2.5", "0"},
        {"TextIdStart", "12", "000"},
        {"TextRxInterval", "", "0"},
        {"TextRxStart", "4a0-0", "400.00000"}, // keys a box does not take are dropped
    };
    // TX start is chosen first so that the TX step box is enabled and takes typing.
    Click(QStringLiteral("OptionTxStart"));
    for (const Case& c : cases) {
        Type(QLatin1String(c.box), QLatin1String(c.typed));
        Leave(QLatin1String(c.box));
        EXPECT_EQ(Find<QLineEdit>(QLatin1String(c.box))->text(), QLatin1String(c.shown))
            << c.box << " " << c.typed;
    }
    // A channel number is held within 1..128 while it is typed.
    Click(QStringLiteral("OptionFromChannel"));
    // There is no Leave here, so 200 is brought down to 128 while it is typed.
    Type(QStringLiteral("TextLastChannel"), QStringLiteral("200"));
    EXPECT_EQ(Find<QLineEdit>(QStringLiteral("TextLastChannel"))->text(), QStringLiteral("128"));
}

TEST_F(BatchWindow, ApplyIsOneUndoStepAndTellsTheChannelViews) {
    BatchFunBytes flags{};
    flags[BatchItemRxFreq] = 1;
    flags[BatchItemName] = 1;
    Open(flags);
    const auto original = SerialiseRecord(ui.context->codeplug.Working);
    QSignalSpy rows(document.get(), &CodeplugDocument::channelsChanged);
    QSignalSpy allRows(document.get(), &CodeplugDocument::allChannelsChanged);

    Click(QStringLiteral("OptionFromChannel"));
    Type(QStringLiteral("TextFirstChannel"), QStringLiteral("4"));
    // A first channel above the last still gives channels 1 to 4, as the checks below show.
    Type(QStringLiteral("TextLastChannel"), QStringLiteral("1"));
    Type(QStringLiteral("TextRxStep"), QStringLiteral("12.5"));
    Click(QStringLiteral("OptionNameNumber"));
    Type(QStringLiteral("TextName"), QStringLiteral("ABCDE"));
    Type(QStringLiteral("TextNameStart"), QStringLiteral("0001"));
    Type(QStringLiteral("TextNameStep"), QStringLiteral("1"));
    Click(QStringLiteral("CommandApply"));

    const CodeplugRecord& working = ui.context->codeplug.Working;
    ASSERT_EQ(working.ChannelCount, 4);
    const char* rx[] = {"40000000", "40001250", "40002500", "40003750"};
    // From 400.00000 with a 12.5 step, the RX frequencies rise by 1250 in raw digits; the prefix
    // ABCDE is cut to AB, so AB with the four-digit count 0001, 0002 and so on is stored.
    const char* names[] = {"AB0001", "AB0002", "AB0003", "AB0004"};
    for (int n = 1; n <= 4; ++n) {
        const ChannelEntry& entry =
            working.Channels[static_cast<std::size_t>(FindChannel(working, n))];
        EXPECT_EQ(entry.RxFreq.Raw(), rx[n - 1]);
        EXPECT_EQ(entry.Name.Raw(), names[n - 1]);
    }
    // Either a per-row or a whole-grid signal counts, as long as exactly one is sent.
    EXPECT_EQ(rows.size() + allRows.size(), 1) << "one refresh of the open channel views";
    EXPECT_EQ(document->undoStack()->count(), 1);
    EXPECT_EQ(document->undoText(), QStringLiteral("&Undo Batch Set-up"));
    EXPECT_TRUE(window->isVisible()) << "the window stays open";

    document->undoStack()->undo();
    // Undo brings back the record byte for byte.
    EXPECT_EQ(SerialiseRecord(ui.context->codeplug.Working), original);
}

// Edit > Batch from the main window: the modal window's run shows in the
// open grid at once; on the 80-channel band the command goes once the grid
// has shown the fixed plan.
TEST(BatchFromTheMainWindow, ApplyRefreshesTheOpenGrid) {
    test::UiContext ui;
    ui.context->state.Band = MakeBand(kWideBandText);
    ui.context->state.BatchFunFlags = BatchFunBytes{};
    // Only the name item is switched on, so the run changes names alone.
    ui.context->state.BatchFunFlags[BatchItemName] = 1;
    frmMain main(*ui.context);
    main.show();
    auto* grid = qobject_cast<frmCommChInfo*>(main.OpenOrFocus(QStringLiteral("frmCommChInfo")));
    ASSERT_NE(grid, nullptr);
    QAction* batch = main.findChild<QAction*>(QStringLiteral("MnuCHBatch"));
    ASSERT_NE(batch, nullptr);
    EXPECT_TRUE(batch->isVisible());
    ASSERT_TRUE(batch->isEnabled());
    const int first = FindChannel(ui.context->codeplug.Working, 1);
    ASSERT_GE(first, 0) << "the template's channel 1";

    bool shown = false;
    // The window is modal, so it is filled in, applied and closed from inside this callback when
    // it appears.
    test::WhenShown<FrmCHBatch>([&shown](FrmCHBatch* window) {
        shown = window->isModal();
        window->findChild<QLineEdit*>(QStringLiteral("TextName"))->setText(QStringLiteral("Gate"));
        window->findChild<QPushButton*>(QStringLiteral("CommandApply"))->click();
        window->findChild<QPushButton*>(QStringLiteral("CommandClose"))->click();
    });
    batch->trigger();
    EXPECT_TRUE(shown);
    // Row 0 of the grid is expected to show the template's channel 1 with its new name.
    const QModelIndex name = grid->model()->index(0, ColumnName);
    EXPECT_EQ(grid->model()->data(name, Qt::DisplayRole).toString(), QStringLiteral("Gate"));

    main.CloseCurAllWindows();
    // Closed windows are deleted here, so the old grid is gone before the band changes.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); // the closed grid goes
    ui.context->state.Band = MakeBand(kFixedPlanBandText);
    main.OpenOrFocus(QStringLiteral("frmCommChInfo"));
    // Once the grid has shown the fixed plan of the 80-channel band, the batch command is hidden.
    EXPECT_FALSE(batch->isVisible());
}

} // namespace
} // namespace krv::ui
