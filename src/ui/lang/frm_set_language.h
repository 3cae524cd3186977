#pragma once
// The language window: the user picks English or Chinese. The choice is
// stored at once; open windows take it when the main window is next active.

#include <QDialog>

#include "core/shell/app_context.h"

class QComboBox;

namespace krv::ui {

class FrmSetLanguage : public QDialog {
    Q_OBJECT
  public:
    explicit FrmSetLanguage(AppContext& context, QWidget* parent = nullptr);

  private:
    void CommandOK_Click();

    AppContext& context_;
    QComboBox* languages_;
};

} // namespace krv::ui
