#pragma once
// The FM preset window: the 20 broadcast presets in a grid whose frequency
// cells are typed in place. A typed frequency is written into the codeplug
// as soon as the cell is left or Enter is pressed.

#include <QPointer>
#include <QWidget>
#include <functional>

#include "core/features/feature_channels.h"
#include "core/shell/app_context.h"
#include "ui/common/child_window.h"

class QLineEdit;
class QTableView;

namespace krv::ui {

class FmPresetModel;
class FmPresetDelegate;

class FrmRadio : public QWidget, public PendingEditHolder {
    Q_OBJECT
  public:
    FrmRadio(AppContext& context, std::function<FeatureChannelsView*()> featureView,
             QWidget* parent = nullptr);

    void CommitPendingEdit() override;
    QTableView* grid() const { return grid_; }

  private:
    void MoveToNextRow();

    FmPresetModel* model_;
    FmPresetDelegate* delegate_;
    QTableView* grid_;
};

} // namespace krv::ui
