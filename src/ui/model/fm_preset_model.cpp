/*
 * Shows the working codeplug's FM presets as a two-column Qt table: column 0 is a read-only
 * 1-based number and column 1 is the editable frequency text. Reads come straight from
 * context_.codeplug.Working.FmPresets and turn the stored digits into text for the current band. A
 * write checks the typed text, stores it in the same array and signals the view. It then refreshes
 * the feature channels against the changed presets, asking the callback for the feature view at
 * that moment.
 */
#include "ui/model/fm_preset_model.h"

#include "core/lang/message_ids.h"
#include "core/model/codecs.h"
#include "core/model/fm_presets.h"
#include "ui/common/captions.h"

namespace krv::ui {

FmPresetModel::FmPresetModel(AppContext& context, std::function<FeatureChannelsView*()> featureView,
                             QObject* parent)
    : QAbstractTableModel(parent), context_(context), featureView_(std::move(featureView)) {}

int FmPresetModel::rowCount(const QModelIndex& parent) const {
    // A flat table: only the invisible root has rows, and any valid parent gets 0.
    return parent.isValid() ? 0 : kFmPresetCount;
}

int FmPresetModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 2;
}

QVariant FmPresetModel::data(const QModelIndex& index, int role) const {
    // Indices outside the table get an empty QVariant and never reach the preset array.
    if (!index.isValid() || index.row() >= kFmPresetCount || index.column() > 1) {
        return {};
    }
    if (role == Qt::TextAlignmentRole) {
        return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
    }
    if (role != Qt::DisplayRole && role != Qt::EditRole) {
        return {};
    }
    if (index.column() == 0) {
        // Row 0 shows as preset 1.
        return QString::number(index.row() + 1);
    }
    const FmPreset& preset =
        context_.codeplug.Working.FmPresets[static_cast<std::size_t>(index.row())];
    // A preset flagged Empty shows as a blank cell, whatever digits Freq still holds.
    if (preset.Empty != 0) {
        return QString();
    }
    return QString::fromStdString(
        DigitsToFreq(preset.Freq.Trimmed(), context_.state.Band, nullptr));
}

QVariant FmPresetModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) {
        return {};
    }
    if (orientation == Qt::Vertical) {
        // Vertical headers count from 1, like column 0.
        return QString::number(section + 1);
    }
    if (section == 0) {
        return Text(context_, msg::FmHeaderPreset);
    }
    if (section == 1) {
        return Text(context_, msg::FmHeaderFrequency);
    }
    return {};
}

Qt::ItemFlags FmPresetModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) {
        return Qt::NoItemFlags;
    }
    // The number column cannot be selected or edited, so editing always lands on column 1.
    if (index.column() == 0) {
        return Qt::ItemIsEnabled;
    }
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

bool FmPresetModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    // Only edit-role writes to the frequency column within range are taken; anything else returns
    // false and the stored preset is left as it was.
    if (role != Qt::EditRole || !index.isValid() || index.column() != 1 ||
        index.row() >= kFmPresetCount) {
        return false;
    }
    // The editor takes ASCII only; anything else is no frequency.
    const std::string checked = CheckRadioFre(value.toString().toLatin1().toStdString());
    FmPreset& preset = context_.codeplug.Working.FmPresets[static_cast<std::size_t>(index.row())];
    // An empty checked string marks the preset Empty; Freq is overwritten from the same string in
    // either case.
    preset.Empty = checked.empty() ? 1 : 0;
    preset.Freq = GetSaveRadioFreData(checked);
    emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
    // The FM work channel of the optional features must stay a preset in use.
    RefreshFeatureChannels(context_.codeplug.Working, featureView_ ? featureView_() : nullptr);
    return true;
}

} // namespace krv::ui
