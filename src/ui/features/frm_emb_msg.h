#pragma once
// The embedded message window: four lines of up to 16 characters, each
// written into the codeplug as it is typed.

#include "ui/features/feature_window.h"

#include <QList>

class QLineEdit;

namespace krv::ui {

class FrmEmbMsg final : public FeatureWindow {
    Q_OBJECT
  public:
    explicit FrmEmbMsg(CodeplugDocument& document, QWidget* parent = nullptr);

  protected:
    void ShowValues() override;

  private:
    QList<QLineEdit*> lines_;
};

} // namespace krv::ui
