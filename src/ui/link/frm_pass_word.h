#pragma once
// The password window: the user types the radio's programming password,
// which is kept for this run only and compared with the one the radio holds
// at the start of every read and write.

#include <QDialog>

#include "core/shell/app_context.h"

class QLineEdit;

namespace krv::ui {

class FrmPassWord : public QDialog {
    Q_OBJECT
  public:
    explicit FrmPassWord(AppContext& context, QWidget* parent = nullptr);

  private:
    void CommandOK_Click();

    AppContext& context_;
    QLineEdit* password_;
};

} // namespace krv::ui
