#pragma once
// The optional features window: squelch, display, backlight, battery save,
// prompts, the time-out timer, VOX, the FM radio, the work and direct
// channels and the power-on text, each written into the codeplug the moment
// it changes.

#include "core/features/feature_channels.h"
#include "ui/features/feature_window.h"

#include <QHash>
#include <QList>

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace krv::ui {

class FrmOptFeatures final : public FeatureWindow, public FeatureChannelsView {
    Q_OBJECT
  public:
    explicit FrmOptFeatures(CodeplugDocument& document, QWidget* parent = nullptr);

    // The channel lists refill from the channel and FM tables; a selector
    // whose number is gone takes the first listed number.
    bool IsOpen() const override { return true; }
    void ReshowByCh() override;

    // Reads the control with that id and stores its value (lists 0..32,
    // check boxes 100 + n, 200 the power-on text).
    void SaveOptFeat(int id);

  protected:
    void ShowValues() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QHash<int, QComboBox*> lists_;  // shown lists by control id
    QHash<int, QCheckBox*> checks_; // shown check boxes by control id
    QList<QLineEdit*> cells_;
};

} // namespace krv::ui
