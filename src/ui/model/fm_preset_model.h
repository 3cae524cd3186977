#pragma once
// The 20 FM broadcast presets of the working codeplug as a table: column 0
// the preset number, column 1 its frequency. A frequency written into the
// table is checked (76..108 MHz on the 50 kHz raster) and stored at once.

#include <QAbstractTableModel>
#include <functional>

#include "core/features/feature_channels.h"
#include "core/shell/app_context.h"

namespace krv::ui {

class FmPresetModel final : public QAbstractTableModel {
    Q_OBJECT
  public:
    FmPresetModel(AppContext& context, std::function<FeatureChannelsView*()> featureView,
                  QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // Column 1: the typed text becomes the preset ("" empties it).
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

  private:
    AppContext& context_;
    std::function<FeatureChannelsView*()> featureView_;
};

} // namespace krv::ui
