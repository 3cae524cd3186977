#pragma once
// The channel table of the working codeplug as the grid shows it: one row
// per channel number (128, or 80 on the 80-channel band), one column per
// channel value. A row's texts are computed when a view first asks for them
// after a change and kept, so painting and scrolling never decode the record
// and a refill of every row costs only the rows on the screen. Writing a cell passes the value
// through the channel rules as one undo step of the document.

#include "ui/document/codeplug_document.h"

#include <QAbstractTableModel>
#include <QStringList>
#include <array>
#include <vector>

namespace krv::ui {

// The grid's columns; the field of the channel rules is the column number.
enum ChannelColumn : int {
    ColumnNumber = 0,
    ColumnRxFreq = 1,
    ColumnDuplex = 2,
    ColumnTx = 3, // the transmit frequency, or the offset with the offset habit on
    ColumnName = 4,
    ColumnRxTone = 5,
    ColumnTxTone = 6,
    ColumnTxPower = 7,
    ColumnScanSkip = 8,
    ColumnOptSignal = 9,
    ColumnBandwidth = 10,
    ColumnEdit = 11, // ">>": opens the channel edit window
    ChannelColumnCount = 12,
};

class ChannelTableModel final : public QAbstractTableModel {
    Q_OBJECT
  public:
    explicit ChannelTableModel(CodeplugDocument& document, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // Frequency and name columns take text; list columns take the item's
    // position (the duplex list its text). A transmit entry that is not a
    // number is not written.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    static int ChannelOfRow(int row) { return row + 1; }
    static int RowOfChannel(int number) { return number - 1; }
    // The items of a list column, in the program's language.
    const QStringList& ListItems(int column) const;
    // Whether the cell has an in-place editor: the 80-channel band's fixed
    // plan leaves its frequencies, signalling and bandwidth alone, lets only
    // the repeater channels change duplex, and keeps the tones of channels 5
    // and 35.
    bool HasEditor(int row, int column) const;
    // The row has a receive frequency.
    bool RowHasChannel(int row) const;

    // Refills rows from the record (a channel changed, all of them, or the
    // language or the offset habit).
    void RefreshChannels(const QList<int>& numbers);
    void RefreshAll();
    // New texts for the headers and lists, then every row.
    void Relabel();

  private:
    using RowTexts = std::array<QString, ChannelColumnCount>;
    RowTexts ComputeRow(int number) const;
    QString RxText(const ChannelEntry& entry) const;
    // The row's texts, computed now when a change made them stale.
    const RowTexts& Row(int row) const;
    // Every row is computed again when next asked for.
    void MarkAllStale();

    CodeplugDocument& document_;
    AppContext& context_;
    int rows_ = 0;
    mutable std::vector<RowTexts> texts_;
    mutable std::vector<char> fresh_; // per row: texts_ shows the record
    std::array<QStringList, ChannelColumnCount> lists_;
    std::array<QString, ChannelColumnCount> headers_;
};

} // namespace krv::ui
