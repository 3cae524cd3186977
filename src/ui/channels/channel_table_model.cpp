/*
 * Presents the channel grid as a flat table with one row for each channel number of the band,
 * whose cell texts are built from the document's record. A row's texts are computed on first
 * request and kept in texts_, with fresh_ marking which rows are current; the document's change
 * signals either mark rows stale or recompute them, emitting dataChanged only for texts that
 * differ. Edits reach setData, which normalises the text and hands it, with a step caption naming
 * the channel, to the document's applyChannelValue. Relabel builds the list items and headers from
 * the current language and band, and list cells show those items, so rows are marked stale after
 * it.
 */
#include "ui/channels/channel_table_model.h"

#include "core/channels/channel_update.h"
#include "core/lang/message_ids.h"
#include "core/model/codecs.h"
#include "core/model/decimal.h"
#include "core/model/lists.h"
#include "ui/common/captions.h"
#include "ui/common/tone_texts.h"

#include <QBrush>
#include <QColor>

namespace krv::ui {
namespace {

// Items of the four lists from the transmit power column on, in column order; a 0 only pads a
// shorter list and is skipped, so scan skip and option signal get two items each.
constexpr int kListIds[][3] = {
    {msg::GridPowerLow, msg::GridPowerMiddle, msg::GridPowerHigh},
    {msg::GridScanIncluded, msg::GridScanSkipped, 0},
    {msg::ChannelListOff, msg::GridOptSignalOn, 0},
    {msg::GridBandwidthWide, msg::GridBandwidthMiddle, msg::GridBandwidthNarrow},
};

// Header texts by column; the 0 is the duplex column, headed by the literal "DUP".
constexpr int kHeaderIds[] = {
    msg::GridHeaderChannel,   msg::GridHeaderRxFreq,    0,
    msg::GridHeaderTxFreq,    msg::GridHeaderName,      msg::GridHeaderRxTone,
    msg::GridHeaderTxTone,    msg::GridHeaderTxPower,   msg::GridHeaderScanSkip,
    msg::GridHeaderOptSignal, msg::GridHeaderBandwidth, msg::GridHeaderEdit,
};

// A position outside the list shows the first item, e.g. power 5 against three items shows the low
// text; an empty list gives an empty text.
QString ItemAt(const QStringList& list, int position) {
    return position >= 0 && position < list.size() ? list.at(position)
                                                   : (list.isEmpty() ? QString() : list.front());
}

} // namespace

ChannelTableModel::ChannelTableModel(CodeplugDocument& document, QObject* parent)
    : QAbstractTableModel(parent), document_(document), context_(document.context()) {
    // One row per channel number up to the band's highest, whether or not a channel is stored for
    // it.
    rows_ = context_.state.Band.MaxChannelNumber();
    // texts_ and fresh_ must be sized to rows_ before any row is read.
    MarkAllStale();
    connect(&document_, &CodeplugDocument::channelsChanged, this,
            &ChannelTableModel::RefreshChannels);
    connect(&document_, &CodeplugDocument::allChannelsChanged, this,
            &ChannelTableModel::RefreshAll);
    // A new record may bring another band, so the row count is read again inside a reset and every
    // cached row is dropped.
    connect(&document_, &CodeplugDocument::recordReplaced, this, [this] {
        beginResetModel();
        rows_ = context_.state.Band.MaxChannelNumber();
        MarkAllStale();
        endResetModel();
    });
    // Until Relabel fills lists_, ItemAt would give empty texts for the list cells.
    Relabel();
}

int ChannelTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rows_;
}

int ChannelTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ChannelColumnCount;
}

QVariant ChannelTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rows_ || index.column() >= ChannelColumnCount) {
        return {};
    }
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        // Display and edit share one cached text, so an editor opens on exactly what the cell
        // shows.
        return Row(index.row())[static_cast<std::size_t>(column)];
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
    case Qt::ForegroundRole:
        if (column == ColumnNumber) {
            // Blue numbers and a red ">>" on grey in the edit column; the delegate paints with
            // these roles.
            return QBrush(QColor(0, 0, 255));
        }
        return column == ColumnEdit ? QVariant(QBrush(QColor(255, 0, 0))) : QVariant();
    case Qt::BackgroundRole:
        return column == ColumnEdit ? QVariant(QBrush(QColor(220, 220, 220))) : QVariant();
    default:
        return {};
    }
}

QVariant ChannelTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Vertical) {
        // Row headers count from 1.
        return role == Qt::DisplayRole ? QVariant(QString::number(section + 1)) : QVariant();
    }
    if (section < 0 || section >= ChannelColumnCount) {
        return {};
    }
    if (role == Qt::DisplayRole) {
        return headers_[static_cast<std::size_t>(section)];
    }
    if (role == Qt::ForegroundRole) {
        return QBrush(QColor(0, 0, 155));
    }
    return {};
}

