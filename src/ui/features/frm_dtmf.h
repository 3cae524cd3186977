#pragma once
// The DTMF window: the timing, the signalling options, the four special
// codes and the 16 auto-dial memories, on three tab pages.

#include "ui/features/feature_window.h"

#include <QList>
#include <array>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QTabWidget;

namespace krv::ui {

class FrmDTMF final : public FeatureWindow {
    Q_OBJECT
  public:
    explicit FrmDTMF(CodeplugDocument& document, QWidget* parent = nullptr);

  protected:
    void ShowValues() override;

  private:
    QLineEdit* AddCodeBox(const QString& name);
    void StoreCode(QLineEdit* box);

    std::array<QComboBox*, 12> lists_{}; // by settings entry; entry 5 is the check box
    QCheckBox* sideTone_ = nullptr;
    QList<QLineEdit*> specialCodes_;
    QList<QLineEdit*> autoDial_;
    QTabWidget* tabs_ = nullptr;
};

} // namespace krv::ui
