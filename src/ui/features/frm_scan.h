#pragma once
// The scan window: whether scanning is available, the priority channels,
// the return channel, the look-back and resume times and the scan tones.
// Switching scanning off takes the scan function off the programmable keys.

#include "ui/features/feature_window.h"

#include <QHash>

class QCheckBox;
class QComboBox;

namespace krv::ui {

class FrmScan final : public FeatureWindow {
    Q_OBJECT
  public:
    explicit FrmScan(CodeplugDocument& document, QWidget* parent = nullptr);

    // Rebuilds the visible return-channel list for the stored priority mode.
    void InitRevertList();

  protected:
    void ShowValues() override;

  private:
    QHash<int, QComboBox*> lists_; // by byte of the Scan block
    QHash<int, QCheckBox*> checks_;
};

} // namespace krv::ui