Qt::ItemFlags ChannelTableModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) {
        return Qt::NoItemFlags;
    }
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Editable only where HasEditor says the column's editor changes the channel's field.
    if (HasEditor(index.row(), index.column())) {
        flags |= Qt::ItemIsEditable;
    }
    return flags;
}

bool ChannelTableModel::HasEditor(int row, int column) const {
    // The number and edit columns never have an editor.
    if (column == ColumnNumber || column == ColumnEdit || row < 0 || row >= rows_) {
        return false;
    }
    // The columns 1 to 10 are the channel fields of the same numbers.
    return EditorChangesField(context_.state.Band, ChannelOfRow(row),
                              static_cast<ChannelField>(column));
}

bool ChannelTableModel::RowHasChannel(int row) const {
    if (row < 0 || row >= rows_) {
        return false;
    }
    const auto at = static_cast<std::size_t>(row);
    // A fresh row answers from its cache; otherwise only the receive text is computed and nothing
    // is cached, so asking every row does not build every row's texts.
    if (fresh_[at] != 0) {
        return !texts_[at][ColumnRxFreq].isEmpty();
    }
    // Asked for every row when the grid opens: the receive text alone.
    const CodeplugRecord& record = document_.record();
    const int index = FindChannel(record, ChannelOfRow(row));
    return index >= 0 && !RxText(record.Channels[static_cast<std::size_t>(index)]).isEmpty();
}

const QStringList& ChannelTableModel::ListItems(int column) const {
    // The column is clamped, so an out-of-range column gets the first or last column's list.
    return lists_[static_cast<std::size_t>(std::clamp(column, 0, ChannelColumnCount - 1))];
}

bool ChannelTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    // Only edit writes to cells that have an editor are taken.
    if (role != Qt::EditRole || !index.isValid() || !HasEditor(index.row(), index.column())) {
        return false;
    }
    const int number = ChannelOfRow(index.row());
    const int column = index.column();
    QString text = value.toString();
    switch (column) {
    case ColumnRxFreq:
        // The cell shows what was typed as "000.00000" before the rules
        // check it; a text that is no number is left for them to correct.
        if (const auto units = ParseScaled(text.toStdString(), kFreqScale);
            units.has_value() && *units >= 0) {
            // Example: a value formatted as 7.10000 is padded to 007.10000; a negative or
            // unparsable text goes on unchanged.
            text = QString::fromStdString(FormatScaled(*units, kFreqScale, kFreqScale))
                       .rightJustified(9, QLatin1Char('0'));
        }
        break;
    case ColumnTx:
        // IsNumber is the only check made here; a transmit or offset text that passes goes on as
        // typed.
        if (!IsNumber(text.toStdString())) {
            return false; // the row shows the stored value again
        }
        break;
    case ColumnName:
    case ColumnDuplex:
        break;
    default:
        // List columns arrive as the item's position and go on as its decimal text, e.g. 2 becomes
        // "2".
        text = QString::number(value.toInt());
        break;
    }
    // The document applies the value under a step caption naming the channel, and its result is
    // returned.
    return document_.applyChannelValue(
        Format(context_, msg::StepEditChannel, {QString::number(number)}), number, column, text);
}

QString ChannelTableModel::RxText(const ChannelEntry& entry) const {
    return QString::fromStdString(
        DigitsToFreq(entry.RxFreq.Trimmed(), context_.state.Band, nullptr));
}

void ChannelTableModel::MarkAllStale() {
    // resize keeps old texts in place, but zeroing fresh_ has each row recomputed on its next
    // read.
    texts_.resize(static_cast<std::size_t>(rows_));
    fresh_.assign(static_cast<std::size_t>(rows_), 0);
}

const ChannelTableModel::RowTexts& ChannelTableModel::Row(int row) const {
    const auto at = static_cast<std::size_t>(row);
    // A stale row is rebuilt from the record only when a view reads it.
    if (fresh_[at] == 0) {
        texts_[at] = ComputeRow(ChannelOfRow(row));
        fresh_[at] = 1;
    }
    return texts_[at];
}

