#pragma once
// The emergency alert window: the kind of alarm, its times and cycles and
// the channel it uses.

#include "ui/features/feature_window.h"

#include <QHash>

class QComboBox;

namespace krv::ui {

class FrmAlert final : public FeatureWindow {
    Q_OBJECT
  public:
    explicit FrmAlert(CodeplugDocument& document, QWidget* parent = nullptr);

  protected:
    void ShowValues() override;

  private:
    QHash<int, QComboBox*> lists_; // by byte of the Alert block
    QComboBox* channelGroup_ = nullptr;
    QComboBox* alarmMode_ = nullptr;
};

} // namespace krv::ui
