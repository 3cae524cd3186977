#pragma once
// The radio information window: shows the production, sales and service data
// last read from a radio, with the model and band of the codeplug being
// edited. It is a viewer: its fields take no typing, since nothing typed
// there could be kept, but their texts can be selected and copied.

#include <QWidget>
#include <array>

#include "core/shell/app_context.h"

class QComboBox;
class QLineEdit;
class QPlainTextEdit;

namespace krv::ui {

class FrmRadioInfo : public QWidget {
    Q_OBJECT
  public:
    explicit FrmRadioInfo(const AppContext& context, QWidget* parent = nullptr);

    // Fills every box from the radio information record.
    void ShowByData();

  private:
    const AppContext& context_;
    // Text1(0)..Text1(11); Text1(4), the repair reason, is the multi-line box.
    std::array<QLineEdit*, 12> texts_{};
    QPlainTextEdit* repairReason_;
    std::array<QComboBox*, 2> lists_{};
};

} // namespace krv::ui