ChannelTableModel::RowTexts ChannelTableModel::ComputeRow(int number) const {
    RowTexts texts;
    // The number and ">>" are set even for a channel absent from the record, whose other cells
    // stay empty.
    texts[ColumnNumber] = QString::number(number);
    texts[ColumnEdit] = QStringLiteral(">>");
    const CodeplugRecord& record = document_.record();
    const int index = FindChannel(record, number);
    if (index < 0) {
        return texts;
    }
    const ChannelEntry& entry = record.Channels[static_cast<std::size_t>(index)];
    const BandContext& band = context_.state.Band;
    const std::string rx = entry.RxFreq.Trimmed();
    texts[ColumnRxFreq] = RxText(entry);
    texts[ColumnDuplex] = QString::fromStdString(DuplexToText(entry.Duplex, band));
    // The transmit cell is built by TxColumnText from the receive digits, stored offset, duplex
    // and the offset habit, matching the header Relabel chooses.
    texts[ColumnTx] = QString::fromStdString(TxColumnText(rx, entry.Offset.Trimmed(), entry.Duplex,
                                                          context_.state.habits.UseOffsetFrequency,
                                                          band, nullptr));
    // Name bytes map one to one onto characters.
    texts[ColumnName] = QString::fromLatin1(entry.Name.Trimmed());
    // Tones, power, scan skip, option signal and bandwidth are stored as positions in their lists
    // and shown through ItemAt.
    texts[ColumnRxTone] = ItemAt(lists_[ColumnRxTone], entry.RxTone);
    texts[ColumnTxTone] = ItemAt(lists_[ColumnTxTone], entry.TxTone);
    texts[ColumnTxPower] = ItemAt(lists_[ColumnTxPower], entry.TxPower);
    texts[ColumnScanSkip] = ItemAt(lists_[ColumnScanSkip], entry.ScanSkip);
    texts[ColumnOptSignal] = ItemAt(lists_[ColumnOptSignal], entry.OptSignal);
    texts[ColumnBandwidth] = ItemAt(lists_[ColumnBandwidth], entry.Bandwidth);
    return texts;
}

void ChannelTableModel::RefreshChannels(const QList<int>& numbers) {
    for (const int number : numbers) {
        const int row = RowOfChannel(number);
        // Numbers outside the grid's rows are skipped.
        if (row < 0 || row >= rows_) {
            continue; // a number the band's grid has no row for
        }
        const auto at = static_cast<std::size_t>(row);
        if (fresh_[at] == 0) {
            // Nobody has seen the row since its last change: it is computed
            // when a view asks.
            emit dataChanged(index(row, ColumnRxFreq), index(row, ColumnBandwidth));
            continue;
        }
        // A fresh row is recomputed now and signalled only if a text differs, so an unchanged
        // channel causes no repaint.
        RowTexts texts = ComputeRow(number);
        if (texts != texts_[at]) {
            texts_[at] = std::move(texts);
            emit dataChanged(index(row, ColumnRxFreq), index(row, ColumnBandwidth));
        }
    }
}

void ChannelTableModel::RefreshAll() {
    MarkAllStale();
    // With no rows, index(rows_ - 1, ...) would be invalid, so nothing is signalled.
    if (rows_ > 0) {
        emit dataChanged(index(0, ColumnRxFreq), index(rows_ - 1, ColumnBandwidth));
    }
}

void ChannelTableModel::Relabel() {
    const QString off = Text(context_, msg::ChannelListOff);
    lists_[ColumnRxTone] = ToneTexts(off);
    lists_[ColumnTxTone] = lists_[ColumnRxTone];
    // A fixed plan offers no minus duplex.
    lists_[ColumnDuplex] =
        context_.state.Band.IsFixedPlan()
            ? QStringList{QStringLiteral("Off"), QStringLiteral("+")}
            : QStringList{QStringLiteral("Off"), QStringLiteral("-"), QStringLiteral("+")};
    // Builds the power, scan skip, option signal and bandwidth lists in kListIds order into the
    // columns from ColumnTxPower on.
    for (int list = 0; list < 4; ++list) {
        QStringList items;
        for (const int id : kListIds[list]) {
            if (id != 0) {
                items << Text(context_, id);
            }
        }
        lists_[static_cast<std::size_t>(ColumnTxPower + list)] = items;
    }
    for (int column = 0; column < ChannelColumnCount; ++column) {
        headers_[static_cast<std::size_t>(column)] =
            kHeaderIds[column] != 0 ? Text(context_, kHeaderIds[column]) : QStringLiteral("DUP");
    }
    // The transmit header follows the offset habit, overriding the kHeaderIds entry.
    headers_[ColumnTx] =
        Text(context_, context_.state.habits.UseOffsetFrequency ? msg::GridHeaderOffset
                                                                : msg::GridHeaderTxFreq);
    emit headerDataChanged(Qt::Horizontal, 0, ChannelColumnCount - 1);
    // Cached rows hold list texts of the old language, so all are marked stale.
    RefreshAll();
}

} // namespace krv::ui
