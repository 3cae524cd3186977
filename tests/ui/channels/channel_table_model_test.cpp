#include "core/channels/fixed_plan.h"
#include "core/model/band.h"
#include "support/ui_fixture.h"
#include "ui/channels/channel_table_model.h"
#include "ui/document/codeplug_document.h"

#include <QAbstractItemModelTester>
#include <QUndoStack>
#include <gtest/gtest.h>

namespace krv::ui {
namespace {

// The model on its own, watched by Qt's model tester in fatal mode: any edit
// that breaks the item-model contract (a change signal for a row that does
// not exist, a reset that leaves stale rows, a header change out of range)
// aborts the test run.
TEST(ChannelTableModel, KeepsTheItemModelContractThroughEveryKindOfEdit) {
    test::UiContext ui;
    AppContext& context = *ui.context;
    context.state.Band = MakeBand(kWideBandText);
    context.codeplug.Working.Model.Band = static_cast<std::int16_t>(BandIndexOf(kWideBandText));
    context.codeplug.Working.ChannelCount = 0;
    context.codeplug.CopyWorkingToSnapshot();
    CodeplugDocument document(context);
    ChannelTableModel model(document);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    ASSERT_EQ(model.rowCount(), 128);

    const auto cell = [&model](int channel, int column) {
        return model.index(ChannelTableModel::RowOfChannel(channel), column);
    };
    const struct {
        int column;
        QVariant value;
        const char* shown;
    } edits[] = {
        {ColumnRxFreq, QStringLiteral("445.5"), "445.50000"},
        {ColumnTx, QStringLiteral("446.1"), "446.10000"},
        {ColumnName, QStringLiteral("GATE"), "GATE"},
        {ColumnRxTone, 13, "100.0"},
        {ColumnTxPower, 0, nullptr},
        {ColumnScanSkip, 1, nullptr},
        {ColumnOptSignal, 1, nullptr},
        {ColumnBandwidth, 2, nullptr},
        {ColumnDuplex, QStringLiteral("-"), "-"},
    };
    for (const auto& edit : edits) {
        EXPECT_TRUE(model.setData(cell(7, edit.column), edit.value, Qt::EditRole)) << edit.column;
        const QString shown = cell(7, edit.column).data().toString();
        if (edit.shown != nullptr) {
            EXPECT_EQ(shown, QString::fromUtf8(edit.shown)) << edit.column;
        } else {
            EXPECT_EQ(shown, model.ListItems(edit.column).at(edit.value.toInt())) << edit.column;
        }
    }
    EXPECT_TRUE(model.RowHasChannel(ChannelTableModel::RowOfChannel(7)));

    // Refused: another role, the cells without an editor, a transmit entry
    // that is no number, an index of no row.
    EXPECT_FALSE(model.setData(cell(7, ColumnName), QStringLiteral("X"), Qt::DisplayRole));
    EXPECT_FALSE(model.setData(cell(7, ColumnNumber), 3, Qt::EditRole));
    EXPECT_FALSE(model.setData(cell(7, ColumnEdit), 3, Qt::EditRole));
    EXPECT_FALSE(model.setData(cell(7, ColumnTx), QStringLiteral("abc"), Qt::EditRole));
    EXPECT_FALSE(model.setData(model.index(128, ColumnName), QStringLiteral("X"), Qt::EditRole));
    EXPECT_EQ(cell(7, ColumnName).data().toString(), QStringLiteral("GATE"));

    // Rows of channel numbers the grid does not have are passed over.
    model.RefreshChannels({0, -1, 129, 4000});
    model.Relabel();
    while (document.undoStack()->canUndo()) {
        document.undoStack()->undo();
    }
    EXPECT_FALSE(model.RowHasChannel(ChannelTableModel::RowOfChannel(7)));
    document.undoStack()->redo();
    EXPECT_EQ(cell(7, ColumnRxFreq).data().toString(), QStringLiteral("445.50000"));

    // Another record of the 80-channel band: a reset to 80 rows, and the
    // fixed plan's cells take no editor.
    context.state.Band = MakeBand(kFixedPlanBandText);
    context.codeplug.Working = BuildFixedPlanTemplate();
    context.codeplug.CopyWorkingToSnapshot();
    document.resetHistory();
    ASSERT_EQ(model.rowCount(), 80);
    EXPECT_FALSE(model.flags(cell(1, ColumnRxFreq)) & Qt::ItemIsEditable);
    EXPECT_FALSE(model.setData(cell(1, ColumnRxFreq), QStringLiteral("476.5"), Qt::EditRole));
    EXPECT_TRUE(model.setData(cell(1, ColumnName), QStringLiteral("BASE"), Qt::EditRole));
    EXPECT_EQ(cell(1, ColumnName).data().toString(), QStringLiteral("BASE"));
    document.undoStack()->undo();
    model.RefreshChannels({80, 81, 128});
}

} // namespace
} // namespace krv::ui
